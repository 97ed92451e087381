// The colour table of RTF files as other programs write it, and the colours the text takes
// from it: read, saved, read again, and the second save the same as the first.
#include "read_document.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_object.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/rtf/rtf_utilities.h"

#include <gtest/gtest.h>

namespace {

// The document's colours: each paragraph as its items' texts, a text colour other than black
// as "{fg r g b}" and a background as "{bg r g b}" behind the item, a paragraph background in
// front as "[bg r g b]"; paragraphs separated by " | ".
QString coloursOf(const FTDocument &doc)
{
    QStringList paragraphs;
    for (int p = 0; p < doc.getParagraphCount(); ++p) {
        const FTParagraph &paragraph = *doc.getParagraph(p);
        QString shown;
        if (paragraph.getBackgroundColor() != QColor(255, 255, 255))
            shown += QStringLiteral("[bg %1]").arg(RTFUtilities::colorToString(paragraph.getBackgroundColor()));
        for (const auto &item : paragraph.items()) {
            shown += item->getText(false);
            if (item->textColor != QColor(0, 0, 0))
                shown += QStringLiteral("{fg %1}").arg(RTFUtilities::colorToString(item->textColor));
            if (item->useBackgroundColor())
                shown += QStringLiteral("{bg %1}").arg(RTFUtilities::colorToString(item->getBackgroundColor()));
        }
        paragraphs << shown;
    }
    return paragraphs.join(QStringLiteral(" | "));
}

QByteArray document(const QByteArray &colorTable, const QByteArray &body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + colorTable + "\\f0 " + body + "}";
}

const QByteArray blackAndWhite = "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;}";
const QByteArray redAndYellow = "{\\colortbl;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}";
const QByteArray redAndBlue = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
const QByteArray twoColouredWords = "{\\cf1 red} {\\cf2 blue}\\par";
const QString redAndBlueWords = QStringLiteral("red{fg 255 0 0} blue{fg 0 0 255} | ");

struct ColourCase {
    const char *name;
    QByteArray rtf;
    QString colours;   // as coloursOf shows them, after the first and after the second reading
};

const ColourCase colourCases[] = {
    // Entry 0 (the automatic colour), a number beyond the table and a negative one are no
    // background; a real black entry is one.
    {"chcbpat0", document(blackAndWhite, "\\cf0\\chcbpat0 Text\\par"), QStringLiteral("Text | ")},
    {"cb0", document(blackAndWhite, "\\cb0 Text\\par"), QStringLiteral("Text | ")},
    {"highlight beyond the table", document(blackAndWhite, "\\highlight3 Text\\par"), QStringLiteral("Text | ")},
    {"chcbpat beyond the table", document(blackAndWhite, "\\chcbpat7 Text\\par"), QStringLiteral("Text | ")},
    {"negative highlight", document(blackAndWhite, "\\highlight-1 Text\\par"), QStringLiteral("Text | ")},
    {"negative cb", document(blackAndWhite, "\\cb-2 Text\\par"), QStringLiteral("Text | ")},
    {"background turned off", document(redAndYellow, "\\highlight2 a\\highlight0 b\\chcbpat2 c\\chcbpat0 d\\par"),
     QStringLiteral("a{bg 255 255 0}bc{bg 255 255 0}d | ")},
    {"cbpat0", document(blackAndWhite, "\\cbpat0 Text\\par"), QStringLiteral("Text | ")},
    {"black entry", document(blackAndWhite, "\\chcbpat1 Text\\par"), QStringLiteral("Text{bg 0 0 0} | {bg 0 0 0}")},
    {"no colour table", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\highlight1 Text\\par}", QStringLiteral("Text | ")},
    // The empty first entry stands on a line of its own, or after blanks and tabs.
    {"entries on lines of their own",
     document("{\\colortbl\n;\n\\red255\\green0\\blue0;\n\\red0\\green0\\blue255;\n}", twoColouredWords),
     redAndBlueWords},
    {"entries on lines ending in CR LF",
     document("{\\colortbl\r\n;\r\n\\red255\\green0\\blue0;\r\n\\red0\\green0\\blue255;\r\n}", twoColouredWords),
     redAndBlueWords},
    {"blanks and tabs between entries",
     document("{\\colortbl \t; \\red255\\green0\\blue0; \t\\red0\\green0\\blue255;  }", twoColouredWords),
     redAndBlueWords},
    {"highlighted black text",
     document("{\\colortbl\n;\n\\red0\\green0\\blue0;\n\\red255\\green255\\blue0;\n}", "\\cf1\\highlight2 Text\\par"),
     QStringLiteral("Text{bg 255 255 0} | {bg 255 255 0}")},
    // A byte-order mark or a blank before "\rtf" keeps the tables.
    {"byte-order mark", "\xef\xbb\xbf" + document(redAndBlue, twoColouredWords), redAndBlueWords},
    {"blank in the opening",
     "{ \\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}" + redAndBlue + "\\f0 " + twoColouredWords + "}", redAndBlueWords},
    // A background on an empty paragraph stays through every save.
    {"empty paragraph with a background", document(redAndYellow, "\\highlight2 a\\par \\par b\\par"),
     QStringLiteral("a{bg 255 255 0} | {bg 255 255 0} | b{bg 255 255 0} | {bg 255 255 0}")},
    {"empty paragraph with colours", document(redAndYellow, "\\cf1\\chcbpat2 a\\par\\par"),
     QStringLiteral("a{fg 255 0 0}{bg 255 255 0} | {fg 255 0 0}{bg 255 255 0} | {fg 255 0 0}{bg 255 255 0}")},
};

} // namespace

TEST(RtfColourTableTest, ColoursReadAsTheTableMeansThemThroughEverySave)
{
    for (const ColourCase &c : colourCases) {
        const ReadDocument original(c.rtf);
        EXPECT_EQ(coloursOf(*original).toStdString(), c.colours.toStdString()) << c.name;
        const QByteArray first = original->getRTF();
        const ReadDocument reread(first);
        EXPECT_EQ(coloursOf(*reread).toStdString(), c.colours.toStdString()) << c.name << ": " << first.toStdString();
        EXPECT_EQ(reread->getRTF().toStdString(), first.toStdString()) << c.name;
    }
}

// A "no background" is written as none: no background word and no black entry for it.
TEST(RtfColourTableTest, NoBackgroundIsWrittenAsNone)
{
    const QByteArray written = ReadDocument(document(blackAndWhite, "\\cf0\\chcbpat0 Text\\par"))->getRTF();
    EXPECT_FALSE(written.contains("\\chcbpat")) << written.toStdString();
    EXPECT_FALSE(written.contains("\\cb1")) << written.toStdString();
}

// A character style's "\cb" of the automatic colour or beyond the table gives it no background.
TEST(RtfColourTableTest, StyleBackgroundOfNoColourIsNone)
{
    const struct {
        const char *words;
        bool defined;
    } cases[] = {{"\\cb0", false}, {"\\cb7", false}, {"\\cb-1", false}, {"\\cb1", true}};
    for (const auto &c : cases) {
        const ReadDocument doc(document(blackAndWhite, "{\\stylesheet{\\*\\cs1 \\additive " + QByteArray(c.words)
                                                           + " Zitat;}}Text\\par"));
        const FTCharacterStyle *style = doc->getCharacterStyle(QStringLiteral("Zitat"));
        ASSERT_NE(style, nullptr) << c.words;
        EXPECT_EQ(style->isBackgroundColorDefined(), c.defined) << c.words;
    }
}
