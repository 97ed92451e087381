// Text that RTF files written by other programs carry and that reading must keep: code
// pages, double-byte character sets, removed destinations, line and page breaks, Symbol
// fonts, raw binary data and control characters; and read, write, read round trips.
#include "document_sample.h"
#include "xml_golden.h"

#include "richtext/model/ft_insertion_point.h"

#include <QDir>

class RtfRealWorldTextTest : public DocumentSample {
protected:
    // The RTF read into a fresh document on its own control.
    std::unique_ptr<FTDocument> read(const QByteArray &rtf)
    {
        auto doc = std::make_unique<FTDocument>(&otherControl, QColor(255, 255, 255));
        otherControl.setDoc(doc.get());
        doc->addNewParagraph(nullptr);
        doc->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
        doc->setRTF(rtf);
        return doc;
    }
    QString textOf(const QByteArray &rtf) { return read(rtf)->getText(); }

    RichTextControl otherControl;
};

namespace {

QByteArray withFonts(const QByteArray &preamble, const QByteArray &fonts, const QByteArray &body)
{
    return "{\\rtf1" + preamble + "{\\fonttbl" + fonts + "}" + body + "}";
}

QByteArray plain(const QByteArray &body) { return withFonts("", "", body); }

} // namespace

TEST_F(RtfRealWorldTextTest, TextOfRealFilesIsKept)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    const QByteArray hebrew = "\\ansi\\ansicpg1255";
    const QByteArray symbol = "{\\f1\\fcharset2 Symbol;}";
    const Case cases[] = {
        // Hebrew and Vietnamese code pages hold base letters back for combining marks.
        {withFonts(hebrew, "{\\f0\\fcharset177 David;}", "\\f0 \\'f9\\'ec\\'e5\\'ed\\par"),
         QStringLiteral("\u05E9\u05DC\u05D5\u05DD\r")},
        {withFonts("\\ansi", "{\\f0\\fcharset163 Arial;}", "\\f0 Vi\\'eat"), QStringLiteral("Vi\u00EAt")},
        {withFonts("\\ansi", "{\\f0\\fcharset163 Arial;}", "\\f0 Vi\xeat"), QStringLiteral("Vi\u00EAt")},
        // A removed "{\*\...}" group still ends the control word in front of it.
        {plain("\\fs24{\\*\\bkmkstart a}1. Einleitung"), QStringLiteral("1. Einleitung")},
        {plain("\\b{\\*\\bkmkstart a}old text"), QStringLiteral("old text")},
        {plain("\\b{\\*\\bkmkstart a} old text"), QStringLiteral(" old text")},
        {plain("x{\\*\\bkmkstart a}y{\\*\\bkmkend a}z"), QStringLiteral("xyz")},
        // A line end between "{" and "\*", and field instructions without the star.
        {plain("{\\field{\r\n\\*\\fldinst HYPERLINK \"http://x.de\"}{\\fldrslt Link}}"), QStringLiteral("Link")},
        {plain("{\\field{\\fldinst HYPERLINK \"http://x.de\"}{\\fldrslt Link}}"), QStringLiteral("Link")},
        {plain("{\\field{\r\n\\fldinst HYPERLINK \"http://x.de\"}{\\fldrslt Link}}"), QStringLiteral("Link")},
        // Double-byte code pages: lead and trail byte make one character.
        {withFonts("\\ansi\\ansicpg936", "{\\f0\\fcharset134 SimSun;}", "\\f0 \\'b2\\'e2\\'ca\\'d4"),
         QStringLiteral("\u6D4B\u8BD5")},
        {withFonts("\\ansi\\ansicpg932", "{\\f0\\fcharset128 MS Mincho;}", "\\f0 \\'93\\'fa\\'96\\'7b"),
         QStringLiteral("\u65E5\u672C")},
        {withFonts("\\ansi\\ansicpg949", "{\\f0\\fcharset129 Batang;}", "\\f0 \\'c7\\'d1"), QStringLiteral("\uD55C")},
        {withFonts("\\ansi\\ansicpg950", "{\\f0\\fcharset136 MingLiU;}", "\\f0 \\'a4\\'a4a"), QStringLiteral("\u4E2Da")},
        {withFonts("\\ansi\\ansicpg932", "{\\f0\\fcharset128 MS Mincho;}", "\\f0 \\'82a"), QStringLiteral("\uFF22")},
        // The document's code page serves fonts without a character set or with an unknown one.
        {withFonts("\\ansi\\ansicpg1251", "{\\f0 Arial;}", "\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"),
         QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442")},
        {withFonts("\\ansi\\ansicpg1251", "{\\f0 Arial;}", "\\f0 \xcf\xf0\xe8\xe2\xe5\xf2"),
         QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442")},
        {withFonts("\\mac", "{\\f0\\fcharset300 Geneva;}", "\\f0 \\'80"), QStringLiteral("\u00C4")},
        {withFonts("\\ansi\\ansicpg936", "{\\f0 SimSun;}", "\\f0 \\'b2\\'e2"), QStringLiteral("\u6D4B")},
        // Line and page breaks end the paragraph.
        {plain("one\\line two"), QStringLiteral("one\rtwo")},
        {plain("one\\page two"), QStringLiteral("one\rtwo")},
        {plain("one\\par\\page two"), QStringLiteral("one\rtwo")},
        // Symbol-font bytes are the characters they show.
        {withFonts("", symbol, "{\\f1 \\'b7}x"), QStringLiteral("\u2022x")},
        {withFonts("", symbol, "\\f1 \\'61\\'ae abc"), QStringLiteral("\u03B1\u2192 \u03B1\u03B2\u03C7")},
        {withFonts("", symbol, "\\f1 \\u-3913 ?"), QStringLiteral("\u2022")},
        // Raw binary data outside a picture is no text.
        {plain("a\\bin3 xyzb"), QStringLiteral("ab")},
        {plain("a\\bin2 {}b"), QStringLiteral("ab")},
        // Control characters other than the tab are dropped.
        {plain("a\\'00b\\'01c\\'09d\\uc0\\u7 e"), QStringLiteral("abc\tde")},
        {plain("a\x01" "b\x7f" "c"), QStringLiteral("abc")},
        // A SYMBOL field shows its result once.
        {withFonts("", "{\\f3\\fcharset2 Symbol;}",
                   "Lab{\\field{\\*\\fldinst {symbol 71 \\\\f \"Symbol\" \\\\s 10}}{\\fldrslt {\\f3 G}}}Value"),
         QStringLiteral("Lab\u0393Value")},
        // A SYMBOL field with an empty result shows its character in its font; an "eq" field the
        // characters of its arguments in reading order.
        {plain("Lab{\\field{\\*\\fldinst SYMBOL 71 \\\\f \"Symbol\"}{\\fldrslt }}Value"), QStringLiteral("Lab\u0393Value")},
        {plain("{\\field{\\*\\fldinst SYMBOL 183 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt }}x"), QStringLiteral("\u2022x")},
        {plain("{\\field{\\*\\fldinst SYMBOL 252 \\\\f \"Wingdings\" \\\\s 11}{\\fldrslt }}"), QStringLiteral("\u2714")},
        {plain("{\\field{\\*\\fldinst SYMBOL 8364 \\\\u}{\\fldrslt }}"), QStringLiteral("\u20AC")},
        {withFonts("\\ansi\\ansicpg932", "{\\f0\\fcharset128 MS Mincho;}",
                   "\\f0 A{\\field{\\*\\fldinst { eq \\\\o(\\\\s\\\\up 5(\\'8a\\'94),\\\\s\\\\do 2(\\'8e\\'d0))}}{\\fldrslt }}B"),
         QStringLiteral("A\u682A\u793EB")},
        {plain("{\\field{\\*\\fldinst eq \\\\o(a,b)}{\\fldrslt R}}"), QStringLiteral("R")},
        // Neither a switch split by a line end nor a switch's characters nor the backslash of an
        // escaped character is shown; the escaped character is.
        {plain("A{\\field{\\*\\fldinst eq \\\\o(X,\\\\\r\ndo 2 Y)}{\\fldrslt }}B"), QStringLiteral("AXYB")},
        {plain("A{\\field{\\*\\fldinst eq \\\\s\\\\d\r\no 2(Y)}{\\fldrslt }}B"), QStringLiteral("AYB")},
        {plain("{\\field{\\*\\fldinst eq \\\\b\\\\lc\\\\[\\\\rc\\\\\\}(12)}{\\fldrslt }}"), QStringLiteral("12")},
        {plain("{\\field{\\*\\fldinst eq \\\\b \\\\bc\\\\\\{ (12)}{\\fldrslt }}"), QStringLiteral("12")},
        {plain("{\\field{\\*\\fldinst eq \\\\s(a\\\\,b\\\\(c\\\\\\\\d)}{\\fldrslt }}"), QStringLiteral("a,b(c\\d")},
        // A bullet in a symbol font is the character it shows.
        {withFonts("", "{\\f3\\froman\\fcharset0 Symbol;}", "{\\pntext\\f3 \\'b7\\tab}Punkt"), QStringLiteral("\u2022\tPunkt")},
        {withFonts("", "{\\f3\\fnil\\fcharset2 Wingdings;}", "{\\listtext\\f3 q\\tab}Punkt"), QStringLiteral("\u2751\tPunkt")},
        {withFonts("", "{\\f3\\fnil\\fcharset2 Wingdings;}", "{\\pntext\\f3 \\'a7\\tab}x"), QStringLiteral("\u25AA\tx")},
        {withFonts("", "{\\f3\\fnil\\fcharset2 Symbol;}", "{\\pn\\pnlvlblt\\pnf3{\\pntxtb \\'b7}}x"), QStringLiteral("\u2022x")},
        {withFonts("", "{\\f3\\fcharset2 Wingdings;}", "\\f3 \\u-3988 ?"), QStringLiteral("\u25CF")},
        // A font table without character sets is this program's own: its text is characters.
        {withFonts("", "{\\f3\\fnil Symbol;}{\\f4\\fnil Wingdings;}", "\\f3 a{\\f4 q}"), QStringLiteral("aq")},
        // A line end is no fallback unit of "\u"; a control word is one unit, skipped whole.
        {withFonts("\\ansi", "{\\f0 Arial;}", "\\f0 \\u1088\n\\'f0\\u1080\\'e8\\par"), QStringLiteral("\u0440\u0438\r")},
        {withFonts("\\ansi\\ansicpg936", "{\\f0\\fcharset134 SimSun;}",
                   "\\f0\\uc2 \\u20013\\'d6\\'d0\\u28595\r\n\\'b0\\'c4\\u20154\\'c8\\'cb\\par"),
         QStringLiteral("\u4E2D\u6FB3\u4EBA\r")},
        {plain("a\\u8220\\ldblquote b"), QStringLiteral("a\u201Cb")},
        {plain("a\\u8220\\ldblquote  b"), QStringLiteral("a\u201C b")},
        {plain("a\\u8212\\emdash  b"), QStringLiteral("a\u2014 b")},
        {plain("a\\uc2\\u8212\\emdash\\'97b"), QStringLiteral("a\u2014b")},
        // The header ends behind its last table, in whatever order they stand.
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}{\\stylesheet{\\snext0 Normal;}}"
         "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 Here\\par}",
         QStringLiteral("Here\r")},
        {"{\\rtf1{\\stylesheet{\\s1 Normal;}}\r\n{\\fonttbl{\\f0 Times;}}\r\n"
         "{\\colortbl;\\red1\\green0\\blue0;}\\f0 Here}",
         QStringLiteral("Here")},
        // Hidden text and table-of-contents entries are not shown.
        {plain("a{\\v hidden}b"), QStringLiteral("ab")},
        {plain("a\\v hidden\\v0 b\\v\\'e9\\u8364?\\tab\\plain c"), QStringLiteral("abc")},
        {plain("Kapitel{\\tc {Eintrag im Verzeichnis}} eins"), QStringLiteral("Kapitel eins")},
        {plain("Kapitel{\\tcn\\tcl2 Eintrag} eins"), QStringLiteral("Kapitel eins")},
        // Cells of nested tables keep their text, separated as the cells of a row are.
        {plain("A\\nestcell x"), QStringLiteral("A\tx")},
        {plain("\\intbl\\itap2 {\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000 Anna\\nestcell Berta\\nestcell"
               "\\nestrow}{\\nonesttables\\par}Outer\\cell\\row"),
         QStringLiteral("Anna\tBerta\t\rOuter\t\r")},
        // Non-breaking and optional hyphens are characters of their own.
        {plain("a\\_b\\-c"), QStringLiteral("a\u2011b\u00ADc")},
        // Typographic quotes and the no-break space are the characters the writer set.
        {plain("\\lquote x\\rquote  \\ldblquote y\\rdblquote"), QStringLiteral("\u2018x\u2019 \u201Cy\u201D")},
        {withFonts("\\ansi", "{\\f0 Arial;}", "\\f0 \\'84Text\\ldblquote"), QStringLiteral("\u201EText\u201C")},
        {plain("a\\~b"), QStringLiteral("a\u00A0b")},
        // The skip of a "\u" fallback ends with its group and never takes a brace.
        {plain("{\\uc2 a\\u1088}b\\par c"), QStringLiteral("a\u0440b\rc")},
        {plain("\\uc2 c\\u1080{z}w"), QStringLiteral("c\u0438zw")},
        // A document is its "{\\rtf" group: what stands before it and what follows the brace that
        // closes it (surplus braces or not, a byte-order mark in front or not) is no part of it,
        // unless the document never closed.
        {"{\\rtf1{\\fonttbl}body\\par} tail", QStringLiteral("body\r")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 body\\par}}\r\n @tail", QStringLiteral("body\r")},
        {"\xEF\xBB\xBF{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 body\\par}\r\n @tail}", QStringLiteral("body\r")},
        {"\xEF\xBB\xBF{\\rtf1 body\\par} tail", QStringLiteral("body\r")},
        {"Vorher {\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 x\\par}", QStringLiteral("x\r")},
        {"Vorher {\\b fett} {\\rtf1 x\\par} danach", QStringLiteral("x\r")},
        {"{\\rtf1{\\fonttbl}a\\bin2 }}b\\par} danach", QStringLiteral("ab\r")},
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 body\\par}tail{x}more", QStringLiteral("body\r")},
        {"{\\rtf1{\\fonttbl}body\\par}tail{x}", QStringLiteral("body\r")},
        {"{\\rtf1{\\fonttbl}body\\par}{\\b x}{y}z", QStringLiteral("body\r")},
        {"{\\rtf1{\\fonttbl}body\\par}\xEF\xBF\xBD" "8", QStringLiteral("body\r")},
        {"{\\rtf1{\\fonttbl}a}b\\par}", QStringLiteral("a")},
        {"{\\rtf1{\\fonttbl}a{\\b b} tail", QStringLiteral("ab tail")},
        {"{\\rtf1{\\fonttbl}a\\} tail", QStringLiteral("a} tail")},
        // Text without any group.
        {"foobar", QStringLiteral("foobar")},
        {QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}}body {\\") + '\0' + "*\\generator g}more}", QStringLiteral("body more")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.rtf).toStdString(), c.text.toStdString()) << c.rtf.toStdString();
}

