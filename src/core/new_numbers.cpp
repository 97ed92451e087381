#include "new_numbers.h"

#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"

#include <limits>

namespace {

QString quotedName(const QString &name)
{
    QString quoted = name;
    return QLatin1Char('"') + quoted.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

std::optional<int> nextNumber(platform::Database &db, const QString &table, const QString &column)
{
    // Stored numbers are read as the program reads them everywhere (leading digits; a text or
    // a real number counts by its integer part), so no text sorts above every number.
    const auto highest = db.select(QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) AS highest FROM %2")
                                       .arg(quotedName(column), quotedName(table)));
    if (!highest) {
        reportDatabaseError(db);
        return std::nullopt;
    }
    const qint64 stored = highest->eof() ? 0 : highest->integer(QStringLiteral("highest"));
    if (stored >= std::numeric_limits<int>::max()) {
        platform::dialogs().message(
            QStringLiteral("Es gibt keine freie Nummer mehr: Die höchste gespeicherte Nummer (%1) ist die größte, die das "
                           "Programm vergeben kann.")
                .arg(stored),
            QStringLiteral("Es wurde nichts gespeichert."));
        return std::nullopt;
    }
    return int(stored + 1);
}
