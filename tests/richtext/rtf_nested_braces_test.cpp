// A file of braces is not held whole: closing braces that close no group
// are passed in parts of the size asked for, and groups nested deeper than any real text end
// the reading within limits as soon as it meets them.
#include "support/bytes_in_parts.h"
#include "read_document.h"

#include "richtext/model/document_rtf_conversion.h"
#include "richtext/rtf/rtf_document_parts.h"
#include "richtext/rtf/rtf_reader.h"

#include "platform/input_limits.h"
#include "platform/text_size.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kBraceBytes = qint64(24) << 20;
constexpr qint64 kFirstParts = RTFReader::firstPartBytes + RTFReader::partBytes;
const QByteArray kDocumentHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 ";

// The bytes the largest part of the text holds.
qsizetype largestPart(const QByteArray &text)
{
    BytesInParts source(text);
    RTFByteScan::PassWatch watch;
    RTFDocumentParts parts(source, RTFReader::firstPartBytes, RTFReader::partBytes, watch);
    RTFDocumentParts::Part part;
    qsizetype largest = 0;
    while (parts.next(part))
        largest = qMax(largest, part.bytes.size());
    return largest;
}

// The text read within the limits of the editor, from a source handed out as a file's bytes are.
struct Read {
    explicit Read(const QByteArray &text) : source(text)
    {
        const FTDocument::ReadingLimits within(*document, platform::TextLimits, {});
        try {
            documentRtfConversion().read(*document, source, true);
            within.check();
        } catch (const platform::TextBeyondLimits &beyond) {
            refused = beyond.limit();
        }
    }
    BytesInParts source;
    ReadDocument document{"{\\rtf1 }"};
    QString refused;
};

} // namespace

// Closing braces that close no group, alone or behind text: read as the text in front of them,
// in parts no larger than those asked for.
TEST(RtfNestedBraces, SurplusClosingBracesAreReadInParts)
{
    for (const QByteArray &text : {QByteArray(kBraceBytes, '}'), "Text " + QByteArray(kBraceBytes, '}')}) {
        SCOPED_TRACE(text.left(8).toStdString());
        EXPECT_LE(largestPart(text), RTFReader::partBytes + 1);
        const Read read(text);
        EXPECT_EQ(read.refused, QString());
        EXPECT_EQ(read.document->getText(), text.startsWith("Text") ? QStringLiteral("Text ") : QString());
    }
}

// Opening braces without end, alone or behind a document's header: the reading within limits
// is refused where the groups pass the deepest nesting, having read no more than its first parts
// (behind the search for the document's group, which holds nothing).
TEST(RtfNestedBraces, GroupsNestedBeyondTheLimitAreRefused)
{
    for (const QByteArray &text : {QByteArray(kBraceBytes, '{'), kDocumentHead + QByteArray(kBraceBytes, '{')}) {
        SCOPED_TRACE(text.left(8).toStdString());
        const Read read(text);
        EXPECT_EQ(read.refused, QStringLiteral("4.096 ineinander geschachtelte Gruppen"));
        EXPECT_LE(read.source.handedOutSinceRestart, kFirstParts);
    }
}

// Groups nested as deep as the limit lets them are read with their text.
TEST(RtfNestedBraces, GroupsNestedUpToTheLimitAreRead)
{
    const qsizetype depth = platform::limits::TextGroupDepth;
    for (const QByteArray &head : {QByteArray(), kDocumentHead}) {
        const QByteArray text = head + QByteArray(depth, '{') + "tief" + QByteArray(depth, '}') + (head.isEmpty() ? "" : "}");
        const Read read(text);
        EXPECT_EQ(read.refused, QString());
        EXPECT_EQ(read.document->getText(), QStringLiteral("tief"));
    }
}
