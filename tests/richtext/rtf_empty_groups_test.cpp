// Braces that change nothing (empty groups, closing braces that close no group) are read many
// at once: the text reads as it does with groups in their place that hold a word the reader does
// not know, which it reads brace by brace. A group still ends a control word, the fallback of a
// "\u" and a character's lead byte; hidden text, fields, skipped groups and pictures around and
// among them read as before (the hidden text keeps the bytes of the file, none of them here).
#include "read_document.h"

#include <gtest/gtest.h>

namespace {

// The text with each "@" made `braces`.
QByteArray with(const QByteArray &text, const QByteArray &braces)
{
    return QByteArray(text).replace('@', braces);
}

} // namespace

TEST(RtfEmptyGroups, ReadAsGroupsThatHoldAWordNobodyKnows)
{
    const QByteArray empty = "{}{{}}";
    const QByteArray holding = "{\\zzunknown}{{\\zzunknown}}";
    const QByteArray deep = QByteArray(600, '{');
    const QByteArray deepEnd = QByteArray(600, '}');
    // Groups left open among empty ones, in a run of braces longer than the reader reads at once.
    const QByteArray openAmong = QByteArray("{@").repeated(20000);
    const QByteArray closedAmong = QByteArray("@}").repeated(20000);
    const struct {
        const char *name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"a group ends a control word", "{\\rtf1 \\b@fett}", "fett"},
        {"a group ends the fallback of a \\u", "{\\rtf1 \\uc1\\u228@a}", "äa"},
        {"a group ends a fallback of two units", "{\\rtf1 \\uc2\\u228 x@ab}", "äab"},
        {"a group leaves the units of a fallback as they are", "{\\rtf1 {\\uc2@\\u228 ab}c}", "äc"},
        {"a group ends a lead byte", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 Mincho;}}\\f0 \\'81@\\'40\\'81\\'40}", "@\u3000"},
        {"one run around groups", "{\\rtf1 \\b a@b\\b0 c}", "abc"},
        {"between hidden groups", "{\\rtf1 a{\\v b}@{\\v c}d}", "ad"},
        {"in a field", "{\\rtf1 {\\field{\\*\\fldinst@ HYPERLINK \"x\"@}{\\fldrslt@ Link@}}}", " Link"},
        {"in a header", "{\\rtf1 {\\header@ Kopf@}Text}", "Text"},
        {"in a picture", "{\\rtf1 {\\pict\\wmetafile8\\picw100\\pich100 01@02@0304}}", " "},
        {"the state of a last paragraph without its end", "{\\rtf1 Text\\par \\b@\\b0}", "Text\r"},
        {"a group in front of a word that opens a skipped group", "{\\rtf1 {@\\header Kopf}Text}", "KopfText"},
        {"behind the document's group", "{\\rtf1 Text}@", "Text"},
        {"among closing braces that close no group", "a}@}b}@", "ab"},
        {"nested deeper than the reader keeps states", "{\\rtf1 " + deep + "\\b a@b" + deepEnd + "c}", "abc"},
        {"among groups left open", "{\\rtf1 a{@{@{\\b b@}@}c@}d}", "abcd"},
        {"among groups left open in a long run", "{\\rtf1 \\uc1\\u228" + openAmong + "a\\b b" + closedAmong + "c}", "äabc"},
        {"among closing braces that close no group and groups left open", "}@}{@{@b}@}@c", "bc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadDocument read(with(c.rtf, empty));
        const ReadDocument reference(with(c.rtf, holding));
        EXPECT_EQ(read->getXML(), reference->getXML());
        EXPECT_EQ(read->getText(), c.text);
    }
}
