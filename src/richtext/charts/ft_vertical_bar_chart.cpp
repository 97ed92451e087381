/*
 * Draws a row of upright bars over a grid and turns the chart to and from encoded text.
 * Event_GridSpace sets aside room for the title above and the tallest main label below, and
 * Event_DrawChart places the bars by the grid's gridInterior. Each bar encodes itself under short
 * keys, and the chart nests these texts under one repeated key. Decoding and clone both rebuild
 * bars from that text through addBar, so a field missing from encodeData is lost in either.
 */
#include "richtext/charts/ft_vertical_bar_chart.h"

#include "richtext/charts/ft_chart_encoding.h"
#include "richtext/model/ft_utilities.h"

#include "platform/graphics.h"

#include <algorithm>

FTVerticalBar::FTVerticalBar()
    : mainLabel(std::make_unique<FTChartLabel>()), barLabel(std::make_unique<FTChartLabel>())
{
}

// Delegating to the default constructor creates both labels, which draw and encodeData use without
// a null check.
FTVerticalBar::FTVerticalBar(double percent) : FTVerticalBar()
{
    // A percent of 150 is clamped to 100 and stored as 1.0, and 25 becomes 0.25. The encoded form
    // holds this fraction, not the percentage.
    value = std::max(std::min(percent, 100.0), 0.0) / 100.0;
}

void FTVerticalBar::draw(platform::Graphics &g, int x, int y, int width, int height, double scale) const
{
    g.setForeColor(fillColor);
    g.fillRect(x, y, width, height);
    if (useBorder)
        FTUtilities::drawBorder(g, x, y, width, height, static_cast<int>(scale * borderPenWidth),
                                borderColor, 1.0);
    if (barLabel->hasText()) {
        // Half the spare width goes to each side. A label wider than the bar hangs over evenly:
        // width 40 and text 60 start 10 pixels left of x.
        const int left = static_cast<int>(x + (width - barLabel->getStringWidth(scale)) / 2.0);
        // A bar lower than its label can't hold it, so the text goes above the bar, raised by its
        // descent to keep clear of the top. With a label height of 12 and a descent of 3, a bar 30
        // high gives baseline y + 12, and one 5 high gives y - 3.
        const int baseline = height < barLabel->getHeight(scale) ? y - barLabel->getDescent(scale)
                                                                 : y + barLabel->getHeight(scale);
        barLabel->draw(g, left, baseline, 0, scale);
    }
    // Adding the ascent turns the bar's lower edge into a baseline, so the text hangs directly
    // under the bar.
    if (mainLabel->hasText())
        mainLabel->draw(g, static_cast<int>(x + (width - mainLabel->getStringWidth(scale)) / 2.0),
                        y + height + mainLabel->getAscent(scale), 0, scale);
}

QString FTVerticalBar::encodeData() const
{
    // These keys are the stored format and must match those in decodeData.
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bl"), barLabel->encodeData());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bc"), borderColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bpw"), borderPenWidth);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("fc"), fillColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("ml"), mainLabel->encodeData());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("ub"), useBorder);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("v"), value);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("vl"), valueLabel);
    return FTChartEncoding::encode(items);
}

void FTVerticalBar::decodeData(const QString &data)
{
    // An unknown key is skipped, and a key that is absent leaves its field as it was.
    forEachChartItem(data, [this](const QString &key, const QString &text) {
        if (key == QLatin1String("bl"))
            barLabel->decodeData(text);
        else if (key == QLatin1String("bc"))
            borderColor = FTChartEncoding::toColor(text);
        else if (key == QLatin1String("bpw"))
            borderPenWidth = FTChartEncoding::toInt(text);
        else if (key == QLatin1String("fc"))
            fillColor = FTChartEncoding::toColor(text);
        else if (key == QLatin1String("ml"))
            mainLabel->decodeData(text);
        else if (key == QLatin1String("ub"))
            useBorder = FTChartEncoding::toBool(text);
        else if (key == QLatin1String("v"))
            value = FTChartEncoding::toDouble(text);
        else if (key == QLatin1String("vl"))
            valueLabel = text;
    });
}

