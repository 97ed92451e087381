/*
 * Builds small documents through RTFWriter's calls and compares the joined pieces with the exact
 * RTF expected. A paragraph is begun first and takes its layout words; a group inside it then
 * takes the character words and the text. Colours and fonts are collected into the tables at the
 * head on the way, so expected texts are put together from a shared head, the page words and the
 * body. The last test checks size instead, deriving a long document's bytes from two short ones.
 */
#include "richtext/rtf/rtf_writer.h"

#include <gtest/gtest.h>

namespace {

// The bare ";" is colour 0, so the first colour listed is number 1. The last brace closes only the
// colour table: the document's group stays open, and each expected text must end with one more
// "}".
QString prefix(const QString &fonts, const QString &colors = QStringLiteral("\\red0\\green0\\blue0;"))
{
    return QStringLiteral("{\\rtf1 \\ansi \\deff0 {\\fonttbl ") + fonts + QStringLiteral("}{\\colortbl ;") + colors
        + QStringLiteral("}");
}

// Lengths are in twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches. These words appear
// when a test sets no page of its own.
const QString kPage = QStringLiteral("\\margl1440 \\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 ");

// Sizes go in as points and come out as half points, so 12 gives "\\fs24".
void run(RTFWriter &writer, const QString &font, int size, const QString &text, bool bold = false)
{
    writer.startGroup();
    writer.setFont(font);
    writer.setFontSize(size);
    if (bold)
        writer.setBold();
    writer.setText(text);
    writer.endGroup();
}

} // namespace

// "\\par" closes a paragraph only when another follows, so the last one has none. Arial, named
// three times, gets one font entry.
TEST(RtfWriter, TwoParagraphs)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.setAlignment(0);
    run(writer, "Arial", 12, "Hello ");
    run(writer, "Arial", 12, "World", true);
    writer.newParagraph();
    writer.setAlignment(0);
    run(writer, "Arial", 12, "Bye");
    EXPECT_EQ(writer.getRTFPieces().join(),
              QByteArray("{\\rtf1 \\ansi \\deff0 {\\fonttbl {\\f0\\fnil Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}\\margl1440 "
              "\\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 {\\pard \\ql {\\f0 \\fs24 Hello }{\\f0 "
              "\\fs24 \\b World}\\par}{\\pard \\ql {\\f0 \\fs24 Bye}}}"));
}

