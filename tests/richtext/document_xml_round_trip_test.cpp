#include "read_document.h"
#include "xml_ids_in_order.h"

#include "richtext/model/ft_paragraph.h"

#include <gtest/gtest.h>

namespace {

// How many items each paragraph holds.
QList<int> itemCounts(const FTDocument &document)
{
    QList<int> counts;
    for (int i = 0; i < document.getParagraphCount(); ++i)
        counts << document.getParagraph(i)->getItemCount();
    return counts;
}

struct RoundTripRtfCase {
    const char *name;
    QByteArray rtf;
};

const QByteArray kRoundTripFonts = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}";

// Read from RTF, a text written as document XML and read again is the text read from RTF: its
// RTF is the same, it holds the same items, and its XML read and written again is the same XML.
TEST(DocumentXmlRoundTrip, TheXmlOfATextReadsBackAsTheSameText)
{
    const RoundTripRtfCase cases[] = {
        {"an empty paragraph of 8 pt", kRoundTripFonts + "\\f0\\fs16 a\\par\\par}"},
        {"paragraphs of several runs", kRoundTripFonts + "\\f0\\fs20 eins {\\b zwei}\\par {\\i drei} vier\\par\\f1\\fs28 f\\'fcnf}"},
        {"a byte-order mark starting a run", kRoundTripFonts + "\\f0\\uc1 \\u65279?eins\\par {\\b \\u65279?zwei}}"},
        {"a mark alone", kRoundTripFonts + "\\f0\\uc1 \\u65279?}"},
        {"a run formatted by its character style alone",
         kRoundTripFonts + "{\\stylesheet{\\*\\cs1 Zitat;}}\\f0\\fs24 {\\cs1 zitiert}\\par vorher {\\cs1 zitiert} nachher}"},
        {"a character style with formats",
         kRoundTripFonts + "{\\stylesheet{\\*\\cs1 \\b Fett;}}\\f0\\fs24 vorher {\\cs1\\b fett}\\par}"},
        {"a picture group without data that states its size", kRoundTripFonts + "\\f0 {\\pict\\picw40\\pich20}\\par}"},
        {"tabs and hidden text", kRoundTripFonts + "\\f0 vor\\tab {\\v versteckt}nach\\par {\\v x}\\tab}"},
    };
    for (const RoundTripRtfCase &c : cases) {
        const ReadDocument read(c.rtf);
        const QString xml = read->getXML();
        const ReadDocument again(xml, ReadDocument::FromXml{});
        EXPECT_EQ(again->getRTF().toStdString(), read->getRTF().toStdString()) << c.name;
        EXPECT_EQ(itemCounts(*again.doc), itemCounts(*read)) << c.name;
        EXPECT_EQ(withIdsInOrder(again->getXML()).toStdString(), withIdsInOrder(xml).toStdString()) << c.name;
    }
}

// Document XML of forms the program wrote before, read and written again: the XML written is
// read and written as the same XML, and the RTF of the text read as the same RTF.
TEST(DocumentXmlRoundTrip, EarlierXmlWrittenAgainReadsBackTheSame)
{
    struct XmlCase {
        const char *name;
        QString paragraphs;
    };
    const XmlCase cases[] = {
        {"a picture element without data", QStringLiteral("<FTPicture w=\"8192\" h=\"8192\"/>")},
        {"a picture element without data shown smaller",
         QStringLiteral("<FTStyleRun t=\"vor\"/><FTPicture w=\"800\" h=\"600\" sw=\"40\" sh=\"30\"/>")},
        {"an empty run of its own size", QStringLiteral("<FTStyleRun f=\"Arial\" s=\"8\" t=\"\"/>")},
        {"no items", QString()},
        {"a byte-order mark starting a run",
         QStringLiteral("<FTStyleRun te=\"true\" t=\"%1\"/>").arg(QLatin1String(QStringLiteral("\uFEFFa").toUtf8().toBase64()))},
    };
    for (const XmlCase &c : cases) {
        const QString xml = ReadDocument(QStringLiteral("<root><Paragraphs><FTParagraph ls=\"1\" a=\"1\">%1</FTParagraph>"
                                                        "</Paragraphs></root>")
                                             .arg(c.paragraphs),
                                         ReadDocument::FromXml{})
                                ->getXML();
        const ReadDocument read(xml, ReadDocument::FromXml{});
        EXPECT_EQ(withIdsInOrder(read->getXML()).toStdString(), withIdsInOrder(xml).toStdString()) << c.name;
        const QByteArray rtf = read->getRTF();
        const ReadDocument again(rtf);
        EXPECT_EQ(again->getRTF().toStdString(), rtf.toStdString()) << c.name;
        EXPECT_EQ(itemCounts(*again), itemCounts(*read.doc)) << c.name;
    }
}

} // namespace
