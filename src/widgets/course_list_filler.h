#pragma once

#include "core/context_rules.h"
#include "core/globals.h"

#include <QString>
#include <QStringList>

namespace platform {
class ListBox;
}

namespace globalsModule {

// Replaces the list box's rows by the courses of OrdneKurse2 (core/course_lists.h): cells
// 0 number, 1 kind, 2 name, 3 teacher code.
void OrdneKurse(platform::ListBox &list, int naming, const QString &kind = KuA,
                const QStringList &subjects = subjectCodesOfArea(ArbBer), const QString &yearGroup = Jhrg,
                const QString &halfYearKey = stufe);

} // namespace globalsModule
