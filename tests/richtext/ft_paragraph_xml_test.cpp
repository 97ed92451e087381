#include "layout_fixture.h"
#include "xml_golden.h"

#include "richtext/model/ft_style_run.h"

#include <QDomDocument>

namespace {

class ParagraphXmlTest : public LayoutFixture {
protected:
    static QString asRunText(FTObject *item)
    {
        auto *run = dynamic_cast<FTStyleRun *>(item);
        return run ? run->getText(false) : QString();
    }
    // The positions of the paragraph's own stops, the document's default ones left out.
    static QList<double> explicitStops(FTParagraph &p)
    {
        QList<double> positions;
        for (const auto &stop : p.getTabStops()) {
            if (!stop->isDefault)
                positions << stop->getTabStop();
        }
        return positions;
    }
    static QString paragraphXml(FTParagraph &p)
    {
        return writeXml([&p](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("FTParagraph"));
            p.getXML(w);
            w.writeEndElement();
        });
    }
};

TEST_F(ParagraphXmlTest, AttributesTabStopsAndItemsRoundTrip)
{
    FTParagraph *p = paragraph(QStringLiteral("Kurs\tRaum"), 2);
    p->setAfterSpace(0.25);
    p->setBeforeSpace(0.125);
    p->setLineSpacing(1.5);
    p->setLeftMargin(0.5);
    p->setFirstIndent(-0.25);
    p->setBackgroundColor(QColor(255, 240, 200));
    p->setPageBreak(true);
    p->addTabStop(1, 1.5);
    p->addTabStop(2, 3);
    const QString written = paragraphXml(*p);
    updateGoldenIfAsked(QStringLiteral("paragraph.xml"), written);
    EXPECT_EQ(written, readGolden(QStringLiteral("paragraph.xml"))) << written.toStdString();

    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(readGolden(QStringLiteral("paragraph.xml"))));
    FTParagraph *read = document->addNewParagraph(nullptr);
    read->clearItems(-1);
    read->addXmlNode(dom.documentElement().firstChildElement());
    EXPECT_EQ(paragraphXml(*read), written);
    EXPECT_EQ(read->getAlignment(), 2);
    EXPECT_EQ(read->getText(false), QStringLiteral("Kurs\tRaum"));
}

// Writing a paragraph writes its items in their normal form (neighbouring runs of one style as
// one, a run behind a picture at the end) and leaves the paragraph's own items as they are:
// writing the XML changes nothing in the document.
TEST_F(ParagraphXmlTest, WritingWritesTheItemsInTheirNormalFormAndChangesNone)
{
    FTParagraph *p = paragraph(QStringLiteral("Kurs "));
    for (const QString &text : {QString(), QStringLiteral("The"), QStringLiteral("ater")})
        p->addObjectFast(run(text));
    p->addObjectFast(picture());
    const FTParagraph::ObjectList items = p->items();
    QStringList texts;
    for (const auto &item : items)
        texts << item->getText(false);

    const QString written = paragraphXml(*p);

    EXPECT_EQ(p->items(), items);
    QStringList textsAfter;
    for (const auto &item : p->items())
        textsAfter << item->getText(false);
    EXPECT_EQ(textsAfter, texts);
    FTParagraph *normal = paragraph(QStringLiteral("Kurs Theater#"));
    normal->optimizeParagraph();
    EXPECT_EQ(written, paragraphXml(*normal));
}

TEST_F(ParagraphXmlTest, InsertedFragmentGoesAtTheOffsetAndReportsItsLength)
{
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(readGolden(QStringLiteral("paragraph.xml"))));
    FTParagraph *p = paragraph(QStringLiteral("abcd"));
    p->updatePositions(true);
    const int length = p->insertXmlNode(dom.documentElement().firstChildElement(), 2, false);
    EXPECT_EQ(length, 9);
    EXPECT_EQ(p->getText(false), QStringLiteral("abKurs\tRaumcd"));
    EXPECT_EQ(p->getAlignment(), 1);
}

