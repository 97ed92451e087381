// Hidden text of RTF files ("\v", table-of-contents and index entries): kept with the text
// it stands in and written back as it came, but not shown, printed, found, counted or
// copied as text.
#include "layout_fixture.h"
#include "read_document.h"

#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/rtf/rtf_hidden_numbers.h"
#include "richtext/rtf/rtf_utilities.h"

#include "platform/graphics.h"

#include <QRegularExpression>

class RtfHiddenTextTest : public ::testing::Test {
protected:
    static ReadDocument read(const QByteArray &rtf) { return ReadDocument(rtf); }

    // The RTF of a document XML with a hidden-text item of the attributes between "vor" and "nach".
    static QByteArray rtfWithHiddenItem(const QString &attributes)
    {
        const auto doc = read(QByteArray());
        doc->setXML(QStringLiteral("<root><Paragraphs><FTParagraph><FTStyleRun t=\"vor\"/><FTHiddenText %1/>"
                                   "<FTStyleRun t=\"nach\"/></FTParagraph></Paragraphs></root>")
                        .arg(attributes));
        return doc->getRTF();
    }

    // The strings the document's first page prints, one after the other.
    static QString printedText(FTDocument &doc)
    {
        doc.compose();
        platform::RecordingGraphics g;
        doc.drawPage(g, 0, 1.0, true);
        static const QRegularExpression drawnString(QStringLiteral("^text [^\"]*\"(.*)\""));
        QString text;
        for (const QString &call : g.calls())
            text += drawnString.match(call).captured(1);
        return text;
    }
};

