#include "widgets/im_splitter.h"

#include <gtest/gtest.h>

namespace {

// A window 1000 wide with a list left of a vertical splitter and two controls right of it,
// registered as the course-assignment windows do.
class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1000, 600);
        left.setGeometry(0, 0, 100, 580);
        splitter.setGeometry(100, 0, 12, 580);
        right.setGeometry(112, 0, 200, 580);
        rectangle.setGeometry(312, 0, 5, 580);
        splitter.DoubleClickAction = 1;
        splitter.MinBeforeArea = 20;
        splitter.MinAfterArea = 20;
        splitter.Event_Open();
        splitter.AddControl(&left, true);
        splitter.AddControlNoResize(&right, false);
        splitter.AddControlNoResize(&rectangle, false);
    }

    // A press at screen x 500, a drag to 500 + dx, and (optionally) the release there.
    void drag(int dx, bool release = true)
    {
        splitter.Event_MouseDown(QPoint(6, 100), QPoint(500, 300));
        splitter.Event_MouseDrag(QPoint(6, 100), QPoint(500 + dx, 300));
        if (release)
            splitter.Event_MouseUp(QPoint(6, 100), QPoint(500 + dx, 300));
    }

    // Names of the splitter's events in the order raised.
    QStringList log;
    void recordEvents()
    {
        QObject::connect(&splitter, &imSplitter::SplitterMoved, [this](int l, int) { log << QStringLiteral("Moved %1").arg(l); });
        QObject::connect(&splitter, &imSplitter::Docked, [this](bool b) { log << QStringLiteral("Docked %1").arg(b); });
        QObject::connect(&splitter, &imSplitter::Undocked, [this](bool b) { log << QStringLiteral("Undocked %1").arg(b); });
        QObject::connect(&splitter, &imSplitter::DoubleClick, [this] { log << QStringLiteral("DoubleClick"); });
    }

    QWidget window;
    QWidget left{&window};
    imSplitter splitter{&window};
    QWidget right{&window};
    QWidget rectangle{&window};
};

