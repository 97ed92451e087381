#pragma once

#include "core/working_context.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Database;
class RecordSet;
}

// The course export files for the grade program: one file per course, a header line and at
// most 44 student lines, each line ended by CR, as plain text (".txt") or encrypted as a whole
// with Blowfish under the export key (".bin"). Decrypting a ".bin" file gives the bytes of the
// ".txt" file of the same course.
namespace courseexport {

inline constexpr int MaxStudentLines = 44;

// The columns of a `Kurse` row the export uses.
struct Course {
    int number = 0;
    QString subject;    // FachKuerzel
    QString label;      // KursNr
    QString teacher;    // LehrerKuerzel
    QString day;        // KursTag
    QString time;       // KursZeit
    QString kind;       // KursArt
};
Course courseOf(const platform::RecordSet &row);

// "2016-1-N Inf 2 (Mey).txt": half-year key, "-", the working area's kind, subject code,
// label and teacher code, trimmed, with ".bin" when encrypted; made safe as a file name.
QString fileName(const QString &halfYearKey, const QString &kind, const Course &course, bool encrypted);

// The header line of the single-course export: ";1;2016-1;N;;Informatik 2;Herr Meyer;;Montag - 8.00".
QString headerLine(const WorkingContext &context, const Course &course);
// The header line of the export into teacher folders: ";1;2016-1;NgK;;Informatik 2;Herr Meyer; ;"
// ("Foe" for a support course).
QString teacherHeaderLine(const WorkingContext &context, const Course &course);

// The course's student lines "Berg, Anna;9b;;;;;;;;;;" in name order (umlauts read as "Ae",
// ...), at most 44; `count` receives the number of the course's assignment rows (all
// half-years), which may be larger.
QStringList studentLines(platform::Database &db, int courseNumber, int *count = nullptr);

// The bytes of a course file: every line followed by CR; encrypted under the export key when
// asked to.
QByteArray fileBytes(const QString &header, const QStringList &lines, bool encrypted);

// The teacher folder's name: half-year key, a blank and the teacher's name, with every "*"
// made "_", the first "/" made "-" and the first "." removed; made safe as a folder name.
QString teacherFolderName(const QString &halfYearKey, const QString &teacherName);

// Asks for the target folder (action button "Auswählen"); empty when the user cancelled.
QString chooseFolder();

// Writes one file per course into the folder, in the order given; a number without a course
// is passed over. Names that come twice in one run are told apart (" (2)"). A file that
// cannot be written is reported and the others are still written. After the run one message
// names every course cut to the most student lines (with how many students were left out) and
// every course that got no file, and why. Answers the paths written.
QStringList exportCourses(platform::Database &db, const WorkingContext &context, const QList<int> &courseNumbers,
                          const QString &folder, bool encrypted);

// Writes, for every teacher of the catalogue, the courses of the context's year group and
// half-year that have students into the teacher's folder inside `folder`, each named and headed
// as its own kind ("-N"/"NgK" or "-F"/"Foe"). After the run one message names every course cut
// and every course that got no file (no students, no teacher record, no folder, not saved),
// and why. Answers the paths written.
QStringList exportTeacherFolders(platform::Database &db, const WorkingContext &context, const QString &folder,
                                 bool encrypted);

} // namespace courseexport
