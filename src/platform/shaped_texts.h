#pragma once

#include <QGlyphRun>
#include <QList>
#include <QString>

class QPaintDevice;

namespace platform {

class Graphics;

// A string shaped in a font once and kept as glyph runs, so that drawing the same string in
// the same font again (a screen repainted after a key) places the glyphs without shaping it
// anew. A string differing in any character is another string: a changed text is shaped and
// drawn as it stands now.
struct ShapedText {
    QList<QGlyphRun> runs;   // glyph positions relative to the start of the baseline
};

// The kept shaping of `text` in the font of the surface's state for a device of `deviceDpi`,
// laid out in `direction` from its left end as a painter lays out a string, shaped now on
// `device` if it is not kept yet. Null when the string is empty or not one line of text (it
// holds a line or paragraph separator) or the state underlines it: the caller then draws it
// as a string. Each thread keeps its own, as fonts are; the longest unused go first.
const ShapedText *shapedText(const QString &text, const Graphics &surface, double deviceDpi,
                             const QPaintDevice *device, Qt::LayoutDirection direction);

} // namespace platform
