#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// Creating, renaming and deleting year groups. A year group's name is the key under which the
// other tables keep its classes, courses, assignments and students, so a rename or a delete
// reaches every one of them in one transaction.
namespace yeargroups {

// The message that refuses `name` for a new year group, or an empty text when it may be used:
// a name that one of `listedNames` already bears (letter case ignored), or one holding "/" or
// ":", which would break the file names made from it.
QString refusalOfNewName(const QString &name, const QStringList &listedNames);

// The message that refuses `name` as the year group an import fills, or an empty text when it
// may be filled: a blank name, and a name that no stored year group bears exactly (the students
// would land where no window lists them).
QString refusalOfImportTarget(platform::Database &db, const QString &name);

// Inserts the year group with the next free number and the start year. True when committed
// ("Datenbankfehler: " and rollback otherwise).
bool createYearGroup(platform::Database &db, const QString &name, int startYear);

struct YearGroupChange {
    qint64 number = 0;                       // `JahrgNummer` of the changed year group
    QString name;                            // its name as typed
    int startYear = 0;
    std::optional<QString> electiveCodes;    // stored only while set (working area 1)
    QStringList listedNames;                 // every year group's name, to refuse a taken one
};

enum class ChangeOutcome {
    Missing,      // the year group is no longer stored; "Database Error" shown, nothing written
    Refused,      // the new name is taken or not allowed; its message shown, nothing written
    Committed,
    RolledBack,   // "Datenbankfehler: " shown
};

struct ChangeResult {
    ChangeOutcome outcome = ChangeOutcome::Missing;
    QString oldName;   // the name the year group bore before the change
    QString name;      // the name it bears now (the old one when the rename was not confirmed)
};

// Stores the start year (and the elective codes) of the year group with that number. A new
// name is asked for first ("Ändern"/"Abbruch") and, when confirmed, carried into the classes,
// courses, assignments and students of the year group (and the sibling tables that keep it).
ChangeResult changeYearGroup(platform::Database &db, const YearGroupChange &change);

// Asks whether the year group of that name is to be deleted; true for "Löschen".
bool confirmYearGroupDeletion(const QString &name);

// Deletes, in one transaction, the year group's students with their course assignments and
// support needs, its classes, its courses of every half-year and kind, the assignment rows
// that name it, and its own row. The name is compared exactly. True when committed.
bool deleteYearGroupRows(platform::Database &db, const QString &name);

} // namespace yeargroups
