/*
 * Finds the largest number in a key column with one MAX select; the names go into the SQL text
 * because bound parameters can only stand for values.
 */
#include "record_numbers.h"

#include "platform/database.h"

namespace yeargroups {

qint64 highestNumber(platform::Database &db, const QString &column, const QString &table)
{
    const auto highest = db.select(QStringLiteral("SELECT MAX(\"%1\") AS highest FROM \"%2\"").arg(column, table));
    return highest && !highest->eof() ? highest->integer(QStringLiteral("highest")) : 0;
}

} // namespace yeargroups
