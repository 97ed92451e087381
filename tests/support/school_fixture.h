#pragma once

// A school database at realistic scale for the benchmarks and the tests that compare a fast
// path with the plain one: 2,000 students in five year groups ("Jg 5" … "Jg 9") of 400
// students in 10 classes, 60 subjects with 5 courses each
// (300 courses per year group in half-year 2016-1) and 10 course assignments per student
// (20,000 in all).

#include "platform/database.h"

#include <QTemporaryDir>

namespace fixture {

constexpr int YearGroups = 5;
constexpr int StudentsPerYearGroup = 400;
constexpr int ClassesPerYearGroup = 10;
constexpr int SubjectCount = 60;
constexpr int CoursesPerSubject = 5;    // 300 courses per year group and half-year
constexpr int CoursesPerStudent = 10;   // 20,000 assignments

struct SchoolOptions {
    // What the student window shows: the last ten subjects' courses (and the assignments to
    // them) are "F" courses, courses have a room, day and time, students a birthday, a note
    // and two support subjects.
    bool studentRecords = false;
    // What the course lists read: every course has an empty class mask, and the current
    // context knows the subject names and works in working area 1.
    bool courseListContext = false;
    // The size of each year group, for benchmarks that show how a path grows.
    int studentsPerYearGroup = StudentsPerYearGroup;
};

// Builds the school in a temporary database and makes it the current one, with the last
// year group ("Jg 9") and half-year 2016-1 selected. Keep one for the whole program.
class School {
public:
    explicit School(const SchoolOptions &options);
    School(const School &) = delete;
    School &operator=(const School &) = delete;

    platform::Database &db() { return db_; }
    QString path() const { return db_.path(); }

    // A Lomar database at `path` for the support-needs import of the last year group: its
    // students (year group "Jg 9", the same names), two needs each ("D", "Mat") and, for grade
    // code "091" and year label "9", a course of each subject that every second student attends.
    void writeLomar(const QString &path, int studentsPerYearGroup) const;

private:
    void fill(const SchoolOptions &options);
    void insert(const char *table, const platform::Columns &columns);

    QTemporaryDir dir_;
    platform::Database db_;
};

} // namespace fixture
