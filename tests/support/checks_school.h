#pragma once

#include "support/program_folder.h"
#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

#include "core/working_context.h"

#include <QTemporaryDir>
#include <QVariant>

// A school for the checks and exports: year group "9a" with half-year key "2016-1", the
// classes 9a and 9b, the elective subjects Kun, Mus and Inf, the support subjects Deu and Mat,
// the teachers MEY (Herr Dr.Meyer) and LEN (Frau Lena Neu); students and courses come from
// each test. The working context is working area 1 ("N").
class ChecksSchoolTest : public ScriptedDialogsTest {
protected:
    ChecksSchoolTest();
    ~ChecksSchoolTest() override;

    struct Student {
        int number = 0;
        QVariant name;
        QVariant firstName = QStringLiteral("Anna");
        QString schoolClass = QStringLiteral("9a");
        QVariant gender = QStringLiteral("w");
        QString yearGroup = QStringLiteral("9a");
    };
    void addStudent(const Student &student);

    struct Course {
        QVariant number;
        QString kind = QStringLiteral("N");
        QString subject = QStringLiteral("Kun");
        QString label = QStringLiteral("1");
        QString teacher = QStringLiteral("MEY");
        QString yearGroup = QStringLiteral("9a");
        QVariant halfYearKey = QStringLiteral("2016-1");
        QString classMask = QStringLiteral("11000000000000000000000000");
    };
    void addCourse(const Course &course);

    void assign(QVariant student, QVariant course, const QString &kind = QStringLiteral("N"),
                const QVariant &halfYearKey = QStringLiteral("2016-1"), const QString &yearGroup = QStringLiteral("9a"));

    // The rows of a select, fields joined by "|", NULL as "NULL".
    QStringList rows(const QString &sql);

    SchoolDatabase school;
    SchoolRows add{school};
    WorkingContext context;
    TemporaryProgramFolder programFolder;
    QTemporaryDir target;   // the folder chosen for exports
};
