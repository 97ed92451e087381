// The count of what a text takes in its files, without its pictures' data, is never below what
// the writers write: for each kind of content, written many times over, in RTF and document XML.
#include "../richtext/read_document.h"

#include "richtext/control/picture_data_bytes.h"
#include "richtext/model/file_text_bytes.h"
#include "richtext/model/ft_object.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A run for each of the formattings a run can take, alternating so that none joins the next.
const QByteArray kRuns = "{\\f1\\fs144\\b\\i\\ul\\strike\\super\\cf1\\highlight2\\cb3 \\u8364?}{\\f2\\fs13\\sub\\cf3 a}";
const QByteArray kParagraph = "\\pard\\s2\\qj\\li1440\\ri1440\\fi-720\\sb240\\sa240\\sl480\\cbpat3\\pagebb"
                              "\\tx100\\tqr\\tx200\\tqc\\tx300\\tqdec\\tx400\\tx500\\tx600\\tx700\\tx800\\tx900\\tx1000 ";
const QByteArray kPng = "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                        "0000000d49444154789c6360f8cfc0f01f0005000201a1c4a0e90000000049454e44ae426082";

QByteArray document(const QByteArray &body, int times)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman \\u8364?\\u8364? \"&<>' Schrift;}"
                     "{\\f2 Courier;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red1\\green2\\blue3;}"
                     "{\\stylesheet{\\s2\\qc\\b Überschrift mit einem langen Namen \"&<>';}"
                     "{\\*\\cs10\\additive\\cf2\\ul Verweis \"&<>';}}\\f0 ";
    for (int i = 0; i < times; ++i)
        rtf += body;
    return rtf + '}';
}

// What the larger of the two file forms of the document takes without its pictures' data.
qint64 written(const FTDocument &document)
{
    const QByteArray rtf = document.getRTF();
    const QByteArray xml = document.getXML().toUtf8();
    return std::max(rtf.size() - PictureDataBytes::inRtf(rtf), xml.size() - PictureDataBytes::inDocumentXml(xml));
}

// A kind of content at its worst for the counts: each formatting set, each character that
// takes the most.
struct Kind {
    const char *name;
    QByteArray body;
};

const Kind kKinds[] = {
    {"letters", "abcdefghij"},
    {"Latin-1 letters", "\\'e4\\'f6\\'fc\\'df\\'a0\\'ad"},
    {"characters beyond Latin-1", "\\u8364?\\u-10179?\\u-8704?\\u1488?\\u-32768?\\u-10179?\\u-4096?\\u8221?"},
    {"characters RTF escapes", "\\{\\}\\\\\\~\\_\\-"},
    {"runs of one character each", kRuns},
    {"formatted paragraphs of one character", kParagraph + "x\\par "},
    {"formatted empty paragraphs", kParagraph + "\\par "},
    {"paragraphs left as the last", "\\par "},
    {"character style runs", "{\\cs10 v}w"},
    {"tabs and line breaks", "\\tab\\line "},
    {"formatted tabs", "{\\f1\\fs144\\b\\i\\ul\\strike\\super\\cf1\\highlight2 \\tab}{\\f2\\sub\\cf3 \\tab}"},
    {"hidden groups", "a{\\*\\unbekannt Inhalt \\u8364? {\\b 1}}"},
    {"hidden text", "{\\v versteckt}b"},
    {"hyperlinks", "{\\field{\\*\\fldinst HYPERLINK \"http://example.invalid/\"}{\\fldrslt Verweis}}"},
    {"pictures", "{\\pict\\pngblip\\picw1\\pich1\\picwgoal200\\pichgoal200 " + kPng + "}x"},
};

} // namespace

TEST(FileTextBytes, CountsNoLessThanEitherFileFormWithoutPictureData)
{
    // Each piece's count holds on its own, beyond what is written around the paragraphs: the
    // document written twice as often grows by no more than its count.
    for (const Kind &c : kKinds) {
        SCOPED_TRACE(c.name);
        const ReadDocument once(document(c.body, 100));
        const ReadDocument twice(document(c.body, 200));
        const qint64 counted = FileTextBytes::atMost(*twice);
        EXPECT_GE(counted, written(*twice));
        EXPECT_GE(counted - FileTextBytes::atMost(*once), written(*twice) - written(*once));
        // Close enough to be of use: the limit it guards is not spent on nothing.
        EXPECT_LT(counted - FileTextBytes::atMost(*once), 48 * (written(*twice) - written(*once)));
    }
}

// The measure by the writers holds as the count does, on every kind, when the text is
// measured before it is written and after (each paragraph's measure kept from the first).
TEST(FileTextBytes, MeasuresNoLessThanEitherFileFormWithoutPictureData)
{
    for (const Kind &c : kKinds) {
        SCOPED_TRACE(c.name);
        const ReadDocument read(document(c.body, 200));
        const qint64 measured = FileTextBytes::writtenAtMost(*read);
        EXPECT_GE(measured, written(*read));
        EXPECT_EQ(FileTextBytes::writtenAtMost(*read), measured);
        EXPECT_LE(measured, FileTextBytes::atMost(*read));
    }
}

