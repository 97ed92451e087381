/*
 * Checks the charts of the rich text control in three respects: where they draw, when they draw
 * again, and what their encoded data keep. Drawing goes to a recording surface whose calls are
 * compared one by one or with a golden file. Some tests call draw(), which keeps a picture of the
 * chart for the screen, others call Event_GridSpace and Event_DrawChart directly to look at the
 * geometry alone. The encoding tests read data back into a new chart or a clone and compare the
 * result with the source. The last test writes a picture to look at and runs only when a folder is
 * named.
 */
#include "xml_golden.h"

#include "richtext/charts/ft_custom_chart.h"
#include "richtext/charts/ft_line_chart.h"
#include "richtext/charts/ft_vertical_bar_chart.h"
#include "richtext/model/picture_surface.h"
#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

#include <QDomDocument>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Counts how often the chart is drawn into its picture and with which scale.
class CountingChart : public FTBaseChart {
public:
    using FTBaseChart::FTBaseChart;
    int draws = 0;
    double lastScale = 0;
    void Event_DrawChart(platform::Graphics &g, double scale) override
    {
        (void)g;
        ++draws;
        lastScale = scale;
    }
};

void expectGolden(const QString &name, const QStringList &calls)
{
    // The golden files end with a line break, so one is added behind the last call as well.
    const QString text = calls.join(u'\n') + u'\n';
    // Comes before the comparison, so that a golden file renewed on request is the one read below.
    updateGoldenIfAsked(name, text);
    EXPECT_EQ(text, readGolden(name));
}

class ChartTest : public ::testing::Test {
protected:
    // The charts are given a pointer to this control; as a member of the fixture it outlives those
    // a test holds on its stack.
    RichTextControl control;
};

TEST_F(ChartTest, GridLayoutReservesRoomForLabels)
{
    FTGrid grid;
    // The two 15s are the room above and below the plot: of 300 rows, 300 - 15 - 15 = 270 are left
    // for it.
    grid.gridBuffer = {0, 15, 0, 15};
    FTGridLine &line = grid.addLine(FTGridLine::Horizontal, 50, QStringLiteral("50"), QString());
    const int width = line.beforeLabel->getStringWidth(1.0);
    const int ascent = line.beforeLabel->getAscent(1.0);
    const FTGrid::Placement place = grid.getGridDimensions(400, 300, 1.0);
    // The plot starts behind the widest label on the left plus a gap of 7, and loses the same
    // amount of its width.
    EXPECT_EQ(place.x, 7 + width);
    // A label on the topmost line reaches half its ascent above it, so the top margin is the
    // larger of that half and the buffer.
    EXPECT_EQ(place.y, std::max(15, ascent / 2));
    EXPECT_EQ(place.width, 400 - 7 - width);
    EXPECT_EQ(place.height, 270);
    platform::RecordingGraphics g(400, 300);
    grid.draw(g, 0, 0, 400, 300, 1.0);
    // draw() leaves the plot area it used in gridInterior, which must agree with
    // getGridDimensions().
    EXPECT_EQ(grid.gridInterior.left, 7 + width);
    // The line lies in the middle, its label ends the gap left of the plot area.
    EXPECT_TRUE(g.calls().contains(QStringLiteral("line %1 150 399 150 w1 #cecece").arg(7 + width)));
    // The baseline lies half an ascent below the line at 150, which centres the label on it. Being
    // the last call, the label is drawn after the line.
    EXPECT_EQ(g.calls().last(), QStringLiteral("text 0 %1 \"50\" Arial 12").arg(150 + ascent / 2));
}

