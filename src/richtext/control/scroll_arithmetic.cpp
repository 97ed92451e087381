/*
 * Computes scroll bar ranges and target positions from plain numbers, keeping no state. Targets of
 * -1 mean "stay", so a caller must test for that before using one as a bar value.
 */
#include "richtext/control/scroll_arithmetic.h"

#include <algorithm>

namespace scroll_arithmetic {

BarRange verticalRange(double length, int height)
{
    // A length of 1000 in a height of 400 gives maximum 600 and page step 300.
    if (height < length)
        return {int(length - height), int(height * 0.75), true};
    return {};
}

BarRange horizontalRange(double width, int displayWidth)
{
    if (displayWidth < width)
        return {int(width - displayWidth), int(width / 2), true};
    return {};
}

int clampValue(int value, int maximum)
{
    // std::clamp needs ordered bounds, so a negative maximum counts as 0.
    return std::clamp(value, 0, std::max(maximum, 0));
}

int caretVerticalTarget(int top, int height, int margin, int lineBottom, int toLineBottom, int toLineTop)
{
    if (lineBottom < 0)
        return -1;
    if (top + margin < lineBottom) {
        // With top 100, height 400 and margin 10, a line bottom of 600 lies below 490, giving 600
        // + 10 - 400 = 210.
        if (top + height - margin < lineBottom)
            return lineBottom + margin - height;
        return -1;
    }
    return std::max(lineBottom - toLineBottom + toLineTop - margin, 0);
}

int caretHorizontalTarget(int left, int width, int margin, int caretX)
{
    if (left + margin < caretX) {
        if (caretX >= left + width - margin)
            return std::max(caretX + margin - width, 0);
        return -1;
    }
    // A caret at or left of the margin sends the view fully left, not just far enough to show it.
    return 0;
}

int dragTarget(int position, int extent, int pointer)
{
    if (pointer >= 0 && pointer <= extent)
        return -1;
    // The pointer in document coordinates: position 100, extent 400 and pointer 450 give 550,
    // hence target 150; pointer -30 gives 70.
    const int p = std::max(position + pointer, 0);
    if (position < p)
        return position + extent < p ? p - extent : -1;
    return p;
}

} // namespace scroll_arithmetic
