#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// The logic of the course set-up window: reading the courses of a subject, creating new
// courses and writing back what the course rows hold. Every function works on the year
// group, half-year and course kind its caller passes (the window's own copy of the context).
namespace coursesetup {

// The weekday items of a course row: index 0 empty, then "Mo" to "Sa".
const QStringList &weekdays();
// The item index of a stored weekday ("mi" -> 3); 0 for any other text.
int weekdayIndex(const QString &stored);

// Where a course lives: its year group, half-year key and kind.
struct CourseScope {
    QString yearGroup;
    QString halfYearKey;
    QString kind;
};

// One course as its row shows it.
struct CourseRow {
    qint64 number = 0;      // `KursNummer`
    QString code;           // `FachKuerzel`
    QString label;          // `KursNr`
    QString teacher;        // `LehrerKuerzel`
    int weekday = 0;        // index into weekdays()
    QString time;           // `KursZeit`
    QString place;          // `KursOrt`
};

// The subject's courses of the scope in the database's order; nothing when the read fails.
std::optional<QList<CourseRow>> coursesOfSubject(platform::Database &db, const CourseScope &scope, const QString &code);

// How many courses the subject has in the scope; nothing when the read fails.
std::optional<int> courseCount(platform::Database &db, const CourseScope &scope, const QString &code);

// Inserts `count` new courses of the subject in one transaction: numbers from the highest
// `KursNummer` of the whole table on, `KursNr` from `existing` + 1 on, place and note from
// the subject. A failure is reported ("Datenbankfehler: …", or that no course number is left)
// and nothing stays inserted. Answers true when the courses were committed.
bool insertCourses(platform::Database &db, const CourseScope &scope, const QString &code, int count, int existing);

// Writes teacher (trimmed), course number (trimmed), weekday, time and place of each row
// into its course, found by number, subject code and kind; a row whose course is gone is
// passed over. One transaction; a failure is reported and rolled back. No rows: nothing
// happens. Answers false after a reported failure.
bool saveCourseRows(platform::Database &db, const QString &kind, const QString &code, const QList<CourseRow> &rows);

// The text a start-time field hands over for storing: empty while it holds no digit (the
// mask's full stop alone), otherwise the field's text.
QString storedTime(const QString &fieldText);

} // namespace coursesetup
