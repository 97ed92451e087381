#pragma once

#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

#include <QString>

// A school for the start window's tests: the year groups "9a" (number 1, begun 2016,
// elective codes Deu,Mat,Eng, support codes Deu,Mat, classes 9a and 9b) and "10b" (number 2,
// begun 2015, elective codes Bio,Che, support code Eng), and today fixed at 15 March 2017.
class StartSchoolTest : public ScriptedDialogsTest {
protected:
    StartSchoolTest();
    ~StartSchoolTest() override;

    void addYearGroup(int number, const QString &name, const QString &startYear, const QString &elective,
                      const QString &support);
    void addClass(const QString &shortName, const QString &letter, const QString &yearGroup);
    void addCourse(const QString &yearGroup, const QString &halfYearKey, const QString &kind, const QString &code);
    void addStudent(int number, const QString &yearGroup);

    // A column of a year group's row; "<keine Zeile>" when there is no such row.
    QString stored(int number, const QString &column);

    SchoolDatabase school;
    SchoolRows add{school};
};
