#pragma once

#include "printing/print_data.h"

#include <QList>
#include <QString>
#include <QStringList>

// The per-course text export: one ";"-separated file per course in a chosen folder, a header
// line (half-year key, empty field, course name, teacher) and one line per member (full name
// and 17 empty fields), at most 44 members in name order.
namespace Drucken {

inline constexpr int ExportStudentLines = 44;

struct CourseExportResult {
    QStringList written;   // paths of the files written
    QStringList failed;    // names of the files that could not be written
};

// The file name of a course: "<half-year key>  <subject><label>(<teacher>).txt", made safe
// for every file system: path separators, reserved and control characters become "_",
// and a name of dots only becomes "_".
QString courseExportFileName(const QString &halfYearKey, const printdata::Course &course);

// Writes the files of the courses into `folder`; a course number without a course is passed
// over. A name given twice in one run is told apart by " (2)", " (3)", …, so no file of this
// run replaces another; a file that cannot be written is listed and the rest are written.
CourseExportResult exportCourses(platform::Database &db, const WorkingContext &context, const QList<int> &courseNumbers,
                                 const QString &folder);

// The export command: asks for the folder (its button reads "Auswählen"), writes the files
// and names the files that could not be written. A cancelled dialog writes nothing.
void exportToChosenFolder(platform::Database &db, const WorkingContext &context, const QList<int> &courseNumbers);

// The course's subject code; empty when there is no such course.
QString HoleFach(platform::Database &db, int courseNumber);

} // namespace Drucken
