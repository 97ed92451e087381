#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace platform {

// What a font's layout tables (GSUB, GPOS, GDEF) may do to a glyph beyond giving it its own
// advance and kerning it against its neighbour: read once per font, so text made only of
// glyphs they leave alone can be measured by adding up advances and pair adjustments.
//
// The lookups considered are those of every feature a shaper may apply without being asked
// (every feature but the optional ones such as small capitals or stylistic sets) in every
// script and language the font lists. Tables that cannot be read, or that shape in a way
// this reading does not follow (variable feature sets, AAT or Graphite tables, a legacy kerning
// table the shaper would apply), count every glyph as contextual.
class ContextualGlyphs {
public:
    // The bytes of the font's table with the given four-letter tag (empty when it has none).
    using TableOf = std::function<QByteArray(const char *tag)>;

    static ContextualGlyphs read(const TableOf &tableOf);
    // A font whose tables say nothing: every glyph counts as contextual.
    static ContextualGlyphs unknown();

    // The glyph may be shaped depending on glyphs around it other than by pair kerning:
    // it is part of a ligature, the first glyph of a contextual rule, a mark (by its class or
    // as the mark of an attachment), cursively attached, the first glyph of a pair that
    // moves or consumes the second, or substituted by such a glyph.
    bool isContextual(quint32 glyph) const;
    // Some lookup substitutes or moves the glyph on its own (single, multiple or alternate
    // substitution, single adjustment): a font may do so for some scripts only.
    bool isChangedAlone(quint32 glyph) const;

private:
    bool all_ = true;
    std::vector<bool> contextual_;
    std::vector<bool> changedAlone_;

    friend class ContextualGlyphsReader;
};

} // namespace platform
