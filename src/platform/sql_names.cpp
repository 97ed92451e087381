/*
 * Builds SQL text in which table and column names are quoted by one function.
 */
#include "platform/sql_names.h"

namespace platform {

// Inner accents are doubled before the outer ones are added: a`b becomes `a``b`.
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + quoted + QLatin1Char('`');
}

QString selectColumns(const QString &table, const QStringList &columns, const QString &rest)
{
    QStringList quoted;
    quoted.reserve(columns.size());
    for (const QString &column : columns)
        quoted << quotedIdentifier(column);
    QString sql = QStringLiteral("SELECT ") + quoted.join(QLatin1String(", ")) + QStringLiteral(" FROM ")
                  + quotedIdentifier(table);
    // The rest is appended as it stands, so names inside it must already be quoted.
    if (!rest.isEmpty())
        sql += QLatin1Char(' ') + rest;
    return sql;
}

} // namespace platform
