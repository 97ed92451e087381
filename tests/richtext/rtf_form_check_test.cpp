// Whether bytes named RTF have anything of RTF's form is told from their parts in turn, as from
// the whole, wherever the parts end: the start of a document, a NUL byte, a group or a control word.
#include "richtext/rtf/rtf_preprocessing.h"

#include <gtest/gtest.h>

namespace {

struct Told {
    bool hasRtfForm;
    bool sawNul;
};

// The answer from parts of `partBytes` each.
Told toldInParts(const QByteArray &bytes, qsizetype partBytes)
{
    RTFPreprocessing::FormCheck form;
    for (qsizetype at = 0; at < bytes.size() && form.take(QByteArrayView(bytes).sliced(at, qMin(partBytes, bytes.size() - at)));
         at += partBytes) {
    }
    return {form.hasRtfForm(), form.sawNul()};
}

} // namespace

TEST(RtfFormCheck, TellsTheFormFromPartsAsFromTheWhole)
{
    const QByteArray letters = QByteArray("Nur Text, kein RTF. ").repeated(40);
    const struct {
        const char *name;
        QByteArray bytes;
        Told told;
    } cases[] = {
        {"empty", "", {false, false}},
        {"a document", "{\\rtf1\\ansi Text}", {true, false}},
        {"a document behind a mark and white space", "\xEF\xBB\xBF \r\n\t{\\RTF1 Text}", {true, false}},
        {"a document with NUL bytes behind its start", QByteArray("{\\rtf1 a\0b}", 11), {true, false}},
        {"a mark broken off", "\xEF\xBB{\\rtf1 Text}", {true, false}},
        {"a group without a document", letters + "{\\b fett}" + letters, {true, false}},
        {"a control word without a document", letters + "\\par" + letters, {true, false}},
        {"a backslash before no letter", letters + "\\1" + letters, {false, false}},
        {"plain text", letters, {false, false}},
        {"a group with a NUL byte behind", letters + "{\\b fett}" + letters + QByteArray(1, '\0') + letters, {false, true}},
        {"a NUL byte in front", QByteArray(1, '\0') + "{\\rtf1 Text}", {false, true}},
        {"almost a document", "{\\rt", {true, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const qsizetype partBytes : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(1) << 20}) {
            SCOPED_TRACE(partBytes);
            const Told told = toldInParts(c.bytes, partBytes);
            EXPECT_EQ(told.hasRtfForm, c.told.hasRtfForm);
            EXPECT_EQ(told.sawNul, c.told.sawNul);
        }
    }
}
