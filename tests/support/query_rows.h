#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

// Every row a select returns, its fields joined by "|" (NULL written "NULL"); a failed select
// fails the test and gives no rows.
QStringList queryRows(platform::Database &db, const QString &sql);
