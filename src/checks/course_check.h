#pragma once

#include "core/working_context.h"

namespace platform {
class Database;
}

// The checks of the course data on the tab "Kontrolle".
namespace coursecheck {

// The course check. It reads first and asks its questions before it changes anything:
// assignments without a course or half-year and courses without half-year or year group are
// marked for deletion; a course number used by several courses is kept by the oldest course,
// every other course with it gets a new number (the largest number + 1) and takes its
// assignments of its own year group and half-year along; the courses of the context's year
// group and half-year are tested (subject code, classes, kind, students; elective courses
// against the elective list, support courses against the support list, and a course whose
// subject is missing from its list is deleted when the user answers "Löschen"); assignments
// of these courses without a student are marked for deletion. Then every change is made by
// rowid in one transaction; what was deleted or renumbered is reported after the commit.
// A failed select reports "Datenbankfehler: " and changes nothing. True when committed.
bool KursKontr(platform::Database &db, const WorkingContext &context);

// Lists the teacher codes of the year group's courses without a teacher record:
// "Fehlender Name bei: " + the codes; nothing when every code has a teacher.
void LehrerKontrolle(platform::Database &db, const WorkingContext &context);

// Recomputes the class mask of every course of the year group and half-year from the year
// group's classes and stores them all in one transaction: all or none ("Datenbankfehler: " and
// rollback on a failure). Answers true when stored.
bool KlassSuch(platform::Database &db, const WorkingContext &context);

} // namespace coursecheck
