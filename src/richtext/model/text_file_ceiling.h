#pragma once

#include "platform/input_limits.h"
#include "platform/text_size.h"

// The most bytes a file of a text within its limits takes, in any form the editor writes: RTF,
// document XML (the kept text is document XML) and plain text. A file beyond it is refused by
// its size before it is read; any other is read and counted (see platform::TextSize).
namespace text_file_ceiling {

// The most each unit of a text takes in any of those forms, found in the writers with room to
// spare (the table of worst cases in the tests writes each one):
// a character as RTF writes it, "\uc0\u-32768 " (a name's in the XML as "&quot;"; text as
// Base64 of its UTF-8, four digits for at most three bytes);
inline constexpr qint64 CharacterBytes = 13;
// a paragraph with every attribute set, and its end;
inline constexpr qint64 ParagraphBytes = 320;
// a run with every formatting set, its character style's words among them (RTF), its font
// and colours by number;
inline constexpr qint64 RunBytes = 192;
// a tab in its run's formatting, a tab stop, a picture without its data, a hidden stretch, an
// object's element around what it writes of itself;
inline constexpr qint64 ItemBytes = 320;
// a picture's byte: two hexadecimal digits in RTF, with a line end after every few.
inline constexpr qint64 PictureByteBytes = 3;
// What is written around the paragraphs: header, tables of fonts and colours, page setup, and
// the catalogue of styles the text may use (some hundred a host gives, each a few hundred bytes).
inline constexpr qint64 DocumentBytes = 1024 * 1024;

constexpr qint64 of(const platform::TextSize &limits, qint64 pictureBytes)
{
    return DocumentBytes + CharacterBytes * limits.characters + ParagraphBytes * limits.paragraphs
        + RunBytes * limits.runs + ItemBytes * limits.items + PictureByteBytes * pictureBytes;
}

// The most bytes a plain text within the limits takes, `characterBytes` the most bytes its
// encoding takes for one character of the text (3 in UTF-8, where a character beyond 16 bits
// is two characters of the text in four bytes; 1 in the single-byte encodings): a line end of
// two bytes for each paragraph, a byte for each tab, and a byte-order mark.
constexpr qint64 plainText(const platform::TextSize &limits, qint64 characterBytes)
{
    return 3 + characterBytes * limits.characters + 2 * limits.paragraphs + limits.items;
}

// The ceiling of a text within the editor's limits and picture room.
inline constexpr qint64 Bytes = of(platform::TextLimits, platform::limits::TextPictureBytes);

} // namespace text_file_ceiling
