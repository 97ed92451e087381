/*
 * Builds small OpenType tables in memory and checks which glyphs ContextualGlyphs reports as
 * contextual or as changed on their own. The helpers describe a table as a tree of pieces,
 * layOut() turns the tree into bytes and fills in the offsets, and cases() pairs those bytes with
 * the glyph numbers to ask about. The first test hands read() a callback that answers table tags
 * from the case at hand; the second asks the object returned by unknown().
 */
#include "platform/contextual_glyphs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using platform::ContextualGlyphs;

namespace {

// A piece of a font table: 16- and 32-bit values and 16-bit offsets to further pieces, which
// are laid out after it (an offset counts from the start of the piece that holds it).
struct Piece {
    using Field = std::variant<quint16, quint32, std::shared_ptr<Piece>>;
    // Written out in this order. A PiecePtr in here must not be null, since layOut() follows it; a
    // piece reached through two pointers is written twice.
    std::vector<Field> fields;
};
using PiecePtr = std::shared_ptr<Piece>;

PiecePtr piece(std::vector<Piece::Field> fields)
{
    return std::make_shared<Piece>(Piece{std::move(fields)});
}

// A four-letter tag as the two 16-bit values it is stored as.
std::vector<Piece::Field> tag(const char *name)
{
    return {quint16((uchar(name[0]) << 8) | uchar(name[1])), quint16((uchar(name[2]) << 8) | uchar(name[3]))};
}

// Stores the high byte first, as font tables do, over two bytes that must already exist. Only the
// low 16 bits are kept, so the trees built here have to stay below 64 KB for their offsets to
// hold.
void putU16(QByteArray &bytes, qsizetype at, quint32 value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xff);
}

void layOut(const Piece &p, QByteArray &bytes)
{
    const qsizetype start = bytes.size();
    // A child's position is known only once all fields of this piece and the children before it
    // are written, so the place of each offset is remembered and filled in afterwards.
    std::vector<std::pair<qsizetype, const Piece *>> later;
    for (const Piece::Field &field : p.fields) {
        if (const auto *value = std::get_if<quint16>(&field)) {
            bytes.append(2, '\0');
            putU16(bytes, bytes.size() - 2, *value);
        } else if (const auto *value32 = std::get_if<quint32>(&field)) {
            bytes.append(4, '\0');
            putU16(bytes, bytes.size() - 4, *value32 >> 16);
            putU16(bytes, bytes.size() - 2, *value32 & 0xffff);
        } else {
            later.emplace_back(bytes.size(), std::get<PiecePtr>(field).get());
            bytes.append(2, '\0');
        }
    }
    // Each child is written with its whole subtree before the next one starts. A piece made of one
    // offset and one 16-bit value takes 4 bytes, so its child gets offset 4, wherever the piece
    // itself lies.
    for (const auto &[at, child] : later) {
        putU16(bytes, at, quint32(bytes.size() - start));
        layOut(*child, bytes);
    }
}

QByteArray bytesOf(const PiecePtr &p)
{
    QByteArray bytes;
    layOut(*p, bytes);
    return bytes;
}

PiecePtr coverage(std::vector<quint16> glyphs)
{
    // Coverage format 1 is a count followed by the glyphs themselves, which OpenType wants in
    // ascending order.
    std::vector<Piece::Field> fields = {quint16(1), quint16(glyphs.size())};
    fields.insert(fields.end(), glyphs.begin(), glyphs.end());
    return piece(fields);
}

PiecePtr lookup(quint16 type, quint16 flags, PiecePtr subtable)
{
    // The subtable has to remain the fourth field, because extension() takes it out again as
    // fields[3].
    return piece({type, flags, quint16(1), std::move(subtable)});
}

// A GSUB or GPOS table with one script ("latn", default language) whose features each hold
// the lookup of the same index.
PiecePtr layoutTable(const std::vector<std::pair<const char *, PiecePtr>> &featureLookups, quint16 minorVersion = 0)
{
    // The value 0xffff says that the language has no required feature; the feature indices follow
    // the count.
    std::vector<Piece::Field> language = {quint16(0), quint16(0xffff), quint16(featureLookups.size())};
    std::vector<Piece::Field> features = {quint16(featureLookups.size())};
    std::vector<Piece::Field> lookups = {quint16(featureLookups.size())};
    for (std::size_t i = 0; i < featureLookups.size(); ++i) {
        language.emplace_back(quint16(i));
        const auto name = tag(featureLookups[i].first);
        features.insert(features.end(), name.begin(), name.end());
        features.emplace_back(piece({quint16(0), quint16(1), quint16(i)}));
        lookups.emplace_back(featureLookups[i].second);
    }
    std::vector<Piece::Field> scripts = {quint16(1)};
    const auto latin = tag("latn");
    scripts.insert(scripts.end(), latin.begin(), latin.end());
    scripts.emplace_back(piece({piece(language), quint16(0)}));
    std::vector<Piece::Field> header = {quint16(1), minorVersion, piece(scripts), piece(features), piece(lookups)};
    if (minorVersion >= 1)
        header.emplace_back(quint32(0x1000));   // feature variations
    return piece(header);
}

