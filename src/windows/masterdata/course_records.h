#pragma once

#include "core/stored_course.h"
#include "core/working_context.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Database;
}

// The courses tab of the master-data window: loading a course into the form, saving and
// deleting courses and rebuilding their class masks from their students.
namespace masterdata {

// The first stored row of the course number; nothing when there is none.
std::optional<StoredCourse> loadCourse(platform::Database &db, int number);

// The kind in words: "Förderkurs" for kind "F", else "Forscherkurs" when the subject's name
// begins with "Fk:", else "Neigungskurs" (letter case ignored).
QString courseKindText(const QString &kind, const QString &subjectName);

// What the course form holds when it is saved.
struct CourseForm {
    QString number;        // empty: a new course
    QString subjectCode;
    QString courseNr;
    QString teacher;
    QString kindText;      // a new course takes its kind letter from it
    QString place;
    QString day;
    QString time;
    QString addition;
    QString classMask;     // 26 characters "0"/"1" from the class boxes
};

// The course number as stored: the first blank removed, then the first "/", ":" and "."
// each made a hyphen.
QString normalisedCourseNr(QString text);
// The kind letter of a new course: "N" for "Forscherkurs", else the first character.
QString courseKindLetter(const QString &kindText);

// Saves the form in one transaction into the context's year group and half-year: a new
// course under the next number, or the stored course of the form's number (its kind stays).
// Answers the course's number, or nothing when nothing was saved (a database error, a
// course that is no longer stored, no number left); every failure is reported.
std::optional<int> saveCourse(platform::Database &db, const CourseForm &form, const WorkingContext &context);

// Deletes the courses with all their assignments in one transaction. False after a reported failure.
bool deleteCourses(platform::Database &db, const QList<int> &numbers);

// Rebuilds the class mask of each course from the classes of its students: character k is
// "1" when a student of the course belongs to the class of the year group whose order letter
// is the k-th letter. One transaction for all courses. False after a reported failure.
bool rebuildClassMasks(platform::Database &db, const QList<int> &numbers, const QString &yearGroup);

} // namespace masterdata
