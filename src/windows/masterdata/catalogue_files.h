#pragma once

#include "platform/text_files.h"

#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

// The subject file and the teacher file: ";"-separated text, one record per line, no header.
// An import stores all its lines in one transaction (a database error stores none and shows
// "Datenbankfehler: " with the database's message); a file that cannot be read or written, is
// too large or is no text is reported and changes nothing. Control characters are taken out
// of the fields; a line with a field beyond the field limit is passed over. The lines passed
// over are reported together in one message; a file of which no line can be taken is refused
// whole.
namespace masterdata {

// Subject file lines: name;code;place;addition;kind, the kind "N" in working area 1 and "F"
// otherwise, every subject ordered by name.
QStringList subjectFileLines(platform::Database &db, int area);
bool exportSubjectFile(platform::Database &db, const QString &path, int area);
// Inserts one subject of the kind per line whose second field is a subject code, numbered on
// from the catalogue's highest number; every other line is reported and skipped.
bool importSubjectFile(platform::Database &db, const QString &path, const QString &kind);

// Teacher file lines: code;salutation;title;surname;first name of every teacher whose code
// does not end in "(A)" (any case), by surname.
QStringList teacherFileLines(platform::Database &db);
bool exportTeacherFile(platform::Database &db, const QString &path);
// The encoding the teacher import reads for the text of the encoding popup: "UTF-8",
// Windows Latin-2 for a text beginning with "Win", Windows ANSI otherwise.
platform::Encoding teacherFileEncoding(const QString &popupText);
// A file name holding ".doc" or "rtf" (any case) is no text file; reported.
bool refusedTeacherFileName(const QString &path);
// Inserts one teacher per line that has at least one field, numbered on from the
// catalogue's highest number; the salutation is stored as the teacher form stores it.
bool importTeacherFile(platform::Database &db, const QString &path, platform::Encoding encoding);

} // namespace masterdata
