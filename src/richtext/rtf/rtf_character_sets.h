#pragma once

#include <QString>

// The character sets of RTF ("\fcharset" numbers): their characters for single bytes, the
// double-byte sets whose lead and trail byte make one character, the Symbol font, and the
// character set standing for a document code page ("\ansicpg").
namespace RTFCharacterSets {

// The Symbol font: bytes are the Greek letters and signs it shows.
constexpr int symbol = 2;
// A picture font other than Symbol and Wingdings: its bytes have no characters.
constexpr int otherSymbolFont = -2;
// No character set.
constexpr int none = -1;
// Wingdings: the bytes of its list bullets and check marks are the characters they show.
constexpr int wingdings = -3;

// Whether the number has an entry in the character-set table.
bool isKnown(int characterSet);
// The character set of a Windows or Mac code page; -1 for a code page without one.
int ofCodePage(int codePage);
// Whether the byte starts a two-byte character of the set.
bool isLeadByte(int byte, int characterSet);
// The character of one byte; one blank when the byte alone is no character of the set.
QString character(int byte, int characterSet);
// The character of a lead and a trail byte; one blank when they make none.
QString character(int lead, int trail, int characterSet);
// The Unicode character a Symbol-font byte (0..255) shows; 0 for none.
char16_t symbolCharacter(int byte);
// The picture font a font name stands for (`symbol`, `wingdings`); `none` for another name.
int ofPictureFont(const QString &name);
// The Unicode character a byte (0..255) shows in the picture font; 0 for none, or for
// another character set.
char16_t pictureCharacter(int byte, int characterSet);
// Whether the character set is one of a picture font (Symbol, Wingdings, the others).
bool isPictureFont(int characterSet);

// The one UTF-16 unit a byte of the set stands for alone; 0 when it stands for none, for a
// control character or for more than one unit, or starts a two-byte character (`decode`
// then tells what it is).
char16_t singleUnit(int byte, int characterSet);
// Decodes bytes of the character set, appending to `out`. A lead byte at the end waits in
// `lead` (-1 when none) for the trail byte of the next call.
void decode(const char *bytes, qsizetype length, int characterSet, QString &out, int &lead);

} // namespace RTFCharacterSets
