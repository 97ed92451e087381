/*
 * Computes page offsets, point conversions, clipping and display sizes from the arguments alone,
 * keeping no state between calls. Below zoom 1 displayToPage divides by the zoom to give unscaled
 * page points; from zoom 1 up they stay in zoomed pixels.
 */
#include "richtext/control/view_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace view_geometry {

int alignmentOffset(int alignment, int displayWidth, double pageWidthPoints, double scale)
{
    const double page = pageWidthPoints * scale;
    // Display 1000 and page 612 at zoom 1 give (1000 - 612) / 2 = 194; a page wider than the
    // display gives 0.
    if (alignment == 1)
        return std::max(int((displayWidth - page) / 2), 0);
    if (alignment == 2)
        return std::max(int(displayWidth - page), 0);
    return 0;
}

PagePoint displayToPage(const View &view, int x, int y)
{
    const double s = view.scale;
    const int absX = std::abs(view.xDisplayPosition);
    const int absY = std::abs(view.yDisplayPosition);
    PagePoint p;
    if (view.pageView) {
        const int v = absY + y;
        // At zoom 1 with height 792, gap 10, scroll -800 and y 100, v is 900, the page int(900 /
        // 802) = 1, top 802 and p.y 98. A point in the gap counts to the page above it.
        p.page = int(v / (view.pageHeightLength * s + view.pageSpace));
        const int top = int(p.page * (s * view.pageHeightLength + view.pageSpace));
        if (s < 1) {
            p.x = int((absX - view.alignmentOffset + x) / s);
            p.y = int((v - top) / s);
        } else {
            p.x = absX - view.alignmentOffset + x;
            p.y = v - top;
        }
        return p;
    }
    if (s < 1) {
        p.x = int(absX + (x - view.alignmentOffset) / s);
        p.y = int(absY + y / s);
    } else {
        p.x = absX - view.alignmentOffset + x;
        p.y = absY + y;
    }
    return p;
}

void pageToDisplay(const View &view, int page, int pageX, int pageY, int &displayX, int &displayY)
{
    const double s = view.scale;
    displayX = pageX + view.xDisplayPosition;
    if (s < 1) {
        const int pageTop = page * (view.pageHeightLength + view.pageSpace);
        displayY = int(pageY + pageTop + view.yDisplayPosition / s);
    } else {
        // The same example backwards: 802 + 98 - 800 = 100.
        displayY = int(page * (s * view.pageHeightLength + view.pageSpace) + pageY + view.yDisplayPosition);
    }
}

void constrainToArea(int &left, int &top, int &width, int &height, int areaLeft, int areaTop,
                     int areaWidth, int areaHeight, int verticalBarWidth, int horizontalBarHeight)
{
    if (left < areaLeft) {
        // The right edge stays: left -5 and width 20 become 0 and 15 in an area starting at 0. A
        // rectangle wholly outside ends with a width of zero or less.
        width = width + left - areaLeft;
        left = areaLeft;
    }
    if (top < areaTop) {
        height = height + top - areaTop;
        top = areaTop;
    }
    if (areaLeft + areaWidth - verticalBarWidth < left + width)
        width = areaLeft + areaWidth - verticalBarWidth - left;
    if (areaTop + areaHeight - horizontalBarHeight < top + height)
        height = areaTop + areaHeight - horizontalBarHeight - top;
}

int displayExtent(int controlExtent, int barOverlap)
{
    return std::max(controlExtent - barOverlap - 2, 1);
}

} // namespace view_geometry
