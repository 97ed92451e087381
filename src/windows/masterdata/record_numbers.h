#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace platform {
class Database;
}

// Record numbers and small statement helpers shared by the master-data tabs.
namespace masterdata {

// How a writing action ended: committed, rolled back after a reported database error, or not
// run at all (refused, cancelled, or its record is gone).
enum class Outcome { Committed, RolledBack, NotRun };

// The next record number of a table: the column's highest value over the whole table plus
// one, worked out in 64 bits. The program reads record numbers as 32-bit integers, so a
// number beyond that range is refused with a message and nothing may be written; a failed
// select shows "Datenbankfehler: " with the database's message. Both answer nothing. The
// table and column come from the callers' fixed names.
std::optional<int> nextRecordNumber(platform::Database &db, const QString &table, const QString &column);

// True when `number` still fits a record number; otherwise shows the message of
// nextRecordNumber for that table.
bool recordNumberFits(qint64 number, const QString &table);

// "(?,?,?)" for `count` bound values.
QString placeholders(qsizetype count);

// The values as a list of bound values.
template <typename Number>
QVariantList boundValues(const QList<Number> &values)
{
    return QVariantList(values.cbegin(), values.cend());
}

} // namespace masterdata
