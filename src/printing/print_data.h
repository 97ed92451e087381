#pragma once

#include "core/stored_course.h"
#include "core/working_context.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Database;
class RecordSet;
}

// What every printout reads besides its own arguments: the database, the working context
// of the window that asks for it (year group, half-year, kind, subject lists, project flag)
// and the date it prints as today's.
struct PrintRun {
    platform::Database &db;
    WorkingContext context;
    QDate today = QDate::currentDate();

    // Today's date in the system's short form.
    QString todayText() const;
};

namespace printdata {

using Course = StoredCourse;

struct Member {
    int number = 0;
    QString surname;
    QString firstName;
    QString schoolClass;
    QString telephone;

    QString shortName() const;      // "v.d.Heide, A."
    QString nameWithClass() const;  // "v.d.Heide, Anna (9b)"
    QString fullName() const;       // "v.d.Heide, Anna"
};

// The course of a number (course numbers are unique in the whole database).
std::optional<Course> course(platform::Database &db, int number);
// The courses of the given numbers (their first rows), by number, in a few queries.
QHash<int, Course> coursesByNumber(platform::Database &db, const QList<int> &numbers);
// The courses of the year group, half-year and kind, in the database's order, or sorted by
// one of the columns "FachKuerzel" and "LehrerKuerzel" (any other text: the database's order).
QList<Course> courses(platform::Database &db, const WorkingContext &context, const QString &sortColumn = QString());

// The members of a course, in one query, sorted by their short names with umlauts folded
// (the order of `Sortiere`); students missing from `Schueler` keep empty names.
QList<Member> members(platform::Database &db, int courseNumber);
// The members of many courses at once, by course number, each list sorted as above;
// `halfYearKey` empty: every half-year.
QHash<int, QList<Member>> membersOfCourses(platform::Database &db, const QList<int> &courseNumbers,
                                           const QString &halfYearKey = QString());
// Runs `select` + "(?,?,…)" + `tail` for the numbers, in batches within the limit of bound
// values per statement, binding `before` ahead of each batch, and hands every row to `visit`.
// No numbers, no statement.
void selectIn(platform::Database &db, const QString &select, const QVariantList &before, const QList<int> &numbers,
              const QString &tail, const std::function<void(const platform::RecordSet &row)> &visit);

// Sorts members by a name form with umlauts folded, as `Sortiere` does.
void sortMembers(QList<Member> &members, QString (Member::*form)() const = &Member::shortName);

// Whether a subject name marks a research course ("Fk:" in any letter case), and its name
// without that prefix, trimmed.
bool isResearchCourse(const QString &subjectName);
QString researchName(const QString &subjectName);

// Splits "Name, Vorname (9b)" at its brackets; a text without "(" is all name.
struct NameAndClass {
    QString name;
    QString schoolClass;
};
NameAndClass splitNameAndClass(const QString &text);

} // namespace printdata
