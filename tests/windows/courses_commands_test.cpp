// The menu commands and start-window buttons that open the course windows.

#include "courses_school.h"

#include "app/app.h"
#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/single_window.h"
#include "windows/courses/kurseeinr1.h"
#include "windows/courses/kurseschueler.h"
#include "windows/courses/schuelerkurse.h"
#include "windows/menu/menu.h"
#include "windows/start/start_targets.h"

#include <QApplication>

namespace {

// The open window of the class and the course kind it works on; empty when none is open.
template <class Window>
QString openKind()
{
    // A window that exists but is hidden counts as not open, so the caller then compares against
    // an empty kind and fails.
    Window *window = SingleWindow<Window>::current();
    if (!window || !window->isVisible())
        return QString();
    // Read before closing, because the window may not outlive the close.
    const QString kind = window->kind();
    window->close();
    QApplication::processEvents();
    return kind;
}

struct Opening {
    const char *item;
    startwindow::Target target;
    int area;
    // A plain function pointer to one openKind instance, so the loops can check windows of
    // different classes without knowing their types.
    QString (*kind)();
};

// Each of the three windows appears twice, once per working area, to show that the area and not
// the window class decides the kind.
const Opening openings[] = {
    {"NEinrichten", startwindow::Target::KurseEinr1, 1, &openKind<KurseEinr1>},
    {"FEinrichten", startwindow::Target::KurseEinr1, 2, &openKind<KurseEinr1>},
    {"NKursSch", startwindow::Target::KurseSchueler, 1, &openKind<KurseSchueler>},
    {"FKursSch", startwindow::Target::KurseSchueler, 2, &openKind<KurseSchueler>},
    {"NSchKurse", startwindow::Target::SchuelerKurse, 1, &openKind<SchuelerKurse>},
    {"FSchKurse", startwindow::Target::SchuelerKurse, 2, &openKind<SchuelerKurse>},
};

} // namespace

class CourseCommandsTest : public CourseSchoolTest {};

TEST_F(CourseCommandsTest, EachMenuCommandOpensItsWindowInItsWorkingArea)
{
    App app;
    // The handlers must be in place before an item is chosen, or choose would have nothing to run.
    app.addMenuHandlers();
    for (const Opening &o : openings) {
        // Repeated in every pass, since the window opened and closed in the pass before may have
        // changed what is enabled.
        Menu::instance()->refreshEnabling();
        ASSERT_TRUE(Menu::instance()->isEnabled(QString::fromLatin1(o.item))) << o.item;
        EXPECT_TRUE(Menu::instance()->choose(QString::fromLatin1(o.item))) << o.item;
        EXPECT_EQ(globalsModule::ArbBer, o.area) << o.item;
        EXPECT_EQ(globalsModule::KuA, o.area == 1 ? "N" : "F") << o.item;
        // Calling kind also closes the window, so the next pass starts without one.
        EXPECT_EQ(o.kind(), o.area == 1 ? "N" : "F") << o.item;
    }
}

TEST_F(CourseCommandsTest, TheStartWindowOpensEachWindowInTheAreaItsButtonChose)
{
    for (const Opening &o : openings) {
        const startwindow::Opener open = startwindow::openerFor(o.target);
        // Stops before an empty opener is called.
        ASSERT_TRUE(open) << o.item;
        globalsModule::selectWorkingArea(o.area);   // what the button's group does first
        open(-1);
        EXPECT_EQ(o.kind(), o.area == 1 ? "N" : "F") << o.item;
    }
}
