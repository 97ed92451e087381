#pragma once

#include "students_school.h"

#include <QStringList>

class QWidget;

// A school for the course windows' tests: the student school's year group "9a" (half-year
// "2016-1", subjects Deu, Mat, Eng, Mus, Kun), with the elective list "Deu,Mat,Mus" and the
// support list "Deu,Eng" as the current year group's subject lists, in working area 1.
class CourseSchoolTest : public StudentSchoolTest {
protected:
    CourseSchoolTest();
    void TearDown() override;

    // Sets the current year group's subject lists.
    void setSubjectLists(const QStringList &electives, const QStringList &support);
    // A course; answers its number (from 101 on).
    int course(const QString &code, const QString &kind = QStringLiteral("N"), const QString &label = QStringLiteral("1"),
               const QString &halfYearKey = QStringLiteral("2016-1"), const QString &yearGroup = QStringLiteral("9a"));
    // Students 1 to `count` of the year group, surnames "Name001" …, first names "Vorname001" …
    void addStudents(int count, int firstNumber = 1);
    // The member numbers of the course, sorted, as "1,4,7".
    QString members(int course);
    // Makes every insert into the table fail (an injected database error).
    void failInserts(const QString &table);

private:
    int nextCourse_ = 101;
};

namespace platform {
class ListBox;
}

// Selects only the row whose hidden cell 0 holds the number (a record's number), as a click
// does; fails the test when no row holds it.
void chooseRow(platform::ListBox &list, int number);

// Sends a key press to the control as the user's keyboard would (the application's key
// watcher sees it first).
void sendKeyPress(QWidget *target, int key);
void sendKeyRelease(QWidget *target, int key);
