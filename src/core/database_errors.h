#pragma once

namespace platform {
class Database;
class Transaction;
}

// The one test at the end of every writing block: when a statement since "begin
// transaction" failed, show "Datenbankfehler: " + the database's message and roll back;
// otherwise commit. Answers true when the block was committed.
bool commitOrReport(platform::Database &db);

// Shows "Datenbankfehler: " + the database's message (a statement's own failure, outside the
// one test at the end of a block).
void reportDatabaseError(const platform::Database &db);

// The same for a block guarded by a transaction object (the preferred form): the guard ends
// either way, and rolls back by itself on any exit that never reaches this call.
bool commitOrReport(platform::Transaction &block);
