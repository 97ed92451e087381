#pragma once

#include <QStringList>

namespace platform {
class Database;
}

// The school database's tables and indexes, and the clean-up run at every start.
namespace schema {

// The nine table statements and three index statements, in creation order.
const QStringList &creationStatements();

// Creates every table and index in one transaction. On failure shows
// "Datenbankfehler: " + the database's message, rolls back and answers false.
bool createSchema(platform::Database &db);

// Removes course assignments without a course kind and rewrites the old one-letter
// support subjects "D", "M", "E" as "Deu", "Mat", "Eng", in one transaction.
// On failure shows the database error, rolls back and answers false.
bool runStartupCleanup(platform::Database &db);

} // namespace schema
