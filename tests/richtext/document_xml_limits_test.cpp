// Document XML is read as a stream, each paragraph and each item counted as it is read: a text
// beyond its limits is refused having read only a part of the file, and XML that is no
// document is refused.

#include "read_document.h"

#include "platform/text_size.h"
#include "richtext/model/document_xml_input.h"
#include "support/bytes_in_parts.h"
#include "richtext/model/ft_paragraph.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr platform::TextSize kWide{.characters = 1'000'000'000, .paragraphs = 1'000'000, .runs = 1'000'000, .items = 1'000'000};

// The XML of a text of `paragraphs` paragraphs, each of `runs` runs of `characters` letters
// (one paragraph read from RTF, its element repeated).
QByteArray textXml(int paragraphs, int runs, int characters)
{
    ReadDocument made("{\\rtf1 x}");
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int r = 0; r < runs; ++r)
        rtf += (r % 2 == 0 ? "\\b " : "\\b0 ") + QByteArray(characters, char('a' + r % 26));
    made->setRTF(rtf + "}");
    const QByteArray xml = made->getXML().toUtf8();
    const qsizetype from = xml.indexOf("<Paragraphs>") + qstrlen("<Paragraphs>");
    const qsizetype to = xml.indexOf("</Paragraphs>");
    return xml.left(from) + xml.mid(from, to - from).repeated(paragraphs) + xml.mid(to);
}

// Reads the XML within the limits; answers how far the reading had come when it was last
// heard of, and the unit it was refused for (none when it read whole).
struct Reading {
    qint64 heardAt = 0;
    std::optional<platform::TextUnit> refused;
    int paragraphsLeft = 0;
};

// With `part`, the XML comes from a file that hands it out in parts of that many bytes.
Reading readWithin(const QByteArray &xml, const platform::TextSize &limits, std::optional<qsizetype> part = {})
{
    ReadDocument read("{\\rtf1 x}");
    Reading reading;
    try {
        const FTDocument::ReadingLimits within(*read, limits, [&reading](qint64 done, qint64 inAll) {
            EXPECT_LE(done, inAll);
            reading.heardAt = std::max(reading.heardAt, done);
        });
        if (part) {
            BytesInParts file(xml, *part);
            read->setXML(file);
        } else {
            read->setXML(xml);
        }
        within.check();
    } catch (const platform::TextBeyondLimits &beyond) {
        reading.refused = beyond.unit();
    }
    reading.paragraphsLeft = read->getParagraphCount();
    return reading;
}

