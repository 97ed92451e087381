// Every window that carries the menubar, as it opens: centred on the available screen area
// at its real size and never partly outside it, with every menu of the menubar in view.

#include "print_window_school.h"

#include "windows/about/about_window.h"
#include "windows/start/start_targets.h"
#include "windows/start/startfenster.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using startwindow::Target;

struct Opening {
    const char *window;
    std::function<void()> open;
};

std::function<void()> byStartButton(Target target)
{
    return [target] { startwindow::openerFor(target)(-1); };
}

QList<QMainWindow *> openMainWindows()
{
    QList<QMainWindow *> open;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(widget); window && window->isVisible())
            open << window;
    return open;
}

// Along one axis, the window with its frame: centred where it fits, at the area's start where
// it does not. A window centred before its frame was known may stand off the middle by the
// frame's `border` (both sides together).
void expectPlaced(int start, int length, int border, int areaStart, int areaLength, const char *axis)
{
    if (length <= areaLength) {
        EXPECT_GE(start, areaStart) << axis;
        EXPECT_LE(start + length, areaStart + areaLength) << axis;
        EXPECT_LE(std::abs(2 * (start - areaStart) + length - areaLength), 1 + border) << axis;
    } else {
        EXPECT_EQ(start, areaStart) << axis;
    }
}

using WindowFrames = PrintWindowTest;

TEST_F(WindowFrames, CentredAtTheirSizeInsideTheScreenWithEveryMenuInView)
{
    useContext(1);
    const Opening openings[] = {
        {"Startfenster", [] { Startfenster::showWindow(); }},
        {"JahrgLaden", byStartButton(Target::JahrgLaden)},
        {"LeFaKlaKu", byStartButton(Target::LeFaKlaKu)},
        {"Schuelerdaten", byStartButton(Target::Schuelerdaten)},
        {"KurseEinr1", byStartButton(Target::KurseEinr1)},
        {"SchuelerKurse", byStartButton(Target::SchuelerKurse)},
        {"KurseSchueler", byStartButton(Target::KurseSchueler)},
        {"Drucken", byStartButton(Target::Drucken)},
        {"StatistikKontrolle", byStartButton(Target::StatistikKontrolle)},
        {"WPLaden", byStartButton(Target::WPLaden)},
        {"AboutWindow", [] { AboutWindow::showWindow(); }},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Opening &opening : openings) {
        SCOPED_TRACE(opening.window);
        opening.open();
        QCoreApplication::processEvents();
        const QList<QMainWindow *> open = openMainWindows();
        ASSERT_EQ(open.size(), 1);
        const QPointer<QMainWindow> window = open.first();
        EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()), QString::fromLatin1(opening.window));

        const QRect placed = window->frameGeometry();
        const QSize border = placed.size() - window->size();
        expectPlaced(placed.left(), placed.width(), border.width(), area.left(), area.width(), "horizontal");
        expectPlaced(placed.top(), placed.height(), border.height(), area.top(), area.height(), "vertical");

        QMenuBar *bar = window->menuBar();
        ASSERT_NE(bar, nullptr);
        const auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_TRUE(!overflow || !overflow->isVisible());
        for (QAction *menu : bar->actions()) {
            const QRect at = bar->actionGeometry(menu);
            EXPECT_TRUE(!at.isEmpty() && bar->rect().contains(at)) << menu->text().toStdString();
        }

        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(window.isNull());
    }
}

} // namespace
