/*
 * Builds two small strings: a German refusal heading and a bracketed row of SQL placeholders, "()"
 * for a count of 0.
 */
#include "record_numbers.h"


namespace masterdata {

QString noNumberLeftFor(const QString &table)
{
    return QStringLiteral("Für die Tabelle %1 kann keine neue Nummer vergeben werden.").arg(table);
}

QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace masterdata
