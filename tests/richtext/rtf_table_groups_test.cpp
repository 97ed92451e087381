// A table of a document's header is read as its table however writers wrap it (in "\upr" with
// its "\*\ud" twin, in a group of its own), behind a line end in its brace, and wherever it
// stands at the top level; the document's opening words act whatever follows them; a font the
// file does not define is no font of the reader's own; and a table a brace too many or too few
// damaged costs at most that table. Whole and in parts of any size alike.
#include "rtf_reading_cases.h"

#include "richtext/rtf/rtf_table_groups.h"

#include <gtest/gtest.h>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

void expectEachReading(std::initializer_list<RtfReadingCase> cases)
{
    for (const RtfReadingCase &c : cases) {
        SCOPED_TRACE(c.name);
        expectReadingEverywhere(c.rtf, c.read);
    }
}

const QByteArray kFonts = "{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}";
const QByteArray kRedTable = "{\\colortbl;\\red255\\green0\\blue0;}";
const QByteArray kStyleEntries = "{\\s0 Normal;}{\\s5\\b Titelzeile;}";

// The table in "\upr" beside its twin, as a common word processor writes it.
QByteArray inUpr(const QByteArray &table)
{
    return "{\\upr" + table + "{\\*\\ud" + table + "}}";
}

} // namespace

TEST(RtfTableGroups, AWrappedTableIsReadAsItsTable)
{
    const QByteArray uprFonts = inUpr(kFonts);
    expectEachReading({
        {"fonts in \\upr", "{\\rtf1\\ansi\\deff0" + inUpr("{\\fonttbl{\\f0\\fnil Times;}}") + "\\f0 Text\\par}",
         {{"Text", ""}, kBlack, "Times", {}}},
        {"styles in \\upr", "{\\rtf1\\ansi" + kFonts + inUpr("{\\stylesheet" + kStyleEntries + "}") + "\\f0 Text\\par}",
         {{"Text", ""}, kBlack, "Arial", {"Normal", "Titelzeile"}}},
        {"fonts one group deeper", "{\\rtf1\\ansi{" + kFonts + "}\\f1 Text\\par}", {{"Text", ""}, kBlack, "Courier New", {}}},
        {"the twin without its star", "{\\rtf1\\ansi{\\upr{\\fonttbl{\\f0 Arial;}}{\\ud{\\fonttbl{\\f0 Times;}}}}\\f0 Text\\par}",
         {{"Text", ""}, kBlack, "Arial", {}}},
        {"wrapped behind text", "{\\rtf1\\ansi Vorher\\par" + uprFonts + "\\f1 Text\\par}",
         {{"Vorher", "Text", ""}, kBlack, "Courier New", {}}},
        {"wrapped between texts",
         "{\\rtf1\\ansi Vorher\\par{" + kRedTable + "}Mitte\\par" + uprFonts + "\\f1\\cf1 Text\\par}",
         {{"Vorher", "Mitte", "Text", ""}, kRed, "Courier New", {}}},
        {"wrapped behind blanks and line ends", "{\\rtf1\\ansi\r\n{ \\upr\r\n{\r\n\\fonttbl{\\f0 Arial;}}\r\n{\\*\\ud\r\n"
                                                 + kFonts + "}}\r\n\\f0 Text\\par}",
         {{"Text", ""}, kBlack, "Arial", {}}},
        {"a table in a group of text", "{\\rtf1\\ansi" + kFonts + "{\\b " + kRedTable + "fett}\\par}",
         {{"fett", ""}, kBlack, "", {}}},
    });
}

// A table's word (or a header's) behind text in a group opens no table: the group's text is
// read, the word passed over as any unknown one.
TEST(RtfTableGroups, ATableWordBehindTextOpensNoTable)
{
    expectEachReading({
        {"a list table's word", "{\\rtf1\\ansi" + kFonts + "\\f0 {1A0A\\listtable48 danach{x}}Text\\par}",
         {{"1A0AdanachxText", ""}, kBlack, "Arial", {}}},
        {"a font table's word", "{\\rtf1\\ansi" + kFonts + "\\f0 {vor\\fonttbl danach}Text\\par}",
         {{"vordanachText", ""}, kBlack, "Arial", {}}},
        {"a header's word", "{\\rtf1\\ansi" + kFonts + "\\f0 {vor \\header danach}Text\\par}",
         {{"vor danachText", ""}, kBlack, "Arial", {}}},
    });
}

