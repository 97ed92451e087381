#pragma once

#include "core/globals.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The class mask of a course (`Kurse.KursKlass`: 26 characters "0"/"1", position i for
// the class letter i, "a" = 1) and the table of classes by subjects naming the teachers
// of the courses open to each class.
namespace platform {
class Database;
}

namespace globalsModule {

inline constexpr int ClassMaskLength = 26;

// Text table: table[row][column]. Row 0 is the heading row, rows 1 to 26 the classes by
// index; columns 0 to 2 belong to the caller, subject columns follow from 3.
using TeacherTable = QVector<QStringList>;

// Rebuilds the course's class mask from the classes (in the current year group) of the
// students assigned to it and stores it in a transaction of its own; a database error
// shows "Datenbankfehler: " with the message and rolls back. A student whose class letter
// is not "a" to "z", or who has no class of the year group, opens no class. The year group
// whose classes count defaults to the current one.
void KlassEintragen(int courseNumber, const QString &yearGroup = Jhrg);

// KlassEintragen for many courses at once, with the classes of `yearGroup`: the classes and the
// assignments are read once, and the masks are stored in one transaction with one commit (all or
// none; a caller's open transaction takes the writes and the commit instead). Answers true when
// stored.
bool rebuildClassMasks(platform::Database &db, const QList<int> &courseNumbers, const QString &yearGroup);

// Adds one column per subject of the year group's list for `kind` ("N", letter case
// ignored: the elective list; any other kind: the support list) that has courses of that
// kind in the current half-year. `counter` counts the columns added (column = counter + 2).
void UntVertDat(const QString &kind, int &counter, TeacherTable &table, const QString &yearGroup);

// Adds the column of one subject when the select finds courses: row 0 holds the code,
// row i the teacher codes of the courses open to class i, separated by blanks.
// The table grows when it is too small for the column.
void UntVertDatLes(const QString &sql, const QVariantList &params, const QString &code, int &counter,
                   TeacherTable &table);

} // namespace globalsModule
