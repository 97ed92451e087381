#include "widgets/course_list_filler.h"

#include "core/context_rules.h"
#include "platform/list_box.h"
#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

namespace {

using CourseListFiller = ScriptedDialogsTest;

TEST_F(CourseListFiller, ListBoxIsRefilledNotAppended)
{
    SchoolDatabase school;
    SchoolRows rows{school};
    globalsModule::selectYearGroup(QStringLiteral("Jg 9"), 2016, 1);
    // In database order: Mus 1, Kun A, Mus 2, and one of another half-year.
    rows.course(11, QStringLiteral("Mus"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("MEY"));
    rows.course(12, QStringLiteral("Kun"), QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("SCH"));
    rows.course(10, QStringLiteral("Mus"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("ABE"));
    rows.course(14, QStringLiteral("Mus"), QStringLiteral("3"), QStringLiteral("N"), QStringLiteral("MEY"),
                QStringLiteral("2016-2"));
    const QStringList subjects{QStringLiteral("Kun"), QStringLiteral("Mus")};

    platform::ListBox list;
    globalsModule::OrdneKurse(list, 4, QStringLiteral("N"), subjects);
    globalsModule::OrdneKurse(list, 4, QStringLiteral("N"), subjects);
    ASSERT_EQ(list.listCount(), 3);
    EXPECT_EQ(list.cell(1, 0), QStringLiteral("11"));
    EXPECT_EQ(list.cell(1, 1), QStringLiteral("N"));
    EXPECT_EQ(list.cell(1, 2), QStringLiteral("Mus 1"));
    EXPECT_EQ(list.cell(1, 3), QStringLiteral("MEY"));
}

} // namespace
