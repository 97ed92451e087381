/*
 * Finds free numbers for new rows by adding one to the highest stored number and refuses when they
 * would pass the range of int. nextNumber is the case of a single number and relies on
 * firstOfNumbers for the check and the report. Nothing is reserved: until the caller has stored
 * its rows, a second call answers the same number.
 */
#include "new_numbers.h"

#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/sql_names.h"

#include <limits>

namespace {

void reportNumbersUsedUp(qint64 stored, qint64 count, const QString &refusal)
{
    const QString reason =
        count <= 1 ? QStringLiteral("Die höchste gespeicherte Nummer (%1) ist die größte, die das Programm vergeben kann.")
                         .arg(stored)
                   : QStringLiteral("Über der höchsten gespeicherten Nummer (%1) ist kein Platz mehr für %2 neue Nummern.")
                         .arg(stored)
                         .arg(count);
    const QString nothingSaved = QStringLiteral("Es wurde nichts gespeichert.");
    // With a `refusal` the caller's words become the headline and the reason moves into the detail
    // text.
    if (refusal.isEmpty())
        platform::dialogs().message(QStringLiteral("Es gibt keine freie Nummer mehr: ") + reason, nothingSaved);
    else
        platform::dialogs().message(refusal, reason + QLatin1Char(' ') + nothingSaved);
}

} // namespace

std::optional<qint64> firstOfNumbers(platform::Database &db, const QString &table, const QString &column, qint64 count,
                                     const QString &refusal)
{
    // Stored numbers are read as the program reads them everywhere (leading digits; a text or
    // a real number counts by its integer part), so no text sorts above every number.
    const auto highest = db.select(QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) AS highest FROM %2")
                                       .arg(platform::quotedIdentifier(column), platform::quotedIdentifier(table)));
    if (!highest) {
        reportDatabaseError(db);
        return std::nullopt;
    }
    const qint64 stored = highest->eof() ? 0 : highest->integer(QStringLiteral("highest"));
    // Subtracting here avoids an overflow in `stored + count`. For 3 numbers the room is
    // 2147483644: that stored value still gives 2147483645 to 2147483647, while one more is
    // refused.
    const qint64 room = qint64(std::numeric_limits<int>::max()) - qMax<qint64>(count, 1);
    if (stored > room) {
        reportNumbersUsedUp(stored, count, refusal);
        return std::nullopt;
    }
    return stored + 1;
}

std::optional<int> nextNumber(platform::Database &db, const QString &table, const QString &column, const QString &refusal)
{
    const auto first = firstOfNumbers(db, table, column, 1, refusal);
    if (!first)
        return std::nullopt;
    // The check for one number keeps the value within int's upper limit, so the cast does not cut
    // it.
    return int(*first);
}