std::unique_ptr<FTBaseChart> FTVerticalBarChart::clone() const
{
    auto chart = std::make_unique<FTVerticalBarChart>(parentControl);
    // The bars are owned by unique_ptr, so the clone gets new ones rebuilt from their text.
    // barWidth belongs to the chart and not to a bar's text, hence its own assignment below.
    copy(*chart);
    for (const auto &bar : bars)
        chart->addBar(bar->encodeData());
    chart->barWidth = barWidth;
    return chart;
}

void FTVerticalBarChart::Event_GridSpace(double scale, FTGrid::GridBufferSpace &buffer) const
{
    // No side margins, so the plot takes the full width. The main labels hang below the plot and
    // need the bottom space.
    buffer.left = 0;
    buffer.top = title->getHeight(scale);
    buffer.right = 0;
    buffer.bottom = findMaxMainLabelHeight(scale);
}

void FTVerticalBarChart::Event_DrawChart(platform::Graphics &g, double scale)
{
    // Later calls paint over earlier ones: the bars cover the grid, and the border goes on top of
    // the bars.
    grid->draw(g, 0, 0, static_cast<int>(g.width()), static_cast<int>(g.height()), scale);
    drawBars(g, grid->gridInterior, scale);
    grid->drawBorder(g, scale);
    drawTitle(g, grid->gridInterior, scale);
}

void FTVerticalBarChart::drawBars(platform::Graphics &g, const FTGrid::GridInteriorData &interior,
                                  double scale) const
{
    // The slot width below divides by the number of bars.
    if (bars.empty())
        return;
    const double n = static_cast<double>(bars.size());
    const double slot = interior.width / n;
    const double barW = slot * barWidth;
    // The space the bars leave is shared among n + 1 equal gaps, one before each bar and one after
    // the last. A width of 200 with 4 bars and barWidth 0.5 gives slot 50, barW 25 and gap 20, so
    // the bars start at 20, 65, 110 and 155 and the last ends 20 short of the edge.
    const double gap = (interior.width - barW * n) / (n + 1);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double left = interior.left + gap + (gap + barW) * static_cast<double>(i);
        const double barH = interior.height * bars[i]->value;
        // Measured up from the plot's bottom, then moved one pixel down. With top 10, height 100
        // and value 0.25, the bar is 25 high and starts at 86.
        const double top = interior.top + interior.height - barH + 1;
        bars[i]->draw(g, static_cast<int>(left), static_cast<int>(top), static_cast<int>(barW),
                      static_cast<int>(barH), scale);
    }
}

FTVerticalBar &FTVerticalBarChart::addBar(double percent, const QString &barText, const QString &mainText)
{
    auto bar = std::make_unique<FTVerticalBar>(percent);
    bar->barLabel->setLabel(barText);
    bar->mainLabel->setLabel(mainText);
    bars.push_back(std::move(bar));
    // The bar lives on the heap, so this reference survives later growth of the vector.
    return *bars.back();
}

FTVerticalBar &FTVerticalBarChart::addBar(const QString &data)
{
    auto bar = std::make_unique<FTVerticalBar>();
    bar->decodeData(data);
    bars.push_back(std::move(bar));
    return *bars.back();
}

int FTVerticalBarChart::findMaxMainLabelHeight(double scale) const
{
    int tallest = 0;
    for (const auto &bar : bars)
        tallest = std::max(tallest, bar->getBottomLabelHeight(scale));
    return tallest;
}

QString FTVerticalBarChart::Event_EncodeData() const
{
    // One "b" entry per bar, in drawing order from left to right.
    FTChartEncoding::ItemList items;
    for (const auto &bar : bars)
        FTChartEncoding::encodeAttribute(items, QStringLiteral("b"), bar->encodeData());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("bw"), barWidth);
    return FTChartEncoding::encode(items);
}

void FTVerticalBarChart::Event_DecodeData(const QString &data)
{
    // Each "b" appends a bar, so the order of the entries becomes the order of the bars.
    forEachChartItem(data, [this](const QString &key, const QString &value) {
        if (key == QLatin1String("b"))
            addBar(value);
        else if (key == QLatin1String("bw"))
            barWidth = FTChartEncoding::toDouble(value);
    });
}