TEST_F(ChartTest, GridLinePositionsAreClampedAndKeptInsideThePlot)
{
    FTGrid grid;
    // Positions are given in percent and kept as a share from 0 to 1: 150 becomes 1.0 and -5
    // becomes 0.0.
    EXPECT_EQ(grid.addLine(FTGridLine::Horizontal, 150, {}, {}).position, 1.0);
    EXPECT_EQ(grid.addLine(FTGridLine::Vertical, -5, {}, {}).position, 0.0);
    EXPECT_EQ(grid.gridLines[0]->spacingWidth, 7);
    // Moves the vertical line from the left edge to the far right, where the share 1.0 would give
    // x = 100, one pixel outside.
    grid.gridLines[1]->position = 1.0;
    platform::RecordingGraphics g(100, 50);
    grid.draw(g, 0, 0, 100, 50, 1.0);
    // The share 1.0 of a horizontal line is the top of the plot, since values grow upwards; row 0
    // is therefore expected, not row 49.
    EXPECT_TRUE(g.calls().contains(QStringLiteral("line 0 0 99 0 w1 #cecece")));
    // The line is held at 99, the last column of a surface 100 wide.
    EXPECT_TRUE(g.calls().contains(QStringLiteral("line 99 0 99 49 w1 #cecece")));
}

TEST_F(ChartTest, GridRoundTripsAndAppendsDecodedLines)
{
    FTGrid grid;
    grid.useBorder = true;
    grid.backgroundColor = QColor(10, 20, 30);
    grid.addLine(FTGridLine::Vertical, 25, QStringLiteral("oben"), QStringLiteral("unten")).drawLine = false;
    auto copy = grid.clone();
    EXPECT_EQ(copy->encodeData(), grid.encodeData());
    // drawLine is not part of the encoded data: the source has it off, yet both encode alike and
    // the copy has its default, on.
    EXPECT_TRUE(copy->gridLines[0]->drawLine);
    // Decoding adds to the grid lines already there instead of replacing them, so the copy's one
    // line becomes two.
    copy->decodeData(grid.encodeData());
    EXPECT_EQ(copy->gridLines.size(), 2u);
}

TEST_F(ChartTest, ChartPictureIsDrawnOnlyWhenItsSizeChangesOrAfterPrinting)
{
    CountingChart chart(&control);
    // On the screen the chart is drawn with the control's zoom, not with the scale handed to
    // draw(); the different values 1.5 and 1.0 tell them apart.
    control.zoom = 1.5;
    platform::RecordingGraphics screen(100, 80);
    chart.draw(screen, false, 1.0);
    // Same size as before, so the kept picture is used and the count stays at 1.
    chart.draw(screen, false, 1.0);
    EXPECT_EQ(chart.draws, 1);
    EXPECT_EQ(chart.lastScale, 1.5);
    platform::RecordingGraphics printer(200, 160);
    // For the printer the given scale counts and the zoom is left out.
    chart.draw(printer, true, 4.0);
    EXPECT_EQ(chart.draws, 2);
    EXPECT_EQ(chart.lastScale, 4.0);
    // The size is that of the first screen drawing, but printing came between, so the chart has to
    // be drawn into its picture again.
    chart.draw(screen, false, 1.0);
    EXPECT_EQ(chart.draws, 3);
    EXPECT_EQ(chart.lastScale, 1.5);
    EXPECT_EQ(screen.calls().last(), QStringLiteral("picture 0 0 100 80 100x80"));
    EXPECT_EQ(chart.grid->gridBuffer.top, 0);
    // A surface without any extent must get no calls at all.
    platform::RecordingGraphics empty(0, 0);
    chart.draw(empty, false, 1.0);
    EXPECT_TRUE(empty.calls().isEmpty());
}

TEST_F(ChartTest, FreshChartEncodesTitleGridAndEmptyTypeData)
{
    CountingChart chart(&control);
    const auto items = FTChartEncoding::decode(chart.callEncodeData());
    // The order is fixed: title, grid, then the data of the chart's own type, which stay empty
    // here as CountingChart supplies none.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], QStringLiteral("t=") + FTChartLabel().encodeData());
    EXPECT_EQ(items[1], QStringLiteral("g=") + FTGrid().encodeData());
    EXPECT_EQ(items[2], QStringLiteral("d="));
}

