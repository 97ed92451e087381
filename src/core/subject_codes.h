#pragma once

#include "core/globals.h"

#include <QString>
#include <QStringList>

// Checks a changed subject-code list of a year group before it is stored.
namespace globalsModule {

// A subject code is three characters (not three UTF-16 units), none of them a replacement
// character left by a file in another encoding.
bool isSubjectCode(const QString &code);

// Compares the new comma-separated list `newList` with the current list (entries 1 to
// `count` of `current`) for the course kind ("N" or "F") of the year group `yearGroup`
// in the half-year `halfYearKey` ("2016-1"); both default to the current context:
// - a new code that is not three characters long is reported ("Fehler: Fachkürzel
//   müssen 3-stellig sein."), without refusing the list;
// - a list longer than the kind's capacity (140 elective, 60 support codes) is refused;
// - a removed code that still has courses of the kind in the year group and half-year
//   is reported and refuses the list;
// - only when every code passed, the grades of each removed code are offered for
//   deletion (ConfirmLoesch); "Abbruch" refuses the list, "Löschen" deletes them for
//   every student of the year group.
// A refusal sets `accepted` to false; it is never set to true. On return the entries
// of `current` that stand in the new list are empty: the caller reloads the lists.
// `gradeQuestion` is the message of the question about the grades (a window's own text).
void FachKzlListeAendern(const QString &kind, QStringList &current, int &count, const QString &newList,
                         bool &accepted, const QString &yearGroup = Jhrg, const QString &halfYearKey = stufe,
                         const QString &gradeQuestion = QString());

// Asks "Sollen die Daten gelöscht werden?" (below the message, when one is given); true
// when the user chose "Löschen".
bool ConfirmLoesch(const QString &message = QString());

} // namespace globalsModule
