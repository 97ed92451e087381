#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace yeargroups {

// The largest number in a key column (`SchNummer`, `KursNummer` …), 0 for an empty table or
// a failed select (whose error the block's one test reports). Column and table are the
// caller's fixed names.
qint64 highestNumber(platform::Database &db, const QString &column, const QString &table);

} // namespace yeargroups
