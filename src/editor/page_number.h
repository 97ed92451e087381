#pragma once

namespace platform {
class Graphics;
}

// Where a page number goes: the page's size and its right and bottom margins in inches.
struct PageNumberPlace {
    double pageWidth = 8.5;
    double pageHeight = 11;
    double rightMargin = 1;
    double bottomMargin = 1;
};

// "Seite " and the 1-based number of the 0-based page, in the program's font at 12 points
// times the scale, 0.75 inch left of the right margin line and 0.15 inch below the bottom
// margin line of the page whose top-left corner lies at (pageLeft, pageTop) on g.
void drawPageNumber(platform::Graphics &g, const PageNumberPlace &place, int page, double pageLeft,
                    double pageTop, double scale);