TEST_F(ChartTest, PlaceholderKeepsTypeAndDataAndDrawsUnknownChart)
{
    FTNullChart chart(&control, QStringLiteral("FTPieChart"));
    FTChartEncoding::ItemList items;
    // The key is in capitals on purpose: the title must be found although charts write it as "t".
    FTChartEncoding::encodeAttribute(items, QStringLiteral("T"), FTChartLabel(QStringLiteral("Anteile")).encodeData());
    // The placeholder cannot interpret this value, so it has to hand it on unchanged, also through
    // a clone, or saving would lose the data of an unknown chart.
    FTChartEncoding::encodeAttribute(items, QStringLiteral("d"), QStringLiteral("kept as read"));
    chart.callDecodeData(FTChartEncoding::encode(items));
    EXPECT_EQ(chart.title->label(), QStringLiteral("Anteile"));
    auto copy = chart.clone();
    // The clone must own its title; a shared one would change the source too.
    copy->title->setLabel(QStringLiteral("changed"));
    EXPECT_EQ(chart.title->label(), QStringLiteral("Anteile"));
    EXPECT_EQ(copy->callChartType(), QStringLiteral("FTPieChart"));
    EXPECT_EQ(FTChartEncoding::decode(copy->callEncodeData()).last(), QStringLiteral("d=kept as read"));
    platform::RecordingGraphics g(300, 200);
    chart.Event_DrawChart(g, 2.0);
    expectGolden(QStringLiteral("charts/placeholder.txt"), g.calls());
}

TEST_F(ChartTest, BarChartGeometryAndGolden)
{
    FTVerticalBarChart chart(&control);
    chart.title->setLabel(QStringLiteral("Kurswahlen"));
    chart.grid->addLine(FTGridLine::Horizontal, 50, QStringLiteral("50"), QString());
    // Bar values are percentages limited to 0 to 100 and kept as a share, so 150 ends as 1.0 and
    // the -10 below as 0.0.
    chart.addBar(150, QStringLiteral("100"), QStringLiteral("Kunst")).useBorder = true;
    chart.addBar(50, QStringLiteral("50"), QStringLiteral("Musik"));
    chart.addBar(-10, QStringLiteral("0"), QStringLiteral("Sport"));
    EXPECT_EQ(chart.bars[0]->value, 1.0);
    EXPECT_EQ(chart.bars[2]->value, 0.0);
    FTGrid::GridBufferSpace buffer;
    chart.Event_GridSpace(1.0, buffer);
    EXPECT_EQ(buffer.top, chart.title->getHeight(1.0));
    EXPECT_EQ(buffer.bottom, chart.bars[0]->mainLabel->getHeight(1.0));
    // Event_DrawChart is called directly, so the test itself puts the reserved space into the
    // grid.
    chart.grid->gridBuffer = buffer;
    platform::RecordingGraphics g(360, 240);
    chart.Event_DrawChart(g, 1.0);
    expectGolden(QStringLiteral("charts/bar_chart.txt"), g.calls());

    platform::RecordingGraphics plot(400, 300);
    FTVerticalBarChart three(&control);
    for (int i = 0; i < 3; ++i)
        three.addBar(50, {}, {});
    // Half of the 300 columns goes to the bars, 150 / 3 = 50 each, the other half to four gaps of
    // 37.5. The bars start at 10 + 37.5 = 47.5 and then every 87.5, at 135 and 222.5, cut to whole
    // pixels. A value of 50 fills 100 of the 200 rows, from 116 to 215.
    three.drawBars(plot, {10, 15, 300, 200, 0}, 1.0);
    EXPECT_EQ(plot.calls()[0], QStringLiteral("fillrect 47 116 50 100 #00ff00"));
    EXPECT_EQ(plot.calls()[1], QStringLiteral("fillrect 135 116 50 100 #00ff00"));
    EXPECT_EQ(plot.calls()[2], QStringLiteral("fillrect 222 116 50 100 #00ff00"));
}

TEST_F(ChartTest, BarChartTypeDataRoundTrips)
{
    FTVerticalBarChart chart(&control);
    chart.barWidth = 0.8;
    chart.addBar(30, QStringLiteral("a"), QStringLiteral("b")).valueLabel = QStringLiteral("30 %");
    chart.addBar(60, {}, QStringLiteral("c"));
    auto copy = chart.clone();
    EXPECT_EQ(copy->callEncodeData(), chart.callEncodeData());
    FTVerticalBarChart read(&control);
    // Event_EncodeData gives the data of the type alone, without title and grid, and is read by
    // its own counterpart.
    read.Event_DecodeData(chart.Event_EncodeData());
    ASSERT_EQ(read.bars.size(), 2u);
    EXPECT_EQ(read.bars[0]->valueLabel, QStringLiteral("30 %"));
    EXPECT_EQ(read.barWidth, 0.8);
}

