#pragma once

#include <QString>

#include <memory>

namespace platform {
class Database;
}

// The databases of the course-choice programs Brenvik and Morsand. They are only ever read:
// each import run opens its source read-only, without a key, into a new connection that reads
// it as outside data (`platform::Database::readAsOutsideData`: limited rows and fields).
namespace coursechoice {

enum class Program { Brenvik, Morsand };

// "BrenvikNeu.rbd" or "Morsand.rbd".
QString sourceFileName(Program program);

// Finds the source (its usual place beside the program folder, else an open dialog) and
// connects it read-only into a new connection held by `slot`, replacing the previous one.
// No file: "Konnte Datenbank <file> nicht öffnen."; no connection: `noConnectionMessage`; one
// of the tables the imports read is no table (a view): the message of `siblingfiles::notATable`.
// Answers false after the message; `slot` then holds no open connection.
bool connectSource(std::unique_ptr<platform::Database> &slot, Program program, const QString &noConnectionMessage);

// The select of the source's courses that meet `condition` ("WHERE …", its values bound):
// just the columns the imports take from a course, `KursNummer`, `Fachkuerzel`, `KursNr` and
// `LehrerKuerzel`, so that a remark beside them, of any length, is not read. A source that lacks
// one of them fails the select.
QString sourceCoursesSql(const QString &condition);

// The message for a read on the source that failed: the file lacks a table or column the
// import needs, or a select would read more rows than the limit. Nothing has been changed when
// it is shown.
void reportUnreadableSource(const platform::Database &source, Program program);

} // namespace coursechoice
