#include "richtext/model/ft_page.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>

// Drawing a page's content: the host's events around it, the proxies top to bottom and the
// frame around the text area (the margin guides).

void FTPage::drawPageViewMode(platform::Graphics &g, const FTInsertionPoint *ip, bool printing, double scale)
{
    // The host hears the printer's scale, and 1 on screen whatever the zoom.
    const double eventScale = printing ? scale : 1.0;
    if (parentControl)
        parentControl->callPrePageDraw(g, *this, printing, eventScale);
    double y = FTUtilities::getScaledLength(doc ? doc->getTopMargin() : 0, scale, 72);
    for (int i = 0; i < getParagraphCount(); ++i)
        y += paragraphs_[i]->drawPageView(g, i != 0, y, ip, printing, scale);
    if (!printing && doc && doc->showMarginGuides()) {
        frameTextArea(g, int(doc->getLeftMargin() * 72 * scale - 2), int(doc->getTopMargin() * 72 * scale - 2),
                      int(doc->getMarginWidth() * 72 * scale + 4), int(doc->getMarginHeight() * 72 * scale + 4));
    }
    if (parentControl)
        parentControl->callPostPageDraw(g, *this, printing, eventScale);
}

void FTPage::drawNormalViewMode(platform::Graphics &g, int y, const FTInsertionPoint *ip)
{
    if (parentControl)
        parentControl->callPrePageDraw(g, *this, false, 1.0);
    const double ds = displayScale();
    if (!paragraphs_.empty()) {
        const int top = std::abs(y);
        startParagraphNormalMode_ = findParagraphIndex(top);
        endParagraphNormalMode_ = std::min(findParagraphIndex(top + int(g.height())) + 2, getParagraphCount() - 1);
        double w = FTUtilities::getScaledLength(doc ? doc->getTopMargin() : 0, ds, 72)
                   + findParagraphPosition(startParagraphNormalMode_) - top;
        for (int i = startParagraphNormalMode_; i <= endParagraphNormalMode_; ++i)
            w += paragraphs_[i]->drawNormalView(g, i != 0, w, ip);
    }
    if (doc && doc->showMarginGuides())
        drawNormalViewMarginGuides(g, y, ds);
    if (parentControl)
        parentControl->callPostPageDraw(g, *this, false, 1.0);
}

// The long page's frame: from the top margin down the length of the content. When the
// content runs past the display, the frame's hidden ends are kept just outside the display,
// so no coordinate grows with the document's length.
void FTPage::drawNormalViewMarginGuides(platform::Graphics &g, int y, double ds)
{
    int left = int(doc->getLeftMargin() * 72 * ds);
    int top = int(y + doc->getTopMargin() * 72 * ds);
    const int width = int(doc->getMarginWidth() * 72 * ds);
    int height = int(doc->getPageHeightLength() * ds);
    if (parentControl && parentControl->isNormalViewMode())
        left += parentControl->getXDisplayPosition();
    const int shown = int(g.height());
    if (shown < height) {
        const int bottom = top + height;
        if (top < 0) {
            top = -1;
            height = bottom + 1;
        }
        if (shown < bottom)
            height = top + shown + 3;
    }
    frameTextArea(g, left - 2, top - 2, width + 4, height + 4);
}

void FTPage::frameTextArea(platform::Graphics &g, int x, int y, int width, int height)
{
    g.setForeColor(parentControl ? parentControl->marginGuideColor : QColor(202, 202, 202));
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.drawRect(x, y, width, height);
}
