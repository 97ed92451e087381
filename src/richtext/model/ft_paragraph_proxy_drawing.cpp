/*
 * Paints one proxy: background first, then its lines from top to bottom, then the caret, so that
 * later steps lie over earlier ones. Both public entry points store the space-before setting and
 * hand over to drawLines. Drawing also records the left edge, and in page view the top, which the
 * hit tests use afterwards.
 */
#include "richtext/model/ft_paragraph_proxy.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/rich_text_control.h"
#include "platform/graphics.h"

int FTParagraphProxy::drawPageView(platform::Graphics &g, bool drawBeforeSpace, double y, const FTInsertionPoint *ip,
                                   bool printing, double scale)
{
    // Kept as a member because the background height and later hit tests must use the same setting
    // as this drawing.
    drawBeforeSpace_ = drawBeforeSpace;
    return drawLines(g, y, printing, scale, ip);
}

int FTParagraphProxy::drawNormalView(platform::Graphics &g, bool drawBeforeSpace, double y, const FTInsertionPoint *ip)
{
    drawBeforeSpace_ = drawBeforeSpace;
    return drawLines(g, y, false, 1.0, ip);
}

int FTParagraphProxy::drawLines(platform::Graphics &g, double y, bool printing, double printScale,
                                const FTInsertionPoint *ip)
{
    if (!parent_ || parent_->getLineCount() == 0)
        return 0;
    const bool isLast = doc && doc->getParagraphCount() - 1 == parent_->getAbsoluteIndex();
    // Printing uses the scale passed in, while the screen uses the control's own and ignores
    // printScale here.
    const double s = printing ? printScale : displayScale();
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    double xLeft = ((doc ? doc->getLeftMarginWidth() : 0) + parent_->getLeftMarginWidth()) * s;
    if (!pageView)
        xLeft += parentControl->getXDisplayPosition();
    const double indent = parent_->getFirstIndentWidth(s);
    const double right = s * ((doc ? doc->getPageWidthLength() - doc->getRightMarginWidth() : 0));
    const double wrap = parent_->getWrapWidth() * s;
    setXPosition(xLeft);
    // Outside page view the stored top is left as it was, so it must be set through setYPosition.
    if (pageView)
        setYPosition(y);
    if (lineStart_ <= lineEnd_)
        drawBackground(g, int(xPos_), int(y), printing, printScale);
    const double caretX = xLeft + 1;
    // The caret is measured from the baseline of the proxy's first line, which is the line
    // getInsertionPoint counts y from.
    const double caretY = y + parent_->getLine(lineStart_)->getAscent(s);
    const int alignment = parent_->getAlignment();
    double cy = y;
    int sum = 0;
    for (int i = lineStart_; i <= lineEnd_; ++i) {
        FTLine *line = parent_->getLine(i);
        double lx = xLeft;
        if (alignment == 2) {
            const double lw = line->getVisibleWidth(s);
            // With wrap width 400, indent 40 and visible width 200, the first line starts 40 +
            // (360 - 200) / 2 = 120 right of the edge, and later ones start at 100.
            const double u = i == 0 ? xLeft + indent + ((wrap - indent) - lw) / 2 : xLeft + (wrap - lw) / 2;
            // A line wider than the room would start left of the margin, so it is held at the
            // edge.
            lx = u < xLeft ? xLeft : u;
        } else if (alignment == 3) {
            lx = xLeft + (wrap - line->getVisibleWidth(s));
        } else if (alignment != 1) {
            continue;
        }
        const int h = line->draw(this, g, drawBeforeSpace_, int(indent), page_, lx, cy, int(xLeft), int(right),
                                 alignment, printing, printScale, isLast, parent_->selectPilcrow);
        sum += h;
        // Moves on by the height that the line reports having drawn, so the next line starts where
        // this one ended.
        cy += h;
    }
    drawInsertionPoint(g, caretX, caretY, right, ip);
    return sum;
}

void FTParagraphProxy::drawBackground(platform::Graphics &g, int x, int y, bool printing, double printScale)
{
    const QColor c = parent_->getBackgroundColor();
    // White counts as no background. The comparison uses rgb(), which leaves out the alpha value.
    if (c.rgb() == QColor(255, 255, 255).rgb())
        return;
    const double s = printing ? printScale : displayScale();
    // The wrap width is cut to a whole number before scaling: 400.9 at scale 1.5 gives 600, not
    // 601.
    const int width = int(int(parent_->getWrapWidth()) * s);
    g.setForeColor(c);
    g.fillRect(x, y, width, int(getHeight(drawBeforeSpace_, s)));
}

void FTParagraphProxy::drawInsertionPoint(platform::Graphics &g, double x, double y, double right,
                                          const FTInsertionPoint *ip)
{
    if (!parentControl || parentControl->readOnly || !ip || (doc && doc->isInResizeMode())
        || !parentControl->getFocusState() || !ip->getCaretState())
        return;
    // A paragraph split over pages is drawn by several proxies, and only the one holding the
    // insertion point may show the caret. A selection hides it.
    if (const_cast<FTInsertionPoint *>(ip)->getCurrentProxyParagraph() != this || (doc && doc->isSelected()))
        return;
    // Must start at 0, because getInsertionPoint adds to x without first assigning it when the
    // bias is set.
    double dx = 0;
    double dy = 0;
    double ascent = 0;
    double descent = 0;
    parent_->getInsertionPoint(lineStart_, *ip, dx, dy, ascent, descent);
    double cx = x + dx - 1;
    const double cy = y + dy;
    // Keeps the caret inside the right margin: with right at 500, a position of 510 becomes 499.
    if (cx > right - 1)
        cx = right - 1;
    g.setForeColor(parentControl->CaretColor);
    g.setPenWidth(1);
    g.setPenHeight(1);
    // cy is the baseline, so the stroke runs from the descent below it to the ascent above it.
    g.drawLine(int(cx), int(cy + descent), int(cx), int(cy - ascent));
}
