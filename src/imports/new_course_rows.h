#pragma once

#include <QString>

#include <optional>

namespace platform {
class Database;
}

// The rows an import adds to the program's database: elective courses (kind "N") of one
// year group and half-year, and their members.
namespace coursechoice {

struct ImportTarget {
    QString yearGroup;     // every row written carries this `Jahrgang`
    QString halfYearKey;   // ... and this `Stufe`
};

// The first of `count` new consecutive `KursNummer` values for imported courses; nothing after
// a report (no numbers left, or a failed select).
std::optional<qint64> firstNewCourseNumber(platform::Database &school, qint64 count);

// A course's number within its subject as stored: the source's `KursNr` read as an integer,
// written as decimal text ("03" -> "3", "x" -> "0").
QString courseNumberText(const QString &sourceKursNr);

// One elective course to insert. With `blankDetails`, `KursKlass` is 0 and `KursOrt`,
// `KursZusatz`, `KursZeit` and `KursTag` are empty texts; without, they are not set.
struct NewCourse {
    qint64 number = 0;
    QString subjectCode;
    QString kursNr;
    QString teacher;
    bool blankDetails = false;
};
void insertCourse(platform::Database &school, const ImportTarget &target, const NewCourse &course);

// Inserts one member row (`Kursart` "N").
void insertMember(platform::Database &school, const ImportTarget &target, qint64 student, qint64 course);

} // namespace coursechoice
