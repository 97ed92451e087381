#include "platform/contextual_glyphs.h"

#include <QSet>

#include <utility>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr quint32 glyphIdCount = 0x10000;

// Features a shaper applies only when asked (or, for the fraction features, only around a
// fraction slash, which is never measured by adding up). Every other feature counts as
// applied.
bool isOptionalFeature(const char tag[4])
{
    static const char *const optional[] = {
        "aalt", "afrc", "c2pc", "c2sc", "case", "cpct", "cpsp", "cswh", "dlig", "dnom", "expt", "falt", "frac",
        "fwid", "halt", "hist", "hkna", "hlig", "hngl", "hojo", "hwid", "ital", "jalt", "jp04", "jp78", "jp83",
        "jp90", "lnum", "mgrk", "nalt", "nlck", "numr", "onum", "ordn", "ornm", "palt", "pcap", "pkna", "pnum",
        "pwid", "qwid", "ruby", "salt", "sinf", "smcp", "smpl", "ssty", "subs", "sups", "swsh", "titl", "tnum",
        "trad", "twid", "unic", "valt", "vert", "vhal", "vkna", "vkrn", "vpal", "vrt2", "zero"};
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if ((std::memcmp(tag, "ss", 2) == 0 || std::memcmp(tag, "cv", 2) == 0) && isDigit(tag[2]) && isDigit(tag[3]))
        return true;
    return std::any_of(std::begin(optional), std::end(optional),
                       [tag](const char *name) { return std::memcmp(tag, name, 4) == 0; });
}

} // namespace

// Reads one layout table; any offset or count that points outside the table marks the read
// as failed (the font then counts as unknown).
class ContextualGlyphsReader {
public:
    ContextualGlyphsReader(ContextualGlyphs &result, const QByteArray &table) : result_(result), table_(table) {}

    bool failed() const { return failed_; }

    quint32 u16(qint64 at)
    {
        if (at < 0 || at + 2 > table_.size()) {
            failed_ = true;
            return 0;
        }
        const auto *p = reinterpret_cast<const uchar *>(table_.constData()) + at;
        return (quint32(p[0]) << 8) | p[1];
    }

    quint32 u32(qint64 at) { return (u16(at) << 16) | u16(at + 2); }

    // The lookups of every applied feature in every script and language of a GSUB or GPOS
    // table, or false when the table cannot be followed.
    bool appliedLookups(QSet<quint32> &lookups)
    {
        if (u16(0) != 1 || (u16(2) >= 1 && u32(10) != 0))
            return false;   // unknown version, or feature variations
        const qint64 scripts = u16(4);
        const qint64 features = u16(6);
        const auto addFeature = [&](quint32 index) {
            if (index == 0xffff || index >= u16(features))
                return;
            const qint64 record = features + 2 + 6 * qint64(index);
            const quint32 tagValue = u32(record);
            const char tag[4] = {char(tagValue >> 24), char(tagValue >> 16), char(tagValue >> 8), char(tagValue)};
            if (isOptionalFeature(tag))
                return;
            const qint64 feature = features + u16(record + 4);
            const quint32 count = u16(feature + 2);
            for (quint32 k = 0; k < count && !failed_; ++k)
                lookups.insert(u16(feature + 4 + 2 * k));
        };
        const auto addLanguage = [&](qint64 language) {
            addFeature(u16(language + 2));
            const quint32 count = u16(language + 4);
            for (quint32 k = 0; k < count && !failed_; ++k)
                addFeature(u16(language + 6 + 2 * k));
        };
        const quint32 scriptCount = u16(scripts);
        for (quint32 i = 0; i < scriptCount && !failed_; ++i) {
            const qint64 script = scripts + u16(scripts + 2 + 6 * qint64(i) + 4);
            if (const quint32 defaultLanguage = u16(script))
                addLanguage(script + defaultLanguage);
            const quint32 languages = u16(script + 2);
            for (quint32 k = 0; k < languages && !failed_; ++k)
                addLanguage(script + u16(script + 4 + 6 * qint64(k) + 4));
        }
        return !failed_;
    }

    // Marks what the lookups of a GSUB (substitution) or GPOS table do to glyphs.
    void readLookups(const QSet<quint32> &lookups, bool substitution)
    {
        const qint64 list = u16(8);
        const quint32 count = u16(list);
        for (const quint32 index : lookups) {
            if (index >= count || failed_)
                continue;
            const qint64 lookup = list + u16(list + 2 + 2 * qint64(index));
            const quint32 type = u16(lookup);
            const quint32 flags = u16(lookup + 2);
            const quint32 subtables = u16(lookup + 4);
            for (quint32 k = 0; k < subtables && !failed_; ++k) {
                qint64 subtable = lookup + u16(lookup + 6 + 2 * qint64(k));
                quint32 subtableType = type;
                if (type == (substitution ? 7u : 9u)) {   // extension: the real subtable lies further on
                    subtableType = u16(subtable + 2);
                    subtable += u32(subtable + 4);
                }
                if (substitution)
                    readSubstitution(subtableType, subtable);
                else
                    readPositioning(subtableType, flags, subtable);
            }
        }
    }

