#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include "platform/byte_chunks.h"
#include "platform/input_limits.h"

// Helpers both directions of the RTF conversion share: character sets, escaped bytes,
// hexadecimal data, twips and inches, and the PNG picture group.
namespace RTFUtilities {

// A paragraph's alignment in RTF terms.
enum RTFAlignment { Left = 0, Center = 1, Right = 2, Full = 3, NotSet = 4 };

// A picture group as its words ("{\pict \pngblip \picw40 \pich20 ") and the picture's bytes,
// kept as bytes (shared with the picture, not copied) until they are written as upper-case hex.
struct PictureGroup {
    QByteArray words;
    QByteArray bytes;

    bool isEmpty() const { return words.isEmpty(); }
    // Ends the text in `out` with the words and hands it to `pieces`, the bytes after it as a
    // piece of hex digits (made only as the pieces are written); `out` goes on with the
    // closing brace.
    void appendTo(platform::ByteChunks &pieces, QByteArray &out) const;
};

// The largest picture data (bytes) a reader decodes, and the largest picture (pixels) it
// keeps; larger ones are left out.
constexpr qsizetype maxPictureBytes = platform::limits::PictureBytes;
constexpr qint64 maxPicturePixels = platform::limits::PicturePixels;

// The character for a byte (0..255) in the character set; one blank when the set has no
// encoding here or the byte alone is no character of it.
QString convertEncoding(int code, int characterSet);
// Every "\'hh" in the text replaced by its character in the character set (two bytes of a
// double-byte set make one), every "\u" by its Unicode character (its fallback after it, as
// many units as "\uc" says, left out) and every control symbol ("\\", "\{", "\}", "\~",
// "\_", "\-") by its character; control characters other than the tab are left out.
QString convertEscapedCharacters(const QByteArray &text, int characterSet);
// "r g b" in decimal.
QString colorToString(const QColor &color);
// Two upper-case digits per byte.
QByteArray binaryToHex(const QByteArray &bytes);
// Pairs of hexadecimal digits to bytes; a pair that is no number reads as 0, an odd last
// digit is ignored.
QByteArray hexToBinary(const QByteArray &hex);
// Inches × 1440, rounded to the nearest twip and kept inside the Int32 range.
int inchesToTWIPS(double inches);
double TWIPSToInches(int twips);
// A whole number of a real value rounded to the nearest, kept inside the Int32 range.
int toInt32(double value);
// Whether the text is words of a picture group that name its kind and its size in the kind's
// units ("\wmetafile8\picw100\pich100"), each with its number, and nothing else: no word
// that shows text, ends a group or takes data.
bool isPictureKind(const QByteArray &words);
// "{\pict \pngblip \picw<w> \pich<h> <PNG as upper-case hex>}".
PictureGroup convertPNG(const QImage &picture);
QByteArray pictureToPNGString(const QImage &picture);
// Decodes picture bytes in memory (any format Qt reads); a null image for data that is no
// picture, too large, or whose pixel size exceeds the cap.
QImage stringToPicture(const QByteArray &bytes);
inline QImage PNGStringToPicture(const QByteArray &bytes) { return stringToPicture(bytes); }
inline QImage JPEGStringToPicture(const QByteArray &bytes) { return stringToPicture(bytes); }

} // namespace RTFUtilities