namespace {

// The RTF written for a document in Arial on the default page, without the parts every such
// text shares: the font table in front and the page words.
QByteArray writtenBody(QByteArray rtf)
{
    const QByteArray front = "{\\rtf1 \\ansi \\deff0 {\\fonttbl {\\f0\\fnil Arial;}}";
    if (rtf.startsWith(front))
        rtf.remove(0, front.size());
    return rtf.replace("\\margl1440 \\margr1440 \\margt1440 \\margb1440 \\paperw12240 \\paperh15840 ", "");
}

} // namespace

// Fragments without the document header, surplus braces, highlighted text and control symbols:
// the text read, the RTF written for it, the same RTF written again when that is read, and all
// of the text pasted into a paragraph.
TEST_F(RtfRealWorldTextTest, SmallTextsReadWriteAndPasteWhole)
{
    struct Case {
        QByteArray rtf;
        QString text;
        QByteArray written;
    };
    const QByteArray arial = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";
    const QByteArray coloured = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red255\\green255\\blue0;}\\f0 ";
    const QByteArray blackWhite = "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}";
    const QByteArray yellow = "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red255\\green255\\blue0;}";
    const QByteArray paragraph = "{\\pard \\ql \\sl240 \\slmult1 \\cbpat2 ";
    const QByteArray emptyLast = paragraph + "\\f0 \\fs24 {\\f0 \\fs24 }}}";
    const Case cases[] = {
        // A text without the document header is read whole, however many groups it holds.
        {"{\\pard a\\par}{\\pard b\\par}{\\pard c\\par}", QStringLiteral("a\rb\rc\r"),
         blackWhite + paragraph + "{\\f0 \\fs24 a}\\par}" + paragraph + "{\\f0 \\fs24 b}\\par}" + paragraph
             + "{\\f0 \\fs24 c}\\par}" + emptyLast},
        {"a{\\b b}c\\par d", QStringLiteral("abc\rd"),
         blackWhite + paragraph + "{\\f0 \\fs24 a}{\\f0 \\fs24 \\b b}{\\f0 \\fs24 c}\\par}" + paragraph
             + "{\\f0 \\fs24 d}}}"},
        // Surplus closing braces in a text without the document header are passed over.
        {"one}two}three", QStringLiteral("onetwothree"), blackWhite + paragraph + "{\\f0 \\fs24 onetwothree}}}"},
        // Marker pen and character background show as the text's background colour.
        {coloured + "a{\\highlight3 y}{\\chcbpat3 x}\\par}", QStringLiteral("ayx\r"),
         yellow + paragraph + "{\\f0 \\fs24 a}{\\f0 \\fs24 \\chshdng0\\chcbpat3 \\cb3 yx}\\par}" + emptyLast},
        {coloured + "{\\highlight3 y\\highlight0 z}\\par}", QStringLiteral("yz\r"),
         yellow + paragraph + "{\\f0 \\fs24 \\chshdng0\\chcbpat3 \\cb3 y}{\\f0 \\fs24 z}\\par}" + emptyLast},
        // A backslash before a space is the space.
        {arial + "8593\\ x\\par}", QStringLiteral("8593 x\r"), blackWhite + paragraph + "{\\f0 \\fs24 8593 x}\\par}" + emptyLast},
    };
    for (const Case &c : cases) {
        const std::string name = c.rtf.toStdString();
        const auto doc = read(c.rtf);
        EXPECT_EQ(doc->getText().toStdString(), c.text.toStdString()) << name;
        const QByteArray written = doc->getRTF();
        EXPECT_EQ(writtenBody(written).toStdString(), c.written.toStdString()) << name;
        EXPECT_EQ(read(written)->getRTF().toStdString(), written.toStdString()) << name;
        const auto pasted = read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 []}");
        pasted->getInsertionPoint()->setInsertionPoint(0, 1, false, false);
        EXPECT_TRUE(pasted->insertRtfString(c.rtf)) << name;
        EXPECT_EQ(pasted->getText().toStdString(), ("[" + c.text + "]").toStdString()) << name;
    }
}

