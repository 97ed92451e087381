/*
 * Makes file names from data usable and distinct: safeFileName cleans one name, unusedFileName
 * numbers repeats against a set the caller keeps for the whole run.
 */
#include "safe_file_names.h"

#include "platform/outside_fields.h"

namespace platform {

QString safeFileName(const QString &name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString safe = name;
    for (QChar &c : safe) {
        if (refused.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f || isDirectionControl(c))
            c = QLatin1Char('_');
    }
    if (QString(safe).remove(QLatin1Char('.')).trimmed().isEmpty())
        return QStringLiteral("_");
    return safe;
}

QString unusedFileName(const QString &name, QSet<QString> &used)
{
    // A leading dot starts no extension: a second ".profile" becomes ".profile (2)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    QString candidate = name;
    for (int copy = 2; used.contains(candidate.toLower()); ++copy)
        candidate = stem + QStringLiteral(" (%1)").arg(copy) + extension;
    // Entries are lower case, as the lookup above expects.
    used.insert(candidate.toLower());
    return candidate;
}

} // namespace platform