// Ligature substitution: first glyph, then the further components.
PiecePtr ligature(quint16 first, quint16 second)
{
    // The component count of 2 includes the first glyph, but only the second is listed here: the
    // first comes from the coverage. Glyph 99 is the ligature itself.
    const PiecePtr lig = piece({quint16(99), quint16(2), second});
    return lookup(4, 0, piece({quint16(1), coverage({first}), quint16(1), piece({quint16(1), lig})}));
}

PiecePtr singleSubstitution(quint16 glyph, quint16 delta = 5)
{
    // Format 1 stores a difference, not a glyph: with glyph 20 and delta 5 the replacement is 25.
    return lookup(1, 0, piece({quint16(1), coverage({glyph}), delta}));
}

PiecePtr multipleSubstitution(quint16 glyph, quint16 first, quint16 second)
{
    return lookup(2, 0, piece({quint16(1), coverage({glyph}), quint16(1), piece({quint16(2), first, second})}));
}

// Pair adjustment (format 1) of the first glyph against the second, moving the first glyph's
// advance and, with secondFormat, the second glyph too.
PiecePtr pairAdjustment(quint16 first, quint16 second, quint16 secondFormat)
{
    // The value 0xffff - 50 is 65485, which reads as -51 in the signed 16 bits of an adjustment.
    // Value format 4 in the subtable below means that just the horizontal advance is given.
    std::vector<Piece::Field> record = {second, quint16(0xffff - 50)};
    if (secondFormat != 0)
        record.emplace_back(quint16(20));
    PiecePtr pairSet = piece({quint16(1)});
    pairSet->fields.insert(pairSet->fields.end(), record.begin(), record.end());
    return lookup(2, 0, piece({quint16(1), coverage({first}), quint16(4), secondFormat, quint16(1), pairSet}));
}

PiecePtr markToBase(quint16 markGlyph, quint16 baseGlyph)
{
    // The offsets to the mark and base arrays are 0, so the coverages alone tell which glyphs take
    // part.
    return lookup(4, 0, piece({quint16(1), coverage({markGlyph}), coverage({baseGlyph}), quint16(1), quint16(0), quint16(0)}));
}

// Chained context (format 3): one backtrack glyph, one input glyph, no lookahead.
PiecePtr chainedContext(quint16 type, quint16 backtrack, quint16 input)
{
    // The final 0 is the number of nested lookups, so the rule matches without naming any change.
    // The type is 6 in GSUB and 8 in GPOS.
    return lookup(type, 0, piece({quint16(3), quint16(1), coverage({backtrack}), quint16(1), coverage({input}), quint16(0), quint16(0)}));
}

PiecePtr extension(quint16 extensionType, quint16 wrappedType, const PiecePtr &wrapped)
{
    // The wrapped subtable lies right after the 8 bytes of the extension subtable.
    const PiecePtr subtable = std::get<PiecePtr>(wrapped->fields[3]);
    // The extension offset has 32 bits, which a PiecePtr field cannot express, so the subtable is
    // laid out on its own and copied in as plain values. Its inner offsets stay right because they
    // count from its own start. The length is even, as each field takes 2 or 4 bytes, so reading
    // pairs stays in range.
    const QByteArray inner = bytesOf(subtable);
    std::vector<Piece::Field> fields = {quint16(1), wrappedType, quint32(8)};
    for (qsizetype i = 0; i < inner.size(); i += 2)
        fields.emplace_back(quint16((uchar(inner[i]) << 8) | uchar(inner[i + 1])));
    return lookup(extensionType, 0, piece(fields));
}

PiecePtr glyphClasses(quint16 glyph, quint16 glyphClass)
{
    return piece({quint32(0x00010000), piece({quint16(1), glyph, quint16(1), glyphClass}), quint16(0), quint16(0), quint16(0)});
}

QByteArray legacyKerning(quint16 version)
{
    // The length 14 covers the subtable's seven 16-bit values; the table version and subtable
    // count before it are not part of it. The pair count is 0.
    return bytesOf(piece({version, quint16(1), quint16(0), quint16(14), quint16(0x0001), quint16(0), quint16(0), quint16(0), quint16(0)}));
}

// Tables are keyed by tag, and a tag left out reads as an empty table. A glyph needs no entry in
// the four lists; those without one are simply not checked.
struct Case {
    std::string name;
    std::map<std::string, QByteArray> tables;
    std::vector<quint32> contextual;
    std::vector<quint32> changedAlone;
    std::vector<quint32> notContextual;
    std::vector<quint32> notChangedAlone;
};