namespace {

// A PNG of one pixel as hexadecimal digits.
const QByteArray onePixelPngHex = "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                               "0000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082";

QByteArray inArial(const QByteArray &body) { return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + body + "}"; }

struct HiddenTextCase {
    QByteArray body;       // with hidden text
    QByteArray shown;      // the same without it
    QByteArray written;    // the hidden text as the writer writes it back
};

const HiddenTextCase hiddenTextCases[] = {
    {"a{\\v hidden}b\\par", "ab\\par", "{\\v hidden}"},
    {"a\\v hidden\\v0 b\\par", "ab\\par", "{\\v hidden}"},
    {"Kapitel{\\tc {Eintrag im Verzeichnis}} eins", "Kapitel eins", "{\\tc {Eintrag im Verzeichnis}}"},
    {"Kapitel{\\tcn\\tcl2 Eintrag} eins", "Kapitel eins", "{\\tcn\\tcl2 Eintrag}"},
    {"Wort{\\xe {Begriff}} hier", "Wort hier", "{\\xe {Begriff}}"},
    {"x{\\v \\'e9\\u8364?\\tab\\{\\ldblquote}y", "xy", "{\\v \\'e9\\u8364?\\tab\\{\\ldblquote}"},
    {"{\\v Quelltext\\par}\\pard Zieltext\\par", "\\pard Zieltext\\par", "{\\v Quelltext\\par}"},
    {"Eins\\v Zwei\\par\\v0 Drei\\par", "EinsDrei\\par", "{\\v Zwei\\par}"},
    // Index entries with sub-entries and cross-references, as the words and groups they are.
    {"Wort{\\xe {\\v Haupt\\:Unter}} hier", "Wort hier", "{\\xe {\\v Haupt\\:Unter}}"},
    {"Wort{\\xe {\\v Haupt\\|Unter}} hier", "Wort hier", "{\\xe {\\v Haupt\\|Unter}}"},
    {"Wort{\\xe\\bxe {\\v Haupt}{\\txe siehe X}} hier", "Wort hier", "{\\xe\\bxe {\\v Haupt}{\\txe siehe X}}"},
    // Its formatting, a field with its instruction, a picture and "\bin" data stay inside it.
    {"a{\\v\\b\\i fett}b", "ab", "{\\v\\b\\i fett}"},
    {"a{\\v {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}b", "ab",
     "{\\v {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}"},
    {"a{\\v {\\pict\\pngblip\\picw1\\pich1 " + onePixelPngHex + "}}b", "ab",
     "{\\v {\\pict\\pngblip\\picw1\\pich1 " + onePixelPngHex + "}}"},
    {"a{\\v {\\pict\\wmetafile8\\picw10\\pich10\\bin4 {}\\}}}b", "ab", "{\\v {\\pict\\wmetafile8\\picw10\\pich10\\bin4 {}\\}}}"},
    // Breaks in hidden text are hidden too.
    {"a{\\v x\\line y}b{\\v p\\row q}c{\\v r\\page s}d\\par", "abcd\\par", "{\\v x\\line y}{\\f0 \\fs24 b}{\\v p\\row q}"},
    {"a\\v x\\line y\\v0 b\\par", "ab\\par", "{\\v x\\line y}"},
    // The formatting given inside hidden text goes on for the text that shows after it.
    {"a\\v\\b x\\v0 y\\par", "a\\b y\\par", "{\\v\\b x}{\\f0 \\fs24 \\b y}"},
    {"{\\b\\v x\\v0 y}\\par", "{\\b y}\\par", "{\\b\\v x}{\\f0 \\fs24 \\b y}"},
    // Text shown inside hidden text shows.
    {"{\\v a{\\v0 b}c}d\\par", "bd\\par", "{\\v a}{\\f0 \\fs24 b}{\\v c}"},
    // A group hidden from its start, shown and hidden again before any text: the text behind it
    // is read once.
    {"a{\\v\\v0\\v x}b\\par", "ab\\par", "{\\v x}"},
    // Groups the reader leaves out stay out inside hidden text, with their words: they neither
    // show nor format the text that shows.
    {"\\qr a{\\v x{\\*\\annotation \\pard\\plain\\ql comment}}b\\par", "\\qr ab\\par",
     "{\\v x{\\*\\annotation \\pard\\plain\\ql comment}}"},
    {"a{\\v x{\\*\\bkmkstart \\plain bm}}b\\par", "ab\\par", "{\\v x{\\*\\bkmkstart \\plain bm}}"},
    {"a{\\v x{\\header \\plain kopf}}b\\par", "ab\\par", "{\\v x{\\header \\plain kopf}}"},
    {"a{\\v x{\\*\\foo {\\v0 y}}}b\\par", "ab\\par", "{\\v x{\\*\\foo {\\v0 y}}}"},
    {"\\qc a\\v x{\\*\\annotation \\pard\\plain c}\\v0 b\\par", "\\qc ab\\par",
     "{\\v x{\\*\\annotation \\pard\\plain c}}"},
};
} // namespace

TEST_F(RtfHiddenTextTest, IsWrittenBackAsItCameThroughEverySave)
{
    for (const HiddenTextCase &c : hiddenTextCases) {
        const QByteArray first = read(inArial(c.body))->getRTF();
        EXPECT_TRUE(first.contains(c.written)) << c.body.toStdString() << " -> " << first.toStdString();
        EXPECT_EQ(read(first)->getRTF(), first) << c.body.toStdString();
    }
}

TEST_F(RtfHiddenTextTest, IsNotShownPrintedFoundCountedOrCopied)
{
    for (const HiddenTextCase &c : hiddenTextCases) {
        const auto hidden = read(inArial(c.body));
        const auto shown = read(inArial(c.shown));
        const std::string name = c.body.toStdString();
        EXPECT_EQ(hidden->getText(), shown->getText()) << name;
        EXPECT_EQ(hidden->getWordCount(), shown->getWordCount()) << name;
        ASSERT_EQ(hidden->getParagraphCount(), shown->getParagraphCount()) << name;
        for (int i = 0; i < hidden->getParagraphCount(); ++i) {
            FTParagraph &paragraph = *hidden->getParagraph(i);
            EXPECT_EQ(paragraph.getText(true), shown->getParagraph(i)->getText(true)) << name;
            EXPECT_EQ(paragraph.getAlignment(), shown->getParagraph(i)->getAlignment()) << name;
            EXPECT_EQ(paragraph.getText(0, paragraph.getLength()), shown->getParagraph(i)->getText(0, paragraph.getLength()))
                << name;
        }
        const FTInsertionOffset start(&*hidden, 0, 0, false);
        const int last = hidden->getParagraphCount() - 1;
        const FTInsertionOffset end(&*hidden, last, hidden->getParagraph(last)->getLength(), false);
        EXPECT_EQ(hidden->getText(start, end), shown->getText()) << name;
        EXPECT_EQ(printedText(*hidden), printedText(*shown)) << name;
    }
}