TEST_F(ChartTest, LineChartPlacesPointsAndCutsDataAtThePlotArea)
{
    FTLineChart chart(&control);
    chart.title->setLabel(QStringLiteral("Verlauf"));
    FTLineItem &line = chart.addLine();
    line.lineColor = QColor(0, 0, 255);
    line.addPoint(0.25, 0.5);
    line.addPoint(0.5, 0.8).style = 1;
    // Lies right of the plot area, so the segment leading to it is cut at the edge.
    line.addPoint(1.2, 0.0);
    platform::RecordingGraphics plot(400, 300);
    // The first point is at x = 10 + 0.25 * 200 = 60 and y = 20 + (1 - 0.5) * 100 = 70, the second
    // at 110 and 40. Segments are drawn before markers, so that the markers lie on top of them.
    line.draw(plot, {10, 20, 200, 100, 0}, 2.0);
    EXPECT_EQ(plot.calls()[0], QStringLiteral("line 60 70 110 40 w1 #0000ff"));
    // The marker is 6 wide and centred on its point: 60 - 3 = 57 and 70 - 3 = 67. Style 1 gives an
    // oval instead of a rectangle.
    EXPECT_EQ(plot.calls()[2], QStringLiteral("fillrect 57 67 6 6 #00ff00"));
    EXPECT_EQ(plot.calls()[3], QStringLiteral("rect 57 67 6 6 w2"));
    EXPECT_EQ(plot.calls()[4], QStringLiteral("filloval 107 37 6 6 #00ff00"));
    // Two segments, then a filling and an outline for each of two markers.
    EXPECT_EQ(plot.calls().size(), 6);   // the point on the edge has no marker

    FTGrid::GridBufferSpace buffer;
    chart.Event_GridSpace(1.0, buffer);
    chart.grid->gridBuffer = buffer;
    platform::RecordingGraphics g(300, 200);
    chart.Event_DrawChart(g, 1.0);
    expectGolden(QStringLiteral("charts/line_chart.txt"), g.calls());
}

TEST_F(ChartTest, LineChartTypeDataRoundTripsAndKeysIgnoreCase)
{
    FTLineChart chart(&control);
    FTLineItem &line = chart.addLine();
    line.name = QStringLiteral("Jahrgang 11");
    line.lineWidth = 3;
    FTPointItem &point = line.addPoint(0.1, 0.9);
    point.style = 1;
    point.width = 5;
    point.fillColor = QColor(9, 8, 7);
    FTLineChart read(&control);
    read.Event_DecodeData(chart.Event_EncodeData());
    // Reading a second time adds a second line rather than replacing the first.
    read.Event_DecodeData(chart.Event_EncodeData());
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1]->encodeData(), line.encodeData());

    // Encodings nest: the items of a line are encoded to one text, which becomes the value of the
    // chart's "L" item.
    FTChartEncoding::ItemList lineItems;
    FTChartEncoding::encodeAttribute(lineItems, QStringLiteral("N"), QStringLiteral("gross"));
    FTChartEncoding::encodeAttribute(lineItems, QStringLiteral("W"), 4);
    FTChartEncoding::ItemList chartItems;
    FTChartEncoding::encodeAttribute(chartItems, QStringLiteral("L"), FTChartEncoding::encode(lineItems));
    FTLineChart upper(&control);
    upper.Event_DecodeData(FTChartEncoding::encode(chartItems));
    ASSERT_EQ(upper.lines.size(), 1u);
    EXPECT_EQ(upper.lines[0]->name, QStringLiteral("gross"));
    EXPECT_EQ(upper.lines[0]->lineWidth, 4);
}

