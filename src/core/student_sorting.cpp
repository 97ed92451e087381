#include "student_sorting.h"

#include "core/current_database.h"
#include "core/name_forms.h"
#include "core/student_rows.h"
#include "core/text_helpers.h"

namespace globalsModule {

void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers)
{
    QHash<int, StudentRow> students;
    SortiereSchueler(sql, params, names, numbers, students);
}

// One query: the select read as a table, each of its numbers joined with the first row of
// that number (the row every lookup by number finds), read as an integer as a lookup reads it.
void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers,
                      QHash<int, StudentRow> &students)
{
    auto rows = selectCurrent(
        QStringLiteral("SELECT s.SchNummer, f.rowid, f.Name, f.Vorname, f.Klasse FROM (") + sql
            + QStringLiteral(") AS s LEFT JOIN Schueler AS f ON f.rowid = (SELECT MIN(rowid) FROM Schueler WHERE "
                             "SchNummer = COALESCE(CAST(s.SchNummer AS INTEGER), 0))"),
        params);
    if (!rows || rows->eof())
        return;
    students.reserve(rows->rowCount());
    numbers.reserve(numbers.size() + rows->rowCount());
    names.reserve(names.size() + rows->rowCount());
    for (; !rows->eof(); rows->moveNext()) {
        const int number = int(rows->integer(1));
        if (!rows->isNull(2) && !students.contains(number))   // a number without a row has no entry
            students.insert(number, {rows->text(3), rows->text(4), rows->text(5)});
        const StudentRow student = students.value(number);
        numbers.append(number);
        names.append(sortName(student.surname, student.firstName));
    }
    Sortiere(names, numbers);
}

} // namespace globalsModule
