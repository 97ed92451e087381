// The groups in front of an RTF text's body have a bound of their own: read within limits, a
// text with more of them is refused as the reading meets the first beyond it, whether the text
// is read whole or in parts of any size; a text at the bound is read with its text, and groups
// behind the body's start count for nothing.
#include "support/bytes_in_parts.h"
#include "read_document.h"

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/ruz_rtf_reader.h"

#include "platform/input_limits.h"
#include "platform/text_size.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

constexpr qint64 kBound = platform::limits::TextHeaderGroups;

QByteArray emptyGroups(qint64 count)
{
    return QByteArray("{}").repeated(count);
}

// What a reading within the editor's limits gave: its text, or the unit it was refused for.
struct Outcome {
    QString text;
    std::optional<platform::TextUnit> refused;

    static Outcome of(const std::function<void(ReadDocument &)> &read)
    {
        ReadDocument document("{\\rtf1 }");
        Outcome outcome;
        try {
            const FTDocument::ReadingLimits within(*document, platform::TextLimits, {});
            read(document);
            within.check();
        } catch (const platform::TextBeyondLimits &beyond) {
            outcome.refused = beyond.unit();
            return outcome;
        }
        outcome.text = document->getText();
        return outcome;
    }
    // The text read by the reader of the editor in parts of at least these sizes.
    static Outcome inParts(platform::ByteSource &source, qsizetype first, qsizetype part)
    {
        return of([&](ReadDocument &document) {
            RuzRtfReader reader(document.doc.get(), true, false);
            reader.parse(source, first, part);
        });
    }
};

} // namespace

TEST(RtfHeaderGroups, AHeaderBeyondTheBoundIsRefusedHoweverTheTextIsRead)
{
    const std::optional<platform::TextUnit> read;
    const std::optional<platform::TextUnit> refused = platform::TextUnit::HeaderGroups;
    const struct {
        const char *name;
        QByteArray text;
        std::optional<platform::TextUnit> outcome;
    } cases[] = {
        {"empty groups at the bound", emptyGroups(kBound) + "Text", read},
        {"empty groups beyond the bound", emptyGroups(kBound + 1) + "Text", refused},
        {"empty groups in the document's group at the bound", "{\\rtf1 " + emptyGroups(kBound) + "Text}", read},
        {"empty groups in the document's group beyond the bound", "{\\rtf1 " + emptyGroups(kBound + 1) + "Text}", refused},
        // The tables count as the groups they are: the font table and its entry.
        {"a font table and empty groups at the bound",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + emptyGroups(kBound - 2) + "\\f0 Text}", read},
        {"a font table and empty groups beyond the bound",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + emptyGroups(kBound - 1) + "\\f0 Text}", refused},
        {"nested groups at the bound", QByteArray("{{}}").repeated(kBound / 2) + "Text", read},
        {"nested groups beyond the bound", QByteArray("{{}}").repeated(kBound / 2) + "{}Text", refused},
        // Behind the body's start no group is the header's: by text, by a paragraph's word or
        // a group that opens with one, or by a brace that closes no group.
        {"groups behind text", "{\\rtf1 T" + emptyGroups(kBound + 1) + "ext}", read},
        {"groups behind a paragraph's word", "{\\rtf1 \\pard" + emptyGroups(kBound + 1) + "Text}", read},
        {"groups behind a group of a paragraph", "{\\rtf1 {\\par}" + emptyGroups(kBound + 1) + "Text}", read},
        {"groups behind a surplus brace", "}" + emptyGroups(kBound + 1) + "Text", read},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome whole = Outcome::of([&](ReadDocument &document) { document->setRTF(c.text); });
        EXPECT_EQ(whole.refused, c.outcome);
        if (!c.outcome) {
            EXPECT_TRUE(whole.text.endsWith(QStringLiteral("Text"))) << whole.text.toStdString();
        }
        struct Parts {
            qsizetype first;
            qsizetype part;
        };
        for (const Parts parts : {Parts{1, 4096}, Parts{65536, 1000}, Parts{RTFReader::firstPartBytes, RTFReader::partBytes}}) {
            SCOPED_TRACE(parts.first);
            platform::BytesInMemory inMemory(c.text);
            const Outcome fromMemory = Outcome::inParts(inMemory, parts.first, parts.part);
            EXPECT_EQ(fromMemory.refused, whole.refused);
            EXPECT_EQ(fromMemory.text, whole.text);
            BytesInParts asAFile(c.text, 4096);
            const Outcome fromAFile = Outcome::inParts(asAFile, parts.first, parts.part);
            EXPECT_EQ(fromAFile.refused, whole.refused);
            EXPECT_EQ(fromAFile.text, whole.text);
        }
    }
}

// A header beyond the bound is refused as soon as the reading meets the group beyond it, having
// taken no more of its source than the parts up to there.
TEST(RtfHeaderGroups, IsRefusedWhereTheGroupBeyondTheBoundStands)
{
    const QByteArray text = "{\\rtf1 " + emptyGroups(8 * kBound) + "Text}";
    BytesInParts source(text, 4096);
    const Outcome outcome = Outcome::inParts(source, RTFReader::firstPartBytes, RTFReader::partBytes);
    EXPECT_EQ(outcome.refused, platform::TextUnit::HeaderGroups);
    EXPECT_LE(source.handedOut, 2 * kBound + RTFReader::partBytes);
}

TEST(RtfHeaderGroups, TheRefusalSaysTheBound)
{
    const platform::TextBeyondLimits beyond(platform::TextUnit::HeaderGroups, platform::TextLimits);
    EXPECT_EQ(beyond.fileMessage(QStringLiteral("brief.rtf")),
              QStringLiteral("Die Datei „brief.rtf“ ist zu groß: Eingelesen werden Texte bis 1.048.576 Gruppen im Kopf der Datei."));
}
