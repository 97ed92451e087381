#include "platform/notice_place.h"

#include <gtest/gtest.h>

// A notice stands beside the window where the screen has room, else inside it at its bottom
// right corner; never off the screen where it fits there.
TEST(NoticePlace, BesideTheWindowWhereTheScreenHasRoomElseInItsCorner)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize notice(400, 150);
    struct Case {
        const char *name;
        QRect window;
        QPoint place;
    };
    const Case cases[] = {
        {"room on the right", QRect(100, 50, 800, 660), QPoint(900, 50)},
        {"room on the left only", QRect(1200, 50, 700, 660), QPoint(800, 50)},
        {"no room on either side", QRect(300, 100, 1400, 800), QPoint(1300, 750)},
        {"a window filling the screen", screen, QPoint(1520, 930)},
        {"a window reaching below the screen", QRect(600, 600, 800, 700), QPoint(1400, 600)},
        {"a window larger than the screen", QRect(-50, -40, 2100, 1200), QPoint(1520, 930)},
        {"a window low on the screen, room on the right", QRect(0, 1000, 800, 300), QPoint(800, 930)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::noticePlace(c.window, notice, screen), c.place);
    }
}
