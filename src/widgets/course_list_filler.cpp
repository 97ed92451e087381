#include "widgets/course_list_filler.h"

#include "core/course_lists.h"
#include "platform/list_box.h"

namespace globalsModule {

void OrdneKurse(platform::ListBox &list, int naming, const QString &kind, const QStringList &subjects,
                const QString &yearGroup, const QString &halfYearKey)
{
    // The old rows go first: the new ones take their memory.
    list.deleteAllRows();
    if (KurseDB)
        list.addRows(courseListRows(*KurseDB, yearGroup, halfYearKey, kind, subjects, naming));
}

} // namespace globalsModule
