// Every number of every control word the RTF reader knows, at the edges of what a number holds
// and far beyond them, is read into the text within what both writers write and both readers
// read back: the RTF of a text read from RTF is the RTF of the same text gone through its
// document XML, and the text read from that XML holds what the text read from RTF holds.
#include "read_document.h"
#include "xml_ids_in_order.h"

#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_utilities.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QByteArray kNumbersHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                         "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

// A picture's bytes as a group holds them.
QByteArray pngDigits()
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return RTFUtilities::binaryToHex(RTFUtilities::pictureToPNGString(picture));
}

// The places a word stands in: the body, the definitions of the styles, picture groups, hidden text.
QList<QByteArray> textsWith(const QByteArray &word)
{
    static const QByteArray png = pngDigits();
    return {
        kNumbersHead + "{\\stylesheet{\\s1 Absatz;}{\\*\\cs2 \\additive Zeichen;}}\\f0 a" + word + " b\\par c}",
        kNumbersHead + "{\\stylesheet{\\s1 " + word + " Absatz;}{\\*\\cs2 \\additive " + word
            + " Zeichen;}}\\f0\\s1 a{\\cs2 b}\\par}",
        kNumbersHead + "\\f0 a{\\pict\\pngblip\\picw2\\pich2" + word + " " + png + "}b\\par}",
        kNumbersHead + "\\f0 a{\\pict\\wmetafile8\\picw100\\pich100" + word + " 0100}b\\par}",
        kNumbersHead + "\\f0 a{\\v\\f1\\cf1 b" + word + " c}d\\par}",
    };
}

TEST(RtfNumbersRoundTrip, EveryNumberOfEveryWordReadsAsTheXmlOfTheTextReadsIt)
{
    const QByteArrayList words = RTFReader::knownControlWords();
    ASSERT_TRUE(words.contains("\\fs"));
    ASSERT_TRUE(words.contains("\\margl"));
    // At and beyond the edges of the sizes a text holds (1000 pt) and of 16, 32 and 64 bits.
    const char *const numbers[] = {
        "0", "1", "-1", "2000", "2001", "32768", "65536", "2147483647", "2147483648", "-2147483648",
        "-2147483649", "4294967296", "99999999999999999999", "-99999999999999999999",
    };
    for (const QByteArray &word : words) {
        for (const char *number : numbers) {
            for (const QByteArray &rtf : textsWith(word + number)) {
                SCOPED_TRACE(rtf.toStdString());
                const ReadDocument read(rtf);
                const QByteArray written = read->getRTF();
                const ReadDocument throughXml(read->getXML(), ReadDocument::FromXml{});
                EXPECT_EQ(throughXml->getRTF().toStdString(), written.toStdString());
                EXPECT_EQ(withIdsInOrder(throughXml->getXML()).toStdString(), withIdsInOrder(read->getXML()).toStdString());
            }
        }
    }
}

// A font size in half points is read as the nearest size a text holds, up to 1000 points:
// a run of a size beyond it is written back at 1000 points, one of none at the default size.
TEST(RtfNumbersRoundTrip, AFontSizeIsReadAsTheNearestSizeATextHolds)
{
    const struct {
        const char *number;
        int points;
    } cases[] = {
        {"25", 13}, {"1999", 1000}, {"2000", 1000}, {"2001", 1000}, {"2147483647", 1000},
        {"99999999999999999999", 1000}, {"0", 12}, {"-1", 12}, {"-99999999999999999999", 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const ReadDocument read(kNumbersHead + "\\f0\\fs40 a\\fs" + c.number + " b\\par}");
        const auto *run = dynamic_cast<const FTStyleRun *>(read->getParagraph(0)->getItem(1));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->fontSize(), c.points);
        EXPECT_TRUE(read->getRTF().contains("{\\f0 \\fs" + QByteArray::number(2 * c.points) + " b}"));
    }
}

} // namespace