TEST(SplitterOrientation, IsHorizontalOnlyWhenWiderThanTall)
{
    const std::pair<QSize, bool> table[] = {{{12, 580}, false}, {{580, 12}, true}, {{40, 40}, false}};
    for (const auto &[size, horizontal] : table) {
        imSplitter splitter;
        splitter.resize(size);
        EXPECT_EQ(splitter.IsDockedPosition(), imSplitter::DockedBefore);   // not opened yet
        splitter.Event_Open();
        EXPECT_EQ(splitter.isHorizontalSplitter(), horizontal);
        EXPECT_EQ(splitter.cursor().shape(), horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
        EXPECT_EQ(splitter.IsDockedPosition(), imSplitter::NotDocked);
        EXPECT_FALSE(splitter.IsDocked());
    }
}

TEST_F(SplitterTest, AMoveResizesTheControlsBeforeAndShiftsTheOnesAfter)
{
    QWidget after(&window);
    after.setGeometry(400, 0, 100, 580);
    QWidget before(&window);
    before.setGeometry(50, 0, 10, 10);
    splitter.AddControl(&after, false);
    splitter.AddControlNoResize(&before, true);

    splitter.MoveSplitter(15, 0);
    EXPECT_EQ(splitter.x(), 115);
    EXPECT_EQ(left.geometry(), QRect(0, 0, 115, 580));
    EXPECT_EQ(right.geometry(), QRect(127, 0, 200, 580));
    EXPECT_EQ(rectangle.x(), 327);
    EXPECT_EQ(after.geometry(), QRect(415, 0, 85, 580));
    EXPECT_EQ(before.geometry(), QRect(65, 0, 10, 10));
}

TEST_F(SplitterTest, RefusesAStepBeyondItsLimitsWhole)
{
    drag(880 - 100, false);   // to 880 ... then from there
    EXPECT_EQ(splitter.x(), 880);
    splitter.Event_MouseDrag(QPoint(), QPoint(500 + 780 + 101, 300));   // would reach 981
    EXPECT_EQ(splitter.x(), 880);
    splitter.Event_MouseDrag(QPoint(), QPoint(500 + 780 + 100, 300));   // 980, the limit itself
    EXPECT_EQ(splitter.x(), 980);

    splitter.MoveSplitter(-961, 0);   // would reach 19
    EXPECT_EQ(splitter.x(), 980);
    splitter.MoveSplitter(-960, 0);
    EXPECT_EQ(splitter.x(), 20);
}

TEST(SplitterRelease, DocksOnlyWithinTheThresholdOfAnEdge)
{
    struct Case {
        int releaseAt;
        int endsAt;
        bool docked;
    };
    const Case table[] = {{39, 20, true}, {40, 40, false}, {961, 980, true}, {960, 960, false}};
    for (const Case &row : table) {
        QWidget window;
        window.resize(1000, 600);
        QWidget list(&window);
        list.setGeometry(0, 0, 100, 580);
        imSplitter splitter(&window);
        splitter.setGeometry(100, 0, 12, 580);
        splitter.MinBeforeArea = 20;
        splitter.MinAfterArea = 20;
        splitter.Event_Open();
        splitter.AddControl(&list, true);
        const QPoint releasedAt(500 + row.releaseAt - 100, 300);
        splitter.Event_MouseDown(QPoint(), QPoint(500, 300));
        splitter.Event_MouseDrag(QPoint(), releasedAt);
        splitter.Event_MouseUp(QPoint(), releasedAt);
        EXPECT_EQ(splitter.x(), row.endsAt) << row.releaseAt;
        EXPECT_EQ(splitter.IsDocked(), row.docked) << row.releaseAt;
        EXPECT_EQ(list.width(), row.endsAt) << row.releaseAt;
    }
}

TEST_F(SplitterTest, DockingBeforeNarrowsTheListAndShiftsTheRest)
{
    recordEvents();
    drag(39 - 100);
    EXPECT_EQ(splitter.x(), 20);
    EXPECT_EQ(left.width(), 20);
    EXPECT_EQ(right.x(), 32);
    EXPECT_TRUE(splitter.IsDocked());
    EXPECT_EQ(splitter.IsDockedPosition(), imSplitter::DockedBefore);
    EXPECT_EQ(log, (QStringList{"Moved 39", "Moved 20", "Docked 1"}));

    // Released or double-clicked while docked: nothing but MouseUp.
    int mouseUps = 0;
    QObject::connect(&splitter, &imSplitter::MouseUp, [&mouseUps] { ++mouseUps; });
    log.clear();
    splitter.Event_MouseUp(QPoint(), QPoint(400, 300));
    splitter.Event_DoubleClick(QPoint(), QPoint(400, 300));
    EXPECT_EQ(mouseUps, 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SplitterTest, DraggingADockedSplitterTowardsItsEdgeIsRefusedAndAwayUndocks)
{
    splitter.Dock(true);
    recordEvents();
    drag(-5, false);
    EXPECT_TRUE(splitter.IsDocked());
    EXPECT_EQ(splitter.x(), 20);
    splitter.Event_MouseDrag(QPoint(), QPoint(530, 300));
    EXPECT_EQ(splitter.x(), 50);
    EXPECT_FALSE(splitter.IsDocked());
    EXPECT_EQ(splitter.IsDockedPosition(), imSplitter::NotDocked);
    EXPECT_EQ(log, (QStringList{"Moved 50", "Undocked 1"}));
}

TEST_F(SplitterTest, ADoubleClickDocksAsTheHostChose)
{
    recordEvents();
    splitter.Event_MouseDown(QPoint(), QPoint(500, 300));
    splitter.Event_DoubleClick(QPoint(), QPoint(500, 300));
    EXPECT_EQ(log, (QStringList{"Moved 20", "Docked 1", "DoubleClick"}));

    for (const int action : {0, 3}) {
        imSplitter other(&window);
        other.setGeometry(500, 0, 12, 580);
        other.DoubleClickAction = action;
        other.Event_Open();
        int doubleClicks = 0;
        QObject::connect(&other, &imSplitter::DoubleClick, [&doubleClicks] { ++doubleClicks; });
        other.Event_DoubleClick(QPoint(), QPoint());
        EXPECT_FALSE(other.IsDocked());
        EXPECT_EQ(doubleClicks, 1);
    }
}

TEST_F(SplitterTest, DockingInPlaceMovesNothingButDocks)
{
    splitter.Event_MouseDown(QPoint(), QPoint(500, 300));
    splitter.MoveSplitter(980 - 100, 0);
    recordEvents();
    splitter.Dock(false);
    EXPECT_EQ(log, QStringList{"Docked 0"});
    EXPECT_EQ(splitter.IsDockedPosition(), imSplitter::DockedAfter);
}

TEST_F(SplitterTest, AMoveAlongTheBarKeepsThePositionButUndocks)
{
    splitter.Dock(true);
    recordEvents();
    splitter.Event_MouseDown(QPoint(), QPoint(500, 300));
    splitter.Event_MouseDrag(QPoint(), QPoint(500, 340));
    EXPECT_EQ(splitter.x(), 20);
    EXPECT_EQ(left.width(), 20);
    EXPECT_EQ(log, (QStringList{"Moved 20", "Undocked 1"}));
}

TEST_F(SplitterTest, AWindowTooSmallRefusesTheMoveYetDocks)
{
    window.resize(30, 600);
    recordEvents();
    splitter.Dock(false);
    EXPECT_EQ(splitter.x(), 100);
    EXPECT_TRUE(splitter.IsDocked());
    EXPECT_EQ(log, QStringList{"Docked 0"});
}

TEST(SplitterPainting, DrawsALineAndThreeRedGrips)
{
    imSplitter splitter;
    splitter.resize(12, 580);
    const QImage drawn = splitter.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(6, 10), QColor(0xD6D8D8));
    for (const int top : {277, 287, 297})
        EXPECT_EQ(drawn.pixelColor(6, top + 1).red(), 255) << top;
    EXPECT_NE(drawn.pixelColor(6, 283), QColor(0xFF0000));
}

} // namespace
