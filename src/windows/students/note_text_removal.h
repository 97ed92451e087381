#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace studentrecords {

// The note without the first occurrence of `text`, found without regard to letter case;
// exactly the text's characters go, nothing is trimmed. The note itself when it does not
// hold the text.
QString withoutFirstOccurrence(const QString &note, const QString &text);

// Cuts the first occurrence of `text` out of the notes of every student of the year group,
// in one transaction (a database error is reported and rolled back). Answers the number
// of notes changed, or -1 after a reported failure.
int removeTextFromNotes(platform::Database &db, const QString &yearGroup, const QString &text);

} // namespace studentrecords
