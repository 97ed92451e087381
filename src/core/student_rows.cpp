#include "student_rows.h"

#include "core/current_database.h"

namespace globalsModule {

QHash<int, StudentRow> studentRowsByNumber(const QList<int> &numbers)
{
    QHash<int, StudentRow> students;
    students.reserve(numbers.size());
    forEachRowIn(QStringLiteral("SELECT rowid, SchNummer, Name, Vorname, Klasse FROM Schueler WHERE SchNummer IN "),
                 QVariantList(numbers.cbegin(), numbers.cend()), [&students](const platform::RecordSet &row) {
                     const int number = int(row.integer(QStringLiteral("SchNummer")));
                     if (!students.contains(number))
                         students.insert(number, {row.text(QStringLiteral("Name")), row.text(QStringLiteral("Vorname")),
                                                  row.text(QStringLiteral("Klasse"))});
                 });
    return students;
}

} // namespace globalsModule
