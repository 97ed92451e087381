/*
 * Settles the page sides first, because the margins are then judged against the sides the page
 * will have, not those read.
 */
#include "richtext/model/page_geometry.h"

#include "richtext/model/ft_document.h"

#include <algorithm>

void applyPageGeometry(FTDocument &document, double width, double height, const DisplayMargins &read)
{
    if (!isUsablePageSide(width))
        width = document.getPageWidth();
    if (!isUsablePageSide(height))
        height = document.getPageHeight();
    DisplayMargins margins;
    margins.top = std::max(read.top, 0.0);
    margins.bottom = std::max(read.bottom, 0.0);
    margins.left = std::max(read.left, 0.0);
    margins.right = std::max(read.right, 0.0);
    // The four margins are taken or left together: left 4 and right 5 on a width of 8.5 also
    // discard top and bottom.
    if (margins.left + margins.right < width && margins.top + margins.bottom < height)
        document.setDisplayMargins(margins);
    if (width != document.getPageWidth() || height != document.getPageHeight())
        document.setPageSize(width, height);
}
