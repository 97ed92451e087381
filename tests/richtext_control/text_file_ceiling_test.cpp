// No text within its limits takes more bytes than the file ceiling in any form the editor
// writes: for each unit at its worst, written many times over, in RTF, document XML (the kept
// text's form) and plain text.
#include "../richtext/read_document.h"

#include "richtext/control/picture_data_bytes.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/text_file_ceiling.h"

#include <gtest/gtest.h>

namespace {

// A run for each of the formattings a run can take, alternating so that none joins the next.
const QByteArray kRuns = "{\\cs10\\f1\\fs144\\b\\i\\ul\\strike\\super\\cf1\\highlight2\\cb3 \\u8364?}{\\f2\\fs13\\sub\\cf3 a}";
const QByteArray kParagraph = "\\pard\\s2\\qj\\li1440\\ri1440\\fi-720\\sb240\\sa240\\sl480\\cbpat3\\pagebb"
                              "\\tx100\\tqr\\tx200\\tqc\\tx300\\tqdec\\tx400\\tx500\\tx600\\tx700\\tx800\\tx900\\tx1000 ";
const QByteArray kPng = "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                        "0000000d49444154789c6360f8cfc0f01f0005000201a1c4a0e90000000049454e44ae426082";

QByteArray document(const QByteArray &head, const QByteArray &body, int times)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman \\u8364?\\u8364? \"&<>' Schrift;}"
                     "{\\f2 Courier;}" + head + "}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red1\\green2\\blue3;}"
                     "{\\stylesheet{\\s2\\qc\\fi-720\\li1440\\ri1440\\sb240\\sa240\\sl480\\f1\\fs144\\b\\i\\ul\\strike\\cf1\\cb2 "
                     "\\u8221?berschrift mit einem langen Namen \"&<>';}"
                     "{\\*\\cs10\\additive\\f1\\fs144\\b\\i\\ul\\strike\\cf2\\cb3 Verweis \"&<>';}}\\f0 ";
    for (int i = 0; i < times; ++i)
        rtf += body;
    return rtf + '}';
}

// Many fonts and colours, so that a run names them with four digits.
QByteArray manyFonts()
{
    QByteArray fonts;
    for (int i = 3; i < 1200; ++i)
        fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    return fonts;
}

struct Kind {
    const char *name;
    QByteArray body;
    QByteArray head = {};
};

// Each unit at its worst: each formatting set, each character that takes the most.
const Kind kKinds[] = {
    {"letters", "abcdefghij"},
    {"Latin-1 letters", "\\'e4\\'f6\\'fc\\'df\\'a0\\'ad"},
    {"characters beyond Latin-1", "\\u8364?\\u-10179?\\u-8704?\\u1488?\\u-32768?\\u-10179?\\u-4096?\\u8221?"},
    {"characters RTF escapes", "\\{\\}\\\\\\~\\_\\-"},
    {"runs of one character each", kRuns},
    {"runs in fonts numbered with four digits", "{\\f1199\\cf3\\b x}{\\f1198\\cf2 y}", manyFonts()},
    {"formatted paragraphs of one character", kParagraph + "x\\par "},
    {"formatted empty paragraphs", kParagraph + "\\par "},
    {"paragraphs left as the last", "\\par "},
    {"character style runs", "{\\cs10 v}w"},
    {"tabs and line breaks", "\\tab\\line "},
    {"formatted tabs", "{\\f1\\fs144\\b\\i\\ul\\strike\\super\\cf1\\highlight2 \\tab}{\\f2\\sub\\cf3 \\tab}"},
    {"hidden groups", "a{\\*\\unbekannt Inhalt \\u8364? {\\b 1}}"},
    {"hidden text", "{\\v versteckt}b"},
    {"hidden text holding a picture", "{\\v {\\pict\\pngblip\\picw1\\pich1 " + kPng + "}}b"},
    {"hyperlinks", "{\\field{\\*\\fldinst HYPERLINK \"http://example.invalid/\"}{\\fldrslt Verweis}}"},
    {"pictures", "{\\pict\\pngblip\\picw1\\pich1\\picwgoal200\\pichgoal200 " + kPng + "}x"},
};

// The bytes of each form the editor writes of the document.
struct Forms {
    qint64 rtf = 0;
    qint64 xml = 0;
    qint64 plain = 0;
};

Forms written(const FTDocument &document)
{
    return {document.getRTF().size(), document.getXML().toUtf8().size(), document.getText().toUtf8().size()};
}

qint64 pictureBytes(const FTDocument &document)
{
    return PictureDataBytes::inRtf(document.getRTF()) / 2;
}

} // namespace

// The ceiling holds for the whole text, and each unit's share holds on its own: what the text
// written twice as often adds is within the ceiling of what it adds.
TEST(TextFileCeiling, NoTextWithinItsLimitsTakesMoreInAnyFormTheEditorWrites)
{
    for (const Kind &c : kKinds) {
        SCOPED_TRACE(c.name);
        const ReadDocument once(document(c.head, c.body, 100));
        const ReadDocument twice(document(c.head, c.body, 200));
        const platform::TextSize size = twice->textSize();
        const platform::TextSize added = size - once->textSize();
        const qint64 addedPictures = pictureBytes(*twice) - pictureBytes(*once);
        const qint64 ceiling = text_file_ceiling::of(size, pictureBytes(*twice));
        const qint64 addedCeiling = text_file_ceiling::of(added, addedPictures) - text_file_ceiling::DocumentBytes;
        const Forms all = written(*twice);
        const Forms first = written(*once);
        for (const auto &[form, bytes, addedBytes] : {std::tuple{"RTF", all.rtf, all.rtf - first.rtf},
                                                       std::tuple{"document XML", all.xml, all.xml - first.xml},
                                                       std::tuple{"plain text", all.plain, all.plain - first.plain}}) {
            SCOPED_TRACE(form);
            EXPECT_LE(bytes, ceiling);
            EXPECT_LE(addedBytes, addedCeiling);
        }
    }
}