TEST_F(ChartTest, ChartObjectBuildsTypeByNameSavesAndCopies)
{
    FTLineChart source(&control);
    source.addLine().addPoint(0.5, 0.5);
    struct Case {
        QString type;
        QString savedType;
    };
    // A known type is found in any case and saved in its proper spelling, an unknown one is saved
    // as it was read, and a missing one stays empty.
    const Case cases[] = {
        {QStringLiteral("ftlinechart"), QStringLiteral("FTLineChart")},
        {QStringLiteral("FTVERTICALBARCHART"), QStringLiteral("FTVerticalBarChart")},
        {QStringLiteral("FTPieChart"), QStringLiteral("FTPieChart")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        QDomDocument dom;
        QDomElement element = dom.createElement(QStringLiteral("FTCustomChart"));
        // A null type leaves the attribute out altogether, which is not the same as an empty one.
        if (!c.type.isNull())
            element.setAttribute(QStringLiteral("ct"), c.type);
        // The data come from a line chart whatever the type is, so the other types must cope with
        // items that are not theirs.
        element.setAttribute(QStringLiteral("data"), source.callEncodeData());
        element.setAttribute(QStringLiteral("w"), 120);
        element.setAttribute(QStringLiteral("h"), 80);
        FTCustomChart object(&control, element, true);
        ASSERT_TRUE(object.chart);
        EXPECT_EQ(object.chart->callChartType(), c.savedType);
        auto copy = std::dynamic_pointer_cast<FTCustomChart>(object.clone());
        ASSERT_TRUE(copy && copy->chart);
        EXPECT_EQ(copy->chart->callEncodeData(), object.chart->callEncodeData());
        EXPECT_EQ(copy->chart->callChartType(), c.savedType);
        const QString xml = writeXml([&](QXmlStreamWriter &w) {
            ASSERT_TRUE(object.Event_SaveXML(w));
            // Event_SaveXML leaves its element open for the caller to close.
            w.writeEndElement();
        });
        EXPECT_TRUE(xml.contains(QStringLiteral("ct=\"%1\"").arg(c.savedType))) << xml.toStdString();
    }
}

// With VELORIN_SCREENSHOT_DIR set, a bar chart and a line chart are drawn into a picture there.
TEST_F(ChartTest, PicturesWhenAsked)
{
    const QString dir = qEnvironmentVariable("VELORIN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP();
    FTVerticalBarChart bars(&control);
    bars.title->setLabel(QStringLiteral("Kurswahlen 11"));
    for (int percent : {25, 50, 75, 100})
        bars.grid->addLine(FTGridLine::Horizontal, percent, QString::number(percent), QString());
    bars.addBar(80, QStringLiteral("24"), QStringLiteral("Kunst")).useBorder = true;
    bars.addBar(45, QStringLiteral("13"), QStringLiteral("Musik"));
    bars.addBar(10, QStringLiteral("3"), QStringLiteral("Sport"));
    FTLineChart lines(&control);
    lines.title->setLabel(QStringLiteral("Verlauf"));
    lines.grid->addLine(FTGridLine::Vertical, 50, QString(), QStringLiteral("Mitte"));
    FTLineItem &line = lines.addLine();
    line.lineColor = QColor(0, 0, 200);
    line.lineWidth = 2;
    // The last point lies beyond the right edge, so the picture also shows a line being cut.
    for (auto [x, y] : {std::pair{0.0, 0.2}, {0.3, 0.6}, {0.6, 0.4}, {0.9, 0.9}, {1.2, 1.0}})
        line.addPoint(x, y).style = 1;
    QImage picture(700, 300, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    PictureSurface::setPointResolution(picture);
    {
        // The painter lives in this block only, so it has finished with the picture before that is
        // saved.
        QPainter painter(&picture);
        platform::PainterGraphics left(&painter, 340, 300);
        bars.draw(left, true, 1.0);
        // The second chart starts 20 pixels behind the first, which is 340 wide, and ends at 360 +
        // 340 = 700, the picture's width.
        painter.translate(360, 0);
        platform::PainterGraphics right(&painter, 340, 300);
        lines.draw(right, true, 1.0);
    }
    picture.save(dir + QStringLiteral("/charts.png"));
}

} // namespace
