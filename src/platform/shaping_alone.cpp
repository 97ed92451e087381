/*
 * Decides whether a character can be measured by itself. Cheap tests on the character come first,
 * then tests on the font's glyph and layout tables, which shapingFontOf reads once per thread for
 * each name and style. Whatever cannot be settled counts as not shaping alone.
 */
#include "platform/shaping_alone.h"

#include "platform/contextual_glyphs.h"
#include "platform/graphics.h"

#include <QHash>
#include <QRawFont>

#include <memory>

namespace platform {

namespace {

constexpr char16_t fractionSlash = 0x2044;   // makes the shaper form fractions around it

struct ShapingFontKey {
    QString name;
    bool bold;
    bool italic;
    bool operator==(const ShapingFontKey &) const = default;
};

size_t qHash(const ShapingFontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.bold, key.italic);
}

// A font's own glyphs and what its layout tables do to them; the tables do not depend on
// the size.
struct ShapingFont {
    QRawFont font;
    ContextualGlyphs glyphs = ContextualGlyphs::unknown();
};

// The reference is good only until a later call on the same thread, which may empty the cache.
const ShapingFont &shapingFontOf(const Graphics &surface)
{
    thread_local QHash<ShapingFontKey, std::shared_ptr<const ShapingFont>> fonts;
    const GraphicsState &state = surface.state();
    const ShapingFontKey key{state.fontName, state.bold, state.italic};
    auto found = fonts.constFind(key);
    if (found == fonts.constEnd()) {
        // A full cache is dropped whole; fonts still in use are read again at their next use.
        if (fonts.size() >= 64)
            fonts.clear();
        auto made = std::make_shared<ShapingFont>();
        made->font = QRawFont::fromFont(surface.font());
        if (made->font.isValid()) {
            const QRawFont &font = made->font;
            made->glyphs = ContextualGlyphs::read([&font](const char *tag) { return font.fontTable(tag); });
        }
        // An invalid font is kept too, so it is not looked up again for each character.
        found = fonts.insert(key, std::move(made));
    }
    return *found.value();
}

} // namespace

bool shapesAlone(const Graphics &surface, char16_t c)
{
    const QChar character(c);
    const QChar::Script script = character.script();
    if ((script != QChar::Script_Latin && script != QChar::Script_Common) || character.isMark()
        || character.category() == QChar::Other_Format || character.isSurrogate() || c == fractionSlash)
        return false;
    const ShapingFont &shaping = shapingFontOf(surface);
    if (!shaping.font.isValid())
        return false;
    quint32 glyph = 0;
    int glyphs = 1;
    // Glyph 0 stands for a character the font lacks, which another font would draw.
    if (!shaping.font.glyphIndexesForChars(&character, 1, &glyph, &glyphs) || glyphs != 1 || glyph == 0)
        return false;
    return !shaping.glyphs.isContextual(glyph)
        && (script != QChar::Script_Common || !shaping.glyphs.isChangedAlone(glyph));
}

} // namespace platform
