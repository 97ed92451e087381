/*
 * Turns the font and colour numbers of hidden text into one line of ";"-separated entries, and
 * such a line back into numbers. Font names travel as Base64, whose alphabet has neither "," nor
 * ";", so the reader can split on both before decoding anything. An entry that cannot be read is
 * passed over alone, and the rest still count.
 */
#include "richtext/model/hidden_text_numbers.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

qsizetype HiddenTextNumbers::namesLength() const
{
    qsizetype length = 0;
    for (const Font &entry : fonts)
        length += entry.name.size();
    return length + font.name.size();
}

QString HiddenTextNumbers::toText() const
{
    QStringList entries;
    const auto base64 = [](const QString &name) { return QString::fromLatin1(name.toUtf8().toBase64()); };
    // Without a name the entry is left out, character set included, and reads back as the default
    // font.
    if (!font.name.isEmpty())
        entries << QStringLiteral("s%1,%2").arg(font.characterSet).arg(base64(font.name));
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        entries << QStringLiteral("f%1,%2,%3")
                       .arg(it.key())
                       .arg(it->characterSet)
                       .arg(base64(it->name));
    for (auto it = colors.constBegin(); it != colors.constEnd(); ++it) {
        QString entry = QStringLiteral("c%1").arg(it.key());
        if (it->isValid())
            entry += QStringLiteral(",%1,%2,%3").arg(it->red()).arg(it->green()).arg(it->blue());
        entries << entry;
    }
    return entries.join(u';');
}

namespace {

// The whole text as a whole number; false for anything else.
bool readNumber(QStringView text, int &number)
{
    bool ok = false;
    number = text.toInt(&ok);
    return ok;
}

// A font of the character set in the first field, its name in Base64 in the second; a name
// with control characters is none a font table holds.
bool readFont(QStringView characterSet, QStringView name, HiddenTextNumbers::Font &font)
{
    // Decoding is strict: one character outside Base64 rejects the entry rather than being
    // skipped. An empty field decodes to an empty name, which is accepted.
    const auto decoded = QByteArray::fromBase64Encoding(name.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!readNumber(characterSet, font.characterSet) || !decoded)
        return false;
    font.name = QString::fromUtf8(*decoded);
    return std::none_of(font.name.cbegin(), font.name.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

HiddenTextNumbers HiddenTextNumbers::fromText(const QString &text)
{
    HiddenTextNumbers numbers;
    // Empty parts are skipped so that each entry has a first character for front() and sliced(1).
    for (QStringView entry : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = entry.sliced(1).split(u',');
        if (entry.front() == u's' && fields.size() == 2) {
            Font font;
            // Unlike a font in the table, this one may not have character set -1.
            if (readFont(fields[0], fields[1], font) && font.characterSet >= 0)
                numbers.font = font;
            continue;
        }
        int number = 0;
        if (!readNumber(fields.front(), number))
            continue;
        // A number met twice keeps its later entry, since insert replaces the earlier one.
        if (entry.front() == u'f' && fields.size() == 3) {
            Font font;
            if (readFont(fields[1], fields[2], font))
                numbers.fonts.insert(number, font);
        } else if (entry.front() == u'c' && fields.size() == 1) {
            numbers.colors.insert(number, QColor());
        } else if (entry.front() == u'c' && fields.size() == 4) {
            int rgb[3];
            // "c2,255,0,0" stores red under 2, while "c2,256,0,0" stores nothing, so an
            // out-of-range part never becomes an invalid colour.
            if (readNumber(fields[1], rgb[0]) && readNumber(fields[2], rgb[1]) && readNumber(fields[3], rgb[2])
                && std::all_of(std::begin(rgb), std::end(rgb), [](int c) { return c >= 0 && c <= 255; }))
                numbers.colors.insert(number, QColor(rgb[0], rgb[1], rgb[2]));
        }
    }
    return numbers;
}
