#include "richtext/rtf/rtf_character_sets.h"

#include <QHash>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <utility>
#include <memory>

namespace RTFCharacterSets {

namespace {

// "\fcharset" numbers and the iconv names standing for them. An empty name: the set has no
// encoding on this system. The double-byte Windows sets are read as their code pages, which
// hold the older standards they extend.
const char *encodingName(int characterSet, bool &known)
{
    known = true;
    switch (characterSet) {
    case 0: return "CP1252";
    case 1: return "CP1252";            // the system's default ANSI code page
    case 77: return "MACINTOSH";
    case 78: return "SHIFT_JIS";
    case 79: return "EUC-KR";           // Mac Korean
    case 80: return "GB2312";           // Mac Chinese Simplified
    case 81: return "BIG5";
    case 82: return "JOHAB";
    case 83: case 84: case 85: case 86: return "";   // Mac Hebrew, Arabic, Greek, Turkish
    case 87: return "TIS-620";          // Mac Thai
    case 88: return "MACINTOSH";        // Mac Roman Latin-1
    case 89: return "MAC-CYRILLIC";
    case 128: return "CP932";
    case 129: return "CP949";
    case 130: return "JOHAB";
    case 134: return "CP936";
    case 136: return "CP950";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 163: return "CP1258";
    case 177: case 181: return "CP1255";
    case 178: case 179: case 180: return "CP1256";
    case 186: return "CP1257";
    case 204: return "CP1251";
    case 222: return "TIS-620";         // Mac Thai
    case 238: return "CP1250";
    case 254: return "CP437";
    case 255: return "CP850";
    // Outside the table: a byte stands for the character with its number.
    default: known = false; return "ISO-8859-1";
    }
}

// The Symbol font's characters for the bytes 0x20 to 0xFF (0: none).
constexpr char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C,
    0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039,
    0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6,
    0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3,
    0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0x203E,
    0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
    0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80 to 0x9F: none
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190,
    0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260,
    0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205,
    0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9,
    0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA,
    0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8,
    0x23A9, 0x23AA, 0,      0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5,
    0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// The Wingdings characters that lists and check marks use, by byte (the font's other
// pictures have no character of their own here).
constexpr std::pair<int, char16_t> kWingdings[] = {
    {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x72, 0x2752}, {0x73, 0x2B27},
    {0x74, 0x29EB}, {0x75, 0x25C6}, {0x76, 0x2756}, {0x77, 0x2B25}, {0x9E, 0x00B7}, {0x9F, 0x2022},
    {0xA0, 0x25AA}, {0xA4, 0x25C9}, {0xA5, 0x25CE}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xAA, 0x2726},
    {0xAB, 0x2605}, {0xD8, 0x27A2}, {0xF0, 0x21E8}, {0xFC, 0x2714},
};

// One character set's conversion: the characters of its single bytes, which bytes lead a
// two-byte character, and the open converter for those.
struct Table {
    std::array<QString, 256> characters;
    std::array<bool, 256> lead{};
    iconv_t converter = iconv_t(-1);

    ~Table()
    {
        if (converter != iconv_t(-1))
            iconv_close(converter);
    }

    // The bytes as one character, the converter's held-back output flushed; false when they
    // are no complete character (errno tells an incomplete one).
    bool convert(const char *bytes, size_t length, QString &out) const
    {
        char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
        char buffer[16];
        char *inp = in;
        char *outp = buffer;
        size_t inLeft = length;
        size_t outLeft = sizeof buffer;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || inLeft != 0)
            return false;
        if (iconv(converter, nullptr, nullptr, &outp, &outLeft) == size_t(-1))
            return false;
        out = QString::fromUtf8(buffer, outp - buffer);
        return !out.isEmpty();
    }
};

// The table of a character set; none when the set has no encoding here.
const Table *table(int characterSet)
{
    static QHash<int, std::shared_ptr<Table>> tables;
    // A text asks for the same set again and again (every "\\'hh" of it): the last answer is
    // at hand. Tables stay for the life of the program, so the pointer does not go stale.
    static int lastSet = -1;
    static const Table *lastTable = nullptr;
    if (characterSet == lastSet && lastTable)
        return lastTable;
    const auto found = tables.constFind(characterSet);
    if (found != tables.constEnd()) {
        lastSet = characterSet;
        lastTable = found->get();
        return lastTable;
    }
    bool known = false;
    const char *name = encodingName(characterSet, known);
    std::shared_ptr<Table> made;
    iconv_t converter = *name ? iconv_open("UTF-8", name) : iconv_t(-1);
    if (converter != iconv_t(-1)) {
        made = std::make_shared<Table>();
        made->converter = converter;
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            QString character;
            if (made->convert(&byte, 1, character)) {
                made->characters[code] = character;
            } else {
                made->lead[code] = errno == EINVAL;
                made->characters[code] = QStringLiteral(" ");
            }
        }
    }
    tables.insert(characterSet, made);
    return made.get();
}