// Text inserted into a paragraph keeps the paragraph's tab stops; a paragraph that takes the
// fragment's attributes (a whole pasted paragraph) takes its tab stops too.
TEST_F(ParagraphXmlTest, InsertedTextKeepsTheParagraphsTabStops)
{
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(readGolden(QStringLiteral("paragraph.xml"))));   // stops at 1.5 and 3
    const struct {
        bool takeAttributes;
        QList<double> stops;
    } cases[] = {{false, {2.25}}, {true, {1.5, 3.0}}};
    for (const auto &c : cases) {
        FTParagraph *p = paragraph(QStringLiteral("Name\tKurs"));
        p->addTabStop(1, 2.25);
        p->insertXmlNode(dom.documentElement().firstChildElement(), 2, c.takeAttributes);
        EXPECT_EQ(explicitStops(*p), c.stops) << "attributes taken: " << c.takeAttributes;
    }
}

// A paragraph laid out with a tab holds the document's default stops beside its own; its XML
// (the clipboard's, the undo records') carries only its own, so a pasted copy has no more.
TEST_F(ParagraphXmlTest, TheDefaultTabStopsAreNotWritten)
{
    const QList<QList<double>> cases = {{}, {1.5}, {1.5, 3.0}};
    for (const QList<double> &own : cases) {
        FTParagraph *p = paragraph(QStringLiteral("Kurs\tRaum"));
        for (double stop : own)
            p->addTabStop(1, stop);
        ASSERT_GT(p->getTabStops().size(), size_t(own.size()));   // the default stops joined
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(paragraphXml(*p)));
        FTParagraph *read = document->addNewParagraph(nullptr);
        read->clearItems(-1);
        const QDomElement element = dom.documentElement().firstChildElement();
        read->addXmlNode(element);
        EXPECT_EQ(explicitStops(*read), own);
        EXPECT_EQ(element.hasAttribute(QStringLiteral("ts")), !own.isEmpty());
    }
}

// Runs of one style side by side are read as one run, their texts in order, whether two or
// more of them meet.
TEST_F(ParagraphXmlTest, RunsOfOneStyleSideBySideAreReadAsOne)
{
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(QStringLiteral(
        R"(<FTParagraph><FTStyleRun f="Arial" s="12" t="Wahl"/><FTStyleRun f="Arial" s="12" t="kurs"/>)"
        R"(<FTStyleRun f="Arial" s="12" t="e "/><FTStyleRun f="Arial" s="12" b="true" t="Sport"/>)"
        R"(<FTStyleRun f="Arial" s="12" t=" und"/><FTStyleRun f="Arial" s="12" t=" Kunst"/></FTParagraph>)")));
    FTParagraph *read = document->addNewParagraph(nullptr);
    read->addXmlNode(dom.documentElement());
    ASSERT_EQ(read->getItemCount(), 3);
    EXPECT_EQ(read->getText(false), QStringLiteral("Wahlkurse Sport und Kunst"));
    EXPECT_EQ(asRunText(read->getItem(0)), QStringLiteral("Wahlkurse "));
    EXPECT_EQ(asRunText(read->getItem(1)), QStringLiteral("Sport"));
    EXPECT_EQ(asRunText(read->getItem(2)), QStringLiteral(" und Kunst"));
}

} // namespace

namespace {

// A tab stop's kind beyond a whole number's range reads as the nearest one, as every other
// whole number of the XML does.
TEST_F(ParagraphXmlTest, ATabStopsKindBeyondAWholeNumbersRangeReadsAsTheNearest)
{
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(QStringLiteral(R"(<FTParagraph ts="763888888888888:1.5 -1e300:2 2:3"/>)")));
    FTParagraph *read = document->addNewParagraph(nullptr);
    read->addXmlNode(dom.documentElement());
    QList<int> kinds;
    for (const auto &stop : read->getTabStops()) {
        if (!stop->isDefault)
            kinds << stop->getTabType();
    }
    EXPECT_EQ(kinds, (QList<int>{std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 2}));
}

// So does an alignment beyond that range; what it stands for is the setter's to judge.
TEST_F(ParagraphXmlTest, AnAlignmentBeyondAWholeNumbersRangeIsReadWithoutFault)
{
    for (const char *alignment : {"1e300", "-1e300", "763888888888888"}) {
        SCOPED_TRACE(alignment);
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(QStringLiteral(R"(<FTParagraph a="%1"/>)").arg(QLatin1String(alignment))));
        FTParagraph *read = document->addNewParagraph(nullptr);
        read->addXmlNode(dom.documentElement());
        FTParagraph *nearest = document->addNewParagraph(nullptr);
        nearest->setAlignment(alignment[0] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max());
        EXPECT_EQ(read->getAlignment(), nearest->getAlignment());
    }
}

} // namespace
