/*
 * Keeps the classes of a year group: loads, saves and deletes them, derives missing ones from the
 * students, hands out their letters and raises the level in their names. Classes are tied to
 * students only by the text of the name, KlasseKurz on one side and Klasse on the other, which is
 * why raising levels has to treat both tables alike. The functions that write do so inside a
 * transaction that ends in commitOrReport. Numbers of new classes are fetched inside that same
 * transaction.
 */
#include "class_records.h"

#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"
#include "record_numbers.h"

#include <QSet>

namespace masterdata {

namespace {

const QString Classes = QStringLiteral("Klassen");

// Reads by column name, so a query feeding it has to select all four columns.
StoredClass classOfRow(const platform::RecordSet &row)
{
    return {int(row.integer(QStringLiteral("KlassNummer"))), row.text(QStringLiteral("KlasseKurz")),
            row.text(QStringLiteral("KlasseID")), row.text(QStringLiteral("Tutor"))};
}

// Stops at the first forbidden character found, so a name holding both gets one message. True
// means refused.
bool refusedName(const QString &name)
{
    for (const char *character : {"/", ":"}) {
        if (name.contains(QLatin1String(character))) {
            platform::dialogs().message(QStringLiteral("Das Zeichen '%1' darf in der Klassenbezeichnung nicht benutzt "
                                                       "werden; es führt zu Problemen bei den Dateinamen")
                                            .arg(QLatin1String(character)));
            return true;
        }
    }
    return false;
}

// Raises the level of one column in the selected rows, in a transaction of its own.
void raiseLevelsOf(platform::Database &db, const QString &table, const QString &column, const QString &yearGroup)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // must come from constants, as they do in raiseClassLevels. The year group is bound.
    auto rows = db.select(QStringLiteral("SELECT rowid, \"%1\" FROM \"%2\" WHERE Jahrgang = ?").arg(column, table),
                          {yearGroup});
    if (!rows || rows->eof())
        return;
    platform::Transaction block(db);
    // The rowid is field 1 of the query, so the name to raise is field 2.
    for (; !rows->eof(); rows->moveNext())
        db.updateRecord(table, rows->rowid(), {{column, raisedClassLevel(rows->text(2))}});
    commitOrReport(block);
}

} // namespace

QList<StoredClass> classesOfYearGroup(platform::Database &db, const QString &yearGroup)
{
    QList<StoredClass> classes;
    // Same order as in numberClassLetters, so the letters given there run down this list from the
    // top.
    auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseKurz"),
                          {yearGroup});
    for (; rows && !rows->eof(); rows->moveNext())
        classes.append(classOfRow(*rows));
    return classes;
}

std::optional<StoredClass> loadClass(platform::Database &db, int number, const QString &yearGroup)
{
    // A number belonging to another year group gives nullopt, and so does a failed query.
    const auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Klassen WHERE KlassNummer = ? AND Jahrgang = ?"),
                                {number, yearGroup});
    if (!rows || rows->eof())
        return std::nullopt;
    return classOfRow(*rows);
}

// An empty form.number means a new class, any other text the class to change. The name and the
// limit are checked before the transaction opens.
bool saveClass(platform::Database &db, const ClassForm &form, const QString &yearGroup, int listedClasses)
{
    if (refusedName(form.shortName))
        return false;
    // The limit holds for new classes only, so a full year group can still be edited. The count
    // comes from the caller and is not read from the table.
    if (form.number.isEmpty() && listedClasses >= MaxClasses) {
        platform::dialogs().message(QStringLiteral("Es können nur 26 Klassen eingerichtet werden."));
        return false;
    }
    // Shared by insert and update. Jahrgang is part of it, so an update also puts the class into
    // the given year group.
    const platform::Columns columns{{QStringLiteral("KlasseKurz"), form.shortName},
                                    {QStringLiteral("KlasseID"), form.letter},
                                    {QStringLiteral("Tutor"), form.tutor},
                                    {QStringLiteral("Jahrgang"), yearGroup}};
    platform::Transaction block(db);
    if (form.number.isEmpty()) {
        const auto number = nextNumber(db, Classes, QStringLiteral("KlassNummer"), noNumberLeftFor(Classes));
        if (!number)
            return false;
        platform::Columns inserted = columns;
        inserted.prepend({QStringLiteral("KlassNummer"), *number});
        db.insertRecord(Classes, inserted);
    } else {
        const int number = int(platform::leadingInteger(form.number));
        // If several rows carry the number, only the one with the lowest rowid is changed.
        const auto rows = db.select(
            QStringLiteral("SELECT rowid FROM Klassen WHERE KlassNummer = ? ORDER BY rowid LIMIT 1"), {number});
        // A result without rows means the class is gone, which is told to the user. A failed query
        // gives no result at all; the update is then skipped and commitOrReport decides the
        // outcome.
        if (rows && rows->eof()) {
            platform::dialogs().message(QStringLiteral("Die Klasse mit der Nummer %1 ist nicht mehr gespeichert.").arg(number),
                                        QStringLiteral("Die Änderungen wurden nicht gespeichert."));
            return false;
        }
        if (rows)
            db.updateRecord(Classes, rows->rowid(), columns);
    }
    return commitOrReport(block);
}

