#include "rtf_event_recorder.h"

#include "richtext/rtf/rtf_character_sets.h"
#include "richtext/rtf/rtf_preprocessing.h"
#include "richtext/rtf/rtf_table_groups.h"
#include "richtext/rtf/rtf_utilities.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace RTFPreprocessing;

namespace {

QStringList eventsOf(const QByteArray &rtf)
{
    RtfEventRecorder reader;
    reader.parse(rtf);
    return reader.events;
}

QByteArray pngHex(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return RTFUtilities::binaryToHex(RTFUtilities::pictureToPNGString(image));
}

} // namespace

TEST(RtfReader, EventsOfSmallTexts)
{
    struct Case {
        QByteArray rtf;
        QStringList events;
    };
    const Case cases[] = {
        {"", {"start", "end"}},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello\\par}\n", {"start", "text Hello", "par", "end"}},
        {"{\\rtf1 Hi}", {"start", "command \\rtf|1 ", "text Hi", "end"}},
        {"{\\rtf1{\\fonttbl}\\b bold\\b0  plain}", {"start", "text bold", "text  plain", "end"}},
        {"{\\rtf1{\\fonttbl}\\u8364?x}", {"start", "text \u20AC", "text x", "end"}},
        {"{\\rtf1{\\fonttbl}\\uc0\\u8364?}", {"start", "text \u20AC", "text ?", "end"}},
        {"{\\rtf1{\\fonttbl}\\uc2\\u8364\\'80\\'81x}", {"start", "text \u20AC", "text x", "end"}},
        {"{\\rtf1{\\fonttbl}\\u-4064 }", {"start", "text \uF020", "end"}},
        {"{\\rtf1{\\fonttbl}\\uc0\\u-10179 \\u-8704 }", {"start", "text \U0001F600", "end"}},
        {"{\\rtf1{\\fonttbl}{\\info{\\title T}}x}", {"start", "info {\\info{\\title T}}", "text x", "end"}},
        {"{\\rtf1{\\fonttbl}{\\header H}x}", {"start", "text x", "end"}},
        {"{\\rtf1{\\fonttbl}{{\\header x}y}}", {"start", "skipped \\header x}", "text y", "end"}},
        {"{\\rtf1{\\fonttbl}\\foo3 x}", {"start", "command \\foo|3 ", "text x", "end"}},
        {"{\\rtf1{\\fonttbl}\\'zz}", {"start", "text \\'zz", "end"}},
        {"{\\rtf1{\\fonttbl}\\ldblquote x\\rdblquote}", {"start", "text \u201C", "text x", "text \u201D", "end"}},
        {"{\\rtf1{\\fonttbl}a\\~b\\_c\\-d\\{\\}\\\\}",
         {"start", "text a", "nonbreaking space", "text b", "nonbreaking hyphen", "text c", "hyphenation point",
          "text d", "escaped {", "escaped }", "escaped \\", "end"}},
        {"{\\rtf1{\\fonttbl}Hello\r\nWorld}", {"start", "text Hello", "command \\null| ", "text World", "end"}},
        {"{\\rtf1{\\fonttbl}x\\\r\ny}", {"start", "text x", "par", "text y", "end"}},
        {"{\\rtf1{\\fonttbl}{\\pict x}}", {"start", "end"}},
        {"{\\rtf1{\\fonttbl}{\\b x}}}}}y", {"start", "text x", "end"}},
        {"{\\rtf1{\\fonttbl}a}{\\info{\\title T}}b}", {"start", "text a", "end"}},
        {"{\\rtf1{\\fonttbl}{\\b x}}}}}y}", {"start", "text x", "end"}},
        {"{\\rtf1{\\fonttbl}before{{{{unclosed}", {"start", "text before", "text unclosed", "end"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(eventsOf(c.rtf), c.events) << c.rtf.toStdString();
}

TEST(RtfReader, EscapesFollowFontCodePageAndCharacterSet)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 \\'e9}", QStringLiteral("\u00E9")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\f0 \\'b9}", QStringLiteral("\u0105")},
        {"{\\rtf1\\mac{\\fonttbl{\\f0 Times;}}\\f0 \\'8a}", QStringLiteral("\u00E4")},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c0}", QStringLiteral("\u0410")},
    };
    for (const Case &c : cases) {
        const QStringList events = eventsOf(c.rtf);
        EXPECT_TRUE(events.contains(QStringLiteral("escaped ") + c.text)) << c.rtf.toStdString() << " "
                                                                         << events.join(u'|').toStdString();
    }
}

