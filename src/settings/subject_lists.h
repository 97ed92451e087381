#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Database;
class RecordSet;
}

namespace DateiverwaltungUa {

// Loads the year group's two subject lists from its `Jahrgaenge` row (selected with its
// rowid) into the current context: `FachfolgeNgk`/`faechernamNgk`/`FachanzahlNgk` from
// `JahrgFaecherN` and `FachfolgeFoe`/`faechernamFoe`/`FachanzahlFoe` from `JahrgFaecherF`.
// A stored list that ends in "," loses that one comma, in the context and in the row; the
// write-back runs in one transaction on `KurseDB` ("Datenbankfehler: " and rollback on failure).
void Fachfolgen(const platform::RecordSet &rs);

// After a write of a year group's subject lists, by whichever window: when it is the current year
// group, the current context takes the stored lists at once (as Fachfolgen loads them, with the
// 0-based lists), so that every window opened from now on lists them; then the write is announced
// (SubjectListChanges), so that the open windows showing the lists show them too.
void followStoredSubjectLists(platform::Database &db, const QString &yearGroup);

// Reads a stored subject list the way a year group's lists are loaded: the text trimmed and
// one trailing comma dropped, then split at its commas into trimmed codes at `codes`[1] to
// `codes`[`count`]. At most `codes.size() - 1` codes are taken; entries above the count keep
// what they held. Answers the trimmed text without its trailing comma.
QString splitStoredList(const QString &stored, QStringList &codes, int &count);

} // namespace DateiverwaltungUa
