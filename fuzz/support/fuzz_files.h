#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: a program folder of their own for the whole run, and the
// input placed there as a file.
namespace platform {
class Database;
}

namespace fuzzing {

// The program folder (created at first use, inside a temporary folder removed at exit); the
// program looks for its preferences and holiday file there.
QString programFolder();

// Writes the input as the named file of the program folder and answers its path.
QString placeInput(const QString &name, const uint8_t *data, size_t size);

// The input as text, read as UTF-8 (invalid bytes become U+FFFD).
QString inputText(const uint8_t *data, size_t size);

// Stops the run with a report when a property of the target does not hold.
void require(bool holds, const char *what);

// A school database in the program folder (made with the schema at first use; its writes do
// not wait for the disk); each call empties the tables an import fills, so every input starts
// from the same school.
platform::Database &schoolDatabase();

// True when a text holds a control character other than those in `kept`, or a control of the
// writing direction.
bool holdsControlCharacter(const QString &text, QStringView kept = {});

// Every text of every row of the table, in rowid order.
QStringList textsOf(platform::Database &db, const QString &table);

} // namespace fuzzing