TEST(RtfReader, GroupsKeepTheCharacterState)
{
    RtfEventRecorder reader;
    reader.parse("{\\rtf1{\\fonttbl{\\f1\\fcharset0 Courier New;}}{\\b\\f1\\fs21 x}y}");
    EXPECT_FALSE(reader.lastTextStyle.bold);
    EXPECT_EQ(reader.lastTextStyle.fontSize, 0);
    RtfEventRecorder inner;
    inner.parse("{\\rtf1{\\fonttbl{\\f1\\fcharset0 Courier New;}}{\\b\\f1\\fs21\\super\\ul\\strike\\i x}}");
    EXPECT_TRUE(inner.lastTextStyle.bold);
    EXPECT_TRUE(inner.lastTextStyle.italic);
    EXPECT_TRUE(inner.lastTextStyle.underline);
    EXPECT_TRUE(inner.lastTextStyle.strikeThrough);
    EXPECT_EQ(inner.lastTextStyle.scriptLevel, 1);
    EXPECT_EQ(inner.lastTextStyle.fontSize, 11);
    EXPECT_EQ(inner.lastTextStyle.font.font, "Courier New");
    EXPECT_EQ(inner.lastTextStyle.font.characterSet, 0);
}

TEST(RtfReader, HeaderTables)
{
    RtfEventRecorder reader;
    reader.parse("{\\rtf1\\mac\\ansicpg10000\\uc2{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f2 Caf\\'e9;}}"
                 "{\\colortbl;\\red255\\green0\\blue0;\\red0\\blue9;\\red0\\green0\\blue255}"
                 "{\\stylesheet{\\s1\\qc\\sb240\\sl360\\li720\\b\\f0\\fs28\\cf1 Heading;}"
                 "{\\*\\cs10 \\additive \\i\\ul Emphasis;}}x}");
    EXPECT_EQ(reader.getEncoding(), 1);
    EXPECT_EQ(reader.getCodePage(), 10000);
    EXPECT_EQ(reader.getCurrentStyle().unicodeSkipCount, 2);
    EXPECT_EQ(reader.lookUpFont(0).font, "Times New Roman");
    // A font without a character set is read in the document's code page: Mac Roman here.
    EXPECT_EQ(reader.lookUpFont(2).font, QStringLiteral("Caf\u00C8"));
    EXPECT_FALSE(reader.lookUpFont(2).hasCharSet());
    // A number the table does not give is no font, the largest as any other.
    EXPECT_EQ(reader.lookUpFont(2147483647).font, "");
    EXPECT_EQ(reader.lookUpFont(7).font, "");
    EXPECT_EQ(reader.lookUpColor(0), QColor(0, 0, 0));
    EXPECT_EQ(reader.lookUpColor(1), QColor(255, 0, 0));
    EXPECT_EQ(reader.lookUpColor(2), QColor(0, 0, 255));   // the entry without green adds none
    EXPECT_EQ(reader.lookUpColor(3), QColor(0, 0, 0));
    EXPECT_EQ(reader.lookUpColor(-1), QColor(0, 0, 0));

    const auto paragraphStyles = reader.getParagraphStyles();
    ASSERT_EQ(paragraphStyles.size(), 1u);
    const RTFParagraphStyle &heading = *paragraphStyles[0];
    EXPECT_EQ(heading.getStyleName(), "Heading");
    EXPECT_EQ(heading.getStyleNumber(), 1);
    EXPECT_EQ(heading.getAlignment(), 2);
    EXPECT_DOUBLE_EQ(heading.getBeforeSpace(), 240 / 1440.0);
    EXPECT_DOUBLE_EQ(heading.getLineSpacing(), 1.5);
    EXPECT_DOUBLE_EQ(heading.getLeftMargin(), 0.5);
    EXPECT_TRUE(heading.getBold());
    EXPECT_EQ(heading.getFontName(), "Times New Roman");
    EXPECT_EQ(heading.getFontSize(), 14);
    EXPECT_EQ(heading.getTextColor(), QColor(255, 0, 0));
    EXPECT_FALSE(heading.isItalicDefined());

    const auto characterStyles = reader.getCharacterStyles();
    ASSERT_EQ(characterStyles.size(), 1u);
    EXPECT_EQ(characterStyles[0]->getStyleName(), "Emphasis");
    EXPECT_EQ(characterStyles[0]->getStyleNumber(), 10);
    EXPECT_TRUE(characterStyles[0]->getItalic());
    EXPECT_TRUE(characterStyles[0]->getUnderline());
}