TEST_F(RtfRealWorldTextTest, PageBreakStartsTheNextParagraphOnANewPage)
{
    const auto doc = read(plain("one\\page two\\par three"));
    ASSERT_EQ(doc->getParagraphCount(), 3);
    EXPECT_FALSE(doc->getParagraph(0)->getPageBreak());
    EXPECT_TRUE(doc->getParagraph(1)->getPageBreak());
    EXPECT_FALSE(doc->getParagraph(2)->getPageBreak());
}

TEST_F(RtfRealWorldTextTest, NonAsciiNamesAreWrittenEscapedAndKeptThroughRepeatedSaves)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                           "{\\stylesheet{\\s1 \\f0 \\'b1\\'ea\\'cc\\'e2;}}\\f0 x}";
    auto doc = read(rtf);
    const auto *run = dynamic_cast<const FTStyleRun *>(doc->getParagraph(0)->getItem(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->font(), QStringLiteral("\u5B8B\u4F53"));
    const QByteArray written = doc->getRTF();
    for (char c : written)
        ASSERT_LT(static_cast<unsigned char>(c), 128) << written.toStdString();
    QByteArray again = written;
    for (int save = 0; save < 3; ++save)
        again = read(again)->getRTF();
    EXPECT_EQ(again, written);
    const auto reread = read(again);
    const auto *rereadRun = dynamic_cast<const FTStyleRun *>(reread->getParagraph(0)->getItem(0));
    ASSERT_NE(rereadRun, nullptr);
    EXPECT_EQ(rereadRun->font(), QStringLiteral("\u5B8B\u4F53"));
    EXPECT_NE(reread->getParagraphStyle(QStringLiteral("\u6807\u9898")), nullptr);
}