// Some glyphs become contextual only through their replacement: 20 turns into 25, which starts the
// ligature 25, 11, and 50 turns into 51 and 52, of which 52 starts another. Cases that ask about
// glyph 500, which no table mentions, expect the whole font to count as affected.
std::vector<Case> cases()
{
    const auto gsub = [](std::vector<std::pair<const char *, PiecePtr>> lookups) {
        return std::pair<std::string, QByteArray>("GSUB", bytesOf(layoutTable(lookups)));
    };
    const auto gpos = [](std::vector<std::pair<const char *, PiecePtr>> lookups) {
        return std::pair<std::string, QByteArray>("GPOS", bytesOf(layoutTable(lookups)));
    };
    // The ligature record (99, 2, 11) is laid out last and takes exactly 6 bytes, so the cut
    // removes it while the offset pointing to it remains.
    QByteArray cut = bytesOf(layoutTable({{"liga", ligature(10, 11)}}));
    cut.chop(6);
    // Name, tables; glyphs contextual, changed alone, not contextual, not changed alone.
    return {
        {"ligature", {gsub({{"liga", ligature(10, 11)}})}, {10, 11}, {}, {12}, {10, 11, 12}},
        {"optional ligature", {gsub({{"dlig", ligature(10, 11)}, {"ss01", ligature(12, 13)}})}, {}, {}, {10, 11, 12, 13}, {10}},
        {"single substitution", {gsub({{"ccmp", singleSubstitution(20)}})}, {}, {20}, {20, 21}, {21}},
        {"substitution into a ligature", {gsub({{"ccmp", singleSubstitution(20, 5)}, {"liga", ligature(25, 11)}})}, {20, 25, 11}, {20}, {21}, {21}},
        {"multiple substitution into a ligature", {gsub({{"ccmp", multipleSubstitution(50, 51, 52)}, {"liga", ligature(52, 53)}})}, {50, 52, 53}, {50}, {51}, {51}},
        {"contextual substitution", {gsub({{"calt", chainedContext(6, 71, 70)}})}, {70}, {}, {71}, {70, 71}},
        {"extension", {gsub({{"liga", extension(7, 4, ligature(10, 11))}})}, {10, 11}, {}, {12}, {10}},
        {"kerning", {gpos({{"kern", pairAdjustment(30, 31, 0)}})}, {}, {}, {30, 31}, {30, 31}},
        {"kerning that moves the second glyph", {gpos({{"kern", pairAdjustment(30, 31, 4)}})}, {30}, {}, {32}, {30}},
        {"single adjustment", {gpos({{"kern", lookup(1, 0, piece({quint16(1), coverage({40}), quint16(4), quint16(7)}))}})}, {}, {40}, {40}, {41}},
        {"mark to base", {gpos({{"mark", markToBase(60, 61)}})}, {60}, {}, {61}, {60, 61}},
        {"contextual positioning", {gpos({{"mark", chainedContext(8, 71, 70)}})}, {70}, {}, {71}, {70}},
        {"mark class", {{"GDEF", bytesOf(glyphClasses(80, 3))}}, {80}, {}, {81}, {80}},
        {"base class", {{"GDEF", bytesOf(glyphClasses(80, 1))}}, {}, {}, {80}, {80}},
        {"pair kerning table", {{"kern", legacyKerning(0)}}, {}, {}, {1, 2}, {1, 2}},
        {"cut table", {{"GSUB", cut}}, {1, 10, 500}, {1}, {}, {}},
        {"feature variations", {{"GSUB", bytesOf(layoutTable({{"liga", ligature(10, 11)}}, 1))}}, {1, 500}, {1}, {}, {}},
        {"AAT shaping", {{"morx", QByteArray(8, '\1')}}, {1, 500}, {1}, {}, {}},
        {"AAT kerning table", {{"kern", legacyKerning(1)}}, {1, 500}, {1}, {}, {}},
    };
}

TEST(ContextualGlyphsTest, ReadsWhatTheLayoutTablesMayDoToEachGlyph)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        // The lookup compares the text of the tag, not the pointer, as the map is keyed by
        // std::string.
        const ContextualGlyphs glyphs = ContextualGlyphs::read([&c](const char *tagName) {
            const auto found = c.tables.find(tagName);
            return found == c.tables.end() ? QByteArray() : found->second;
        });
        for (const quint32 g : c.contextual)
            EXPECT_TRUE(glyphs.isContextual(g)) << g;
        for (const quint32 g : c.changedAlone)
            EXPECT_TRUE(glyphs.isChangedAlone(g)) << g;
        for (const quint32 g : c.notContextual)
            EXPECT_FALSE(glyphs.isContextual(g)) << g;
        for (const quint32 g : c.notChangedAlone)
            EXPECT_FALSE(glyphs.isChangedAlone(g)) << g;
    }
}

// Having no answer differs from reading empty tables: the kerning case above has no GSUB table,
// yet read() still reports its glyphs as not contextual. Glyph 3 stands for an arbitrary one.
TEST(ContextualGlyphsTest, AFontWithoutTablesCountsEveryGlyphAsContextual)
{
    const ContextualGlyphs glyphs = ContextualGlyphs::unknown();
    EXPECT_TRUE(glyphs.isContextual(3));
    EXPECT_TRUE(glyphs.isChangedAlone(3));
}

} // namespace