// Each entry of the stylesheet is a key (its first "\s", "\*\cs" or "\*\ts" word with a number,
// lower case) and the definition behind the number and one blank; an entry without such a word
// is the default one. What the reader keeps of each, as `dump` lists it.
TEST(RtfReader, StylesheetEntriesGiveTheirKeyAndDefinition)
{
    const struct {
        QByteArray entries;
        QStringList styles;
    } cases[] = {
        {"{\\s1\\qc Heading;}", {"s1: \\qc Heading"}},
        {"{\\*\\cs10 \\additive \\i Emphasis;}", {"cs10: \\additive \\i Emphasis"}},
        {"{\\*\\ts11\\tsrowd Table;}", {"ts11: \\tsrowd Table"}},
        {"{\\ql Normal;}", {"default: \\ql Normal"}},
        {"{\\sbasedon0 \\s2\\b Later;}", {"s2: \\b Later"}},
        {"{\\s12  two blanks ;}", {"s12:  two blanks"}},
        {"{\\s7;}", {"s7: "}},
        {"{\\s007 Zeros;}", {"s007: Zeros"}},
        {"{\\S5 Upper;}{\\cs6 NoStar;}", {"default: \\cs6 NoStar"}},
        {"{\\s8 Caf\\'e9 \xE9;}", {"s8: Caf\\'e9 \xC3\xA9"}},
        {"{\\s1 One;}{\\s1 Again;}{\\s3 Three;}", {"s1: Again", "s3: Three"}},
        {"{\\s4\\tab x\\*\\cs5 y;}", {"s4: \\tab x\\*\\cs5 y"}},
        {"{\\*\\cs9x\\s9 Mixed;}", {"cs9: x\\s9 Mixed"}},
        {"{\\s1 A;\\s2 B;}", {"s1: A", "s2: B"}},
        {"{\\s1 {\\b inner} Name;}", {"s1: \\b inner Name"}},
    };
    for (const auto &c : cases) {
        RtfEventRecorder reader;
        reader.parse("{\\rtf1{\\fonttbl{\\f0 A;}}{\\stylesheet" + c.entries + "}x}");
        const QStringList lines = reader.dump().split(u'\n');
        QStringList styles = lines.mid(lines.indexOf(QStringLiteral("Styles")) + 1);
        for (QString &style : styles)
            style = style.mid(2);
        EXPECT_EQ(styles, c.styles) << c.entries.constData();
    }
}

