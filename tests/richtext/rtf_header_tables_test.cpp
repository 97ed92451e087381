// A text that names an RTF word reads back as it was typed, and a document's tables are found
// from its tokens at the top level: a word inside a run of text, or behind an escaped backslash,
// is no table; text and paragraph groups among the tables are read in their place, and a table
// is read as its table wherever it stands at the top level. Whole and in parts of any size alike.
#include "rtf_reading_cases.h"
#include "read_document.h"
#include "support/bytes_in_parts.h"
#include "support/rtf_header_words.h"

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/ruz_rtf_reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Texts a user types that name the word: a path, a server's share, the word in braces.
QStringList textsNamingWord(const QString &word)
{
    return {QStringLiteral("Pfad C:\\") + word + QStringLiteral("\\neu"),
            QStringLiteral("\\\\server\\") + word + QStringLiteral("\\daten"),
            QStringLiteral("{\\") + word + QStringLiteral(" x} danach")};
}

// The sizes of the first part and of the others a reading in parts is tried with.
struct PartSizes {
    qsizetype first;
    qsizetype part;
};
const PartSizes kPartSizes[] = {{1, 1}, {1, 7}, {16, 3}, {64, 64}};

// The text of the document an RTF text makes: whole, or in parts from a source handed out as a
// file's bytes are.
QString documentTextRead(const QByteArray &rtf, const std::function<void(RuzRtfReader &, platform::ByteSource &)> &parse)
{
    ReadDocument document("{\\rtf1 }");
    document->clearParagraphs();
    document->addNewParagraph(nullptr);
    document->getInsertionPoint()->setInsertionPoint(0, 0, false, false);
    RuzRtfReader reader(document.doc.get(), true, false);
    BytesInParts source(rtf, 5);
    parse(reader, source);
    return document->getText();
}

QString documentTextWhole(const QByteArray &rtf)
{
    return documentTextRead(rtf, [&](RuzRtfReader &reader, platform::ByteSource &) { reader.parse(rtf); });
}

QString documentTextInParts(const QByteArray &rtf, PartSizes parts)
{
    return documentTextRead(rtf, [&](RuzRtfReader &reader, platform::ByteSource &source) {
        reader.parse(source, parts.first, parts.part);
    });
}

// The RTF the program writes of a text typed into an empty document.
QByteArray rtfOfTypedText(const QString &typed)
{
    ReadDocument document("{\\rtf1 }");
    document->insertString(typed, nullptr);
    return document->getRTF();
}

QByteArray longFontTable(int fonts)
{
    QByteArray table = "{\\fonttbl{\\f0 Arial;}";
    for (int f = 1; f < fonts; ++f)
        table += "{\\f" + QByteArray::number(f) + "\\fnil Schrift " + QByteArray::number(f) + ";}";
    return table + "}";
}

} // namespace

// Each word as text in a paragraph, through the program's own RTF of the typed text: read whole
// and in parts of any size, the text comes back as it was typed.
TEST(RtfHeaderTables, TextNamingAnRtfWordReadsBackAsTyped)
{
    for (const char *word : kRtfHeaderWords) {
        for (const QString &typed : textsNamingWord(QString::fromLatin1(word))) {
            SCOPED_TRACE(typed.toStdString());
            const QByteArray rtf = rtfOfTypedText(typed);
            EXPECT_EQ(documentTextWhole(rtf), typed) << rtf.toStdString();
            for (const PartSizes parts : kPartSizes)
                EXPECT_EQ(documentTextInParts(rtf, parts), typed) << parts.first << "/" << parts.part;
        }
    }
}

