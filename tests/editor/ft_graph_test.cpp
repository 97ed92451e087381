/*
 * Exercises the chart object of a document: its values and their base64 form, the menu that makes
 * new ones, the line it draws and the size of its picture. The fixture gives each test a new
 * control with an emptied document, because a chart is built on a control and its size is limited
 * by the document's text area. Values enter through a constructor, an element or decoding and are
 * read back with data(), while drawing is checked against a recorded list of calls.
 */
#include "editor/ft_graph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

#include <QAction>
#include <QDomDocument>
#include <QMenu>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

class GraphTest : public ::testing::Test {
protected:
    GraphTest()
    {
        control.setDoc(&doc);
        doc.deleteAll();
    }
    RichTextControl control;
    FTDocument doc{&control, QColor(255, 255, 255)};
};

TEST_F(GraphTest, DataIsDecimalTextJoinedByCrInBase64)
{
    FTGraph graph(&control, QList<double>{0.25, 0.5, 0.75}, true);
    EXPECT_EQ(graph.encodeData(), QString::fromLatin1(QByteArray("0.25\r0.5\r0.75").toBase64()));
    FTGraph read(&control, QList<double>{}, true);
    // Empty and blank parts are skipped, but a part that is no number still counts as 0, so "abc"
    // keeps a place in the list. "7e-1x" is read as far as it is a number, giving 0.7.
    read.decodeData(QString::fromLatin1(QByteArray("0.25\r\r  \r0.5\rabc\r7e-1x").toBase64()));
    EXPECT_EQ(read.data(), (QList<double>{0.25, 0.5, 0.0, 0.7}));
}

TEST_F(GraphTest, NewDataGivesElevenToThirtyValuesInRange)
{
    FTGraph graph(&control, true);
    QMenu menu;
    // The number of values may differ from run to run, so one pass could be in range by chance.
    for (int run = 0; run < 20; ++run) {
        QAction action(QStringLiteral("new data"));
        EXPECT_FALSE(graph.Event_ContextualMenuAction(&action));
        EXPECT_GE(graph.data().size(), 11);
        EXPECT_LE(graph.data().size(), 30);
        for (double value : graph.data())
            EXPECT_TRUE(value >= 0 && value < 1);
    }
    EXPECT_TRUE(graph.Event_ConstructContextualMenu(&menu, 0, 0));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("New Data"));
    // The flag takes effect when the menu is built: a read-only control gets no entry, and the
    // false result says that nothing was added.
    control.readOnly = true;
    QMenu readOnlyMenu;
    EXPECT_FALSE(graph.Event_ConstructContextualMenu(&readOnlyMenu, 0, 0));
    EXPECT_TRUE(readOnlyMenu.actions().isEmpty());
}

TEST_F(GraphTest, CopyHasItsOwnValues)
{
    FTGraph graph(&control, QList<double>{0.1, 0.2}, true);
    auto copy = std::dynamic_pointer_cast<FTGraph>(graph.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->data(), graph.data());
    // If the copy shared its list with the original, these new values would show up in the
    // original too.
    copy->generateData();
    EXPECT_EQ(graph.data(), (QList<double>{0.1, 0.2}));
}

TEST_F(GraphTest, PolylineStartsAtTheCornerAndOneValueDividesByNothing)
{
    struct Case {
        QList<double> values;
        QStringList lines;
    };
    // Inside the 15 pixel margin the plot is 270 by 170, and a value v lies at y = 15 + 170v, so
    // 0.5 is at 100 and 1.0 at 185. Two values span the full width, from x 15 to 285. With one
    // value there is no gap to divide the width by, and only the stroke from the corner remains.
    const Case cases[] = {
        {{0.5, 1.0}, {"line 15 15 15 100 w1 #51aaff", "line 15 100 285 185 w1 #51aaff"}},
        {{0.5}, {"line 15 15 15 100 w1 #51aaff"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        FTGraph graph(&control, c.values, true);
        platform::RecordingGraphics g(300, 200);
        graph.drawGraph(g, false, 1.0);
        QStringList blue;
        // Only the strokes of the values carry this colour, so the filter leaves out the rest of
        // the drawing. The base line comes last, even when there are no values.
        for (const QString &call : g.calls()) {
            if (call.endsWith(QLatin1String("#51aaff")))
                blue << call;
        }
        EXPECT_EQ(blue, c.lines);
        EXPECT_EQ(g.calls().last(), QStringLiteral("line 15 185 285 185 w1"));
    }
}

TEST_F(GraphTest, ElementRoundTripKeepsTheValues)
{
    FTGraph graph(&control, QList<double>{0.125, 0.875}, true);
    QString xml;
    {
        QXmlStreamWriter writer(&xml);
        // Saving leaves the chart's element open, so the caller can still add attributes such as
        // the size and has to close the element itself.
        ASSERT_TRUE(graph.Event_SaveXML(writer));
        writer.writeAttribute(QStringLiteral("w"), QStringLiteral("300"));
        writer.writeAttribute(QStringLiteral("h"), QStringLiteral("200"));
        writer.writeEndElement();
    }
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(xml));
    FTGraph read(&control, dom.documentElement(), true);
    EXPECT_EQ(read.data(), (QList<double>{0.125, 0.875}));
}

// A chart read from an element stating a size far larger than the text area (or showing it so)
// paints into a picture of the size it is shown at, fitted to the text area with its
// proportions: 8192 x 8192 took 825 MB. One that fits keeps its size.
TEST_F(GraphTest, AChartReadFromAnElementIsNoLargerThanTheTextAreaShowsIt)
{
    const int textWidth = int(doc.getMarginWidth() * 72);
    const int textHeight = int(doc.getMarginHeight() * 72);
    struct Case {
        const char *attributes;
        QSize canvas;
    };
    // The size shown, sw by sh, counts before w by h where both are given. 9000 x 3000 is limited
    // by the width and keeps its 3:1 shape; 1000 x 2000 is limited by the height and becomes half
    // as wide as it is high.
    const Case cases[] = {
        {"w=\"8192\" h=\"8192\"", QSize(textWidth, textWidth)},
        {"w=\"300\" h=\"200\" sw=\"9000\" sh=\"3000\"", QSize(textWidth, textWidth / 3)},
        {"w=\"1000\" h=\"2000\"", QSize(textHeight / 2, textHeight)},
        {"w=\"300\" h=\"200\"", QSize(300, 200)},
        {"w=\"300\" h=\"200\" sw=\"150\" sh=\"100\"", QSize(150, 100)},
    };
    for (const Case &c : cases) {
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(QStringLiteral("<FTGraph %1 data=\"\"/>").arg(QLatin1String(c.attributes))));
        FTGraph graph(&control, dom.documentElement(), true);
        EXPECT_EQ(graph.getOriginalPicture().size(), c.canvas) << c.attributes;
        EXPECT_EQ(graph.displayPicture().size(), c.canvas) << c.attributes;
        // The picture is painted at its shown size from the start, so no second, scaled one is
        // held beside it.
        EXPECT_TRUE(graph.scaledPicture().isNull()) << c.attributes;
    }
}

} // namespace
