/*
 * Draws a chart of straight segments between points given as fractions of the plot area, and turns
 * its lines into encoded text and back. Event_DrawChart runs the grid first, since that fixes the
 * plot area in gridInterior; each line then maps its points onto it through placeOf. The data is
 * nested: the chart encodes its lines and a line its points, and decoding walks down the same
 * levels.
 */
#include "richtext/charts/ft_line_chart.h"

#include "richtext/charts/ft_chart_encoding.h"

#include "platform/graphics.h"

#include <cmath>

namespace {

struct PixelPoint {
    int x;
    int y;
};

// Maps fractions to pixels, with y turned over because rows count downwards. The offset moves the
// result up and left, from the centre of a marker to its corner. Left 40, width 200, x 0.5 and
// offset 3 give 137; top 10, height 100, y 0.25 and the same offset give 82.
PixelPoint placeOf(const FTGrid::GridInteriorData &interior, double xValue, double yValue, double offset)
{
    return {static_cast<int>(std::lround(interior.left + interior.width * xValue - offset)),
            static_cast<int>(std::lround(interior.top + interior.height - interior.height * yValue - offset))};
}

} // namespace

void FTPointItem::draw(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const
{
    // Points on or outside the edge get no marker, though the segments to them are still drawn.
    // Written as a negation, the test also turns away values that are not numbers.
    if (!(xValue > 0 && xValue < 1 && yValue > 0 && yValue < 1))
        return;
    const int pen = static_cast<int>(scale);
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    const double size = width * scale;
    const PixelPoint corner = placeOf(interior, xValue, yValue, size / 2);
    const int side = static_cast<int>(size);
    g.setForeColor(fillColor);
    // Style 1 is round and any other value square; the outline is drawn second so that the fill
    // does not cover it.
    if (style == 1) {
        g.fillOval(corner.x, corner.y, side, side);
        g.setForeColor(borderColor);
        g.drawOval(corner.x, corner.y, side, side);
    } else {
        g.fillRect(corner.x, corner.y, side, side);
        g.setForeColor(borderColor);
        g.drawRect(corner.x, corner.y, side, side);
    }
}

QString FTPointItem::encodeData() const
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("x"), xValue);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("y"), yValue);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bc"), borderColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("fc"), fillColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("s"), style);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("w"), width);
    return FTChartEncoding::encode(items);
}

void FTPointItem::decodeData(const QString &data)
{
    forEachChartItem(data, [this](const QString &key, const QString &value) {
        if (key == QLatin1String("x"))
            xValue = FTChartEncoding::toDouble(value);
        else if (key == QLatin1String("y"))
            yValue = FTChartEncoding::toDouble(value);
        else if (key == QLatin1String("bc"))
            borderColor = FTChartEncoding::toColor(value);
        else if (key == QLatin1String("fc"))
            fillColor = FTChartEncoding::toColor(value);
        else if (key == QLatin1String("s"))
            style = FTChartEncoding::toInt(value);
        else if (key == QLatin1String("w"))
            width = FTChartEncoding::toInt(value);
    });
}

void FTLineItem::draw(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const
{
    // Comparing i + 1 avoids size() - 1, which would wrap round for an empty list. A single point
    // gives no segment, only its marker.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        drawSegment(g, interior, scale, *points[i], *points[i + 1]);
    // Markers come after the segments so that they lie on top of the line.
    for (const auto &point : points)
        point->draw(g, interior, scale);
}

void FTLineItem::drawSegment(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale,
                             const FTPointItem &from, const FTPointItem &to) const
{
    (void)scale;   // the line width is the same at every scale
    g.setPenWidth(lineWidth);
    g.setPenHeight(lineWidth);
    g.setForeColor(lineColor);
    // The ends are not limited to the plot area: an x of 1.2 lands to the right of it, and the
    // clip set in Event_DrawChart cuts the segment at the edge.
    const PixelPoint a = placeOf(interior, from.xValue, from.yValue, 0);
    const PixelPoint b = placeOf(interior, to.xValue, to.yValue, 0);
    g.drawLine(a.x, a.y, b.x, b.y);
}

FTPointItem &FTLineItem::addPoint(double x, double y)
{
    auto point = std::make_unique<FTPointItem>();
    point->xValue = x;
    point->yValue = y;
    points.push_back(std::move(point));
    return *points.back();
}

QString FTLineItem::encodeData() const
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("c"), lineColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("w"), lineWidth);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("n"), name);
    for (const auto &point : points)
        FTChartEncoding::encodeAttribute(items, QStringLiteral("p"), point->encodeData());
    return FTChartEncoding::encode(items);
}

std::unique_ptr<FTBaseChart> FTLineChart::clone() const
{
    auto chart = std::make_unique<FTLineChart>(parentControl);
    copy(*chart);
    // Rebuilds each line from its encoded text, so the two charts share no line or point objects.
    for (const auto &line : lines)
        chart->addLine(line->encodeData());
    return chart;
}

void FTLineChart::Event_GridSpace(double scale, FTGrid::GridBufferSpace &buffer) const
{
    // The bottom is not touched and keeps the value the caller passed in.
    buffer.left = 0;
    buffer.top = title->getHeight(scale);
    buffer.right = 0;
}

void FTLineChart::Event_DrawChart(platform::Graphics &g, double scale)
{
    grid->draw(g, 0, 0, static_cast<int>(g.width()), static_cast<int>(g.height()), scale);
    // The data never shows outside the plot area; what the grid drew there stays.
    const FTGrid::GridInteriorData &interior = grid->gridInterior;
    g.setClip(interior.left, interior.top, interior.width, interior.height);
    drawLines(g, interior, scale);
    g.clearClip();
    // Drawn once the clip is gone, because the bottom line lies just below the plot area and would
    // be cut away.
    grid->drawBorderLines(g, scale, true, false, false, true);
    drawTitle(g, interior, scale);
}

void FTLineChart::drawLines(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const
{
    for (const auto &line : lines)
        line->draw(g, interior, scale);
}

FTLineItem &FTLineChart::addLine()
{
    lines.push_back(std::make_unique<FTLineItem>());
    return *lines.back();
}

FTLineItem &FTLineChart::addLine(const QString &data)
{
    FTLineItem &line = addLine();
    // Points are added in item order, which is the order the segments follow. Each starts at 0, 0
    // and keeps that for a coordinate absent from its text.
    forEachChartItem(data, [&line](const QString &key, const QString &value) {
        if (key == QLatin1String("c"))
            line.lineColor = FTChartEncoding::toColor(value);
        else if (key == QLatin1String("w"))
            line.lineWidth = FTChartEncoding::toInt(value);
        else if (key == QLatin1String("n"))
            line.name = value;
        else if (key == QLatin1String("p"))
            line.addPoint(0, 0).decodeData(value);
    });
    return line;
}

QString FTLineChart::Event_EncodeData() const
{
    FTChartEncoding::ItemList items;
    for (const auto &line : lines)
        FTChartEncoding::encodeAttribute(items, QStringLiteral("l"), line->encodeData());
    return FTChartEncoding::encode(items);
}

void FTLineChart::Event_DecodeData(const QString &data)
{
    // Lines are added to those the chart already holds; other keys are ignored.
    forEachChartItem(data, [this](const QString &key, const QString &value) {
        if (key == QLatin1String("l"))
            addLine(value);
    });
}