// A font's or a colour's number written for a paragraph alone is one of its few; in the whole
// text it counts all met before it, with more digits: paragraphs whose RTF, of characters it
// writes by their code, takes more than their XML, each in a font and colours of its own.
TEST(FileTextBytes, MeasuresFontsAndColoursByTheirNumbersInTheWholeText)
{
    QByteArray fonts = "{\\fonttbl";
    QByteArray colours = "{\\colortbl;";
    QByteArray paragraphs;
    const QByteArray text = QByteArray("\\u1078?").repeated(40);
    for (int i = 0; i < 1200; ++i) {
        const QByteArray n = QByteArray::number(i);
        fonts += "{\\f" + n + " F" + n + ";}";
        colours += "\\red" + QByteArray::number(i % 256) + "\\green" + QByteArray::number(i / 256) + "\\blue7;";
        paragraphs += "\\pard";
        for (int run = 0; run < 10; ++run)
            paragraphs += "{\\f" + n + "\\cf" + n + "\\highlight" + n + "\\cb" + n + (run % 2 ? "\\b " : " ") + text + "}";
        paragraphs += "\\par ";
    }
    const ReadDocument read("{\\rtf1\\ansi" + fonts + "}" + colours + "}" + paragraphs + "}");
    const QByteArray rtf = read->getRTF();
    ASSERT_GT(rtf.size(), read->getXML().toUtf8().size());
    EXPECT_GE(FileTextBytes::writtenAtMost(*read), rtf.size());
}

// A paragraph's element measured on its own is the one the document XML holds, byte for byte.
TEST(FileTextBytes, MeasuresEachParagraphByTheElementTheDocumentXmlWrites)
{
    const ReadDocument read(document(kParagraph + kRuns + "\\tab{\\cs10 v}\\par x\\par ", 3));
    QString elements;
    for (int i = 0; i < read->getParagraphCount(); ++i)
        elements += read->getParagraph(i)->elementXml(read.doc.get());
    ASSERT_GE(read->getParagraphCount(), 6);
    EXPECT_TRUE(read->getXML().contains(elements));
}

// For ordinary text, the measure is close to the larger file form: a long text within the
// limit is not refused for a count it does not take.
TEST(FileTextBytes, MeasuresOrdinaryTextCloseToItsLargerFileForm)
{
    const QByteArray ordinary = "Der Elternabend der Klasse 7b findet am Dienstag um 19 Uhr im Raum 112 statt. "
                                "Bitte bringen Sie {\\b die unterschriebene Einverst\\'e4ndniserkl\\'e4rung} "
                                "f\\'fcr die Klassenfahrt mit; {\\i Fragen} beantwortet gern das Sekretariat.\\par ";
    const ReadDocument read(document(ordinary, 2000));
    const qint64 measured = FileTextBytes::writtenAtMost(*read);
    EXPECT_GE(measured, written(*read));
    EXPECT_LT(double(measured), 1.1 * double(written(*read)));
}

// Each paragraph's count is kept until it changes: after a change of a paragraph counted
// before, the count still holds what the files take (each change adds more than a count kept
// from before it would spare).
TEST(FileTextBytes, CountsEachParagraphAgainAfterItChanged)
{
    const QByteArray latin1Letters = QByteArray("\\'e4").repeated(20000);
    struct Case {
        const char *name;
        QByteArray body;
        std::function<void(FTDocument &)> change;
    };
    const auto formatInRuns = [](FTDocument &document) {
        for (int offset = 0; offset < 1000; offset += 2)
            document.changeBoldStyle(FTInsertionOffset(&document, 1, offset, false),
                                     FTInsertionOffset(&document, 1, offset + 1, false), true);
    };
    const Case cases[] = {
        {"text typed into it", "ab\\par xy\\par ",
         [](FTDocument &document) {
             document.setInsertionPoint(1, 1, false);
             document.insertString(QString(6000, u'ж'), nullptr);
         }},
        {"the next paragraph joined to it", "ab\\par " + latin1Letters + "\\par ",
         [](FTDocument &document) { document.combineParagraphs(0); }},
        {"its text formatted in runs", "ab\\par " + QByteArray(1000, 'x') + "\\par ", formatInRuns},
        {"a font with a long name given to its runs", "ab\\par " + QByteArray(1000, 'x') + "\\par ",
         [&](FTDocument &document) {
             formatInRuns(document);
             FileTextBytes::atMost(document);
             document.changeFont(QString(100, u'Ж'), FTInsertionOffset(&document, 1, 0, false),
                                 FTInsertionOffset(&document, 1, 1000, false));
         }},
        {"the paragraph style its paragraphs name given a long name", QByteArray("\\pard\\s2 x\\par ").repeated(100),
         [](FTDocument &document) {
             const FTParagraphStyle *named = document.getParagraphStyle(document.getParagraph(1)->getParagraphStyle());
             ASSERT_NE(named, nullptr);
             auto renamed = std::make_shared<FTParagraphStyle>(&requireControl(document), QString(2000, u'Ж'));
             renamed->setId(named->getId());
             document.clearParagraphStyles();
             document.addParagraphStyle(renamed);
         }},
        {"its items exchanged for others", "ab\\par xy\\par " + latin1Letters + "\\par ",
         [](FTDocument &document) {
             FTParagraph::ObjectList items;
             for (const auto &item : document.getParagraph(2)->items())
                 items.push_back(item->clone());
             document.getParagraph(1)->exchangeItems(items);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadDocument read(document(c.body, 1));
        ASSERT_GE(read->getParagraphCount(), 2);
        ASSERT_GE(FileTextBytes::atMost(*read), written(*read));
        ASSERT_GE(FileTextBytes::writtenAtMost(*read), written(*read));
        c.change(*read);
        EXPECT_GE(FileTextBytes::atMost(*read), written(*read));
        EXPECT_GE(FileTextBytes::writtenAtMost(*read), written(*read));
    }
}
