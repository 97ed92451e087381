#include "widgets/bevel_button.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using BevelLook = BevelButton::Look;
using BevelPlacement = BevelButton::CaptionPlacement;
constexpr auto CentredPicture = BevelButton::PictureAlignment::Centred;
constexpr auto DefaultPicture = BevelButton::PictureAlignment::Default;

// A face's parts for the button kinds of the editor's format column and file strip.
TEST(BevelButton, PartsFollowCaptionPlacementPictureAlignmentAndMenu)
{
    struct Case {
        const char *what;
        BevelLook look;
        QSize size;
        QSize caption;
        QSize picture;
        QRect expectedCaption;
        QRect expectedPicture;
    };
    const BevelLook push;
    const BevelLook above{BevelButton::Type::Toggle, false, BevelButton::Bevel::Small, BevelPlacement::Above, CentredPicture};
    const BevelLook below{BevelButton::Type::Toggle, false, BevelButton::Bevel::Small, BevelPlacement::Below, DefaultPicture};
    const BevelLook belowCentred{BevelButton::Type::Push, false, BevelButton::Bevel::Small, BevelPlacement::Below, CentredPicture};
    const Case cases[] = {
        {"caption alone, centred", push, {24, 24}, {8, 12}, {}, {2, 6, 20, 12}, {}},
        {"caption above: at the top", above, {24, 24}, {8, 12}, {}, {2, 2, 20, 12}, {}},
        {"caption below: at the bottom", below, {24, 24}, {8, 12}, {}, {2, 10, 20, 12}, {}},
        {"picture alone, centred at its size", push, {24, 20}, {}, {16, 16}, {}, {4, 2, 16, 16}},
        {"a larger picture shown smaller", push, {24, 21}, {}, {22, 22}, {}, {3, 2, 17, 17}},
        {"picture left of the caption, both centred", push, {60, 24}, {20, 12}, {16, 16}, {29, 6, 20, 12}, {11, 4, 16, 16}},
        {"caption below the picture, both centred", below, {40, 40}, {20, 12}, {16, 16}, {10, 23, 20, 12}, {12, 5, 16, 16}},
        {"centred picture, caption below it", belowCentred, {40, 40}, {20, 12}, {16, 16}, {10, 30, 20, 8}, {12, 12, 16, 16}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.what);
        const BevelButton::Parts parts = BevelButton::partsOf(row.look, row.size, row.caption, row.picture);
        EXPECT_EQ(parts.caption, row.expectedCaption);
        EXPECT_EQ(parts.picture, row.expectedPicture);
        EXPECT_TRUE(parts.arrow.isEmpty());
    }
}

TEST(BevelButton, MenuButtonKeepsItsArrowClearOfTheCaption)
{
    const BevelLook menuLook{BevelButton::Type::Push, true, BevelButton::Bevel::Small, BevelPlacement::Normal, DefaultPicture};
    const BevelButton::Parts parts = BevelButton::partsOf(menuLook, {131, 20}, {200, 13}, {});
    EXPECT_EQ(parts.arrow, QRect(122, 8, 7, 4));
    EXPECT_EQ(parts.caption.left(), 2);
    EXPECT_LT(parts.caption.right(), parts.arrow.left() - 1);
}

TEST(BevelButton, PushSpringsBackToggleStaysDownUntilClickedAgain)
{
    BevelButton push(BevelLook{});
    push.resize(30, 24);
    QSignalSpy pushClicks(&push, &QAbstractButton::clicked);
    QTest::mouseClick(&push, Qt::LeftButton);
    EXPECT_EQ(pushClicks.count(), 1);
    EXPECT_FALSE(push.isChecked());
    EXPECT_FALSE(push.isDown());
    EXPECT_EQ(push.focusPolicy(), Qt::NoFocus);

    BevelButton toggle(BevelLook{BevelButton::Type::Toggle});
    toggle.resize(24, 24);
    QSignalSpy toggleClicks(&toggle, &QAbstractButton::clicked);
    EXPECT_FALSE(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(toggleClicks.count(), 2);
}

TEST(BevelButton, MenuOpensUnderThePressedButtonAndReleasesItWhenClosed)
{
    BevelButton button(BevelLook{BevelButton::Type::Push, true});
    button.resize(52, 24);
    button.show();
    QMenu menu;
    QAction *entry = menu.addAction(QStringLiteral("1.5"));
    button.setMenu(&menu);
    QSignalSpy chosen(&menu, &QMenu::triggered);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);

    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(button.isDown());
    EXPECT_EQ(menu.pos(), button.mapToGlobal(QPoint(0, 24)));
    entry->trigger();
    menu.hide();
    EXPECT_FALSE(button.isDown());
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(clicks.count(), 0);   // the menu's choice is the action, not the press
}

// Raised while up: light edge above and left, shade below and right; sunken and darker while
// down, as a toggle that is on shows.
TEST(BevelButton, BevelIsRaisedWhileUpAndSunkenWhileDown)
{
    for (const auto bevel : {BevelButton::Bevel::Small, BevelButton::Bevel::Rounded}) {
        BevelButton button(BevelLook{BevelButton::Type::Toggle, false, bevel});
        button.resize(30, 30);
        const QImage up = button.grab().toImage();
        button.setChecked(true);
        const QImage down = button.grab().toImage();
        const auto at = [](const QImage &picture, int x, int y) { return picture.pixelColor(x, y).lightness(); };
        EXPECT_GT(at(up, 15, 1), at(up, 15, 28));
        EXPECT_LT(at(down, 15, 1), at(down, 15, 28));
        EXPECT_LT(at(down, 15, 15), at(up, 15, 15));
    }
}

} // namespace
