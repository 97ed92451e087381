// Headers as writers of RTF write them: every kind of table in several orders, bare, in "\upr"
// beside its "\*\ud" twin or in a group of its own, behind blanks and line ends, with text in
// front of them and between them. Each reads its fonts, colours and styles and none of its
// tables' words as text, whole and in parts of any size alike.
#include "rtf_reading_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TableKind {
    const char *name;
    QByteArray groups;
};

const TableKind kFonts{"fonts", "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}"};
const TableKind kFiles{"files", "{\\filetbl{\\file\\fid1\\frelative0 brief.doc;}}"};
const TableKind kColours{"colours", "{\\colortbl;\\red255\\green0\\blue0;}"};
const TableKind kStyles{"styles", "{\\stylesheet{\\s0 Normal;}{\\s5\\b Titelzeile;}}"};
const TableKind kLists{"lists", "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}"
                                "{\\levelnumbers;}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"};
const TableKind kRevisions{"revisions", "{\\*\\revtbl{Unknown;}{Anna Muster;}}"};
const TableKind kRsids{"rsids", "{\\*\\rsidtbl \\rsid1706283\\rsid4474519}"};
const TableKind kInfo{"info", "{\\info{\\title Brief}{\\author Sekretariat}{\\creatim\\yr2026\\mo12\\dy1}}"};
const TableKind kGenerator{"generator", "{\\*\\generator Schreiber 10.0;}"};

// The orders of the kinds: as a common word processor writes them, the other way round, and
// the information and the generator first.
const std::vector<std::vector<TableKind>> kOrders = {
    {kFonts, kFiles, kColours, kStyles, kLists, kRevisions, kRsids, kGenerator, kInfo},
    {kInfo, kGenerator, kRsids, kRevisions, kLists, kStyles, kColours, kFiles, kFonts},
    {kGenerator, kInfo, kColours, kStyles, kRsids, kFonts, kLists, kFiles, kRevisions},
};

// How a writer wraps each table.
enum class Wrap { None, Upr, Group };

QByteArray wrapped(const QByteArray &table, Wrap wrap, const QByteArray &inBrace)
{
    switch (wrap) {
    case Wrap::None: return table;
    case Wrap::Upr: return "{" + inBrace + "\\upr" + table + "{" + inBrace + "\\*\\ud" + table + "}}";
    case Wrap::Group: return "{" + inBrace + table + "}";
    }
    return table;
}

// The white space between the tables and in their braces in front of their words.
struct Spacing {
    const char *name;
    QByteArray between;
    QByteArray inBrace;
};
const Spacing kSpacings[] = {{"none", "", ""}, {"line ends", "\r\n", "\r\n"}, {"line feeds and blanks", "\n", " \n\t"}};

// With text in front of the tables, between them, or both; text always follows them.
struct TextPlaces {
    bool before;
    bool between;
};
const TextPlaces kTextPlaces[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// The table with the blanks in its braces in front of its words.
QByteArray spacedOut(const QByteArray &table, const QByteArray &inBrace)
{
    QByteArray spaced = table;
    return inBrace.isEmpty() ? spaced : spaced.replace("{\\", "{" + inBrace + "\\");
}

} // namespace

TEST(RtfHeaderShapes, EveryShapeWritersWriteReadsItsTablesAndNoneAsText)
{
    const QByteArray textBefore = "\\pard Vorher\\par";
    const QByteArray textBetween = "\\pard Zwischen\\par";
    for (size_t order = 0; order < kOrders.size(); ++order) {
        for (const Wrap wrap : {Wrap::None, Wrap::Upr, Wrap::Group}) {
            for (const Spacing &spacing : kSpacings) {
                for (const TextPlaces places : kTextPlaces) {
                    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0" + spacing.between;
                    RtfReading read{{}, QColor(255, 0, 0), "Courier New", {"Normal", "Titelzeile"}};
                    if (places.before) {
                        rtf += textBefore + spacing.between;
                        read.paragraphs << "Vorher";
                    }
                    const std::vector<TableKind> &kinds = kOrders[order];
                    for (size_t k = 0; k < kinds.size(); ++k) {
                        rtf += wrapped(spacedOut(kinds[k].groups, spacing.inBrace), wrap, spacing.inBrace) + spacing.between;
                        if (places.between && k == kinds.size() / 2) {
                            rtf += textBetween + spacing.between;
                            read.paragraphs << "Zwischen";
                        }
                    }
                    rtf += "\\pard\\plain\\s5\\f1\\cf1 Text\\par}";
                    read.paragraphs << "Text" << "";
                    SCOPED_TRACE(rtf.toStdString());
                    expectReadingEverywhere(rtf, read);
                }
            }
        }
    }
}
