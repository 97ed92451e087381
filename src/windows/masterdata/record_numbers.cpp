#include "record_numbers.h"

#include "platform/database.h"
#include "platform/dialogs.h"

#include <limits>

namespace masterdata {

bool recordNumberFits(qint64 number, const QString &table)
{
    if (number > 0 && number <= std::numeric_limits<qint32>::max())
        return true;
    platform::dialogs().message(
        QStringLiteral("Für die Tabelle %1 kann keine neue Nummer vergeben werden.").arg(table),
        QStringLiteral("Die nächste Nummer %1 liegt außerhalb des Zahlbereichs. Es wurde nichts gespeichert.")
            .arg(number));
    return false;
}

std::optional<int> nextRecordNumber(platform::Database &db, const QString &table, const QString &column)
{
    const auto highest = db.select(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(column, table));
    if (!highest) {
        platform::dialogs().message(QStringLiteral("Datenbankfehler: ") + db.errorMessage());
        return std::nullopt;
    }
    const qint64 top = highest->eof() ? 0 : highest->integer(1);
    const qint64 next = top < std::numeric_limits<qint64>::max() ? top + 1 : top;
    if (!recordNumberFits(next, table))
        return std::nullopt;
    return int(next);
}

QString placeholders(qsizetype count)
{
    QStringList marks(count, QStringLiteral("?"));
    return QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace masterdata
