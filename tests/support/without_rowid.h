#pragma once

#include <QString>

namespace platform {
class Database;
}

// Makes a table one without a rowid, as other programs' files may hold: its columns follow a new
// first column "Nr", its primary key, which holds each row's former rowid, so the rows keep their
// order. False (the test failing) when the engine refuses a step.
bool remakeWithoutRowid(platform::Database &db, const QString &table);