bool deleteClasses(platform::Database &db, const QList<int> &numbers)
{
    platform::Transaction block(db);
    // An empty list runs no statement. The number of placeholders has to equal the number of bound
    // values, so both are made from the same list. The year group plays no part here.
    if (!numbers.isEmpty())
        db.execute(QStringLiteral("DELETE FROM Klassen WHERE KlassNummer IN ") + placeholders(numbers.size()),
                   boundValues(numbers));
    return commitOrReport(block);
}

bool classesFromStudents(platform::Database &db, const QString &yearGroup)
{
    QStringList names;
    if (auto rows = db.select(QStringLiteral("SELECT DISTINCT Klasse FROM Schueler WHERE Jahrgang = ?"), {yearGroup})) {
        for (; !rows->eof(); rows->moveNext()) {
            if (!names.contains(rows->text(1)))   // NULL and "" are one class
                names.append(rows->text(1));
        }
    }
    // Looks only at the given year group, so a class of the same name in another one does not stop
    // the insert.
    QSet<QString> known;
    if (auto rows = db.select(QStringLiteral("SELECT KlasseKurz FROM Klassen WHERE Jahrgang = ?"), {yearGroup})) {
        for (; !rows->eof(); rows->moveNext())
            known.insert(rows->text(1));
    }
    QStringList added;
    // With students in 5a, 5b and 5c and a stored 5a, `added` becomes 5b and 5c; if the highest
    // number is 12 they get 13 and 14.
    for (const QString &name : std::as_const(names)) {
        if (known.contains(name))
            continue;
        added.append(name);
        known.insert(name);
    }
    platform::Transaction block(db);
    const auto first = firstOfNumbers(db, Classes, QStringLiteral("KlassNummer"), added.size(), noNumberLeftFor(Classes));
    if (!first)
        return false;
    qint64 number = *first;
    for (const QString &name : std::as_const(added)) {
        // Letter and tutor start empty; numberClassLetters can fill in the letters afterwards.
        db.insertRecord(Classes, {{QStringLiteral("KlassNummer"), number++},
                                  {QStringLiteral("KlasseKurz"), name},
                                  {QStringLiteral("KlasseID"), QString()},
                                  {QStringLiteral("Tutor"), QString()},
                                  {QStringLiteral("Jahrgang"), yearGroup}});
    }
    return commitOrReport(block);
}

// False covers a year group without classes as well as a failed query or commit.
bool numberClassLetters(platform::Database &db, const QString &yearGroup)
{
    auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseKurz"),
                          {yearGroup});
    if (!rows || rows->eof())
        return false;
    platform::Transaction block(db);
    for (int index = 0; !rows->eof(); rows->moveNext(), ++index) {
        // Index 0 gives "a", 1 gives "b" and so on; from MaxClasses on the letter is empty.
        // Letters already stored are overwritten.
        const QString letter = index < MaxClasses ? QString(QChar(u'a' + index)) : QString();
        db.updateRecord(Classes, rows->rowid(), {{QStringLiteral("KlasseID"), letter}});
    }
    return commitOrReport(block);
}

// Splits the name into at most one leading character, the digits after it and the rest, then adds
// 1 to the digits. "5a" becomes "6a" and "K9b" becomes "K10b". Without digits the level counts as
// 0, so "Q" becomes "Q1" and an empty name "1".
QString raisedClassLevel(const QString &name)
{
    QString prefix;
    QString digits;
    QString rest;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar character = name.at(i);
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
            digits.append(character);
        } else if (i == 0) {
            // Only the very first character can be the prefix; the next one that is no digit
            // starts the rest, digits behind it included.
            prefix = character;
        } else {
            rest = name.mid(i);
            break;
        }
    }
    // Level digits beyond any realistic length are read from their last nine places.
    const qint64 level = digits.isEmpty() ? 0 : digits.right(9).toLongLong();
    // The level is written as a plain number, so leading zeros are dropped: "05a" becomes "6a".
    return prefix + QString::number(level + 1) + rest;
}

void raiseClassLevels(platform::Database &db, const QString &yearGroup)
{
    // Each call raises the names by one more level, so it must run once per change of year. The
    // two tables are committed separately, classes first.
    raiseLevelsOf(db, Classes, QStringLiteral("KlasseKurz"), yearGroup);
    raiseLevelsOf(db, QStringLiteral("Schueler"), QStringLiteral("Klasse"), yearGroup);
}

} // namespace masterdata
