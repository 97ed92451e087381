#pragma once

#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

#include <QString>
#include <QVariant>

// A school for the year-group tests, today fixed at 15 October 2016: the year group
// "Jg 9" (number 1, begun 2016) with the classes 9a and 9b, and "Jg 10" (number 2, begun
// 2015) with the class 10a; each test adds courses, students and assignments.
class YearGroupSchoolTest : public ScriptedDialogsTest {
protected:
    YearGroupSchoolTest();
    ~YearGroupSchoolTest() override;

    void addYearGroup(int number, const QString &name, int startYear, const QString &elective = QString(),
                      const QString &support = QString());
    void addClass(const QString &shortName, const QString &letter, const QString &yearGroup,
                  const QString &tutor = QString());
    // Answers the course's number.
    int addCourse(const QString &yearGroup, const QString &halfYearKey, const QString &kind, const QString &code);
    void addStudent(int number, const QString &yearGroup, const QString &name, const QString &schoolClass = QString());
    void assign(int student, int course, const QString &yearGroup, const QString &halfYearKey,
                const QString &kind = QStringLiteral("N"));
    void addSupportNeed(int student, const QString &yearGroup, const QString &halfYearKey, const QString &subject);

    // The number of rows the select finds.
    int rowCount(const QString &sql, const QVariantList &params = {});
    // The rows the select finds, each row's columns joined with "|" and rows with " / ".
    QString rows(const QString &sql, const QVariantList &params = {});

    SchoolDatabase school;
    SchoolRows add{school};

private:
    int nextCourse_ = 1;
};