    // GDEF: every glyph classed other than as a base glyph (marks, ligatures, components) is
    // skipped or treated apart by lookups.
    void readGlyphClasses()
    {
        const qint64 classes = u16(4);
        if (classes == 0)
            return;
        const quint32 format = u16(classes);
        if (format == 1) {
            const quint32 start = u16(classes + 2);
            const quint32 count = u16(classes + 4);
            for (quint32 i = 0; i < count && !failed_; ++i) {
                if (u16(classes + 6 + 2 * qint64(i)) > 1)
                    mark(result_.contextual_, start + i);
            }
        } else if (format == 2) {
            const quint32 ranges = u16(classes + 2);
            for (quint32 i = 0; i < ranges && !failed_; ++i) {
                const qint64 range = classes + 4 + 6 * qint64(i);
                if (u16(range + 4) > 1)
                    markRange(result_.contextual_, u16(range), u16(range + 2));
            }
        } else {
            failed_ = true;
        }
    }

    // A legacy kerning table of pairs only (formats 0 and 2, horizontal, neither minimum
    // values nor cross-stream kerning), which adds up pair by pair.
    bool hasOnlyPairKerning()
    {
        constexpr quint32 horizontal = 1;
        constexpr quint32 minimumOrCrossStream = 2 | 4;
        if (u16(0) != 0)
            return false;   // the AAT form
        const quint32 subtables = u16(2);
        qint64 at = 4;
        for (quint32 i = 0; i < subtables && !failed_; ++i) {
            const quint32 length = u16(at + 2);
            const quint32 coverage = u16(at + 4);
            const quint32 format = coverage >> 8;
            if ((format != 0 && format != 2) || !(coverage & horizontal) || (coverage & minimumOrCrossStream))
                return false;
            at += length;
        }
        return !failed_;
    }

    // Each glyph a single or multiple substitution puts in place of another (input, output).
    const std::vector<std::pair<quint32, quint32>> &replacements() const { return replacements_; }

private:
    void readSubstitution(quint32 type, qint64 subtable)
    {
        switch (type) {
        case 1:   // single
        case 2:   // multiple
            readReplacements(type, subtable);
            break;
        case 3:   // alternates: a shaper may choose one at random position by position
        case 8:   // reverse chaining context
            markCoverage(result_.contextual_, subtable + u16(subtable + 2));
            break;
        case 4:
            readLigatures(subtable);
            break;
        case 5:
        case 6:
            markFirstOfContext(type == 6, subtable);
            break;
        default:
            failed_ = true;
        }
    }

    void readPositioning(quint32 type, quint32 flags, qint64 subtable)
    {
        constexpr quint32 ignoreBaseGlyphs = 2;
        switch (type) {
        case 1:   // single adjustment
            markCoverage(result_.changedAlone_, subtable + u16(subtable + 2));
            break;
        case 2:   // pair: additive unless the second glyph is moved (and so skipped) or bases are skipped
            if (u16(subtable + 6) != 0 || (flags & ignoreBaseGlyphs))
                markCoverage(result_.contextual_, subtable + u16(subtable + 2));
            break;
        case 3:   // cursive
        case 4:   // mark to base
        case 5:   // mark to ligature
        case 6:   // mark to mark
            markCoverage(result_.contextual_, subtable + u16(subtable + 2));
            break;
        case 7:
        case 8:
            markFirstOfContext(type == 8, subtable);
            break;
        default:
            failed_ = true;
        }
    }

    void readReplacements(quint32 type, qint64 subtable)
    {
        const std::vector<quint32> inputs = coverageGlyphs(subtable + u16(subtable + 2));
        const quint32 format = u16(subtable);
        if (format == 2 || type == 2) {
            if (u16(subtable + 4) < inputs.size())   // fewer substitutes or sequences than glyphs
                failed_ = true;
        }
        for (std::size_t i = 0; i < inputs.size() && !failed_; ++i) {
            mark(result_.changedAlone_, inputs[i]);
            if (type == 1 && format == 1) {
                replacements_.emplace_back(inputs[i], (inputs[i] + u16(subtable + 4)) & 0xffff);
            } else if (type == 1 && format == 2) {
                replacements_.emplace_back(inputs[i], u16(subtable + 6 + 2 * qint64(i)));
            } else if (type == 2 && format == 1) {
                const qint64 sequence = subtable + u16(subtable + 6 + 2 * qint64(i));
                const quint32 count = u16(sequence);
                for (quint32 k = 0; k < count && !failed_; ++k)
                    replacements_.emplace_back(inputs[i], u16(sequence + 2 + 2 * qint64(k)));
            } else {
                failed_ = true;
            }
        }
    }

