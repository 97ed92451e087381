#include "richtext/model/hidden_text_numbers.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

qsizetype HiddenTextNumbers::namesLength() const
{
    qsizetype length = 0;
    for (const Font &font : fonts)
        length += font.name.size();
    return length;
}

QString HiddenTextNumbers::toText() const
{
    QStringList entries;
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        entries << QStringLiteral("f%1,%2,%3")
                       .arg(it.key())
                       .arg(it->characterSet)
                       .arg(QString::fromLatin1(it->name.toUtf8().toBase64()));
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

} // namespace

HiddenTextNumbers HiddenTextNumbers::fromText(const QString &text)
{
    HiddenTextNumbers numbers;
    for (QStringView entry : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = entry.sliced(1).split(u',');
        int number = 0;
        if (!readNumber(fields.front(), number))
            continue;
        if (entry.front() == u'f' && fields.size() == 3) {
            Font font;
            const QByteArray name = fields[2].toLatin1();
            const auto decoded = QByteArray::fromBase64Encoding(name, QByteArray::AbortOnBase64DecodingErrors);
            if (readNumber(fields[1], font.characterSet) && decoded) {
                font.name = QString::fromUtf8(*decoded);
                numbers.fonts.insert(number, font);
            }
        } else if (entry.front() == u'c' && fields.size() == 1) {
            numbers.colors.insert(number, QColor());
        } else if (entry.front() == u'c' && fields.size() == 4) {
            int rgb[3];
            if (readNumber(fields[1], rgb[0]) && readNumber(fields[2], rgb[1]) && readNumber(fields[3], rgb[2])
                && std::all_of(std::begin(rgb), std::end(rgb), [](int c) { return c >= 0 && c <= 255; }))
                numbers.colors.insert(number, QColor(rgb[0], rgb[1], rgb[2]));
        }
    }
    return numbers;
}
