#pragma once

#include "core/working_context.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Database;
}

// The logic of the two course-assignment windows: the courses they list, who is a member of
// which course, and writing memberships (`KurseSch` rows). Each function takes the database
// and the year group, half-year key and course kind of the window's own copy of the context.
// Every write is one transaction: a failure shows "Datenbankfehler: " with the database's
// message and rolls back; those functions answer false after a reported failure.
namespace courseassignment {

// One course of an assignment list.
struct ListedCourse {
    qint64 number = 0;
    QString kind;
    QString code;        // `FachKuerzel`
    QString label;       // `KursNr`
    QString teacher;
    // The subject's name, two blanks and `KursNr` ("Deutsch  2").
    QString displayName;
};

// The courses of the year group, half-year and kind in the order of the kind's subject list
// (within a subject in the database's order); a course whose subject is not in the list is
// left out. The subject names are read with the courses, from `db`.
QList<ListedCourse> listedCourses(platform::Database &db, const WorkingContext &context, const QString &kind);

// The students of each course's `KurseSch` rows of the half-year, by course, in one grouped
// query; a course without rows is missing from the answer (it has 0).
QHash<qint64, int> memberCounts(platform::Database &db, const WorkingContext &context, const QString &kind);

// The student numbers of every `KurseSch` row of the course, in stored order (a student
// stored twice is there twice); nothing when the read fails.
std::optional<QList<qint64>> membersOfCourse(platform::Database &db, qint64 course);

// The course numbers of the student's rows of the half-year and kind, in stored order;
// nothing when the read fails.
std::optional<QList<qint64>> coursesOfStudent(platform::Database &db, qint64 student, const QString &halfYearKey,
                                              const QString &kind);

// The students of the year group with a support need in the subject (in any half-year).
QList<qint64> studentsWithSupportNeed(platform::Database &db, const QString &yearGroup, const QString &subject);

// Makes the selected students the members of each course, in order: a course loses the
// memberships of the listed students (the students the window shows; nobody else's), and each
// selected student leaves the other courses of the course's subject and kind in the year group
// and half-year, then joins the course. So a student keeps one course per subject and kind.
bool assignStudents(platform::Database &db, const WorkingContext &context, const QList<qint64> &courses,
                    const QList<qint64> &selected, const QList<qint64> &listed);

// Removes the listed students from the course.
bool removeMembers(platform::Database &db, qint64 course, const QList<qint64> &listed);

// Replaces the student's rows of the half-year and kind by one row per course.
bool saveStudentCourses(platform::Database &db, const WorkingContext &context, const QString &kind, qint64 student,
                        const QList<qint64> &courses);

// Deletes the student's rows of the half-year and kind.
bool deleteStudentCourses(platform::Database &db, const QString &halfYearKey, const QString &kind, qint64 student);

} // namespace courseassignment