TEST(RtfTableGroups, TheOpeningWordsActWhateverFollowsThem)
{
    const QByteArray opening = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc0 ";
    const RtfReading maska{{QStringLiteral("Ma\u0105ka"), ""}, kBlack, "Arial", {}};
    expectEachReading({
        {"an information group first", opening + "{\\info{\\title Brief}}" + kFonts + "\\pard\\f0 Ma\\'b9ka\\par}", maska},
        {"a generator first", opening + "{\\*\\generator Schreiber 1.0;}" + kFonts + "\\pard\\f0 Ma\\'b9ka\\par}", maska},
        {"a paragraph first", opening + "\\pard Vorwort\\par" + kFonts + "\\pard\\f0 Ma\\'b9ka\\par}",
         {{"Vorwort", QStringLiteral("Ma\u0105ka"), ""}, kBlack, "Arial", {}}},
        {"a paragraph group first", opening + "{\\pard Vorwort\\par}" + kFonts + "\\pard\\f0 Ma\\'b9ka\\par}",
         {{"Vorwort", QStringLiteral("Ma\u0105ka"), ""}, kBlack, "Arial", {}}},
        {"no table", opening + "\\pard Ma\\'b9ka\\par}", {{QStringLiteral("Ma\u0105ka"), ""}, kBlack, "", {}}},
        {"a character set of its own", "{\\rtf1\\mac\\deff0{\\info{\\title Brief}}\\pard Caf\\'8e\\par}",
         {{QStringLiteral("Caf\u00e9"), ""}, kBlack, "", {}}},
        {"no fallback", "{\\rtf1\\ansi\\uc0{\\info{\\title Brief}}" + kFonts + "\\pard\\f0 Ma\\u261ka\\par}", maska},
    });
}

TEST(RtfTableGroups, ATableWithALineEndInItsBraceIsReadAsItsTable)
{
    expectEachReading({
        {"colours behind a line feed", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\n\\colortbl;\\red255\\green0\\blue0;}\\f0 {\\cf1 rot}\\par}",
         {{"rot", ""}, kRed, "Arial", {}}},
        {"fonts behind a line end", "{\\rtf1\\ansi{\r\n\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}" + kRedTable + "{\\f1 Mitte}\\par}",
         {{"Mitte", ""}, kBlack, "Courier New", {}}},
        {"styles behind line ends and blanks", "{\\rtf1\\ansi" + kFonts + "{\r\n \n\\stylesheet" + kStyleEntries + "}\\f0 Text\\par}",
         {{"Text", ""}, kBlack, "Arial", {"Normal", "Titelzeile"}}},
        {"colours behind text", "{\\rtf1\\ansi" + kFonts + "Vorher\\par{\r\n\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 rot\\par}",
         {{"Vorher", "rot", ""}, kRed, "Arial", {}}},
    });
}

// Any number the file gives a font it does not define reads as a font it does not define: the
// largest (or a larger one, read as the largest) too.
TEST(RtfTableGroups, AFontTheFileDoesNotDefineIsNoFontWhateverItsNumber)
{
    for (const char *number : {"7", "2147483646", "2147483647", "99999999999999999999", "-2147483648"}) {
        SCOPED_TRACE(number);
        expectReadingEverywhere(QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Vorher \\f") + number
                                    + " Wort\\par Nachher\\par}",
                                {{"Vorher Wort", "Nachher", ""}, kBlack, "", {}});
    }
}

TEST(RtfTableGroups, ADamagedTableCostsAtMostThatTable)
{
    expectEachReading({
        {"a brace too many in front of colours",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1{\\f2 Times;}}" + kRedTable + "\\f0 Text\\par}}",
         {{"Text", ""}, kBlack, "Arial", {}}},
        {"a brace too few in front of colours",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}" + kRedTable + "\\f1\\cf1 Text\\par}",
         {{"Text", ""}, kRed, "Courier New", {}}},
        {"a brace too few in front of the body", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}\\pard\\f1 Text\\par}",
         {{"Text", ""}, kBlack, "Courier New", {}}},
        {"a brace too few in an entry", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;{\\f1 Courier New;}}\\pard\\f0 Text\\par}",
         {{"Text", ""}, kBlack, "Arial", {}}},
        {"a damaged stylesheet", "{\\rtf1\\ansi" + kFonts + "{\\stylesheet" + kStyleEntries + "\\pard\\s5\\f0 Text\\par}",
         {{"Text", ""}, kBlack, "Arial", {"Normal", "Titelzeile"}}},
        {"a damaged table behind text",
         "{\\rtf1\\ansi" + kFonts + "Vorher\\par{\\colortbl;\\red255\\green0\\blue0;\\pard\\f0\\cf1 Text\\par}",
         {{"Vorher", "Text", ""}, kRed, "Arial", {}}},
        {"a table in front of the document's word", "{" + kFonts + "\\rtf1\\ansi\\f1 Text\\par}",
         {{"Text", ""}, kBlack, "Courier New", {}}},
    });
}