TEST(DocumentXmlLimits, ATextBeyondALimitIsRefusedHavingReadOnlyAPartOfTheFile)
{
    struct Case {
        const char *name;
        QByteArray xml;
        platform::TextSize limits;
        platform::TextUnit unit;
    };
    const QByteArray manyParagraphs = textXml(100'000, 1, 10);
    const QByteArray manyRuns = textXml(1, 100'000, 10);   // in one paragraph
    const Case cases[] = {
        {"paragraphs", manyParagraphs, {kWide.characters, 1000, kWide.runs, kWide.items}, platform::TextUnit::Paragraphs},
        {"characters", manyParagraphs, {10'000, kWide.paragraphs, kWide.runs, kWide.items}, platform::TextUnit::Characters},
        {"characters of one paragraph", manyRuns, {10'000, kWide.paragraphs, kWide.runs, kWide.items}, platform::TextUnit::Characters},
        {"runs of one paragraph", manyRuns, {kWide.characters, kWide.paragraphs, 1000, kWide.items}, platform::TextUnit::Runs},
    };
    for (const Case &c : cases) {
        const Reading reading = readWithin(c.xml, c.limits);
        EXPECT_EQ(reading.refused, c.unit) << c.name;
        // Heard of while it read, and refused within the first tenth of the file.
        EXPECT_GT(reading.heardAt, 0) << c.name;
        EXPECT_LT(reading.heardAt, c.xml.size() / 10) << c.name;
        EXPECT_EQ(reading.paragraphsLeft, 1) << c.name;
    }
    // Within the limits the same files read whole, heard of to their end.
    const Reading whole = readWithin(manyRuns, kWide);
    EXPECT_FALSE(whole.refused);
    EXPECT_EQ(whole.heardAt, manyRuns.size());
}

// A run longer than the parser is fed with at once is taken in whole before it is parsed, and
// reads as it is, from memory or from a file; one whose tag holds more than a text within the
// limits can is refused before the parser has been fed with all of it.
TEST(DocumentXmlLimits, ALongRunIsTakenInWholeOrRefusedBeforeItIsParsed)
{
    constexpr int kCharacters = 13 * 1024 * 1024;
    const QByteArray xml = textXml(1, 1, kCharacters);
    ASSERT_GT(xml.size(), DocumentXmlInput::kLongestFed + (1 << 20));   // the run's tag alone
    const Reading whole = readWithin(xml, kWide);
    EXPECT_FALSE(whole.refused);
    EXPECT_EQ(whole.heardAt, xml.size());
    {
        BytesInParts file(xml, 100'003);
        ReadDocument fromFile("{\\rtf1 x}");
        ReadDocument fromMemory("{\\rtf1 x}");
        const FTDocument::ReadingLimits within(*fromFile, kWide, {});
        fromFile->setXML(file);
        fromMemory->setXML(xml);
        const QString text = fromFile->getText();
        EXPECT_GT(text.size(), kCharacters);
        EXPECT_TRUE(text == fromMemory->getText());
    }
    // The run's tag is twice as long as the longest a text within these limits has.
    const qint64 characters = xml.size() / 2 / DocumentXmlInput::kCharactersPerCharacter;
    const Reading refused = readWithin(xml, {characters, kWide.paragraphs, kWide.runs, kWide.items});
    EXPECT_EQ(refused.refused, platform::TextUnit::Characters);
    EXPECT_LE(refused.heardAt, xml.indexOf("<FTStyleRun") + DocumentXmlInput::kLongestFed);
}

// A picture's data is no markup: a picture's tag longer than a run's can be is read.
TEST(DocumentXmlLimits, APicturesDataIsNoStretchOfMarkup)
{
    const QByteArray data = QByteArray(300'000, 'A');
    const QByteArray xml = R"(<?xml version="1.0"?><root><Paragraphs><FTParagraph><FTPicture w="3" h="3" e=")" + data
                           + R"(" d=")" + data + R"("/></FTParagraph></Paragraphs></root>)";
    const platform::TextSize limits{1000, 10, 10, 10};
    ASSERT_GT(qint64(data.size()), DocumentXmlInput::kCharactersPerCharacter * limits.characters);
    for (const qsizetype part : {qsizetype(1000), qsizetype(xml.size())}) {
        BytesInParts file(xml, part);
        ReadDocument read("{\\rtf1 x}");
        const FTDocument::ReadingLimits within(*read, limits, {});
        EXPECT_NO_THROW(read->setXML(file)) << part;
        EXPECT_EQ(read->getParagraph(0)->getItemCount(), 3) << part;   // the picture between two empty runs
    }
}

// A text's own XML reads again within limits equal to its size, though its catalogue of
// styles holds more characters than its text.
TEST(DocumentXmlLimits, ATextsOwnXmlReadsWithinItsOwnSize)
{
    const QByteArray rtfs[] = {
        "{\\rtf1 x}",
        "{\\rtf1{\\stylesheet{\\s0 Standard;}{\\s1 Eine sehr lange Absatzformatbezeichnung;}{\\*\\cs2 Betont;}}x}",
    };
    for (const QByteArray &rtf : rtfs) {
        const ReadDocument written(rtf);
        const Reading reading = readWithin(written->getXML().toUtf8(), written->textSize());
        EXPECT_FALSE(reading.refused) << rtf.toStdString();
    }
}

// Whether a stretch of markup is longer than the limits allow does not hang on where the parts of
// its file end: a text's own XML, whose tags of styles are longer than its text, reads within its
// own size from parts of any length, and a comment longer than the bound in the middle of a text
// is refused from parts as from the whole.
TEST(DocumentXmlLimits, AStretchIsBoundAlikeWhereverThePartsOfItsFileEnd)
{
    const ReadDocument written("{\\rtf1{\\stylesheet{\\s0 Standard;}{\\s1 Eine sehr lange Absatzformatbezeichnung;}}"
                               "Kurz}");
    const QByteArray own = written->getXML().toUtf8();
    const platform::TextSize small{1000, 10, 10, 10};
    const qint64 bound = DocumentXmlInput::kCharactersPerCharacter * small.characters + DocumentXmlInput::kMarkupAllowance;
    const QByteArray comment = textXml(1, 2, 10).replace("<Paragraphs>", "<Paragraphs><!--" + QByteArray(bound + 1, 'x') + "-->");
    struct Case {
        const char *name;
        QByteArray xml;
        platform::TextSize limits;
        bool refused;
        std::vector<qsizetype> parts;
    };
    const Case cases[] = {
        {"a text's own XML", own, written->textSize(), false, {1, 2, 3, 5, 7, 11, 13, 64}},
        {"a comment beyond the bound", comment, small, true, {4099, 65536}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(readWithin(c.xml, c.limits).refused.has_value(), c.refused) << c.name << ", whole";
        for (const qsizetype part : c.parts)
            EXPECT_EQ(readWithin(c.xml, c.limits, part).refused.has_value(), c.refused) << c.name << ", parts of " << part;
    }
}

// A watch that stops the reading ends it where it is, and leaves one empty paragraph.
TEST(DocumentXmlLimits, AStoppedReadingLeavesOneEmptyParagraph)
{
    const QByteArray xml = textXml(5'000, 2, 10);
    ReadDocument read("{\\rtf1 x}");
    qint64 stoppedAt = 0;
    const FTDocument::ReadingLimits within(*read, kWide, [&stoppedAt, &xml](qint64 done, qint64) {
        if (done > xml.size() / 4) {
            stoppedAt = done;
            throw platform::ReadingStopped();
        }
    });
    EXPECT_THROW(read->setXML(xml), platform::ReadingStopped);
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, xml.size() / 2);
    EXPECT_EQ(read->getParagraphCount(), 1);
    EXPECT_EQ(read->getParagraph(0)->getLength(), 0);
}

// A file named as document XML that holds none is refused, not read as an empty text.
TEST(DocumentXmlLimits, XmlThatIsNoDocumentIsRefused)
{
    const QByteArray nul(1000, '\0');
    const QByteArray cases[] = {nul, "Guten Tag", "<html><body><p>Guten Tag</p></body></html>",
                                "<root/>", "<root>" + QByteArray(1000, ' ') + "</root>"};
    for (const QByteArray &xml : cases) {
        ReadDocument read("{\\rtf1 x}");
        EXPECT_THROW(read->setXML(xml), DocumentXmlError) << xml.left(40).toStdString();
        EXPECT_EQ(read->getParagraphCount(), 1);
    }
}

} // namespace