// The passes over a text before its body (where the document lies, hidden text, the rewrites)
// tell the watch as they go (each time at the reading's start), at least every quarter
// megabyte: a watch that stops the reading then ends it there, before anything of the body
// is raised.
TEST(RtfReader, ThePassesBeforeTheBodyTellTheWatchAndStopWithIt)
{
    struct Stopped {};
    class StoppedRecorder : public RtfEventRecorder {
    protected:
        void ReadingAt(qint64 done, qint64) override
        {
            EXPECT_EQ(done, 0);
            if (++told == 3)
                throw Stopped();
        }
        int told = 0;
    };
    const QByteArray words = QByteArray("Wort ").repeated(200'000);
    const QByteArray texts[] = {
        "{\\rtf1\\ansi " + words + "}",
        "{\\rtf1\\ansi " + words + "{\\v hidden}}",
        "{\\rtf1\\ansi " + QByteArray("Wort\r\n").repeated(200'000) + "}",
        "{\\rtf1\\ansi{\\*\\comment x}" + words + "}",
        "{\\rtf1\\ansi " + words + "}" + words,
    };
    for (const QByteArray &text : texts) {
        StoppedRecorder reader;
        EXPECT_THROW(reader.parse(text), Stopped);
        EXPECT_TRUE(reader.events.isEmpty()) << text.left(30).toStdString() << ": " << reader.events.size() << " events";
    }
}

TEST(RtfReader, ParagraphAndPageState)
{
    RtfEventRecorder reader;
    reader.parse("{\\rtf1{\\fonttbl}\\paperw11906\\paperh16838\\margl1800\\pard\\qc\\fi-360\\li720\\sl-240"
                 "\\tx720\\tx1440 x}");
    const RTFParagraphAttributes &p = reader.getCurrentParagraphAttributes();
    EXPECT_EQ(p.alignment, RTFUtilities::Center);
    EXPECT_EQ(p.firstIndent, -360);
    EXPECT_EQ(p.leftMargin, 720);
    EXPECT_EQ(p.lineSpacing, -240);
    EXPECT_EQ(p.tabStops, (std::vector<int>{720, 1440}));
    reader.parse("{\\rtf1{\\fonttbl}\\pard x}");
    EXPECT_EQ(reader.getCurrentParagraphAttributes().alignment, RTFUtilities::NotSet);
    EXPECT_TRUE(reader.getCurrentParagraphAttributes().tabStops.empty());
}

TEST(RtfReader, Pictures)
{
    const QByteArray hex = pngHex(10, 6);
    struct Case {
        QByteArray body;
        QStringList events;
    };
    const Case cases[] = {
        {"{\\pict\\pngblip\\picw10\\pich6 " + hex + "}", {"picture 10x6"}},
        // Digits over several lines are gathered whole.
        {"{\\pict\\pngblip\\picw10\\pich6 " + hex.left(40) + "\r\n" + hex.mid(40) + "}", {"picture 10x6"}},
        // Bytes of no kind named, or that no reader sizes, are kept at the size the group states
        // (in pixels), else an inch square. A group without data that states a size gives a
        // picture of that size without bytes; one that states none gives no picture.
        {"{\\pict\\picw10\\pich6 " + hex + "}", {"picture 10x6"}},
        {"{\\pict\\pngblip 0102}", {"picture 72x72"}},
        {"{\\pict\\wmetafile8\\picw2540\\pich1270 0102}", {"picture 72x36"}},
        {"{\\pict\\pngblip\\picw10\\pich6}", {"picture 10x6"}},
        {"{\\pict \\picw8192 \\pich8192 }", {"picture 8192x8192"}},
        {"{\\pict\\picwgoal800\\pichgoal400}", {"picture 40x20"}},
        {"{\\pict\\pngblip}", {}},
        {"{\\pict\\pngblip\\picw10}", {}},
        // Data in a group inside the picture's are its data, those of a skipped group none.
        {"{\\pict\\pngblip{\\*\\blipuid 0123456789abcdef}{" + hex + "}}", {"picture 10x6"}},
        // A byte's two digits on either side of a group's brace are still one byte.
        {"{\\pict\\pngblip " + hex.left(41) + "{" + hex.mid(41, 100) + "} " + hex.mid(141) + "}", {"picture 10x6"}},
        {"{\\*\\shppict{\\pict\\pngblip " + hex + "}}{\\nonshppict{\\pict\\pngblip " + hex + "}}",
         {"picture 10x6"}},
        {"{\\pict\\pngblip\\bin" + QByteArray::number(RTFUtilities::hexToBinary(hex).size()) + " "
             + RTFUtilities::hexToBinary(hex) + "}",
         {"picture 10x6"}},
    };
    for (const Case &c : cases) {
        QStringList events = eventsOf("{\\rtf1{\\fonttbl}" + c.body + "}");
        events.removeIf([](const QString &e) { return !e.startsWith(QLatin1String("picture")); });
        EXPECT_EQ(events, c.events) << c.body.left(60).toStdString();
    }
}

// A picture's bytes whatever stands among its digits: bytes next to the digits' ranges, letters
// of either case, a lone digit's pair across them, at every place in a run of sixteen.
TEST(RtfReader, PictureDigitsGiveTheirBytesWhateverStandsAmongThem)
{
    const QByteArray header = RTFUtilities::hexToBinary(pngHex(10, 6));
    QByteArray bytes = header;
    for (int value = 0; value < 256; ++value)
        bytes += char(value);
    QByteArray hex = RTFUtilities::binaryToHex(bytes);
    for (int i = 0; i < hex.size(); i += 3)
        hex[i] = char(QChar::toUpper(uint(uchar(hex[i]))));
    const QByteArray strays[] = {"/", ":", "@", "G", "`", "g", " ", "\x80", "\xC1", "\xE1"};
    for (const QByteArray &stray : strays) {
        for (int at = 0; at < 17; ++at) {
            QByteArray data = hex;
            for (qsizetype i = qsizetype(header.size()) * 2 + at; i < data.size(); i += 37)
                data.insert(i, stray);
            RtfEventRecorder reader;
            reader.parse("{\\rtf1{\\fonttbl}{\\pict\\pngblip " + data + "}}");
            ASSERT_EQ(reader.pictures.size(), 1) << stray.toStdString() << " at " << at;
            EXPECT_EQ(reader.pictures[0].bytes, bytes) << stray.toStdString() << " at " << at;
        }
    }
}

TEST(RtfPreprocessing, Rewrites)
{
    EXPECT_EQ(removeReturns("x\\par\r\ny"), "x\\par\\null y");
    EXPECT_EQ(removeReturns("x\\\ry"), "x\\par y");
    EXPECT_EQ(removeReturns("x\\\\\ry"), "x\\\\\\null y");
    // A line end after an odd number of backslashes ends a paragraph; NUL bytes go, and count as
    // no backslash.
    EXPECT_EQ(removeReturns("a\\\\\\\r\nb"), "a\\\\\\par b");
    EXPECT_EQ(removeReturns(QByteArray("a\\\0\rb", 5)), "a\\\\null b");
    EXPECT_EQ(removeReturns(QByteArray("\\\0\\\\\r", 5)), "\\\\\\\\null ");
    EXPECT_EQ(removeReturns(QByteArray("\\\\\0\\\r", 5)), "\\\\\\par ");
    EXPECT_EQ(removeReturns("x\\\r\\\ny"), "x\\par \\par y");
    EXPECT_EQ(removeReturns("x\n\ry\r\n\\"), "x\\null \\null y\\null \\");
    EXPECT_EQ(stripCommentGroups("{\\b x{\\*\\bkmkstart y}z}"), "{\\b xz}");
    EXPECT_EQ(stripCommentGroups("{\\*\\a {\\*\\b c} d}e"), "e");
    EXPECT_EQ(stripCommentGroups("{\\*\\a x"), "{\\*\\a x");
    EXPECT_FALSE(isEscaped("{", 0));
    EXPECT_TRUE(isEscaped("\\{", 1));
    EXPECT_FALSE(isEscaped("\\\\{", 2));
    EXPECT_EQ(findGroups("abc{\\b x}def"), (QByteArrayList{"abc", "{\\b x}", "def"}));
    EXPECT_EQ(findGroups("{\\b x}"), (QByteArrayList{"{\\b x}", ""}));
    EXPECT_EQ(findGroups(""), (QByteArrayList{""}));
    EXPECT_EQ(findGroups("a\\{b"), (QByteArrayList{"a\\{b"}));
    EXPECT_EQ(findGroups("a\\\\{b}"), (QByteArrayList{"a\\\\", "{b}", ""}));
    EXPECT_EQ(findGroups("ab{c"), (QByteArrayList{"ab", "{c"}));
    EXPECT_EQ(convertBinaryCommands("\\bin0 x\\\\bin5 y"), "\\bin0 x\\\\bin5 y");
    EXPECT_EQ(convertBinaryCommands(QByteArray("{\\bin3 a\0c}", 11)), "{\\binhex6 610063}");
    // Only a blank ends the count: any other byte is the data's first.
    EXPECT_EQ(convertBinaryCommands("a\\bin3XYZb"), "a\\binhex6 58595Ab");
    EXPECT_EQ(convertBinaryCommands("a\\bin2  b"), "a\\binhex4 2062");
    EXPECT_EQ(convertBinaryCommands("a\\bin2\r\nb"), "a\\binhex4 0D0Ab");
    EXPECT_EQ(makeSubsitutions("{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt }}"),
              "{\\field{\\uc0\\u8226 }}");
}

// The rewrites before reading, taken together, give what each gives in turn; a text none of
// them changes is passed on as it is, without a copy.
TEST(RtfPreprocessing, ReadingRewritesAllThatNeedIt)
{
    const QByteArray texts[] = {
        "{\\rtf1 plain \\'e4 text\\par}",
        "  {\\rtf1 trimmed}\t ",
        "{\\rtf1 a\\BIN2 xy}",
        "{\\rtf1 a\\binhex2 41 b\\bin}",
        "{\\rtf1 {\\*\\bkmkstart x}y}",
        "{\\rtf1 {\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt }}}",
        "{\\rtf1 a\\\r\nb\nc}",
        QByteArray("{\\rtf1 a\0b}", 12),
        "{\\rtf1 5 * 3}",
    };
    for (const QByteArray &text : texts) {
        const QByteArray stepByStep =
            removeReturns(stripCommentGroups(makeSubsitutions(removeNulBytes(convertBinaryCommands(text)).trimmed())));
        EXPECT_EQ(rewriteForReading(text), stepByStep) << text.toStdString();
    }
    const QByteArray plain = texts[0];
    EXPECT_EQ(rewriteForReading(plain).constData(), plain.constData());
}

// A text read as it is (nothing to rewrite: the header markers are looked for only where the
// first pass saw one may begin) reads as the same text does that goes through the rewrites
// (a line end at its end, which the trimming takes off again, or a comment group, which the
// rewrites take off).
TEST(RtfReader, TextsReadAlikeWithAndWithoutRewrites)
{
    const QByteArray texts[] = {
        "{\\rtf1{\\fonttbl{\\f0 A;}}{\\colortbl;\\red1\\green2\\blue3;}body\\par more}",
        "  {\\rtf1{\\fonttbl{\\f0 A;}}body {\\b x}{\\stylesheet{\\s1 S;}}after}",
        "{\\rtf1 text\\FONTTBL{\\f0 B;}}",
        "{\\rtf1 plain text without any marker}",
        "{\\stylesheet x}",
        "\\fonttbl{a}b}",
        "{\\rtf1{\\colortbl;}\\st\\co\\fi\\fo text\\filetbl{f}end}",
        "{}",
        "",
    };
    for (const QByteArray &text : texts) {
        RtfEventRecorder asItIs;
        asItIs.parse(text);
        for (const char *taken : {"\r\n", "{\\*\\x}"}) {
            RtfEventRecorder rewritten;
            rewritten.parse(text + taken);
            EXPECT_EQ(asItIs.events, rewritten.events) << text.toStdString() << taken;
            EXPECT_EQ(asItIs.getHeaderGroups(), rewritten.getHeaderGroups()) << text.toStdString() << taken;
        }
    }
}

// A text whose only rewrites are its line ends and NUL bytes reads as it does when it goes
// through every rewrite (a comment group after it, which the rewrites take off again), with
// the line ends in the header, between marker words and splitting them.
TEST(RtfReader, LineEndsReadAlikeWithAndWithoutTheOtherRewrites)
{
    const QByteArray texts[] = {
        "{\\rtf1{\\fonttbl{\\f0 A;}}\r\n{\\colortbl;\\red1\\green2\\blue3;}\r\nbody\\par\r\n more}",
        "  {\\rtf1{\\fonttbl\n{\\f0 A;}}body {\\b x}\r\n{\\stylesheet{\\s1 S;}}after}",
        "{\\rtf1\r\n text\\FONTTBL{\\f0 B;}}",
        "{\\rtf1\r\n\n\n\r\r\n\n\n\n\r{\\fonttbl{\\f0 A;}}\r\n\r\n{\\colortbl;\\red1\\green2\\blue3;}body}",
        "{\\rtf1 a\\stylesh\r\neet{b}c\\fonttbl{\\f0 C;}}",
        "{\\rtf1{\\colortbl;}\\st\r\n\\co\\fi\r\\fo text\\filetbl{f}\\\r\nend}",
        "{\\rtf1 plain text without\r\nany marker\\\nx}",
        QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}a\0b\\stylesheet{x}}", 42),
        QByteArray("\0 {\\rtf1 x}\0", 12),
        "\\fonttbl\r\n{a}b}",
        "{\r\n}",
    };
    for (const QByteArray &text : texts) {
        RtfEventRecorder lineEndsOnly;
        lineEndsOnly.parse(text);
        RtfEventRecorder everyRewrite;
        everyRewrite.parse(text + "{\\*\\x}");
        EXPECT_EQ(lineEndsOnly.events, everyRewrite.events) << text.toStdString();
        EXPECT_EQ(lineEndsOnly.getHeaderGroups(), everyRewrite.getHeaderGroups()) << text.toStdString();
    }
}

