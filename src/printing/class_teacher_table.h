#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

#include <QStringList>
#include <QVector>

// The table "Klassen - Kurslehrer": one column per class of the year group (with its form
// teacher), one row per subject of the working area that has courses in the half-year, each
// cell the codes of the teachers whose courses of that subject are open to that class; the
// year group's teacher codes below. Subject rows beyond the page's foot continue on a new
// page under the heading and the class rows.
namespace Drucken {

struct ClassTeacherTable {
    QStringList classNames;     // by `KlasseID`
    QStringList formTeachers;
    // One row per subject with courses: the code, then one cell per class mask position.
    QVector<QStringList> subjectRows;
    std::optional<QStringList> teachers;   // distinct teacher codes; none when the query failed
};

// Reads the table in three queries (classes, courses, teachers).
ClassTeacherTable classTeacherTable(platform::Database &db, const WorkingContext &context);

void UntVert(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight);

} // namespace Drucken
