#pragma once

// What a change of whole paragraphs alters, and so what its undo record keeps to put back:
// the paragraphs' formats (attributes and tab stops), or their characters' formats too (a
// paragraph style sets the fonts and styles of the text).
enum class ParagraphChange : char { Format, FormatAndCharacters };
