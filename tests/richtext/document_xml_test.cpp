/*
 * Takes one sample text through document XML and back: written whole, as a range or as a
 * selection, read into a second document, inserted at the caret, and appended from another
 * document. Each test builds the sample first, acts on `document`, and compares paragraph texts,
 * caret positions or the XML itself. A second document is tied to a control of its own, since the
 * hooks for a host's own XML sit on the control and not on the document. Input that fails to read
 * must throw and still leave a usable text: one empty paragraph after a load, the former text
 * after a recorded insertion.
 */
#include "document_sample.h"
#include "xml_golden.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/undo/recorded_edits.h"

#include "platform/text_size.h"

#include <QDomElement>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace {

class DocumentXmlTest : public DocumentSample {
protected:
    // Gives one entry per paragraph in document order, so comparing the list checks the number of
    // paragraphs along with their texts.
    QStringList paragraphTexts() const
    {
        QStringList texts;
        for (int i = 0; i < document->getParagraphCount(); ++i)
            texts << document->getParagraph(i)->getText(false);
        return texts;
    }

    RichTextControl otherControl;
};

TEST_F(DocumentXmlTest, WrittenXmlMatchesItsGoldenFileAndReadsBackTheSame)
{
    buildSample();
    document->setXMLCreator(QStringLiteral("RUZ Demo"));
    document->setXMLFileType(QStringLiteral("Demo RUZ Document"));
    document->setXMLFileVersion(QStringLiteral("1.0"));
    document->setXMLDocumentTag(QStringLiteral("Nothing"));
    // The line break is added to the XML for the comparison with the golden file; `setXML` below
    // reads the text with it, as white space behind the root is allowed.
    const QString xml = document->getXML() + u'\n';
    updateGoldenIfAsked(QStringLiteral("rtf/sample.xml"), xml);
    EXPECT_EQ(xml.toStdString(), readGolden(QStringLiteral("rtf/sample.xml")).toStdString());
    const QString content = contentOf(*document);

    FTDocument copy(&otherControl, QColor(255, 255, 255));
    otherControl.setDoc(&copy);
    copy.setXML(xml);
    EXPECT_EQ(contentOf(copy).toStdString(), content.toStdString());
    // Styles read get fresh ids; apart from them the XML is the same.
    const auto withoutIds = [](QString text) {
        // Drops the whole attribute with the blank before it: ` sid="12" n="1"` becomes ` n="1"`.
        // The leading blank in the pattern also spares attributes whose names merely end in "cs"
        // or "sid".
        return text.remove(QRegularExpression(QStringLiteral(" (sid|cs)=\"[0-9]+\""))).toStdString();
    };
    EXPECT_EQ(withoutIds(copy.getXML() + u'\n'), withoutIds(xml));
    EXPECT_EQ(copy.getXMLCreator(), "RUZ Demo");
    EXPECT_EQ(copy.getInsertionPoint()->getOffset().paragraph, 0);
    // A file written before pictures kept their own bytes holds their raw pixels ("d"): it
    // reads as the same text and is written anew in today's form.
    copy.setXML(readGolden(QStringLiteral("rtf/sample_raw_pixels.xml")));
    EXPECT_EQ(contentOf(copy).toStdString(), content.toStdString());
    EXPECT_EQ(withoutIds(copy.getXML() + u'\n'), withoutIds(xml));
}

TEST_F(DocumentXmlTest, EmptyMalformedAndParagraphlessTextLeaveOneEmptyParagraph)
{
    buildSample();
    // Blank text counts as an empty document and does not throw, unlike the unclosed XML after it,
    // which throws and yet leaves the same single empty paragraph.
    document->setXML(QStringLiteral("   "));
    EXPECT_EQ(paragraphTexts(), QStringList{""});
    EXPECT_THROW(document->setXML(QStringLiteral("<root><Paragraphs>")), DocumentXmlError);
    EXPECT_EQ(paragraphTexts(), QStringList{""});
    // Element names are matched whatever their case. The width of 0 and the height of -3 are
    // passed over, while the margin of 0.25 in the same element is taken.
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
    // The caret at 5 splits the text into "abcde" and "fgh". The first inserted paragraph joins
    // the front part and the last, "Mitte", joins the rest, so three inserted paragraphs leave
    // three in all. The caret ends behind "Mitte", at offset 5 of paragraph 2.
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
    // Start and end are the same position, so the range is empty and its XML still has the
    // paragraphs element, but with nothing in it.
    const QString empty = document->getXML(start, end);
    EXPECT_TRUE(empty.contains(QStringLiteral("<Paragraphs/>")));
    FTInsertionOffset from;
    FTInsertionOffset to;
    EXPECT_EQ(document->getSelectedXML(from, to), "");
    EXPECT_EQ(from.paragraph, 0);
    // The selection starts and ends inside paragraphs 0 and 2; paragraphs selected only in part
    // are written as elements too, which makes three.
    document->setSelectionRange(FTInsertionOffset(document.get(), 0, 1, false), FTInsertionOffset(document.get(), 2, 2, false));
    const QString selected = document->getSelectedXML(from, to);
    EXPECT_EQ(selected.count(QStringLiteral("<FTParagraph ")), 3);
    EXPECT_EQ(to.paragraph, 2);
}

TEST_F(DocumentXmlTest, RangeXmlCarriesEverySection)
{
    buildSample();
    const FTInsertionOffset at(document.get(), 0, 2, false);
    // Two characters of one paragraph are enough to bring the styles and page settings along.
    const QString xml = document->getXML(at, FTInsertionOffset(document.get(), 0, 4, false));
    for (const char *section : {"<version ", "<FTDocument ", "<ParagraphStyles>", "<CharacterStyles>", "<Paragraphs>"})
        EXPECT_TRUE(xml.contains(QLatin1String(section))) << section;
    EXPECT_EQ(xml.count(QStringLiteral("<FTParagraph ")), 1);
}

