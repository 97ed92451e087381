#pragma once

#include "core/globals.h"
#include "core/context_rules.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// The courses of the current year group and half-year, in the order of a subject list.
namespace globalsModule {

// Naming modes of a course list; every name ends with a blank and the stored `KursNr`:
// 2 or 5: the subject's name (Fachname); 4: the stored subject code; any other value
// (3 in use): FachKurz of the trimmed subject code. widgets/course_list_filler.h puts such a
// list into a list box.

// Appends the courses of the year group `Jhrg`, half-year `stufe` and course `kind` to
// the four lists (number, kind, name, teacher code), grouped by subject in the order of
// `subjects` (codes compared whole, letter case ignored); the courses of one subject
// keep the database's order. A course whose code is not in the list is left out.
// The kind and its list, the year group and the half-year come from the caller; the defaults
// are the current context.
void OrdneKurse2(int naming, QStringList &numbers, QStringList &kinds, QStringList &names, QStringList &teachers,
                 const QString &kind = KuA, const QStringList &subjects = subjectCodesOfArea(ArbBer),
                 const QString &yearGroup = Jhrg, const QString &halfYearKey = stufe);

// The same for a window that works on its own copy of the context: the courses of
// `yearGroup`, `halfYearKey` and `kind` in `db`, grouped by the subject list `subjects`; the
// subject names come from `db` too.
void OrdneKurse2(platform::Database &db, const QString &yearGroup, const QString &halfYearKey, const QString &kind,
                 const QStringList &subjects, int naming, QStringList &numbers, QStringList &kinds, QStringList &names,
                 QStringList &teachers);

// The same courses as rows of a list box: number, kind, name, teacher code.
QList<QStringList> courseListRows(platform::Database &db, const QString &yearGroup, const QString &halfYearKey,
                                  const QString &kind, const QStringList &subjects, int naming);

// A course of such a list, in its stored parts.
struct CourseOfList {
    qint64 number = 0;
    QString kind;
    QString code;      // `FachKuerzel`
    QString label;     // `KursNr`
    QString teacher;
    // The subject's name of the code in the list's database; nothing for a code without a subject.
    std::optional<QString> subjectName;
};

// The courses OrdneKurse2 lists, in its order, in their parts: no name is made, no missing
// subject reported.
QList<CourseOfList> coursesOfList(platform::Database &db, const QString &yearGroup, const QString &halfYearKey,
                                  const QString &kind, const QStringList &subjects);

// Empties the five lists and fills the first four with the student's courses of the
// year group, half-year and `kind`, named "subject name KursNr". A student without such
// a course gets one entry: empty number, the kind, empty name and teacher code.
// The fifth list stays empty.
void KurseSch(int studentNumber, QStringList &numbers, QStringList &kinds, QStringList &names, QStringList &teachers,
              QStringList &unused, const QString &kind = KuA);

// The lists KurseSch fills for one student.
struct StudentCourses {
    QStringList numbers;
    QStringList kinds;
    QStringList names;
    QStringList teachers;
};

// KurseSch for many students at once, by student number, with a few queries for all of them
// (the subject names read once): for lists and printouts that show the courses of many students.
QHash<int, StudentCourses> coursesOfStudents(const QList<int> &studentNumbers, const QString &kind = KuA);

// The number of students assigned to the course in the current half-year.
int schuelerZahl(int courseNumber);

// The member counts of every course with members in the current half-year, by course
// number, in one query: for lists that show the count of many courses.
QHash<int, int> schuelerZahlen();

} // namespace globalsModule