TEST_F(RtfHiddenTextTest, IsKeptInTheDocumentXmlAndInCopiedRanges)
{
    for (const HiddenTextCase &c : hiddenTextCases) {
        const auto doc = read(inArial(c.body));
        const QString xml = doc->getXML();
        const auto reread = read(QByteArray());
        reread->setXML(xml);
        EXPECT_TRUE(reread->getRTF().contains(c.written)) << c.body.toStdString() << " " << xml.toStdString();
        const int last = doc->getParagraphCount() - 1;
        const QByteArray copied = doc->getRTF(FTInsertionOffset(&*doc, 0, 0, false),
                                              FTInsertionOffset(&*doc, last, doc->getParagraph(last)->getLength(), false));
        EXPECT_TRUE(copied.contains(c.written)) << c.body.toStdString() << " " << copied.toStdString();
    }
}

// The words a document XML gives its hidden text reach the RTF written only when they are
// the words that hide text (\v, an entry's \tc, \tcn, \xe with its options); any other
// control word, even a plain one, could change what the RTF around it means and is written
// as \v.
TEST_F(RtfHiddenTextTest, HostileWordsInTheDocumentXmlInjectNothing)
{
    struct Case {
        const char *words;
        const char *written;
    };
    const Case cases[] = {
        {"\\tcn\\tcl2", "{\\tcn\\tcl2 Eintrag}"},
        {"\\xe\\bxe", "{\\xe\\bxe Eintrag}"},
        {"\\bin99999", "{\\v Eintrag}"},
        {"\\par\\sect", "{\\v Eintrag}"},
        {"\\pict\\pngblip", "{\\v Eintrag}"},
        {"\\v\\rtf1", "{\\v Eintrag}"},
        {"\\tc\\bin5", "{\\v Eintrag}"},
        {"\\v0", "{\\v Eintrag}"},
        {"\\u65", "{\\v Eintrag}"},
        {"\\tc}{\\b", "{\\v Eintrag}"},
        {"\\v \\par", "{\\v Eintrag}"},
    };
    for (const Case &c : cases) {
        const QByteArray rtf = rtfWithHiddenItem(QStringLiteral("w=\"%1\" t=\"%2\"")
                                                     .arg(QString::fromLatin1(c.words).toHtmlEscaped(),
                                                          QLatin1String(QByteArray("Eintrag").toBase64())));
        EXPECT_TRUE(rtf.contains(c.written)) << c.words << " " << rtf.toStdString();
        EXPECT_EQ(read(rtf)->getText(), QStringLiteral("vornach")) << c.words;
    }
}

// Typing beside hidden text continues the text in front of the caret; the hidden text stays.
TEST_F(RtfHiddenTextTest, TypingBesideItKeepsItAndTheStyleInFront)
{
    const auto doc = read(inArial("{\\b a}{\\v hidden}b"));
    doc->setInsertionPoint(0, 1, false);
    doc->insertString(QStringLiteral("x"), nullptr);
    doc->setInsertionPoint(0, 3, false);
    doc->insertString(QStringLiteral("y"), nullptr);
    EXPECT_EQ(doc->getText(), QStringLiteral("axby"));
    const QByteArray rtf = doc->getRTF();
    EXPECT_TRUE(rtf.contains("\\b ax}{\\v hidden}")) << rtf.toStdString();
}

