/*
 * Checks that a window is centred by its own size on the primary screen, whose left and top are
 * added since they need not be zero.
 */
#include "widgets/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, WindowIsCentredOnTheMainScreen)
{
    QWidget window;
    window.resize(300, 200);
    globalsModule::WindowToCenter(window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.x(), screen.left() + (screen.width() - 300) / 2);
    EXPECT_EQ(window.y(), screen.top() + (screen.height() - 200) / 2);
}

} // namespace