TEST_F(DocumentXmlTest, HostAddsItsOwnXmlOnSaveAndReadsItBackOnLoad)
{
    buildSample();
    int saves = 0;
    // The hook writes into the root while it is still open, behind the document's own sections, so
    // it has to close each element it starts; the next end tag written is the root's.
    control.SaveXML = [&](QXmlStreamWriter &writer) {
        ++saves;
        writer.writeStartElement(QStringLiteral("Notiz"));
        writer.writeAttribute(QStringLiteral("text"), QStringLiteral("Kurswahl 2027"));
        writer.writeEndElement();
    };
    const QString xml = document->getXML();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Notiz text=\"Kurswahl 2027\"/></root>")));
    (void)document->getXML(FTInsertionOffset(document.get(), 0, 0, false), FTInsertionOffset(document.get(), 1, 0, false));
    EXPECT_EQ(saves, 1);   // never for a range

    // Loading offers every child of the root that is no section, then ends once; the
    // sections themselves are read as always.
    QStringList events;
    otherControl.LoadXMLItem = [&](const QDomElement &element) {
        events << element.tagName() + u'=' + element.attribute(QStringLiteral("text"));
    };
    otherControl.EndXMLLoad = [&] { events << QStringLiteral("end"); };
    FTDocument copy(&otherControl, QColor(255, 255, 255));
    otherControl.setDoc(&copy);
    copy.setXML(xml);
    EXPECT_EQ(events, (QStringList{"Notiz=Kurswahl 2027", "end"}));
    EXPECT_EQ(contentOf(copy).toStdString(), contentOf(*document).toStdString());

    // A failed read raises no end.
    events.clear();
    // The root has no paragraphs element, so the read fails, but "Fremd" has been offered by then:
    // a host can receive items from a load that never ends. Its missing attribute reads as empty,
    // hence "Fremd=".
    EXPECT_THROW(copy.setXML(QStringLiteral("<root><Fremd/><ParagraphStyles/></root>")), DocumentXmlError);
    EXPECT_EQ(events, QStringList{"Fremd="});
    EXPECT_EQ(copy.getParagraphCount(), 1);
}

// Inserted XML is read once, by the reading that inserts it, which its watch hears from start
// to end; XML that does not read whole breaks off that reading, and the recorded insertion
// puts the text back as it was, the selection with it.
TEST_F(DocumentXmlTest, InsertedXmlIsReadOnceAndMalformedXmlChangesNothing)
{
    buildSample();
    const QString whole = document->getXML();
    const struct {
        const char *name;
        QString xml;
        bool reads;
    } cases[] = {
        {"whole", whole, true},
        {"an element left open", QStringLiteral("<root><Paragraphs><FTParagraph>"), false},
        {"cut off behind the paragraphs", whole.left(whole.lastIndexOf(QStringLiteral("</root>"))), false},
        {"more behind the root", whole + QStringLiteral("<root/>"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because a case that reads changes the text.
        buildSample();
        const QString before = document->getXML();
        const FTInsertionOffset start(document.get(), 0, 1, false);
        const FTInsertionOffset end(document.get(), 2, 2, false);
        document->setSelectionRange(start, end);
        std::vector<qint64> heard;
        // The watch stays in force until the end of the pass and writes to `heard`, which is
        // therefore declared before it.
        const FTDocument::ReadingLimits within(*document, platform::TextLimits,
                                               [&heard](qint64 done, qint64) { heard.push_back(done); });
        bool broken = false;
        try {
            RecordedEdits::insertWholly(*document, [&c](FTDocument &d) { d.insertXml(c.xml, false, false); });
        } catch (const DocumentXmlError &) {
            broken = true;
        }
        EXPECT_EQ(broken, !c.reads);
        ASSERT_FALSE(heard.empty());
        // A second reading would start again from a lower position and break the rising order.
        EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
        // Progress is counted in the string's own characters here, not in UTF-8 bytes, and reaches
        // the end even for the cases that fail.
        EXPECT_EQ(heard.back(), c.xml.size());
        if (c.reads)
            continue;
        EXPECT_TRUE(document->getXML() == before);
        FTInsertionOffset startAfter;
        FTInsertionOffset endAfter;
        document->getSelectionRange(startAfter, endAfter);
        EXPECT_TRUE(document->isSelected());
        EXPECT_EQ(startAfter.compare(start), 0);
        EXPECT_EQ(endAfter.compare(end), 0);
    }
}

TEST_F(DocumentXmlTest, AppendedDocumentFollowsTheLastParagraph)
{
    buildSample();
    FTDocument other(&otherControl, QColor(255, 255, 255));
    otherControl.setDoc(&other);
    other.setText(QStringLiteral("eins\rzwei"));
    other.getParagraph(0)->setAlignment(3);
    // Only the control is passed, so the text to append is reached through the document set on it
    // above. Three paragraphs and two make four, as "eins" joins "Mitte"; the caret ends behind
    // "zwei", at offset 4.
    document->appendRUZ(otherControl);
    const QStringList texts = paragraphTexts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[2], "Mitteeins");
    EXPECT_EQ(document->getParagraph(2)->getAlignment(), 3);   // takes the first one's format
    EXPECT_EQ(texts[3], "zwei");
    EXPECT_EQ(document->getInsertionPoint()->getOffset().paragraph, 3);
    EXPECT_EQ(document->getInsertionPoint()->getOffset().offset, 4);
}

} // namespace
