#include "richtext/rtf/rtf_utilities.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QStringList>

#include <iconv.h>

#include <array>
#include <climits>
#include <cmath>
#include <memory>

namespace RTFUtilities {

namespace {

// "\fcharset" numbers and the iconv names standing for them. An empty name: the set has
// no encoding on this system.
const char *encodingName(int characterSet, bool &known)
{
    known = true;
    switch (characterSet) {
    case 0: return "CP1252";
    case 1: return "CP1252";            // the system's default ANSI code page
    case 2: return "";                  // Mac Symbol
    case 77: return "MACINTOSH";
    case 78: return "SHIFT_JIS";
    case 79: return "EUC-KR";           // Mac Korean
    case 80: return "GB2312";           // Mac Chinese Simplified
    case 81: return "BIG5";
    case 82: return "JOHAB";
    case 83: return "";                 // X-MAC-HEBREW
    case 84: return "";                 // X-MAC-ARABIC
    case 85: return "";                 // X-MAC-GREEK
    case 86: return "";                 // X-MAC-TURKISH
    case 87: return "TIS-620";          // Mac Thai
    case 88: return "MACINTOSH";        // Mac Roman Latin-1
    case 89: return "MAC-CYRILLIC";
    case 128: return "SHIFT_JIS";
    case 129: return "EUC-KR";          // Mac Korean
    case 130: return "JOHAB";
    case 134: return "GB2312";
    case 136: return "BIG5";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 163: return "CP1258";
    case 177: return "CP1255";
    case 178: case 179: case 180: return "CP1256";
    case 181: return "CP1255";
    case 186: return "CP1257";
    case 204: return "CP1251";
    case 222: return "TIS-620";         // Mac Thai
    case 238: return "CP1250";
    case 254: return "CP437";
    case 255: return "CP850";
    // Outside the table: UTF-8, where a code stands for the character with that number.
    default: known = false; return "ISO-8859-1";
    }
}

using ByteTable = std::array<QString, 256>;

// The 256 one-byte characters of a character set; empty when it has no encoding.
const ByteTable *byteTable(int characterSet)
{
    static QHash<int, std::shared_ptr<ByteTable>> tables;
    auto found = tables.constFind(characterSet);
    if (found != tables.constEnd())
        return found->get();
    bool known = false;
    const char *name = encodingName(characterSet, known);
    std::shared_ptr<ByteTable> table;
    iconv_t cd = *name ? iconv_open("UTF-8", name) : iconv_t(-1);
    if (cd != iconv_t(-1)) {
        table = std::make_shared<ByteTable>();
        for (int code = 0; code < 256; ++code) {
            char in = static_cast<char>(code);
            char out[8];
            char *inp = &in;
            char *outp = out;
            size_t inLeft = 1;
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && inLeft == 0;
            (*table)[code] = ok ? QString::fromUtf8(out, outp - out) : QStringLiteral(" ");
        }
        iconv_close(cd);
    }
    tables.insert(characterSet, table);
    return table.get();
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Up to two hexadecimal digits from the position; reading stops at the first non-digit.
int readHexPair(const char *p, qsizetype available)
{
    int value = 0;
    for (qsizetype i = 0; i < 2 && i < available; ++i) {
        const int d = hexDigit(p[i]);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}

} // namespace

bool hasEncoding(int characterSet)
{
    return byteTable(characterSet) != nullptr;
}

QString convertEncoding(int code, int characterSet)
{
    const ByteTable *table = byteTable(characterSet);
    if (!table)
        return QStringLiteral(" ");
    return (*table)[code & 0xFF];
}

QString convertEscapedCharacters(const QByteArray &text, int characterSet)
{
    qsizetype marker = text.indexOf("\\'");
    if (marker < 0)
        return QString::fromLatin1(text);
    QString result;
    qsizetype start = 0;
    while (marker >= 0) {
        result += QString::fromLatin1(text.constData() + start, marker - start);
        const qsizetype digits = marker + 2;
        result += convertEncoding(readHexPair(text.constData() + digits, text.size() - digits), characterSet);
        start = qMin(marker + 4, text.size());
        marker = text.indexOf("\\'", start);
    }
    result += QString::fromLatin1(text.constData() + start, text.size() - start);
    return result;
}

QString colorToString(const QColor &color)
{
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QByteArray binaryToHex(const QByteArray &bytes)
{
    return bytes.toHex().toUpper();
}

QByteArray hexToBinary(const QByteArray &hex)
{
    QByteArray result(hex.size() / 2, Qt::Uninitialized);
    const char *p = hex.constData();
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = static_cast<char>(readHexPair(p + 2 * i, 2));
    return result;
}

int toInt32(double value)
{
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

QString convertPNG(const QImage &picture)
{
    return QStringLiteral("{\\pict \\pngblip \\picw%1 \\pich%2 ").arg(picture.width()).arg(picture.height())
        + QString::fromLatin1(binaryToHex(pictureToPNGString(picture))) + u'}';
}

QImage stringToPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxPictureBytes)
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(int(maxPicturePixels * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > maxPicturePixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

} // namespace RTFUtilities