bool isControl(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F); }

void appendCharacter(QString &out, const QString &character)
{
    if (character.size() == 1 && isControl(character.at(0).unicode()))
        return;
    out += character;
}

} // namespace

bool isKnown(int characterSet)
{
    bool known = false;
    encodingName(characterSet, known);
    return known || characterSet == symbol;
}

int ofCodePage(int codePage)
{
    switch (codePage) {
    case 437: return 254;
    case 850: return 255;
    case 874: return 222;
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    case 1250: return 238;
    case 1251: return 204;
    case 1252: return 0;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 1258: return 163;
    case 10000: return 77;
    case 10007: return 89;
    default: return -1;
    }
}

char16_t symbolCharacter(int byte)
{
    return byte >= 0x20 && byte <= 0xFF ? kSymbol[byte - 0x20] : 0;
}

int ofPictureFont(const QString &name)
{
    if (name.startsWith(QLatin1String("Symbol"), Qt::CaseInsensitive))
        return symbol;
    if (name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0)
        return wingdings;
    return none;
}

char16_t pictureCharacter(int byte, int characterSet)
{
    if (characterSet == symbol)
        return symbolCharacter(byte);
    if (characterSet != wingdings)
        return 0;
    for (const auto &[code, character] : kWingdings) {
        if (code == byte)
            return character;
    }
    return 0;
}

bool isPictureFont(int characterSet)
{
    return characterSet == symbol || characterSet == wingdings || characterSet == otherSymbolFont;
}

bool isLeadByte(int byte, int characterSet)
{
    const Table *t = isPictureFont(characterSet) ? nullptr : table(characterSet);
    return t && t->lead[byte & 0xFF];
}

QString character(int byte, int characterSet)
{
    if (const char16_t c = pictureCharacter(byte & 0xFF, characterSet))
        return QString(QChar(c));
    if (characterSet == symbol)
        return QStringLiteral(" ");
    // A picture font's other bytes: its letters stand for themselves, the rest for none.
    if (isPictureFont(characterSet))
        return (byte & 0xFF) < 0x80 ? QString(QChar(char16_t(byte & 0xFF))) : QStringLiteral(" ");
    const Table *t = table(characterSet);
    return t ? t->characters[byte & 0xFF] : QStringLiteral(" ");
}

QString character(int lead, int trail, int characterSet)
{
    const Table *t = isPictureFont(characterSet) ? nullptr : table(characterSet);
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    QString result;
    if (t && t->convert(bytes, 2, result))
        return result;
    return QStringLiteral(" ");
}

char16_t singleUnit(int byte, int characterSet)
{
    if (isPictureFont(characterSet))
        return 0;
    byte &= 0xFF;
    if (byte < 0x80)
        return isControl(char16_t(byte)) ? 0 : char16_t(byte);
    const Table *t = table(characterSet);
    if (!t || t->lead[byte])
        return 0;
    const QString &character = t->characters[byte];
    return character.size() == 1 && !isControl(character.at(0).unicode()) ? character.at(0).unicode() : 0;
}

void decode(const char *bytes, qsizetype length, int characterSet, QString &out, int &lead)
{
    // The table looked up once for all bytes; the Symbol font and the other picture fonts have none.
    const Table *t = isPictureFont(characterSet) ? nullptr : table(characterSet);
    const bool lettersAsThey = characterSet != symbol && characterSet != wingdings;
    for (qsizetype i = 0; i < length; ++i) {
        const int byte = static_cast<unsigned char>(bytes[i]);
        if (lead >= 0) {
            appendCharacter(out, character(lead, byte, characterSet));
            lead = -1;
        } else if (byte < 0x80 && lettersAsThey) {
            if (!isControl(char16_t(byte)))
                out += QChar(char16_t(byte));
        } else if (t && t->lead[byte]) {
            lead = byte;
        } else if (t) {
            appendCharacter(out, t->characters[byte]);
        } else {
            appendCharacter(out, character(byte, characterSet));
        }
    }
}

} // namespace RTFCharacterSets
