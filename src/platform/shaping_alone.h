#pragma once

#include <QtGlobal>

namespace platform {

class Graphics;

// Whether the font of the surface's current state shapes the character the same wherever it
// stands among such characters, apart from the kerning of each neighbouring pair: a Latin or
// common character the font holds itself (no fallback font), which no lookup of the font's
// layout tables joins with others, replaces or moves by its context, and which, when it is a
// common character (it then takes the script of the text around it), no lookup changes on its
// own either. A text made only of such characters is as wide as the advances of its characters,
// each measured alone, and the adjustments of its neighbouring pairs, each measured alone.
bool shapesAlone(const Graphics &surface, char16_t c);

} // namespace platform
