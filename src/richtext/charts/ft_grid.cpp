/*
 * Works out where the plot area lies inside a chart picture, then paints its background and grid
 * lines. Each side gives up room for the grid-line labels or the buffer, whichever needs more.
 * draw stores the resulting area in gridInterior, and the two border methods read it from there,
 * so they have to run after draw. The encoded form holds the colours, border settings and lines,
 * but neither gridBuffer nor gridInterior.
 */
#include "richtext/charts/ft_grid.h"

#include "richtext/charts/ft_chart_encoding.h"
#include "richtext/model/ft_utilities.h"

#include "platform/graphics.h"

#include <algorithm>

FTGrid::Placement FTGrid::getGridDimensions(int width, int height, double scale) const
{
    int leftNeed = 0;
    int topNeed = 0;
    int rightNeed = 0;
    int bottomNeed = 0;
    for (const auto &line : gridLines) {
        const int gap = static_cast<int>(scale * line->spacingWidth);
        const FTChartLabel &before = *line->beforeLabel;
        const FTChartLabel &after = *line->afterLabel;
        if (line->isHorizontal()) {
            // Labels of a horizontal line stand beside the plot area and take the gap plus their
            // width from the left or right. Half an ascent is reserved vertically because they are
            // centred on the line.
            const int half = line->getMaxLabelVertical(scale);
            if (before.hasText()) {
                topNeed = std::max(topNeed, half);
                leftNeed = std::max(leftNeed, gap + before.getStringWidth(scale));
            }
            if (after.hasText()) {
                bottomNeed = std::max(bottomNeed, half);
                rightNeed = std::max(rightNeed, gap + after.getStringWidth(scale));
            }
        } else {
            // Labels of a vertical line are centred on it, so one at the left or right edge
            // reaches half its width past that edge.
            if (before.hasText()) {
                leftNeed = std::max(leftNeed, before.getStringWidth(scale) / 2);
                topNeed = std::max(topNeed, gap + before.getHeight(scale));
            }
            if (after.hasText()) {
                rightNeed = std::max(rightNeed, after.getStringWidth(scale) / 2);
                bottomNeed = std::max(bottomNeed, gap + after.getHeight(scale));
            }
        }
    }
    // The buffer is a minimum, not an addition: with a buffer of 10, a gap of 7 and a label 30
    // wide, the left side takes 37, and a picture 400 wide that needs nothing on the right keeps
    // 363 for the plot.
    const int left = std::max(gridBuffer.left, leftNeed);
    const int top = std::max(gridBuffer.top, topNeed);
    const int right = std::max(gridBuffer.right, rightNeed);
    const int bottom = std::max(gridBuffer.bottom, bottomNeed);
    Placement place;
    place.width = width - left - right;
    place.height = height - top - bottom;
    place.x = left < 1 ? 0 : left;
    place.y = top < 1 ? 0 : top;
    return place;
}

void FTGrid::draw(platform::Graphics &g, int x, int y, int width, int height, double scale)
{
    const Placement place = getGridDimensions(width, height, scale);
    const int left = x + place.x;
    const int top = y + place.y;
    if (useBackgroundColor) {
        g.setForeColor(backgroundColor);
        g.fillRect(left, top, place.width, place.height);
    }
    for (const auto &line : gridLines)
        line->draw(g, left, top, place.width, place.height, scale);
    // Kept in the coordinates of the surface, with x and y already added, so later drawing can use
    // it directly.
    gridInterior = {left, top, place.width, place.height, useBorder ? borderPenWidth : 0};
}

FTGridLine &FTGrid::addLine(int orientation, double position, const QString &beforeText,
                            const QString &afterText)
{
    // Lines are held by pointer, so the returned reference stays valid when the vector grows,
    // until the line itself is removed.
    gridLines.push_back(std::make_unique<FTGridLine>(orientation, position, beforeText, afterText));
    return *gridLines.back();
}

FTGridLine &FTGrid::addLine(const QString &data)
{
    auto line = std::make_unique<FTGridLine>();
    line->decodeData(data);
    gridLines.push_back(std::move(line));
    return *gridLines.back();
}

void FTGrid::drawBorder(platform::Graphics &g, double scale) const
{
    FTUtilities::drawBorder(g, gridInterior.left, gridInterior.top, gridInterior.width,
                            gridInterior.height, borderPenWidth, borderColor, scale);
}

void FTGrid::drawBorderLines(platform::Graphics &g, double scale, bool leftSide, bool topSide,
                             bool rightSide, bool bottomSide) const
{
    const int pen = static_cast<int>(scale * borderPenWidth);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    g.setForeColor(borderColor);
    const int x = gridInterior.left;
    const int y = gridInterior.top;
    const int w = gridInterior.width;
    const int h = gridInterior.height;
    // The right and bottom lines lie just past the last column and row of the plot area: left 40
    // and width 300 put the right one at 340.
    if (leftSide)
        g.drawLine(x, y, x, y + h);
    if (topSide)
        g.drawLine(x, y, x + w, y);
    if (rightSide)
        g.drawLine(x + w, y, x + w, y + h);
    if (bottomSide)
        g.drawLine(x, y + h, x + w, y + h);
}

QString FTGrid::encodeData() const
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("ubgc"), useBackgroundColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bgc"), backgroundColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("ub"), useBorder);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bc"), borderColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("pw"), borderPenWidth);
    for (const auto &line : gridLines)
        FTChartEncoding::encodeAttribute(items, QStringLiteral("l"), line->encodeData());
    return FTChartEncoding::encode(items);
}

void FTGrid::decodeData(const QString &data)
{
    // Lines are appended to those already present; a grid that should match the data exactly has
    // to start without lines, as the one in clone does.
    forEachChartItem(data, [this](const QString &key, const QString &value) {
        if (key == QLatin1String("ubgc"))
            useBackgroundColor = FTChartEncoding::toBool(value);
        else if (key == QLatin1String("bgc"))
            backgroundColor = FTChartEncoding::toColor(value);
        else if (key == QLatin1String("ub"))
            useBorder = FTChartEncoding::toBool(value);
        else if (key == QLatin1String("bc"))
            borderColor = FTChartEncoding::toColor(value);
        else if (key == QLatin1String("pw"))
            borderPenWidth = FTChartEncoding::toInt(value);
        else if (key == QLatin1String("l"))
            addLine(value);
    });
}

std::unique_ptr<FTGrid> FTGrid::clone() const
{
    auto copy = std::make_unique<FTGrid>();
    copy->decodeData(encodeData());
    return copy;
}