    void readLigatures(qint64 subtable)
    {
        if (u16(subtable) != 1) {
            failed_ = true;
            return;
        }
        markCoverage(result_.contextual_, subtable + u16(subtable + 2));
        const quint32 sets = u16(subtable + 4);
        for (quint32 i = 0; i < sets && !failed_; ++i) {
            const qint64 set = subtable + u16(subtable + 6 + 2 * qint64(i));
            const quint32 ligatures = u16(set);
            for (quint32 k = 0; k < ligatures && !failed_; ++k) {
                const qint64 ligature = set + u16(set + 2 + 2 * qint64(k));
                const quint32 components = u16(ligature + 2);
                for (quint32 c = 1; c < components && !failed_; ++c)
                    mark(result_.contextual_, u16(ligature + 4 + 2 * qint64(c - 1)));
            }
        }
    }

    // A (chained) contextual rule applies only where its first input glyph stands.
    void markFirstOfContext(bool chained, qint64 subtable)
    {
        const quint32 format = u16(subtable);
        if (format == 1 || format == 2) {
            markCoverage(result_.contextual_, subtable + u16(subtable + 2));
        } else if (format == 3) {
            qint64 firstInput = subtable + 6;
            if (chained)
                firstInput = subtable + 4 + 2 * qint64(u16(subtable + 2)) + 2;
            markCoverage(result_.contextual_, subtable + u16(firstInput));
        } else {
            failed_ = true;
        }
    }

    // The glyphs of a coverage table in coverage order.
    std::vector<quint32> coverageGlyphs(qint64 coverage)
    {
        std::vector<quint32> glyphs;
        const quint32 format = u16(coverage);
        const quint32 count = u16(coverage + 2);
        for (quint32 i = 0; i < count && !failed_; ++i) {
            if (format == 1) {
                glyphs.push_back(u16(coverage + 4 + 2 * qint64(i)));
            } else if (format == 2) {
                const qint64 range = coverage + 4 + 6 * qint64(i);
                for (quint32 g = u16(range), last = u16(range + 2); g <= last && !failed_; ++g)
                    glyphs.push_back(g);
            } else {
                failed_ = true;
            }
        }
        return glyphs;
    }

    void markCoverage(std::vector<bool> &glyphs, qint64 coverage)
    {
        for (const quint32 g : coverageGlyphs(coverage))
            mark(glyphs, g);
    }

    void mark(std::vector<bool> &glyphs, quint32 glyph)
    {
        if (!failed_)
            glyphs[glyph] = true;
    }

    void markRange(std::vector<bool> &glyphs, quint32 first, quint32 last)
    {
        for (quint32 g = first; g <= last && !failed_; ++g)
            glyphs[g] = true;
    }

    ContextualGlyphs &result_;
    const QByteArray &table_;
    bool failed_ = false;
    std::vector<std::pair<quint32, quint32>> replacements_;
};

ContextualGlyphs ContextualGlyphs::unknown()
{
    return ContextualGlyphs();
}

ContextualGlyphs ContextualGlyphs::read(const TableOf &tableOf)
{
    // Shaping the reading does not follow: AAT and Graphite tables.
    for (const char *tag : {"morx", "mort", "kerx", "trak", "Silf"}) {
        if (!tableOf(tag).isEmpty())
            return unknown();
    }
    ContextualGlyphs result;
    result.all_ = false;
    result.contextual_.assign(glyphIdCount, false);
    result.changedAlone_.assign(glyphIdCount, false);
    // A legacy kerning table is applied where GPOS has no kerning feature for a script.
    if (const QByteArray kerning = tableOf("kern"); !kerning.isEmpty()) {
        ContextualGlyphsReader reader(result, kerning);
        if (!reader.hasOnlyPairKerning())
            return unknown();
    }
    std::vector<std::pair<quint32, quint32>> replacements;
    for (const bool substitution : {true, false}) {
        const QByteArray table = tableOf(substitution ? "GSUB" : "GPOS");
        if (table.isEmpty())
            continue;
        ContextualGlyphsReader reader(result, table);
        QSet<quint32> lookups;
        if (!reader.appliedLookups(lookups))
            return unknown();
        reader.readLookups(lookups, substitution);
        if (reader.failed())
            return unknown();
        if (substitution)
            replacements = reader.replacements();
    }
    const QByteArray definitions = tableOf("GDEF");
    if (!definitions.isEmpty()) {
        ContextualGlyphsReader reader(result, definitions);
        reader.readGlyphClasses();
        if (reader.failed())
            return unknown();
    }
    // A glyph that a substitution turns into a contextual glyph is contextual itself.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto &[input, output] : replacements) {
            if (result.contextual_[output] && !result.contextual_[input]) {
                result.contextual_[input] = true;
                changed = true;
            }
        }
    }
    return result;
}

bool ContextualGlyphs::isContextual(quint32 glyph) const
{
    return all_ || glyph >= glyphIdCount || contextual_[glyph];
}

bool ContextualGlyphs::isChangedAlone(quint32 glyph) const
{
    return all_ || glyph >= glyphIdCount || changedAlone_[glyph];
}

} // namespace platform