// One piece tells what a group is: behind blanks and line ends, "\\*" (which sets it aside),
// "\\upr", "\\ud" (its twin, set aside) and two groups that wrap it.
TEST(RtfTableGroups, TellsWhetherAGroupIsATableAndWhich)
{
    using RTFTableGroups::Kind;
    const struct {
        QByteArray group;
        Kind kind;
        bool setAside;
        bool wraps;
    } cases[] = {
        {"{\\fonttbl{\\f0 A;}}", Kind::Fonts, false, false},
        {"{\\FONTTBL a}", Kind::Fonts, false, false},
        {"{ \\null \\colortbl;}", Kind::Colours, false, false},
        {"{\r\n\t\\stylesheet a}", Kind::Styles, false, false},
        {"{\\filetbl a}", Kind::Files, false, false},
        {"{\\*\\listtable a}", Kind::Lists, true, false},
        {"{\\*\\listoverridetable a}", Kind::Lists, true, false},
        {"{\\*\\revtbl a}", Kind::Revisions, true, false},
        {"{\\*\\rsidtbl a}", Kind::Rsids, true, false},
        {"{ \\* \\generator a}", Kind::Generator, true, false},
        {"{\\info{\\title x}}", Kind::Info, false, false},
        {"{\\upr{\\info x}}", Kind::Info, false, true},
        {"{\\upr{\\fonttbl a}{\\*\\ud{\\fonttbl a}}}", Kind::Fonts, false, true},
        {"{\\upr\r\n{\r\n\\fonttbl a}}", Kind::Fonts, false, true},
        {"{\\*\\ud{\\fonttbl a}}", Kind::Fonts, true, true},
        {"{\\ud{\\fonttbl a}}", Kind::Fonts, true, true},
        {"{{\\fonttbl a}}", Kind::Fonts, false, true},
        {"{ {\\upr{\\stylesheet a}}}", Kind::Styles, false, true},
        {"{{{{\\fonttbl a}}}}", Kind::None, false, false},
        {"{\\fonttbls a}", Kind::None, false, false},
        {"{\\b x}", Kind::None, false, false},
        {"{}", Kind::None, false, false},
        {"{\\upr x}", Kind::None, false, false},
        {"{\\*\\panose 0}", Kind::None, false, false},
        {"{\\\\fonttbl a}", Kind::None, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        const RTFTableGroups::Opening opening = RTFTableGroups::openingAt(c.group, 0);
        EXPECT_EQ(opening.kind, c.kind);
        EXPECT_EQ(opening.setAside, c.setAside);
        EXPECT_EQ(opening.wraps, c.wraps);
    }
}

// The header ends behind its last table, wrapped or not; a wrapper that goes on with other words
// ends it behind the tables at its start, and a damaged table in front of what no table holds.
TEST(RtfTableGroups, TheHeaderEndsBehindItsLastTable)
{
    // "|" marks the end.
    const QByteArray texts[] = {
        "\\rtf1\\ansi{\\upr{\\fonttbl a}{\\*\\ud{\\fonttbl a}}}|b",
        "{{\\fonttbl a}}\\null {\\colortbl;}|\\f0 b",
        "{{\\fonttbl a}|\\rtf1 b}",
        "{\\fonttbl{\\f0 A;}{\\f1{\\f2 B;}}{\\colortbl;}|\\f0 x}}",
        "{\\fonttbl{\\f0 A;}|\\pard x}",
        "{\\stylesheet{\\s0 A;}|{\\info x}}",
        "{\\fonttbl{\\f0 A\\\\par;}}|\\par",
        "{\\stylesheet{\\s0\\pard Normal;}{\\s1 B;}}|x",
        "\\rtf1\\ansi\\ansicpg1250 |{\\info{\\title x}}{\\fonttbl a}",
    };
    for (const QByteArray &marked : texts) {
        const qsizetype end = marked.indexOf('|');
        QByteArray text = marked;
        text.remove(end, 1);
        const RTFTableGroups::Header header = RTFTableGroups::findHeader(text);
        EXPECT_EQ(header.tables.empty() ? header.openingEnd : header.end, end) << marked.toStdString();
    }
}
