#pragma once

#include <QString>

namespace platform {
class Database;
}

// Carrying a year group into the next school year: a new year group with the classes one
// grade higher, the courses of one half-year, the students in their raised classes, their
// assignments to the copied courses and their support needs, all with new record numbers.
namespace yeargroups {

// A class name one grade higher: the leading one or two digits read as a number plus one,
// then the rest ("9b" -> "10b", "10" -> "11", "Ga" -> "1a", "" -> "1").
QString raisedClassName(const QString &name);

struct NextSchoolYear {
    QString sourceName;       // the year group carried over
    int sourceStartYear = 0;  // its start year
    QString newName;          // the new year group's name, as typed
    QString electiveCodes;    // the new year group's subject lists
    QString supportCodes;
};

// The half-year key whose courses are carried over: the source's second half-year when it
// has courses there, else its first. Carrying one half-year keeps every student in at most
// one course of a subject and kind.
QString carriedHalfYearKey(platform::Database &db, const QString &sourceName, int sourceStartYear);

// The copy, in one transaction; the source stays as it is. Every copied course, assignment
// and support need gets the first half-year key of the next school year. An assignment of a
// student who is not in the source year group is left out, and a support subject a student
// needed in both half-years is carried once. True when committed ("Datenbankfehler: " and
// rollback otherwise).
bool carryIntoNextSchoolYear(platform::Database &db, const NextSchoolYear &request);

} // namespace yeargroups
