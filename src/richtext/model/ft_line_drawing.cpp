/*
 * Paints one laid-out line of a paragraph in two passes over its items, backgrounds first and
 * foregrounds second, so that no item's fill covers a neighbour's text. The draw call stores the
 * flags that the passes read later, so it has to run before them. Both passes step along the line
 * by the same scaled item widths, which keeps each fill under its own text. At the end the line
 * records where it was placed.
 */
#include "richtext/model/ft_line.h"

#include "richtext/model/ft_object.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"
#include "platform/graphics.h"

#include <cmath>
#include <cstdlib>

// The passed scale counts only when printing; a line without a control is measured on screen at
// 1.0.
double FTLine::drawScale(bool printing, double printScale) const
{
    if (printing)
        return printScale;
    return parentControl ? parentControl->getDisplayScale() : 1.0;
}

int FTLine::draw(FTParagraphProxy *proxy, platform::Graphics &g, bool drawBeforeSpace, int firstIndent,
                 int page, double x, double y, int left, int right, int alignment, bool printing,
                 double printScale, bool endOfDoc, bool selectPilcrow)
{
    if (parentControl)
        parentControl->callDrawLine(proxy, *this, g, drawBeforeSpace, firstIndent, page, x, y, left, right,
                                    alignment, printing, printScale);
    // An empty line returns here, so its stored flags and recorded place keep their earlier
    // values.
    if (items().empty())
        return int(getLineHeight(drawBeforeSpace, 1.0));
    drawBeforeSpace_ = drawBeforeSpace;
    selectPilcrow_ = selectPilcrow;
    endOfDoc_ = endOfDoc;
    const double s = drawScale(printing, printScale);
    // Types 1 and 4 take the first-line indent, types 3 and 4 the pilcrow, so type 4 acts as first
    // and last line at once. The indent is added as passed, without scaling.
    if ((lineType_ == 1 || lineType_ == 4) && alignment == 1)
        x += firstIndent;
    // Hidden leading blanks are drawn left of the line's start, where they show nothing.
    x -= getOffsetWidth(hiddenLeading_, s);
    double ascent = getAscent(s);
    if (drawBeforeSpace)
        ascent += FTUtilities::getScaledLength(beforeSpace_, s, 72);
    // With y at 100, an ascent of 12 and a scaled space before of 6, the baseline is 118.
    const double baseline = y + ascent;
    // A line the clip leaves out is passed over but for its place; a line's ink may reach
    // past its band (a tall picture's frame, an italic descender), by less than a line.
    const double lineHeight = getLineHeight(drawBeforeSpace, s);
    int h = int(lineHeight);
    if (g.mayShow(y - lineHeight, y + 2 * lineHeight)) {
        h = drawBackgrounds(g, x, y, left, right, drawBeforeSpace, printing, printScale);
        drawForegrounds(g, page, x, baseline, left, right, printing, printScale);
    }
    xPos_ = int(x);
    yPos_ = int(baseline);
    top_ = int(y);
    // Outside page view top_ and bottom_ are shifted by the display position, while xPos_ and
    // yPos_ stay in drawing coordinates.
    if (parentControl && !parentControl->isPageViewMode())
        top_ = int(top_ + std::abs(parentControl->getYDisplayPosition()));
    bottom_ = top_ + h;
    return h;
}

int FTLine::drawBackgrounds(platform::Graphics &g, double x, double y, int left, int right,
                            bool drawBeforeSpace, bool printing, double printScale)
{
    const double s = drawScale(printing, printScale);
    const double lh = getLineHeight(drawBeforeSpace, s);
    // The running position stays fractional and is truncated only for the calls, so rounding does
    // not add up: two widths of 10.6 put the third item at 21, not 20.
    double cx = x;
    for (const auto &item : items()) {
        item->drawBackground(g, int(cx), int(y), left, right, y, lh, printing, printScale);
        cx += item->getWidth(s, cx - x);
    }
    // After the loop cx stands behind the last item, which is where the pilcrow belongs.
    if (!endOfDoc_ && !printing)
        handlePilcrow(g, int(cx), int(y), int(lh), s);
    return int(lh);
}

void FTLine::drawForegrounds(platform::Graphics &g, int page, double x, double baseline, int left,
                             int right, bool printing, double printScale)
{
    const double s = drawScale(printing, printScale);
    double cx = x;
    for (const auto &item : items()) {
        item->drawForeground(g, page, int(cx), int(baseline), left, right, beforeSpace_, afterSpace_,
                             printing, printScale);
        cx += item->getWidth(s, cx - x);
    }
}

void FTLine::handlePilcrow(platform::Graphics &g, int x, int y, int lineHeight, double scale)
{
    if (lineType_ != 3 && lineType_ != 4)
        return;
    const QString pilcrow = QString(QChar(0x00B6));
    // The font is set before anything else because stringWidth below measures with it.
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10 * scale);
    g.setBold(false);
    g.setItalic(false);
    const bool focus = parentControl && parentControl->getFocusState();
    if (selectPilcrow_) {
        g.setForeColor(focus ? parentControl->highlightColor() : QColor(0xDA, 0xDA, 0xDA));
        g.fillRect(x, y, int(g.stringWidth(pilcrow) + 1), lineHeight);
    }
    const bool showPilcrows = parentControl && parentControl->ShowPilcrows;
    const bool showInvisibles = parentControl && parentControl->showInvisibles;
    if (showPilcrows && (showInvisibles || selectPilcrow_)) {
        // The highlight fills the whole band from the line's top, but the character must move down
        // by the space before to share the text's baseline.
        if ((lineType_ == 1 || lineType_ == 4) && drawBeforeSpace_)
            y = int(y + FTUtilities::getScaledLength(beforeSpace_, scale, 72));
        g.setForeColor(parentControl->invisiblesColor);
        g.drawString(pilcrow, x, int(y + getAscent(scale)));
    }
}