// Hidden text a document XML gives as RTF reaches the RTF written only when it is the inside of
// one group that hides all it holds; anything else (braces that close the group, "\bin" data
// beyond it, words that show text) is written as empty hidden text.
TEST_F(RtfHiddenTextTest, HostileGroupsInTheDocumentXmlInjectNothing)
{
    struct Case {
        QByteArray inside;
        QByteArray written;
    };
    const Case cases[] = {
        {"\\xe {\\v Haupt\\:Unter}", "{\\xe {\\v Haupt\\:Unter}}"},
        {"\\v {\\pict\\wmetafile8\\bin2 }}}", "{\\v {\\pict\\wmetafile8\\bin2 }}}"},
        {"\\v a}{\\b x", "{\\v }"},
        {"\\v a}", "{\\v }"},
        {"\\v a{", "{\\v }"},
        {"\\v a\\", "{\\v }"},
        {"\\v \\bin99 x", "{\\v }"},
        {"\\v a\\v0 b", "{\\v }"},
        {"\\v a\\plain b", "{\\v }"},
        {"\\v a{\\v0 b}", "{\\v }"},
        {"x\\v y", "{\\v }"},
        {"\\par", "{\\v }"},
        {"", "{\\v }"},
    };
    for (const Case &c : cases) {
        const QByteArray rtf = rtfWithHiddenItem(QStringLiteral("r=\"%1\"").arg(QLatin1String(c.inside.toBase64())));
        EXPECT_TRUE(rtf.contains(c.written)) << c.inside.toStdString() << " " << rtf.toStdString();
        const auto reread = read(rtf);
        EXPECT_EQ(reread->getText(), QStringLiteral("vornach")) << c.inside.toStdString();
        EXPECT_TRUE(reread->getRTF().contains(c.written)) << c.inside.toStdString();
    }
}

// Hidden text that shows again and again, or nests deeply, costs the RTF written no more than
// its own bytes: the words of a hidden stretch go before the text that shows once.
TEST_F(RtfHiddenTextTest, ManyShownPartsAndDeepGroupsCostNoMoreThanTheirBytes)
{
    QByteArray shownParts = "{\\v " + QByteArray("\\b\\i ").repeated(2000);
    for (int i = 0; i < 2000; ++i)
        shownParts += "{\\v0 x}y";
    shownParts += "}";
    const QByteArray deep = "{\\v " + QByteArray("{").repeated(100000) + "z" + QByteArray("}").repeated(100000) + "}";
    for (const QByteArray &body : {shownParts, deep}) {
        const auto doc = read(inArial("a" + body + "b\\par"));
        const QByteArray rtf = doc->getRTF();
        EXPECT_LT(rtf.size(), 4 * body.size() + 2000) << body.left(40).toStdString();
        EXPECT_EQ(read(rtf)->getRTF(), rtf) << body.left(40).toStdString();
    }
    EXPECT_EQ(read(inArial("a" + shownParts + "b\\par"))->getText(),
              read(inArial("a" + QByteArray("x").repeated(2000) + "b\\par"))->getText());
    EXPECT_EQ(read(inArial("a" + deep + "b\\par"))->getText(), read(inArial("ab\\par"))->getText());
}

