/*
 * Converts between RTF's written forms and Qt values: escaped text, colours, lengths and pictures.
 * A picture to be written goes through pictureToPNGString into the group convertPNG makes, which
 * appendTo puts out as hexadecimal digits; hexToBinary and stringToPicture are the steps back. Bad
 * input gives a plain fallback instead of an error: an empty result, a null image, 0 or the
 * nearest int.
 */
#include "richtext/rtf/rtf_utilities.h"

#include "richtext/rtf/rtf_character_sets.h"
#include "richtext/rtf/rtf_tokens.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace RTFUtilities {

namespace {

// Up to two hexadecimal digits from the position; reading stops at the first non-digit.
int readHexPair(const char *p, qsizetype available)
{
    // "4g" gives 4, "g4" and an empty rest give 0.
    int value = 0;
    for (qsizetype i = 0; i < 2 && i < available; ++i) {
        const int d = RTFTokens::hexValue(p[i]);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}

// The character of a control symbol: "\\", "\{", "\}", "\~" (no-break space), "\_"
// (non-breaking hyphen) and "\-" (optional hyphen) by the byte after the backslash; 0 for
// another byte.
char16_t controlSymbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}': return char16_t(c);
    case '~': return 0x00A0;
    case '_': return 0x2011;
    case '-': return 0x00AD;
    default: return 0;
    }
}

} // namespace

QString convertEncoding(int code, int characterSet)
{
    return RTFCharacterSets::character(code & 0xFF, characterSet);
}

// Goes from backslash to backslash: the plain run in front is decoded, then the escape is handled
// and `start` set behind it. The same `lead` is handed to each decode call, so a two-byte
// character written as "\'82\'a0" can be joined although its bytes come in separate calls.
QString convertEscapedCharacters(const QByteArray &text, int characterSet)
{
    QString result;
    result.reserve(text.size());   // about one character a byte
    int lead = -1;
    int fallbacks = 1;   // "\uc": the units that follow each "\u" in place of its character
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype marker = text.indexOf('\\');
    const auto digitsEnd = [&](qsizetype from) {
        qsizetype end = from < size && data[from] == '-' ? from + 1 : from;
        while (end < size && data[end] >= '0' && data[end] <= '9')
            ++end;
        return end;
    };
    while (marker >= 0) {
        RTFCharacterSets::decode(data + start, marker - start, characterSet, result, lead);
        start = marker + 1;
        if (marker + 1 < size && data[marker + 1] == '\'') {
            const qsizetype digits = marker + 2;
            const char byte = static_cast<char>(readHexPair(data + digits, size - digits));
            RTFCharacterSets::decode(&byte, 1, characterSet, result, lead);
            // Four bytes are passed however many digits were valid; the limit matters for a text
            // that breaks off inside the escape.
            start = qMin(marker + 4, size);
        } else if (marker + 2 < size && data[marker + 1] == 'u' && data[marker + 2] == 'c'
                   && digitsEnd(marker + 3) > marker + 3) {
            const qsizetype end = digitsEnd(marker + 3);
            fallbacks = QByteArray(data + marker + 3, end - marker - 3).toInt();
            start = end < size && data[end] == ' ' ? end + 1 : end;
        } else if (marker + 1 < size && data[marker + 1] == 'u' && digitsEnd(marker + 2) > marker + 2) {
            const qsizetype end = digitsEnd(marker + 2);
            int code = QByteArray(data + marker + 2, end - marker - 2).toInt();
            if (code < 0)
                code += 65536;
            // A code of 0 or out of range adds nothing, but its fallback is still skipped below.
            if (code > 0 && code < 65536)
                result += QChar(char16_t(code));
            start = end < size && data[end] == ' ' ? end + 1 : end;
            for (int unit = 0; unit < fallbacks && start < size; ++unit)
                start += data[start] == '\\' && start + 1 < size && data[start + 1] == '\'' ? 4 : 1;
            start = qMin(start, size);
        } else if (const char16_t symbol = marker + 1 < size ? controlSymbol(data[marker + 1]) : 0) {
            result += QChar(symbol);
            start = marker + 2;
        } else {
            // No known escape: the backslash stays as text, and what follows it is decoded as an
            // ordinary run.
            result += u'\\';
        }
        // Searching from `start` keeps the second backslash of "\\" from being taken for a new
        // escape.
        marker = text.indexOf('\\', start);
    }
    RTFCharacterSets::decode(data + start, size - start, characterSet, result, lead);
    return result;
}

