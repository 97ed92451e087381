// The menu commands of the check and export window: each opens it on its tab for the working
// area of its menu and reports itself handled.

#include "app_fixture.h"

#include "platform/single_window.h"
#include "support/school_database.h"
#include "windows/checks/statistik_kontrolle.h"

#include <QLabel>
#include <QTabWidget>

namespace {

using CheckCommandsTest = AppTest;

TEST_F(CheckCommandsTest, EachItemOpensItsTabForItsWorkingArea)
{
    SchoolDatabase school;
    app.addMenuHandlers();
    globalsModule::Jhrg = QStringLiteral("9a");   // the data commands need a year group
    struct Case {
        const char *item;
        int area;
        int tab;
        const char *heading;
    };
    const Case cases[] = {
        {"NKontrolle", 1, 0, "Neigungskurse"},   {"NExport", 1, 1, "Neigungskurse"},
        {"NExcelExport", 1, 2, "Neigungskurse"}, {"FKontrolle", 2, 0, "Förderkurse"},
        {"FDatenexport", 2, 1, "Förderkurse"},   {"FExcelExport", 2, 2, "Förderkurse"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(menu().choose(QLatin1String(c.item)));
        StatistikKontrolle *window = SingleWindow<StatistikKontrolle>::current();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(globalsModule::ArbBer, c.area);
        EXPECT_EQ(window->context().area, c.area);
        EXPECT_EQ(window->TabPanel1()->currentIndex(), c.tab);
        EXPECT_EQ(window->s(17)->text(), QString::fromUtf8(c.heading));
    }
    SingleWindow<StatistikKontrolle>::current()->close();
}

} // namespace
