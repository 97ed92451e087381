/*
 * Looks up students in the current database by number and gathers their names and classes in a
 * hash.
 */
#include "student_rows.h"

#include "core/current_database.h"

namespace globalsModule {

QHash<int, StudentRow> studentRowsByNumber(const QList<int> &numbers)
{
    QHash<int, StudentRow> students;
    students.reserve(numbers.size());
    forEachRowIn(QStringLiteral("SELECT rowid, SchNummer, Name, Vorname, Klasse FROM Schueler WHERE SchNummer IN "),
                 QVariantList(numbers.cbegin(), numbers.cend()), [&students](const platform::RecordSet &row) {
                     // The columns as selected: rowid, SchNummer, Name, Vorname, Klasse.
                     const int number = int(row.integer(2));
                     // The row met first wins: insert alone would replace it with a later row of
                     // the same number.
                     if (!students.contains(number))
                         students.insert(number, {row.text(3), row.text(4), row.text(5)});
                 });
    return students;
}

} // namespace globalsModule
