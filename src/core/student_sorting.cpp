#include "student_sorting.h"

#include "core/current_database.h"
#include "core/name_forms.h"
#include "core/student_rows.h"
#include "core/text_helpers.h"

namespace globalsModule {

void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers)
{
    auto rows = selectCurrent(sql, params);
    if (!rows || rows->eof())
        return;
    QList<int> selected;
    for (; !rows->eof(); rows->moveNext())
        selected.append(int(rows->integer(QStringLiteral("SchNummer"))));
    const QHash<int, StudentRow> students = studentRowsByNumber(selected);
    for (int number : selected) {
        const StudentRow student = students.value(number);
        numbers.append(number);
        names.append(sortName(student.surname, student.firstName));
    }
    Sortiere(names, numbers);
}

} // namespace globalsModule
