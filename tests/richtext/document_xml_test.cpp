#include "document_sample.h"
#include "xml_golden.h"

#include "richtext/model/ft_insertion_point.h"

#include <QRegularExpression>

namespace {

class DocumentXmlTest : public DocumentSample {
protected:
    QStringList paragraphTexts() const
    {
        QStringList texts;
        for (int i = 0; i < document->getParagraphCount(); ++i)
            texts << document->getParagraph(i)->getText(false);
        return texts;
    }
};

} // namespace

TEST_F(DocumentXmlTest, WrittenXmlMatchesItsGoldenFileAndReadsBackTheSame)
{
    buildSample();
    document->setXMLCreator(QStringLiteral("RUZ Demo"));
    document->setXMLFileType(QStringLiteral("Demo RUZ Document"));
    document->setXMLFileVersion(QStringLiteral("1.0"));
    document->setXMLDocumentTag(QStringLiteral("Nothing"));
    const QString xml = document->getXML() + u'\n';
    updateGoldenIfAsked(QStringLiteral("rtf/sample.xml"), xml);
    EXPECT_EQ(xml.toStdString(), readGolden(QStringLiteral("rtf/sample.xml")).toStdString());
    const QString content = contentOf(*document);

    RichTextControl otherControl;
    FTDocument copy(&otherControl, QColor(255, 255, 255));
    otherControl.setDoc(&copy);
    copy.setXML(xml);
    EXPECT_EQ(contentOf(copy).toStdString(), content.toStdString());
    // Styles read get fresh ids; apart from them the XML is the same.
    const auto withoutIds = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral(" (sid|cs)=\"[0-9]+\""))).toStdString();
    };
    EXPECT_EQ(withoutIds(copy.getXML() + u'\n'), withoutIds(xml));
    EXPECT_EQ(copy.getXMLCreator(), "RUZ Demo");
    EXPECT_EQ(copy.getInsertionPoint()->getOffset().paragraph, 0);
}

TEST_F(DocumentXmlTest, EmptyMalformedAndParagraphlessTextLeaveOneEmptyParagraph)
{
    buildSample();
    document->setXML(QStringLiteral("   "));
    EXPECT_EQ(paragraphTexts(), QStringList{""});
    EXPECT_THROW(document->setXML(QStringLiteral("<root><Paragraphs>")), DocumentXmlError);
    EXPECT_EQ(paragraphTexts(), QStringList{""});
    document->setXML(QStringLiteral("<ROOT><paragraphs/><FTDocument pw='0' ph='-3' lm='0.25'/></ROOT>"));
    EXPECT_EQ(paragraphTexts(), QStringList{""});
    EXPECT_DOUBLE_EQ(document->getPageWidth(), 8.5);   // sizes of 0 or less keep the page
    EXPECT_DOUBLE_EQ(document->getLeftMargin(), 0.25);
    EXPECT_EQ(document->getPageBackgroundColor(), QColor(255, 255, 255));
}

TEST_F(DocumentXmlTest, InsertedParagraphsMergeWithTheTextAroundTheCaret)
{
    buildSample();
    const QString three = document->getXML();
    document->clearParagraphs();
    paragraph(QStringLiteral("abcdefgh"))->updatePositions(true);
    document->getInsertionPoint()->setInsertionPoint(0, 5, false, false);
    document->insertXml(three, false, false);
    const QStringList texts = paragraphTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("abcdeGr\u00FC\u00DFe\t")));
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 1);
    EXPECT_EQ(texts[1], "");
    EXPECT_EQ(texts[2], "Mittefgh");
    EXPECT_EQ(document->getParagraph(2)->getAlignment(), 2);
    EXPECT_EQ(document->getInsertionPoint()->getOffset().paragraph, 2);
    EXPECT_EQ(document->getInsertionPoint()->getOffset().offset, 5);
}

TEST_F(DocumentXmlTest, RangeAndSelection)
{
    buildSample();
    FTInsertionOffset start(document.get(), 0, 2, false);
    FTInsertionOffset end(document.get(), 0, 2, false);
    const QString empty = document->getXML(start, end);
    EXPECT_TRUE(empty.contains(QStringLiteral("<Paragraphs/>")));
    FTInsertionOffset from;
    FTInsertionOffset to;
    EXPECT_EQ(document->getSelectedXML(from, to), "");
    EXPECT_EQ(from.paragraph, 0);
    document->setSelectionRange(FTInsertionOffset(document.get(), 0, 1, false), FTInsertionOffset(document.get(), 2, 2, false));
    const QString selected = document->getSelectedXML(from, to);
    EXPECT_EQ(selected.count(QStringLiteral("<FTParagraph ")), 3);
    EXPECT_EQ(to.paragraph, 2);
}
