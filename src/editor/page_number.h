#pragma once

#include <QString>

class FTDocument;
namespace platform {
class Graphics;
}

// "Seite " and the 1-based number of the 0-based page, drawn on that page's own surface in
// `font` (empty: the program's print font) at 12 points times the scale, black, plain; it starts
// 0.75 inch left of the right margin line with its baseline 0.15 inch below the bottom margin
// line, both cut to whole pixels.
void drawPageNumber(platform::Graphics &g, const FTDocument &document, int page, double scale, const QString &font);
