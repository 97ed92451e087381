/*
 * Draws a chart by way of a cached picture and converts its settings to and from text. draw() asks
 * the chart type for its margins, lets it paint into the picture and copies the picture to the
 * target surface; later calls at the same size repeat just the copy. Encoding and decoding share
 * the keys "t", "g" and "d" for title, grid and the type's own data. FTNullChart plugs into the
 * same events with a placeholder.
 */
#include "richtext/charts/ft_base_chart.h"

#include "richtext/charts/ft_chart_encoding.h"
#include "richtext/model/picture_surface.h"
#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

FTBaseChart::FTBaseChart(RichTextControl *control)
    : FTBase(control), grid(std::make_unique<FTGrid>()), title(std::make_unique<FTChartLabel>())
{
}

double FTBaseChart::displayScale() const
{
    return parentControl ? parentControl->getDisplayScale() : 1.0;
}

void FTBaseChart::draw(platform::Graphics &g, bool printing, double scale)
{
    const int width = static_cast<int>(g.width());
    const int height = static_cast<int>(g.height());
    // A surface without area has nothing to show and no picture can be made for it.
    if (width <= 0 || height <= 0)
        return;
    // Also true on the first call, as the picture starts out null.
    if (chartPicture_.isNull() || chartPicture_.width() != width || chartPicture_.height() != height) {
        chartPicture_ = QImage(width, height, QImage::Format_ARGB32);
        chartPicture_.fill(Qt::transparent);
        PictureSurface::setPointResolution(chartPicture_);
        dirty_ = true;
    }
    if (dirty_) {
        const double drawingScale = printing ? scale : displayScale();
        FTGrid::GridBufferSpace buffer;
        // The margins must reach the grid before Event_DrawChart(), so that a chart type can lay
        // out its plot area by them. The buffer is fresh each time, so no old margin survives.
        Event_GridSpace(drawingScale, buffer);
        grid->gridBuffer = buffer;
        {
            // The block ends the surface's life before the picture is copied to g.
            PictureSurface surface(chartPicture_);
            Event_DrawChart(surface.graphics(), drawingScale);
        }
        dirty_ = false;
    }
    g.drawPicture(chartPicture_, 0, 0, g.width(), g.height());
    // Dropping the picture makes the next call draw anew, so the printer's scale does not stay on
    // the screen.
    if (printing)
        chartPicture_ = QImage();
}

QString FTBaseChart::callEncodeData() const
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("t"), title->encodeData());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("g"), grid->encodeData());
    FTChartEncoding::encodeAttribute(items, QStringLiteral("d"), Event_EncodeData());
    return FTChartEncoding::encode(items);
}

void FTBaseChart::callDecodeData(const QString &data)
{
    // Keys other than these three are skipped, and a part whose key is absent keeps its present
    // state.
    forEachChartItem(data, [this](const QString &key, const QString &value) {
        if (key == QLatin1String("t"))
            title->decodeData(value);
        else if (key == QLatin1String("g"))
            grid->decodeData(value);
        else if (key == QLatin1String("d"))
            Event_DecodeData(value);
    });
}

void FTBaseChart::copy(FTBaseChart &target) const
{
    FTBase::copy(target);
    // The target gets its own title and grid; its former ones are destroyed, so pointers to them
    // become invalid. The cached picture is not handed over.
    target.title = title->clone();
    target.grid = grid->clone();
}

void FTBaseChart::drawTitle(platform::Graphics &g, const FTGrid::GridInteriorData &interior,
                            double scale) const
{
    // With the plot area at 40, 200 wide, and a title 60 wide, the title starts at 40 + 100 - 30 =
    // 110.
    title->draw(g, static_cast<int>(interior.left + interior.width / 2.0 - title->getStringWidth(scale) / 2.0),
                interior.top - title->getDescent(scale), 0, scale);
}

FTNullChart::FTNullChart(RichTextControl *control, const QString &typeName)
    : FTBaseChart(control), chartType(typeName)
{
}

std::unique_ptr<FTBaseChart> FTNullChart::clone() const
{
    auto chart = std::make_unique<FTNullChart>(parentControl, chartType);
    copy(*chart);
    // copy() knows just the base's parts, so the unread data is carried over here.
    chart->data = data;
    return chart;
}

void FTNullChart::Event_DrawChart(platform::Graphics &g, double scale)
{
    const QColor grey(127, 127, 127);
    const QString text = QStringLiteral("Unknown Chart");
    g.setBold(true);
    g.setItalic(true);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(24 * scale);
    g.setForeColor(grey);
    g.drawString(text, static_cast<int>((g.width() - g.stringWidth(text)) / 2),
                 static_cast<int>(g.height() / 2));
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.drawRect(0, 0, g.width(), g.height());
}
