/*
 * Draws one grid line at a fraction of the plot area, with labels past its two ends, and encodes
 * it together with both labels. The constructor takes the position as a percentage, but it is
 * kept, encoded and decoded as a fraction. The gap and half-ascent figures used for drawing are
 * also what FTGrid::getGridDimensions reserves room by, so a change to one side has to be matched
 * on the other.
 */
#include "richtext/charts/ft_grid.h"

#include "richtext/charts/ft_chart_encoding.h"
#include "richtext/model/ft_utilities.h"

#include "platform/graphics.h"

#include <algorithm>
#include <cmath>

FTGridLine::FTGridLine()
    : beforeLabel(std::make_unique<FTChartLabel>()), afterLabel(std::make_unique<FTChartLabel>())
{
    calculateLabelSizes();
}

FTGridLine::FTGridLine(int orientation, double percent, const QString &beforeText,
                       const QString &afterText)
    : lineOrientation(orientation), beforeLabel(std::make_unique<FTChartLabel>(beforeText)),
      afterLabel(std::make_unique<FTChartLabel>(afterText))
{
    calculateLabelSizes();
    // Out-of-range input is clamped, not refused: 25 gives 0.25, 150 gives 1 and -5 gives 0.
    position = std::max(std::min(percent, 100.0), 0.0) / 100.0;
}

void FTGridLine::calculateLabelSizes()
{
    spacingWidth = static_cast<int>(FTUtilities::getScaledLength(labelSpace, 1.0, 72.0));
}

int FTGridLine::getMaxLabelVertical(double scale) const
{
    // An empty label counts too, since the ascent depends on font and size alone.
    return static_cast<int>(std::max(beforeLabel->getAscent(scale) * 0.5, afterLabel->getAscent(scale) * 0.5));
}

void FTGridLine::draw(platform::Graphics &g, int x, int y, int width, int height, double scale) const
{
    const int pen = static_cast<int>(scale * penWidth);
    g.setForeColor(lineColor);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    const int gap = static_cast<int>(scale * spacingWidth);
    const int bottom = y + height;
    if (isHorizontal()) {
        // The fraction counts upwards from the bottom: with y 10, height 200 and position 0.25 the
        // line is at 160. At position 0 the second term lifts it by the pen width, to 209 for a
        // pen of 1, so that it stays inside the plot area.
        const int lineY = std::min(static_cast<int>(bottom - position * height), bottom - pen);
        if (drawLine)
            g.drawLine(x, lineY, x + width - 1, lineY);
        if (beforeLabel->hasText())
            beforeLabel->draw(g, x - gap - beforeLabel->getStringWidth(scale),
                              static_cast<int>(lineY + beforeLabel->getAscent(scale) * 0.5), 0, scale);
        if (afterLabel->hasText())
            afterLabel->draw(g, x + width + gap,
                             static_cast<int>(lineY + afterLabel->getAscent(scale) * 0.5), 0, scale);
        return;
    }
    // At position 1 the line is held back by the pen width, or it would start past the right edge.
    const int lineX = std::min(static_cast<int>(x + position * width), x + width - pen);
    if (drawLine)
        g.drawLine(lineX, y, lineX, bottom - 1);
    // Taking off the descent leaves the whole gap free below the lowest letters; under the plot
    // area, adding the ascent does the same for the top of the text.
    if (beforeLabel->hasText())
        beforeLabel->draw(g, static_cast<int>(lineX - beforeLabel->getStringWidth(scale) / 2.0),
                          y - gap - beforeLabel->getDescent(scale), 0, scale);
    if (afterLabel->hasText())
        afterLabel->draw(g, static_cast<int>(lineX - afterLabel->getStringWidth(scale) / 2.0),
                         bottom + gap + afterLabel->getAscent(scale), 0, scale);
}

QString FTGridLine::encodeData() const
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("al"), afterLabel->encodeData());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bl"), beforeLabel->encodeData());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("ls"), labelSpace);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("lc"), lineColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("lo"), lineOrientation);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("pw"), penWidth);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("po"), position);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("sw"), spacingWidth);
    return FTChartEncoding::encode(items);
}

void FTGridLine::decodeData(const QString &data)
{
    // The pixel gap is read from "sw" and not worked out again from labelSpace.
    forEachChartItem(data, [this](const QString &key, const QString &value) {
        if (key == QLatin1String("al"))
            afterLabel->decodeData(value);
        else if (key == QLatin1String("bl"))
            beforeLabel->decodeData(value);
        else if (key == QLatin1String("ls"))
            labelSpace = FTChartEncoding::toDouble(value);
        else if (key == QLatin1String("lc"))
            lineColor = FTChartEncoding::toColor(value);
        else if (key == QLatin1String("lo"))
            lineOrientation = FTChartEncoding::toInt(value);
        else if (key == QLatin1String("pw"))
            penWidth = FTChartEncoding::toInt(value);
        else if (key == QLatin1String("po"))
            position = FTChartEncoding::toDouble(value);
        else if (key == QLatin1String("sw"))
            spacingWidth = FTChartEncoding::toInt(value);
    });
}
