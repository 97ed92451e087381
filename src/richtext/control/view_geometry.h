#pragma once

// The arithmetic of the editing control's view: where the page lies in the display, how a
// display point maps onto a page and back, and how big the off-screen display is. Plain
// functions on numbers, so they can be tested without a window.
namespace view_geometry {

// What the conversions need to know of the view. Lengths are pixels unless named.
struct View {
    bool pageView = true;
    double scale = 1.0;             // the zoom
    int xDisplayPosition = 0;       // scroll offsets, 0 or negative
    int yDisplayPosition = 0;
    int alignmentOffset = 0;        // the page's horizontal offset in the display
    int pageHeightLength = 792;     // page height in points (whole points)
    int pageSpace = 10;             // gap below each page in page view
};

struct PagePoint {
    int page = 0;
    int x = 0;
    int y = 0;
};

// The horizontal offset of the page for an alignment (1 centre, 2 right, else left) in a
// display `displayWidth` pixels wide; never negative.
int alignmentOffset(int alignment, int displayWidth, double pageWidthPoints, double scale);

// A display point to the page under it and the point on that page (no range check).
PagePoint displayToPage(const View &view, int x, int y);

// A page point back towards display coordinates; the caller adds the alignment offset and,
// below zoom 1, multiplies by the zoom.
void pageToDisplay(const View &view, int page, int pageX, int pageY, int &displayX, int &displayY);

// Clips a rectangle to the control's text area (left, top, width, height of the control;
// the visible scroll bars' width and height, 0 when none).
void constrainToArea(int &left, int &top, int &width, int &height, int areaLeft, int areaTop,
                     int areaWidth, int areaHeight, int verticalBarWidth, int horizontalBarHeight);

// The display's size inside a control of the given size, given how far the visible scroll
// bars reach into it (0 when none): one pixel of border on each free side.
int displayExtent(int controlExtent, int barOverlap);

} // namespace view_geometry
