#pragma once

namespace platform {
class Database;
}

// The one test at the end of every writing block: when a statement since "begin
// transaction" failed, show "Datenbankfehler: " + the database's message and roll back;
// otherwise commit. Answers true when the block was committed.
bool commitOrReport(platform::Database &db);
