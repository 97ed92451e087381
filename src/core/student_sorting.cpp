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

void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers,
                      QHash<int, StudentRow> &students)
{
    auto rows = selectCurrent(sql, params);
    if (!rows || rows->eof())
        return;
    QList<int> selected;
    const int numberColumn = rows->columnIndex(QStringLiteral("SchNummer"));
    for (; !rows->eof(); rows->moveNext())
        selected.append(int(rows->integer(numberColumn)));
    students = studentRowsByNumber(selected);
    for (int number : selected) {
        const StudentRow student = students.value(number);
        numbers.append(number);
        names.append(sortName(student.surname, student.firstName));
    }
    Sortiere(names, numbers);
}

} // namespace globalsModule
