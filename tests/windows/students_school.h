#pragma once

#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

#include <QString>
#include <QVariant>

// A school for the student window's tests: year group "9a" (half-year key "2016-1") with the
// classes 9a and 9b, the subjects Deu, Mat, Eng, Mus and Kun, and students added by each test.
class StudentSchoolTest : public ScriptedDialogsTest {
protected:
    StudentSchoolTest();
    ~StudentSchoolTest() override;

    struct Student {
        int number = 0;
        QString name = {};
        QString firstName = {};
        QString schoolClass = QStringLiteral("9a");
        QString yearGroup = QStringLiteral("9a");
        QString yearLabel = QStringLiteral("9a");
        QVariant birthDate = QStringLiteral("01.01.1900");
        QString notes = {};
    };
    void addStudent(const Student &student);
    // A course of the current year group; answers its number.
    int addCourse(const QString &kind, const QString &code, const QString &teacher = QString(),
                  const QString &halfYearKey = QStringLiteral("2016-1"));
    void assign(int student, int course, const QString &kind, const QString &halfYearKey = QStringLiteral("2016-1"));
    void addSupportSubject(int student, const QString &subject, const QString &teacher,
                           const QString &halfYearKey = QStringLiteral("2016-1"));

    // A column of the first row the select finds; "<keine Zeile>" when it finds none.
    QString storedText(const QString &sql, const QVariantList &params = {});
    // The number of rows the select finds.
    int rowCount(const QString &sql, const QVariantList &params = {});
    // The support subjects of a student and half-year as "Fach/Lehrer" in stored order
    // (NULL teacher as "-").
    QString supportSubjects(int student, const QString &halfYearKey = QStringLiteral("2016-1"));

    SchoolDatabase school;
    SchoolRows add{school};

private:
    int nextCourse_ = 1;
};
