#pragma once

#include "core/working_context.h"
#include "record_numbers.h"

#include <QString>

namespace platform {
class Database;
}

// Changing a teacher code, a subject code or a class name throughout the data that refers to
// it. Each change asks first ("Ändern" / "Abbruch"), runs in one transaction and touches only
// the rows holding the old value; a database error shows "Datenbankfehler: " with the
// database's message and rolls everything back. The subject and class changes answer true when
// they committed; the teacher change tells how it ended, since a rolled-back change still refills
// the teacher list.
namespace masterdata {

// The first teacher with the old code, and every class tutor (`Klassen.Tutor`), course and
// grade row (`NotenSch`, when the file has it) with it, in every year group and half-year.
// An old code that no teacher has is reported ("Lehrerkürzel … unbekannt.") and changes nothing.
Outcome changeTeacherCode(platform::Database &db, const QString &oldCode, const QString &newCode);

// Checks the new code ("/" refused, exactly three characters; an empty field ends quietly),
// then changes the code in the courses of the context's year group and half-year (both
// kinds), in its students' grade rows of the half-year and at its first place in the year
// group's elective list. After a commit the context's elective list (and the program's, when
// it is the same year group) follows the stored list.
bool changeSubjectCode(platform::Database &db, WorkingContext &context, const QString &oldCode, const QString &newCode);

// Gives the students of the year group whose class is exactly the old name the new name. An
// empty old name, or one that no student has, ends quietly.
bool changeClassName(platform::Database &db, const QString &yearGroup, const QString &oldName, const QString &newName);

} // namespace masterdata
