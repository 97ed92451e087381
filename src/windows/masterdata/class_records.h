#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// The classes tab of the master-data window: the classes of one year group (`Klassen`),
// the classes found in its students' data, their order letters, and the new school year.
// Every writing action is one transaction that shows "Datenbankfehler: " with the
// database's message and rolls back on failure; false then.
namespace masterdata {

inline constexpr int MaxClasses = 26;

struct StoredClass {
    int number = 0;
    QString shortName;
    QString letter;
    QString tutor;
};

// The classes of the year group in the order of their short names (the database's text order).
QList<StoredClass> classesOfYearGroup(platform::Database &db, const QString &yearGroup);
// The class of that number in the year group; nothing when there is none.
std::optional<StoredClass> loadClass(platform::Database &db, int number, const QString &yearGroup);

// What the class form holds when it is saved.
struct ClassForm {
    QString number;   // empty: a new class
    QString shortName;
    QString letter;
    QString tutor;
};

// Checks the short name ("/" and ":" are refused) and, for a new class, the limit of 26
// classes (`listedClasses`: the rows of the class list); then inserts a new class under the
// next number or changes the stored class. Every refusal is reported. False when nothing was saved.
bool saveClass(platform::Database &db, const ClassForm &form, const QString &yearGroup, int listedClasses);

bool deleteClasses(platform::Database &db, const QList<int> &numbers);

// Creates a class without letter and tutor for every class name of the year group's students
// that no class of the year group has (names compared exactly).
bool classesFromStudents(platform::Database &db, const QString &yearGroup);

// Gives the classes of the year group, in short-name order, the letters "a", "b", "c" and on.
// Classes beyond the 26th get no letter. False without classes or after a failure.
bool numberClassLetters(platform::Database &db, const QString &yearGroup);

// The class name one level up: "9b" -> "10b", "K5" -> "K6", "EF" -> "E1F", "" -> "1".
QString raisedClassLevel(const QString &name);

// Raises the level in the year group's class names and then in its students' classes, in
// two transactions of their own.
void raiseClassLevels(platform::Database &db, const QString &yearGroup);

} // namespace masterdata