namespace {

// What the font and colour words of the document's hidden text name, in order: "font <name>
// <character set>", "colour <r g b>", "automatic colour", or "?" for a number not known.
QStringList hiddenMeanings(const FTDocument &doc)
{
    QStringList meanings;
    for (int p = 0; p < doc.getParagraphCount(); ++p) {
        for (const auto &item : doc.getParagraph(p)->items()) {
            const auto *hidden = dynamic_cast<const FTHiddenText *>(item.get());
            if (!hidden)
                continue;
            const HiddenTextNumbers &numbers = hidden->numbers();
            RTFHiddenNumbers::forEachNumber(hidden->inside(), [&](RTFHiddenNumbers::Table table, int number) {
                if (table == RTFHiddenNumbers::Table::Font) {
                    const auto font = numbers.fonts.constFind(number);
                    meanings << (font == numbers.fonts.constEnd()
                                     ? QStringLiteral("?")
                                     : QStringLiteral("font %1 %2").arg(font->name).arg(font->characterSet));
                } else {
                    const auto color = numbers.colors.constFind(number);
                    meanings << (color == numbers.colors.constEnd() ? QStringLiteral("?")
                                 : color->isValid() ? QStringLiteral("colour ") + RTFUtilities::colorToString(*color)
                                                    : QStringLiteral("automatic colour"));
                }
            });
        }
    }
    return meanings;
}

struct NumberedHiddenCase {
    const char *name;
    QByteArray rtf;
    QStringList meanings;          // what its words name, as hiddenMeanings shows them
    QList<QByteArray> written;     // parts of the RTF written
    QStringList rereadMeanings = {};   // what they name in the RTF written, when not the same
};

QByteArray withTables(const QByteArray &fonts, const QByteArray &colors, const QByteArray &body)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}" + fonts + "}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        + colors + "\\f0 " + body + "}";
}

const NumberedHiddenCase numberedHiddenCases[] = {
    {"Hebrew index entry", withTables("{\\f5\\fcharset177 David;}", "", "a{\\xe {\\f5 \\'e7\\'e3\\'f9}}b"),
     {"font David 177"}, {"{\\f1\\fnil\\fcharset177 David;}", "{\\xe {\\f1 \\'e7\\'e3\\'f9}}"}},
    // Its bytes are read in the font around it until it names one: a font of a character set
    // of its own is named in front of it.
    {"index entry in the font around it", withTables("{\\f5\\fcharset177 David;}", "", "a{\\f5 b{\\xe {\\'e7\\'e3\\'f9}}}c"),
     {}, {"{\\f1\\fnil David;}{\\f2\\fnil\\fcharset177 David;}", "{\\f2 \\xe {\\'e7\\'e3\\'f9}}"},
     {"font David 177"}},
    {"index entry in an ANSI font", withTables("{\\f5\\fcharset0 Times;}", "", "a{\\f5 b{\\xe {x}}}c"), {},
     {"{\\f1 \\fs24 b}{\\xe {x}}"}},
    {"Vietnamese hidden text", withTables("{\\f2\\fcharset163 Times;}", "", "a{\\v \\af2\\f2 Vi\\'eat}b"),
     {"font Times 163", "font Times 163"}, {"{\\f1\\fnil\\fcharset163 Times;}", "{\\v \\af1\\f1 Vi\\'eat}"}},
    {"font shown too", withTables("{\\f3 Courier New;}", "", "a{\\f3 c}{\\v {\\f3 x}}"), {"font Courier New -1"},
     {"{\\f1\\fnil Courier New;}", "{\\f1 \\fs24 c}{\\v {\\f1 x}}"}},
    {"same name, two character sets", withTables("{\\f3 David;}{\\f4\\fcharset177 David;}", "", "a{\\f3 d}{\\v {\\f4 x}\\f3 y}"),
     {"font David 177", "font David -1"},
     {"{\\f1\\fnil David;}{\\f2\\fnil\\fcharset177 David;}", "{\\v {\\f2 x}\\f1 y}"}},
    {"colours", withTables("", "", "a{\\v {\\cf2 blau}\\highlight1 rot\\chcbpat2\\cb1 x}b"),
     {"colour 0 0 255", "colour 255 0 0", "colour 0 0 255", "colour 255 0 0"},
     {"\\red0\\green0\\blue255;\\red255\\green0\\blue0;}", "{\\v {\\cf3 blau}\\highlight4 rot\\chcbpat3\\cb4 x}"}},
    // A colour or font the tables do not hold is the automatic colour, the default font.
    {"automatic colour and unknown numbers", withTables("", "", "a{\\v \\cf0 x\\cf9 y\\f9 z}b"),
     {"automatic colour", "automatic colour", "font  -1"}, {"{\\v \\cf0 x\\cf0 y\\f0 z}"},
     {"automatic colour", "automatic colour", "font Arial -1"}},
    {"binary data", withTables("{\\f5\\fcharset177 David;}", "", "a{\\v \\f5 x{\\pict\\wmetafile8\\picw9\\pich9\\bin3 \\f5}}b"),
     {"font David 177"}, {"{\\v \\f1 x{\\pict\\wmetafile8\\picw9\\pich9\\bin3 \\f5}}"}},
};

} // namespace

