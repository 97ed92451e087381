#pragma once

#include <QStringList>

namespace platform {
class Database;
}

// The school database's tables and indexes, and the clean-up run at every start.
namespace schema {

// The nine table statements and three index statements, in creation order.
const QStringList &creationStatements();

// An index the program adds to files made before it: its name and its statement as the file
// stores it.
struct AddedIndex {
    QString name;
    QString definition;
};

// Indexes the program adds to files made before them: the course assignments by course and
// student ("KurseSchKursindex"). Other programs reading the file ignore them.
const QList<AddedIndex> &addedIndexes();

// Creates each added index the file lacks, and makes again one its file holds in another form,
// in one transaction; nothing for a read-only file. On failure shows the database error, rolls
// back and answers false.
bool addMissingIndexes(platform::Database &db);

// Creates every table and index (also the added ones) in one transaction. On failure shows
// "Datenbankfehler: " + the database's message, rolls back and answers false.
bool createSchema(platform::Database &db);

// Removes course assignments without a course kind and rewrites the old one-letter
// support subjects "D", "M", "E" as "Deu", "Mat", "Eng", in one transaction.
// On failure shows the database error, rolls back and answers false.
bool runStartupCleanup(platform::Database &db);

} // namespace schema
