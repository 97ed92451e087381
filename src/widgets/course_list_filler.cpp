#include "widgets/course_list_filler.h"

#include "core/course_lists.h"
#include "platform/list_box.h"

#include <QList>

namespace globalsModule {

void OrdneKurse(platform::ListBox &list, int naming, const QString &kind, const QStringList &subjects,
                const QString &yearGroup, const QString &halfYearKey)
{
    QStringList numbers, kinds, names, teachers;
    OrdneKurse2(naming, numbers, kinds, names, teachers, kind, subjects, yearGroup, halfYearKey);
    list.deleteAllRows();
    QList<QStringList> rows;
    rows.reserve(numbers.size());
    for (qsizetype i = 0; i < numbers.size(); ++i)
        rows.append({numbers.at(i), kinds.at(i), names.at(i), teachers.at(i)});
    list.addRows(std::move(rows));
}

} // namespace globalsModule