// A kept stretch names in the written file the fonts (with their character sets) and colours
// it named in the original, through every save and through the document XML.
TEST_F(RtfHiddenTextTest, NumbersNameTheSameFontsAndColoursInTheWrittenFile)
{
    for (const NumberedHiddenCase &c : numberedHiddenCases) {
        const auto original = read(c.rtf);
        EXPECT_EQ(hiddenMeanings(*original), c.meanings) << c.name;
        const QByteArray first = original->getRTF();
        for (const QByteArray &part : c.written)
            EXPECT_TRUE(first.contains(part)) << c.name << ": " << part.toStdString() << " in " << first.toStdString();
        const auto reread = read(first);
        EXPECT_EQ(hiddenMeanings(*reread), c.rereadMeanings.isEmpty() ? c.meanings : c.rereadMeanings) << c.name;
        EXPECT_EQ(reread->getRTF().toStdString(), first.toStdString()) << c.name;
        const auto fromXml = read(QByteArray());
        fromXml->setXML(original->getXML());
        EXPECT_EQ(fromXml->getRTF().toStdString(), first.toStdString()) << c.name;
    }
}

// What a document XML says its hidden text's numbers name is taken only when it is of the form
// the program writes; anything else names nothing, and the numbers are written as they stand.
TEST_F(RtfHiddenTextTest, HostileNumbersInTheDocumentXmlNameNothing)
{
    struct Case {
        const char *numbers;
        QByteArray written;
    };
    const Case cases[] = {
        {"", "{\\v {\\f5 x}\\cf2 y}"},
        {"f5,177,RGF2aWQ=;c2,0,0,255", "{\\v {\\f1 x}\\cf3 y}"},
        {"c2", "{\\v {\\f5 x}\\cf0 y}"},
        {"s177,RGF2aWQ=", "{\\f1 \\v {\\f5 x}\\cf2 y}"},
        {"s-1,RGF2aWQ=;s177,!!", "{\\v {\\f5 x}\\cf2 y}"},
        // A name with a NUL and braces: "A\0}{\rtf1 x".
        {"f5,177,QQB9e1xydGYxIHg=;s177,QQB9e1xydGYxIHg=", "{\\v {\\f5 x}\\cf2 y}"},
        {"f5,177,!!!!;c2,256,0,0", "{\\v {\\f5 x}\\cf2 y}"},
        {"f5,x,RGF2aWQ=;c2,-1,0,0;c2,1,2", "{\\v {\\f5 x}\\cf2 y}"},
        {"f99999999999,1,QQ==;;;x5,1,2;f;c;,", "{\\v {\\f5 x}\\cf2 y}"},
    };
    const QByteArray inside = "\\v {\\f5 x}\\cf2 y";
    for (const Case &c : cases) {
        const QByteArray rtf = rtfWithHiddenItem(QStringLiteral("r=\"%1\" n=\"%2\"")
                                                     .arg(QLatin1String(inside.toBase64()), QLatin1String(c.numbers)));
        EXPECT_TRUE(rtf.contains(c.written)) << c.numbers << " " << rtf.toStdString();
        EXPECT_EQ(read(rtf)->getText(), QStringLiteral("vornach")) << c.numbers;
    }
}
