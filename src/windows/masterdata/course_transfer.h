#pragma once

#include "core/working_context.h"

#include <QList>

namespace platform {
class Database;
}

// Copying courses of the first half-year, with their students, into the second half-year of
// the same school year (`Stufe` = start year + "-2"). A copy is a new course under the next
// number; the first half-year stays as it was. Each transfer is one transaction; a database
// error shows "Datenbankfehler: " with the database's message and rolls everything back.
namespace masterdata {

// The key of the context's second half-year: "2016-2".
QString secondHalfYearKey(const WorkingContext &context);

// Replaces the year group's second half-year by copies of every first-half-year course of
// both kinds: the second-half-year assignments of its students and its second-half-year
// courses go first; each copy takes the assignments of its source with the source's key.
bool transferAllCourses(platform::Database &db, const WorkingContext &context);

// Adds a copy of each listed course of the year group, with every assignment of the course
// whatever its key; deletes nothing. A number without a course of the year group is passed over.
bool transferSelectedCourses(platform::Database &db, const WorkingContext &context, const QList<int> &numbers);

} // namespace masterdata
