#pragma once

#include <QString>

namespace platform {
class Database;
}

// Writing year groups into a database file of their own.
namespace yeargroups {

// Which year groups a copy takes.
enum class CopySelection {
    YearGroup,        // the year group and every year group whose name begins with its name
    OtherYearGroups,  // every other year group
    AllButXXX,        // every year group whose name does not begin with "XXX"
};

// Creates the file `target` (it must not exist yet) with the source's tables (their
// creation statements, no indexes) and copies into it: every row of `Schule`, `Faecher` and
// `Lehrer`; the rows of `Jahrgaenge`, `Klassen`, `Kurse`, `KurseSch` and `Schueler` of the
// selected year groups; the rows of the selected students in the tables of the sibling
// programs that the source holds (`NotenSch` and the like). Every other table stays empty.
// Each table is copied in a transaction of its own. Answers true when every table was
// copied; false when the file could not be made or attached ("Fehler") or a table failed
// (the tables before it stay in the file).
bool CopyToDisk(platform::Database &source, const QString &target, const QString &yearGroup, CopySelection selection);

} // namespace yeargroups
