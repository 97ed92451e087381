/*
 * Links source students to the program's own by name, since the two databases number them
 * independently. The own students go into a hash from name pair to number, and each source student
 * is then looked up in it, so one pass over each table is enough.
 */
#include "student_map.h"

#include "platform/database.h"

#include <QHash>

namespace coursechoice {

namespace {

QString nameKey(const QString &name, const QString &firstName)
{
    // The separator keeps different pairs apart: without it "Mar" + "lene" and "Marl" + "ene"
    // would both give "Marlene". Letter case and spaces count, as the key is compared exactly.
    return name + QChar(0x1f) + firstName;
}

// The first own student number per name pair of the year group.
QHash<QString, qint64> ownStudents(platform::Database &school, const QString &yearGroup)
{
    QHash<QString, qint64> numbers;
    // The row order decides which student a shared name stands for: if numbers 12 and 30 are
    // stored in that order under one name, 12 is kept.
    auto rows = school.select(
        QStringLiteral("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"), {yearGroup});
    if (!rows)
        return numbers;
    const int number = rows->columnIndex(QStringLiteral("SchNummer"));
    const int name = rows->columnIndex(QStringLiteral("Name"));
    const int firstName = rows->columnIndex(QStringLiteral("Vorname"));
    for (; !rows->eof(); rows->moveNext()) {
        const QString key = nameKey(rows->text(name), rows->text(firstName));
        if (!numbers.contains(key))   // the first stored row of a name wins
            numbers.insert(key, rows->integer(number));
    }
    return numbers;
}

} // namespace

std::optional<QVector<MappedStudent>> mapStudents(platform::Database &school, const QString &yearGroup,
                                                  platform::Database &source, const QString &sourceYearGroup,
                                                  NameColumns columns)
{
    // Both selects return their columns in the same order, because the loop below reads them by
    // position, counted from 1: 2 is the number, 3 the surname, 4 the first name.
    const QString sql = columns == NameColumns::SchName
        ? QStringLiteral("SELECT rowid, SchNummer, SchName, SchVorname FROM Schueler WHERE Jahrgang = ?")
        : QStringLiteral("SELECT rowid, SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?");
    auto students = source.select(sql, {sourceYearGroup});
    if (!students)
        return std::nullopt;
    const QHash<QString, qint64> own = ownStudents(school, yearGroup);
    QVector<MappedStudent> map;
    map.reserve(students->rowCount());
    for (; !students->eof(); students->moveNext())
        map.append({students->integer(2), own.value(nameKey(students->text(3), students->text(4)), 0)});
    return map;
}

} // namespace coursechoice