// Documents as writers write them, with words of the header as text, text among the tables,
// tables behind text, and a line end in the document's opening: each paragraph read in its
// place, each table as its table, whole and in parts of any size.
TEST(RtfHeaderTables, EachPieceOfTheTopLevelIsReadInItsPlace)
{
    const QByteArray tables = "{\\fonttbl{\\f0 Arial;}}";
    const QByteArray red = "{\\colortbl;\\red255\\green0\\blue0;}";
    const QByteArray styles = "{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}";
    const QColor black(0, 0, 0);
    const QColor redColour(255, 0, 0);
    const RtfReadingCase cases[] = {
        {"a letter holding a path",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}{\\*\\generator Schreibprogramm 10.0}"
         "\\viewkind4\\uc1 \\pard\\f0\\fs22 Pfad C:\\\\stylesheets\\\\main.css\\par Zweite Zeile\\par}",
         {{"Pfad C:\\stylesheets\\main.css", "Zweite Zeile", ""}, black, "Calibri", {}}},
        {"the style sheet's word in a group of text",
         "{\\rtf1 \\ansi \\deff0 {\\fonttbl {\\f0\\fnil Arial;}}{\\f0 \\fs24 Vorher C:\\\\stylesheet\\\\neu}\\par "
         "{\\f0 \\fs24 Danach}\\par}",
         {{"Vorher C:\\stylesheet\\neu", "Danach", ""}, black, "Arial", {}}},
        {"an ignored word behind an escaped backslash and a star",
         "{\\rtf1 \\ansi \\deff0 {\\fonttbl {\\f0\\fnil Arial;}}{\\f0 \\fs24 Vorher C:\\\\*\\generator\\\\neu}\\par "
         "{\\f0 \\fs24 Danach}\\par}",
         {{"Vorher C:\\*\\neu", "Danach", ""}, black, "Arial", {}}},
        {"a paragraph group among the tables",
         "{\\rtf1\\ansi" + tables + "{\\pard\\plain\\f0 Heading\\par}" + red + "\\pard\\plain\\f0\\cf1 Body\\par}",
         {{"Heading", "Body", ""}, redColour, "Arial", {}}},
        {"text in front of the font table",
         "{\\rtf1\\ansi Vorwort\\par" + tables + "\\f0 Body\\par}", {{"Vorwort", "Body", ""}, black, "Arial", {}}},
        {"a paragraph group behind a font table longer than a part",
         "{\\rtf1\\ansi" + longFontTable(200) + "{\\pard\\plain\\f0 Heading\\par}" + red + styles
             + "\\pard\\plain\\s1\\f0\\cf1 Body\\par}",
         {{"Heading", "Body", ""}, redColour, "Arial", {"Normal", "heading 1"}}},
        {"a table behind a word of the page", "{\\rtf1\\ansi" + tables + "\\paperw11906" + red + "\\f0\\cf1 Text\\par}",
         {{"Text", ""}, redColour, "Arial", {}}},
        {"a run beginning with a header's word", "{\\rtf1\\ansi" + tables + "{\\b fett}\\footery709\\f0 Text\\par}",
         {{"fettText", ""}, black, "Arial", {}}},
        {"a line end in the document's opening", "{\r\n\\rtf1\\ansi" + tables + "\\f0 Inhalt\\par} Rest",
         {{"Inhalt", ""}, black, "Arial", {}}},
        {"a line feed in the document's opening", "{\n\\rtf1\\ansi" + tables + "\\f0 Inhalt\\par} Rest",
         {{"Inhalt", ""}, black, "Arial", {}}},
        {"blanks around a line end in the document's opening", "{ \r\n \\rtf1\\ansi" + tables + "\\f0 Inhalt\\par} Rest",
         {{"Inhalt", ""}, black, "Arial", {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RtfReading::of([&](RtfEventRecorder &reader) { reader.parse(c.rtf); }), c.read);
        for (const PartSizes parts : kPartSizes) {
            SCOPED_TRACE(std::to_string(parts.first) + "/" + std::to_string(parts.part));
            platform::BytesInMemory inMemory(c.rtf);
            EXPECT_EQ(RtfReading::of([&](RtfEventRecorder &reader) { reader.parse(inMemory, parts.first, parts.part); }), c.read);
            BytesInParts asAFile(c.rtf, 3);
            EXPECT_EQ(RtfReading::of([&](RtfEventRecorder &reader) { reader.parse(asAFile, parts.first, parts.part); }), c.read);
        }
    }
}
