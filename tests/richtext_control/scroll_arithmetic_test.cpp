#include "richtext/control/scroll_arithmetic.h"

#include <gtest/gtest.h>

using namespace scroll_arithmetic;

TEST(ScrollArithmetic, BarRangesFollowTheContentSize)
{
    const BarRange v = verticalRange(1000, 400);
    EXPECT_EQ(v.maximum, 600);
    EXPECT_EQ(v.pageStep, 300);
    EXPECT_TRUE(v.needed);
    const BarRange h = horizontalRange(622, 500);
    EXPECT_EQ(h.maximum, 122);
    EXPECT_EQ(h.pageStep, 311);
    const BarRange fits = verticalRange(300, 400);
    EXPECT_EQ(fits.maximum, 0);
    EXPECT_EQ(fits.pageStep, 0);
    EXPECT_FALSE(fits.needed);
}

TEST(ScrollArithmetic, ValuesAreClampedToTheBar)
{
    EXPECT_EQ(clampValue(-50, 600), 0);
    EXPECT_EQ(clampValue(900, 600), 600);
    EXPECT_EQ(clampValue(5, 0), 0);
}

TEST(ScrollArithmetic, CaretLineIsKeptAMarginInsideTheDisplay)
{
    // Display top at 200: a line from 190 to 210 comes to lie 30 pixels below the top.
    EXPECT_EQ(caretVerticalTarget(200, 400, 30, 210, 20, 0), 160);
    // Display top at 0, 400 high: a line ending at 500 comes to end 30 above the bottom.
    EXPECT_EQ(caretVerticalTarget(0, 400, 30, 500, 20, 0), 130);
    // Inside the display: nothing moves; at the bottom edge exactly: nothing either.
    EXPECT_EQ(caretVerticalTarget(0, 400, 30, 200, 20, 0), -1);
    EXPECT_EQ(caretVerticalTarget(0, 400, 30, 370, 20, 0), -1);
    EXPECT_EQ(caretVerticalTarget(0, 400, 30, -5, 20, 0), -1);
}

TEST(ScrollArithmetic, CaretLeftOfTheViewScrollsFullyLeft)
{
    EXPECT_EQ(caretHorizontalTarget(100, 500, 30, 50), 0);
    EXPECT_EQ(caretHorizontalTarget(0, 500, 30, 470), 0 + 470 + 30 - 500);   // equality scrolls
    EXPECT_EQ(caretHorizontalTarget(0, 500, 30, 300), -1);
}

TEST(ScrollArithmetic, DraggingBeyondTheEdgeScrollsByTheDistance)
{
    EXPECT_EQ(dragTarget(100, 400, 415), 115);
    EXPECT_EQ(dragTarget(100, 400, 200), -1);
    EXPECT_EQ(dragTarget(100, 400, -20), 80);
    EXPECT_EQ(dragTarget(10, 400, -20), 0);
}
