/*
 * Classifies single UTF-16 units and filters texts by that; the tested ranges all lie below the
 * surrogates, so a surrogate pair is never split.
 */
#include "outside_fields.h"

#include "platform/input_limits.h"

#include <algorithm>

namespace platform {

bool isControlCharacter(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

bool isDirectionControl(QChar c)
{
    const char16_t code = c.unicode();
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool isDirectionMark(QChar c)
{
    const char16_t code = c.unicode();
    return code == 0x200E || code == 0x200F || code == 0x061C;
}

bool isTakenOut(QChar c)
{
    return isControlCharacter(c) || isDirectionControl(c) || isDirectionMark(c);
}

QString withoutControlCharacters(const QString &text, QStringView kept)
{
    // A character in `kept` stays whatever its class: with a tab there, "a\tb\r" becomes "a\tb".
    const auto dropped = [kept](QChar c) { return isTakenOut(c) && !kept.contains(c); };
    // Text with nothing to drop is returned sharing its data, so the usual case copies no
    // characters.
    if (std::none_of(text.cbegin(), text.cend(), dropped))
        return text;
    QString clean = text;
    clean.removeIf(dropped);
    return clean;
}

QString fieldTooLongText(const QString &field)
{
    return QStringLiteral("Feld %1 ist länger als %2 Zeichen").arg(field).arg(limits::FieldCharacters);
}

} // namespace platform
