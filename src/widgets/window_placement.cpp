/*
 * Centres a window from its measured size or brings it to the front.
 */
#include "widgets/window_placement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace globalsModule {

void WindowToCenter(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A pending layout may still change the window's size, so it is applied before measuring.
    if (QLayout *layout = window.layout())
        layout->activate();
    const QRect area = screen->availableGeometry();
    const QSize size = window.frameGeometry().size();   // the frame, once the window has one
    // In an area 1000 pixels wide, a window of 800 gets an offset of 100; one of 1200 would get
    // -100 and is held at 0.
    window.move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                area.top() + std::max(0, (area.height() - size.height()) / 2));
}

void bringToFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace globalsModule