TEST(RtfWriter, EscapedText)
{
    struct Case {
        QString text;
        QString rtf;
    };
    const Case cases[] = {
        {"\\{}", "\\\\\\{\\}"},
        {QString(QChar(8364)), "\\uc0\\u8364 "},
        {QString(QChar(65533)), "\\uc0\\u-3 "},
        {QString(QChar(32768)), "\\uc0\\u-32768 "},
        {QString(QChar(32767)), "\\uc0\\u32767 "},
        {QStringLiteral("\u00E9"), "\\'e9"},
        {QStringLiteral("\U0001F600"), "\\uc0\\u-10179 \\u-8704 "},
        {"\t", "\t"},
        {QStringLiteral("\u2011\u00AD"), "\\_\\-"},
        {QStringLiteral("\u2018x\u2019 \u201Cy\u201D"), "\\lquote x\\rquote  \\ldblquote y\\rdblquote "},
        {QStringLiteral("a\u00A0b"), "a\\~b"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QString::fromLatin1(RTFWriter::escapeText(c.text)), c.rtf) << c.text.toStdString();
}

TEST(RtfWriter, ContextWords)
{
    RTFWriter writer;
    writer.newParagraph();
    writer.setPageBreak();
    writer.setAlignment(3);
    writer.setBeforeSpace(0.5);
    // A negative space counts as unset: no "\\sa" word is written.
    writer.setAfterSpace(-1);
    writer.setLineSpacing(1.5);
    writer.setLeftMargin(0.5);
    writer.setFirstIndent(-0.25);
    writer.setParagraphBackgroundColor(QColor(1, 2, 3));
    // Tab stops keep the order of the calls, 2880 before 1440; they are not sorted.
    writer.addTabStop(2.0);
    writer.addTabStop(1.0);
    writer.startGroup();
    writer.setFontSize(12);
    // The subscript's size replaces the 12 set above, giving "\\fs18".
    writer.setSubscript(9);
    writer.setItalic();
    writer.setUnderline();
    writer.setStrikeThrough();
    writer.setForegroundColor(QColor(255, 0, 0));
    // The paragraph's background already made this colour number 2, so it is used again and red
    // stays 3.
    writer.setBackgroundColor(QColor(1, 2, 3));
    writer.setText("a");
    // A second text replaces the first: only "b" is written.
    writer.setText("b");
    writer.endGroup();
    // Only one group was started, so this extra call leaves the paragraph current, and the picture
    // goes into it.
    writer.endGroup();
    // The second piece is written as hexadecimal digits, and the picture stands before the run
    // although it is set later. Text set on the paragraph after it does not appear.
    writer.setPicture({"{\\pict ", QByteArray::fromHex("0AFF")});
    writer.setText("ignored");
    EXPECT_EQ(writer.getRTFPieces().join().toStdString(), (prefix("", "\\red0\\green0\\blue0;\\red1\\green2\\blue3;\\red255\\green0\\blue0;") + kPage
                                   + "{\\pard \\pagebb\\qf \\sb720 \\sl360 \\slmult1 \\li720 \\fi-360 \\cbpat2 \\tx2880 "
                                     "\\tx1440 {\\pict 0AFF}{\\fs18 \\i \\ul \\strike \\cf3 \\chshdng0\\chcbpat2 \\cb2 "
                                     "\\sub b}}}").toStdString());
}

// Styles share one numbering, paragraph styles first: 0, 1, then 2 for the character style. Using
// a style repeats its formatting beside its number.
TEST(RtfWriter, StylesheetAndLookUps)
{
    RTFWriter writer;
    auto body = std::make_unique<RTFParagraphStyle>(QStringLiteral("Body"));
    body->setAlignment(2);
    body->setBold(true);
    auto title = std::make_unique<RTFParagraphStyle>(QStringLiteral("Title"));
    title->setFontName("Georgia");
    title->setFontSize(20);
    // An indent of zero that was set is still written as "\\fi0"; Body, which sets none, has no
    // such word.
    title->setFirstIndent(0);
    auto emphasis = std::make_unique<RTFCharacterStyle>(QStringLiteral("Emphasis"));
    emphasis->setTextColor(QColor(0, 0, 0));
    emphasis->setItalic(true);
    writer.addParagraphStyle(std::move(body));
    writer.addParagraphStyle(std::move(title));
    writer.addCharacterStyle(std::move(emphasis));
    writer.setPageSize(8.5, 11);
    writer.setDocumentMargins(1.0, 1.0, 0.5, 0.75);
    writer.newParagraph();
    // The name is found whatever its case: "title" selects Title.
    writer.setParagraphStyle("title");
    writer.startGroup();
    writer.setCharacterStyle("Emphasis");
    writer.setText("x");
    writer.endGroup();
    EXPECT_EQ(QString::fromLatin1(writer.getRTFPieces().join()), prefix("{\\f0\\fnil Georgia;}")
                                   + "{\\stylesheet {\\s0 \\qc \\b Body;}{\\s1 \\fi0 \\f0 \\fs40 Title;}{\\*\\cs2 "
                                     "\\additive \\i \\cf1 Emphasis;}}\\margl1440 \\margr1440 \\margt720 \\margb1080 "
                                     "\\paperw12240 \\paperh15840 {\\pard \\s1 \\fi0 \\f0 \\fs40 \\plain {\\cs2 \\i \\cf1 x}}}");
    EXPECT_EQ(writer.getParagraphStyle("nobody"), "");
}

TEST(RtfWriter, EmptyDescription)
{
    RTFWriter writer;
    EXPECT_EQ(QString::fromLatin1(writer.getRTFPieces().join()), prefix("") + kPage + "}");
}

// A long document comes out as a short one does, its paragraphs repeated: the writer's
// buffers for many megabytes of paragraphs join without a byte lost, doubled or moved.
TEST(RtfWriter, LongDocumentIsTheShortOneRepeated)
{
    // Each repeat escapes to 30 bytes, so a paragraph holds 1800 bytes of text and 3000 paragraphs
    // exceed 5 million.
    const QString text = QStringLiteral("Kurswahl \u00e4\u20ac{x} ").repeated(60);
    const auto written = [&](int paragraphs) {
        RTFWriter writer;
        for (int i = 0; i < paragraphs; ++i) {
            writer.newParagraph();
            writer.setAlignment(i % 2);
            run(writer, i % 3 == 0 ? "Arial" : "Georgia", 12, text, i % 5 == 0);
        }
        return writer.getRTFPieces().join();
    };
    // Paragraphs repeat every 30 (alignment, font and bold by turns); the first of each
    // thirty differs from the very first only by the end of the paragraph before it. The
    // last paragraph and the document close with "}}".
    const QByteArray one = written(30);
    const QByteArray two = written(60);
    ASSERT_TRUE(one.endsWith("}}"));
    const QByteArray body = one.chopped(2);
    // Cutting at the length of the first body works because both fonts occur within thirty
    // paragraphs, so the two heads are equal.
    const QByteArray period = two.chopped(2).mid(body.size());
    ASSERT_TRUE(period.startsWith("\\par}{\\pard "));
    const int periods = 100;   // several megabytes
    // The body already holds the first thirty paragraphs, hence one repeat fewer.
    const QByteArray expected = body + period.repeated(periods - 1) + "}}";
    const QByteArray actual = written(30 * periods);
    ASSERT_GT(actual.size(), 4 * 1024 * 1024);
    // Comparing inside EXPECT_TRUE makes a failure print the two sizes, not megabytes of text.
    EXPECT_TRUE(actual == expected) << "sizes " << actual.size() << " and " << expected.size();
}