TEST_F(RtfRealWorldTextTest, ReadWriteReadKeepsTextAndAttributes)
{
    // The reader's golden inputs and a file with the characters of the table above.
    QList<QByteArray> inputs;
    const QDir folder(goldenPath(QStringLiteral("rtf")));
    for (const QString &name : folder.entryList({QStringLiteral("*.rtf")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        inputs << file.readAll();
    }
    inputs << withFonts("\\ansi\\ansicpg932", "{\\f0\\fcharset128 MS Mincho;}{\\f1\\fcharset2 Symbol;}",
                        "\\f0 \\'93\\'fa\\'96\\'7b{\\f1 \\'b7}\\line {\\b\\i x\\tab y}\\page z\\'00"
                        "\\ldblquote q\\rdblquote\\~\\lquote r\\rquote");
    ASSERT_GT(inputs.size(), 3);
    for (const QByteArray &input : inputs) {
        const auto first = read(input);
        const QString content = contentOf(*first);
        const auto second = read(first->getRTF());
        EXPECT_EQ(contentOf(*second).toStdString(), content.toStdString()) << input.left(80).toStdString();
        ASSERT_EQ(second->getParagraphCount(), first->getParagraphCount());
        for (int i = 0; i < first->getParagraphCount(); ++i)
            EXPECT_EQ(second->getParagraph(i)->getPageBreak(), first->getParagraph(i)->getPageBreak());
    }
}

// A name with escaped backslashes, braces and bytes, in the font table and in a paragraph and
// a character style, reads the same through every save.
TEST_F(RtfRealWorldTextTest, EscapedNamesStayTheSameThroughRepeatedSaves)
{
    struct Case {
        QByteArray rtf;
        QString name;
    };
    const Case cases[] = {
        {"Back\\\\slash", QStringLiteral("Back\\slash")},
        {"Back\\\\Font", QStringLiteral("Back\\Font")},
        {"\\{Curly\\}", QStringLiteral("{Curly}")},
        {"Caf\\'e9 \\\\\\{\\}\\'5c", QStringLiteral("Caf\u00E9 \\{}\\")},
        {"\\\\", QStringLiteral("\\")},
        {"Zitat\\u8217 ?s\\~A", QStringLiteral("Zitat\u2019s\u00A0A")},
    };
    for (const Case &c : cases) {
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 " + c.rtf + ";}}{\\stylesheet{\\s1\\f1 " + c.rtf
            + ";}{\\*\\cs2 \\additive\\b " + c.rtf + ";}}\\pard\\s1\\f1 x\\par}";
        for (int cycle = 0; cycle < 3; ++cycle) {
            const auto doc = read(rtf);
            const auto *run = dynamic_cast<const FTStyleRun *>(doc->getParagraph(0)->getItem(0));
            ASSERT_NE(run, nullptr);
            EXPECT_EQ(run->font(), c.name) << c.rtf.toStdString() << " cycle " << cycle;
            EXPECT_TRUE(doc->hasParagraphStyle(c.name)) << c.rtf.toStdString() << " cycle " << cycle;
            EXPECT_TRUE(doc->hasCharacterStyle(c.name)) << c.rtf.toStdString() << " cycle " << cycle;
            rtf = doc->getRTF();
        }
    }
}

TEST_F(RtfRealWorldTextTest, ColourTableBehindTheStylesheetColoursTheText)
{
    const auto doc = read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}{\\stylesheet{\\snext0 Normal;}}"
                          "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 Here\\par}");
    const auto *run = dynamic_cast<const FTStyleRun *>(doc->getParagraph(0)->getItem(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->textColor, QColor(255, 0, 0));
    EXPECT_TRUE(doc->getRTF().contains("\\red255\\green0\\blue0;"));
}