QString colorToString(const QColor &color)
{
    // The writer names every colour it meets so: one string made, no intermediate ones.
    char text[40];
    // Red gives "255 0 0". Alpha is left out, so colours that differ only in it share one table
    // key.
    const int length = std::snprintf(text, sizeof text, "%d %d %d", color.red(), color.green(), color.blue());
    return QString::fromLatin1(text, length);
}

QByteArray binaryToHex(const QByteArray &bytes)
{
    QByteArray hex(2 * bytes.size(), Qt::Uninitialized);
    platform::writeHexDigits(bytes, hex.data());
    return hex;
}

void PictureGroup::appendTo(platform::ByteChunks &pieces, QByteArray &out) const
{
    out += words;
    // What was gathered so far must go in front of the picture. `out` is left empty and then
    // begins with the closing brace, so the caller still has to add it to the pieces.
    pieces.append(std::exchange(out, QByteArray()));
    pieces.appendAsHex(bytes);
    out += '}';
}

QByteArray hexToBinary(const QByteArray &hex)
{
    // An odd last digit is dropped. Pairs are taken at fixed steps of two, so one stray blank
    // would shift all digits behind it.
    QByteArray result(hex.size() / 2, Qt::Uninitialized);
    const char *p = hex.constData();
    char *out = result.data();
    for (qsizetype i = 0; i < result.size(); ++i, p += 2) {
        // As readHexPair: a pair that is not hexadecimal stops at its first other character.
        const int high = RTFTokens::hexValue(p[0]);
        const int low = RTFTokens::hexValue(p[1]);
        out[i] = static_cast<char>(high < 0 ? 0 : low < 0 ? high : high * 16 + low);
    }
    return result;
}

int toInt32(double value)
{
    // The limits are tested before the cast, since casting a double outside the range of int, or
    // NaN, is undefined.
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value);
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    if (rounded <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

int inchesToTWIPS(double inches)
{
    return toInt32(inches * 1440.0);
}

double TWIPSToInches(int twips)
{
    return twips / 1440.0;
}

QByteArray pictureToPNGString(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return data;
}

bool isPictureKind(const QByteArray &words)
{
    static const QRegularExpression kind(QStringLiteral(
        R"(^(\\(pngblip|jpegblip|macpict|emfblip|pmmetafile|wmetafile|dibitmap|wbitmap|wbmbitspixel|wbmplanes)"
        R"(|wbmwidthbytes|picbmp|picbpp|picw|pich)-?[0-9]{0,10})+$)"));
    // The words must follow one another without blanks, as in "\pngblip\picw100". The length is
    // tested first, so the pattern never runs over a long text.
    return words.size() <= 1024 && kind.match(QString::fromLatin1(words)).hasMatch();
}

PictureGroup convertPNG(const QImage &picture)
{
    // The last blank is needed: without it the data's first digits would be read as part of the
    // "\pich" number.
    return {"{\\pict \\pngblip \\picw" + QByteArray::number(picture.width()) + " \\pich"
                + QByteArray::number(picture.height()) + ' ',
            pictureToPNGString(picture)};
}

QImage stringToPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxPictureBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes, at four bytes a pixel. It also covers formats whose size is not
    // known before decoding, which pass the test below.
    reader.setAllocationLimit(int(maxPicturePixels * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    // Tested before the pixels are decoded; the product is taken in 64 bits, as 70000 by 70000
    // would overflow an int.
    if (size.isValid() && qint64(size.width()) * size.height() > maxPicturePixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

} // namespace RTFUtilities
