/*
 * Puts size limits into German words: limitText renders the bound of one unit, and fileMessage
 * wraps that text, obtained through limit(), into the sentence shown for a file that is too large.
 */
#include "platform/text_size.h"

#include <QDir>
#include <QLocale>

namespace platform {

QString limitText(TextUnit unit, const TextSize &limits)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    switch (unit) {
    case TextUnit::Characters:
        return german.toString(limits.characters) + QStringLiteral(" Zeichen");
    case TextUnit::Paragraphs:
        return german.toString(limits.paragraphs) + QStringLiteral(" Absätze");
    case TextUnit::Runs:
        return german.toString(limits.runs) + QStringLiteral(" Formatwechsel");
    case TextUnit::Items:
        return german.toString(limits.items) + QStringLiteral(" Tabulatoren, Bilder und andere Elemente");
    // From here on the numbers are fixed constants of the namespace `limits`, not members of the
    // parameter of the same name: a name before `::` is looked up among namespaces and types only.
    case TextUnit::Nesting:
        return german.toString(limits::TextGroupDepth) + QStringLiteral(" ineinander geschachtelte Gruppen");
    case TextUnit::HeaderGroups:
        return german.toString(limits::TextHeaderGroups) + QStringLiteral(" Gruppen im Kopf der Datei");
    case TextUnit::CatalogueNames:
        return german.toString(limits::CatalogueCharacters) + QStringLiteral(" Zeichen in den Namen der Schriften und Formatvorlagen");
    }
    return QString();
}

QString TextBeyondLimits::fileMessage(const QString &path) const
{
    // arg() binds to the last literal alone, before the joining, so a path that itself contains
    // "%1" is left as it is.
    return QStringLiteral("Die Datei „") + QDir::toNativeSeparators(path)
        + QStringLiteral("“ ist zu groß: Eingelesen werden Texte bis %1.").arg(limit());
}

} // namespace platform
