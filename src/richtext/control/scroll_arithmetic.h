#pragma once

// Where the editing control's scroll bars go: their range from the document's size, the
// bar value that brings the caret into view, and the value that follows a pointer dragged
// beyond the display. Plain functions on numbers; the control applies the results.
namespace scroll_arithmetic {

struct BarRange {
    int maximum = 0;
    int pageStep = 0;
    bool needed = false;   // the content is larger than the display
};

// The vertical bar for a document `length` pixels long in a display `height` high.
BarRange verticalRange(double length, int height);
// The horizontal bar for content `width` pixels wide in a display `displayWidth` wide.
BarRange horizontalRange(double width, int displayWidth);

// A wanted bar value clamped to 0 .. maximum.
int clampValue(int value, int maximum);

// The vertical bar value that keeps the caret's line `margin` pixels inside a display
// `height` high whose top shows document position `top`; -1 when nothing must move.
// lineBottom is the bottom of the caret's line in document pixels, toLineBottom and
// toLineTop its bottom and top measured from the top of its paragraph part.
int caretVerticalTarget(int top, int height, int margin, int lineBottom, int toLineBottom, int toLineTop);

// The horizontal bar value for a caret at document x `caretX` when the display shows
// `left` .. `left + width`; -1 when nothing must move.
int caretHorizontalTarget(int left, int width, int margin, int caretX);

// The bar value for a pointer at display coordinate `pointer` (outside 0..extent) while
// the display shows `position`..; -1 when the pointer lies inside the display.
int dragTarget(int position, int extent, int pointer);

} // namespace scroll_arithmetic