// The header is read from the tokens at the text's top level: the words in front of its first
// group, then its tables one behind the other (white space and line ends between), up to the end
// of the last. Text, a paragraph's word, another group or a word behind a table ends it; a table's
// word inside text or another group, behind an escaped backslash, or not whole is no table.
TEST(RtfPreprocessing, HeaderIsThePreambleAndTheTablesBehindIt)
{
    struct Case {
        QByteArray text;
        qsizetype end;
    };
    const Case cases[] = {
        {"", 0},
        {"\\ansi plain text", 0},
        {"\\ansi{\\fonttbl{\\f0 A;}}body", 23},
        {"{\\FONTTBL a}b", 12},
        {"{\\fonttbl a}{\\stylesheet b}c", 27},
        {"{\\colortbl a}{\\stylesheet b}c", 28},
        {"{\\stylesheet a}b{\\*\\listtable c}d", 15},
        {"{\\fonttbl a}b{\\*\\rsidtbl c}{\\*\\generator d}e", 12},
        {"{\\\\*\\generator x}y", 0},
        {"{\\fonttbl a", 11},
        {"a*b*\\*c{\\filetbl d}e", 0},
        {"{\\stylesheet a}{\\colortbl b}c", 28},
        {"{\\stylesheet a} \\null {\\colortbl b}\\null{\\FONTTBL c}{\\filetbl d}e", 64},
        {"{\\stylesheet a}x{\\colortbl b}c", 15},
        {"\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 A\\};}}\\f0 x", 37},
        {"\\rtf1{\\fonttbl a}\\deff0{\\colortbl b}", 17},
        {"{ \\null \\fonttbl a}b", 19},
        {"\\rtf1 Pfad C:\\\\stylesheet\\\\neu{\\stylesheet a}", 0},
        {"\\rtf1 x\\stylesheet{\\fonttbl a}", 0},
        {"\\rtf1\\pard{\\fonttbl a}", 0},
        {"\\rtf1{\\pard x\\par}{\\colortbl a}", 0},
        {"\\rtf1{\\f0 C:\\\\stylesheet}{\\colortbl a}", 0},
        {"\\rtf1{\\fonttbls a}{\\colortbl b}", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RTFTableGroups::findHeaderEnd(c.text), c.end) << c.text.toStdString();
}

// Info, header and footer groups leave the body; what stands around them is read as one text.
TEST(RtfReader, BodyAroundRemovedGroupsIsReadAsOne)
{
    const QStringList events = eventsOf("{\\rtf1{\\fonttbl{\\f0 A;}}ab{\\info{\\title T}}cd{\\footer F}ef\\par gh}");
    EXPECT_EQ(events, (QStringList{"start", "info {\\info{\\title T}}", "text abcdef", "par", "text gh", "end"}));
}

// The groups taken out of the body (information, headers and footers) leave the text around
// them joined wherever they stand: first, last, one behind the other; the information groups
// are told last first.
TEST(RtfReader, BodyAroundRemovedGroupsAnywhereIsReadAsOne)
{
    const struct {
        QByteArray body;
        QStringList events;
    } cases[] = {
        {"{\\header H}ab{\\footer F}", {"start", "text ab", "end"}},
        {"{\\info{\\title 1}}{\\info{\\title 2}}ab", {"start", "info {\\info{\\title 2}}", "info {\\info{\\title 1}}", "text ab", "end"}},
        {"a{\\footer F}{\\header H}b{\\*\\comment c}d", {"start", "text abd", "end"}},
        {"ab", {"start", "text ab", "end"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(eventsOf("{\\rtf1{\\fonttbl{\\f0 A;}}" + c.body + "}"), c.events) << c.body.constData();
}

TEST(RtfReader, StylesApplyOnlyWhenAsked)
{
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s1\\b\\i\\s1 Loop;}}\\s1 x}";
    RtfEventRecorder plain;
    plain.parse(rtf);
    EXPECT_FALSE(plain.lastTextStyle.bold);
    RtfEventRecorder styled(true);
    styled.parse(rtf);   // the style names itself: replayed once
    EXPECT_TRUE(styled.lastTextStyle.bold);
    EXPECT_TRUE(styled.lastTextStyle.italic);
}

TEST(RtfPreprocessing, ManyFieldsWithoutResultsStayLinear)
{
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "{\\field{\\*\\fldinst HYPERLINK x}} ";
    EXPECT_EQ(makeSubsitutions(text), text);
    EXPECT_EQ(makeSubsitutions("{\\field{\\*\\fldinst SYMBOL 300 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt {\\f3 }}}"),
              "{\\field{{\\f3 \\uc0\\u300 }}}");
    const QByteArray withResult = "{\\field{\\*\\fldinst SYMBOL 300 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt a}}";
    EXPECT_EQ(makeSubsitutions(withResult), withResult);
    EXPECT_EQ(makeSubsitutions("{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Wingdings\" \\\\s 10}{\\fldrslt a}}"),
              "{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Wingdings\" \\\\s 10}{\\fldrslt a}}");
}

// A byte that stands alone for one character gives the character `decode` gives, in the
// single- and double-byte sets, the Symbol and other picture fonts and sets outside the table.
TEST(RtfCharacterSets, SingleUnitsAreWhatDecodingGives)
{
    int units = 0;
    for (const int characterSet : {0, 77, 128, 204, 238, 255, RTFCharacterSets::symbol,
                                   RTFCharacterSets::otherSymbolFont, 999}) {
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t unit = RTFCharacterSets::singleUnit(byte, characterSet);
            if (!unit)
                continue;
            ++units;
            const char value = static_cast<char>(byte);
            QString decoded;
            int lead = -1;
            RTFCharacterSets::decode(&value, 1, characterSet, decoded, lead);
            EXPECT_EQ(decoded, QString(QChar(unit))) << characterSet << " " << byte;
            EXPECT_EQ(lead, -1) << characterSet << " " << byte;
        }
    }
    EXPECT_GT(units, 5 * 200);
}
