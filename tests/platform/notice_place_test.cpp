#include "platform/notice_place.h"

#include <gtest/gtest.h>

namespace {

// A notice of 400 x 150 whose text, narrower, takes more lines: 60000 / width high.
const QSize kNotice(400, 150);
int noticeHeightAt(int width)
{
    return 60000 / width;
}

} // namespace

// A notice stands beside the window where the screen has room, else below or above it, else
// beside it narrower, on the side with more room; inside it at its bottom right corner only
// where the screen has no room around it even for a narrower one; never off the screen where it fits there.
TEST(NoticePlace, BesideBelowOrAboveTheWindowElseNarrowerBesideItElseInItsCorner)
{
    const QRect screen(0, 0, 1920, 1080);
    struct Case {
        const char *name;
        QRect window;
        QRect place;
    };
    const Case cases[] = {
        {"room on the right", QRect(100, 50, 800, 660), QRect(900, 50, 400, 150)},
        {"room on the left only", QRect(1200, 50, 700, 660), QRect(800, 50, 400, 150)},
        {"room below only", QRect(300, 100, 1400, 800), QRect(1300, 900, 400, 150)},
        {"room above only", QRect(300, 200, 1400, 880), QRect(1300, 50, 400, 150)},
        {"more room on the right, narrower", QRect(200, 20, 1450, 1040), QRect(1650, 20, 270, 222)},
        {"more room on the left, narrower", QRect(300, 20, 1450, 1040), QRect(0, 20, 300, 200)},
        {"too little room for a narrower notice", QRect(150, 20, 1650, 1040), QRect(1400, 910, 400, 150)},
        {"a window filling the screen", screen, QRect(1520, 930, 400, 150)},
        {"a window reaching below the screen", QRect(600, 600, 800, 700), QRect(1400, 600, 400, 150)},
        {"a window larger than the screen", QRect(-50, -40, 2100, 1200), QRect(1520, 930, 400, 150)},
        {"a window low on the screen, room on the right", QRect(0, 1000, 800, 300), QRect(800, 930, 400, 150)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::noticePlace(c.window, kNotice, screen, noticeHeightAt), c.place);
    }
}

// The editor on a common screen 1280 pixels wide leaves 244 pixels on each side and little
// above and below: the notice stands beside it, narrower, over none of its lines and buttons.
TEST(NoticePlace, TheEditorOnACommonScreenIsNotCovered)
{
    const QRect screen(0, 0, 1280, 1000);
    const QRect editor(244, 140, 792, 720);
    const QSize notice(500, 160);
    const auto heightAt = [](int width) { return 500 * 160 / width; };
    const QRect place = platform::noticePlace(editor, notice, screen, heightAt);
    EXPECT_FALSE(place.intersects(editor));
    EXPECT_TRUE(screen.contains(place));
    EXPECT_EQ(place, QRect(1036, 140, 244, 327));
}
