/*
 * Checks the arithmetic between display pixels and page points on plain View values, without a
 * window. displayToPage() and pageToDisplay() are tested as a pair, and the remaining functions
 * place and limit rectangles.
 */
#include "richtext/control/view_geometry.h"

#include <gtest/gtest.h>

using namespace view_geometry;

TEST(ViewGeometry, AlignmentOffsetCentresRightAlignsAndNeverGoesNegative)
{
    struct Case { int alignment; double scale; int expected; };
    // Centred: (1000 - 612) / 2 = 194. At scale 2 the page is 1224 wide and the negative rest
    // becomes 0. The unknown alignment 5 behaves like 0.
    for (const Case &c : {Case{1, 1.0, 194}, Case{1, 2.0, 0}, Case{2, 1.0, 388}, Case{0, 1.0, 0}, Case{5, 1.0, 0}})
        EXPECT_EQ(alignmentOffset(c.alignment, 1000, 612, c.scale), c.expected) << c.alignment << " " << c.scale;
}

TEST(ViewGeometry, PageViewPointsFallOnTheStackedPages)
{
    View v;   // zoom 1, 792-point pages, gap 10
    struct Case { double scale; int x, y; int page, px, py; };
    // The gap does not scale: pages repeat every 792 + 10 = 802 pixels at full size, and every 396
    // + 10 = 406 at half size.
    const Case cases[] = {
        {1.0, 0, 800, 0, 0, 800},    // in the gap below page 0
        {1.0, 0, 802, 1, 0, 0},
        {0.5, 0, 406, 1, 0, 0},      // pitch 406 at half size
        {0.5, 100, 0, 0, 200, 0},
    };
    for (const Case &c : cases) {
        v.scale = c.scale;
        const PagePoint p = displayToPage(v, c.x, c.y);
        EXPECT_EQ(p.page, c.page) << c.y;
        EXPECT_EQ(p.x, c.px);
        EXPECT_EQ(p.y, c.py);
    }
}

TEST(ViewGeometry, NormalViewBelowZoomOneCountsTheScrollInLayoutPixels)
{
    View v;
    v.pageView = false;
    v.scale = 0.5;
    v.yDisplayPosition = -300;
    const PagePoint p = displayToPage(v, 0, 50);
    EXPECT_EQ(p.page, 0);
    // Only the display pixel is divided by the scale: 300 + 50 / 0.5 = 400.
    EXPECT_EQ(p.y, 400);
}

TEST(ViewGeometry, PageToDisplayInvertsDisplayToPageAtZoomOneAndAbove)
{
    for (bool pageView : {true, false}) {
        for (double scale : {1.0, 1.5, 2.0}) {
            View v;
            v.pageView = pageView;
            v.scale = scale;
            v.xDisplayPosition = -30;
            v.yDisplayPosition = -1700;
            v.alignmentOffset = 12;
            for (int y : {0, 5, 400, 1333}) {
                const PagePoint p = displayToPage(v, 77, y);
                int dx = 0;
                int dy = 0;
                pageToDisplay(v, p.page, p.x, p.y, dx, dy);
                // pageToDisplay() leaves the alignment offset out, so it is added back here.
                EXPECT_EQ(dx + v.alignmentOffset, 77);
                EXPECT_EQ(dy, y) << pageView << " " << scale << " " << y;
            }
        }
    }
}

TEST(ViewGeometry, ConstrainKeepsTheRightEdgeAndStopsAtTheScrollBar)
{
    int left = 10, top = 30, width = 500, height = 50;
    // The left edge moves from 10 to 20, and the right one stops at 20 + 400 - 15 = 405, leaving
    // 385.
    constrainToArea(left, top, width, height, 20, 20, 400, 300, 15, 0);
    EXPECT_EQ(left, 20);
    EXPECT_EQ(width, 385);
    EXPECT_EQ(top, 30);
    EXPECT_EQ(height, 50);
}

TEST(ViewGeometry, DisplayLeavesABorderPixelAndIsNeverEmpty)
{
    // 300 - 15 - 2 = 283; an extent of 2 would leave 0 and is raised to 1.
    EXPECT_EQ(displayExtent(300, 15), 283);
    EXPECT_EQ(displayExtent(300, 0), 298);
    EXPECT_EQ(displayExtent(2, 0), 1);
}
