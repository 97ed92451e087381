/*
 * Fills a school database with one year group, two classes, five subjects and two teachers, and
 * sets the program's globals and a separate WorkingContext to the same year, half-year and area.
 * Tests then add students, courses and assignments through thin helpers that supply the columns a
 * test seldom varies, and read the outcome back as text. The constructor changes process-wide
 * state, so the destructor has to reset it.
 */
#include "checks_school.h"
#include "query_rows.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/files.h"
#include "settings/subject_lists.h"

ChecksSchoolTest::ChecksSchoolTest()
{
    platform::setProgramFolderForTests(programFolder.path());
    school.db().execute(QStringLiteral("PRAGMA synchronous = OFF"));   // fixtures of many rows stay quick
    globalsModule::selectYearGroup(QStringLiteral("9a"), 2016, 1);
    globalsModule::selectWorkingArea(1);
    globalsModule::FontName = QStringLiteral("Arial");
    globalsModule::FontSize = 10;
    add.yearGroup(
        {.number = 1, .name = "9a", .startYear = "2016", .supportCodes = "Deu,Mat", .electiveCodes = "Kun,Mus,Inf"});
    // The select runs over the row inserted just above, so add.yearGroup has to come first.
    DateiverwaltungUa::Fachfolgen(*school.db().select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge")));
    globalsModule::SucheFachreihe();
    add.schoolClass({.number = 1, .shortName = "9a", .letter = "a", .yearGroup = "9a"});
    add.schoolClass({.number = 2, .shortName = "9b", .letter = "b", .yearGroup = "9a"});
    int number = 1;
    // Numbers follow the list order, from Kun as 1 to Mat as 5. The codes are those named in the
    // year group row above and in the context lists below; a change to one belongs in all three.
    for (const auto &[code, name] : QList<QPair<QString, QString>>{
             {"Kun", "Kunst"}, {"Mus", "Musik"}, {"Inf", "Informatik"}, {"Deu", "Deutsch"}, {"Mat", "Mathematik"}})
        add.subject({.number = number++, .name = name, .code = code, .kind = "N"});
    add.teacher(
        {.number = 1, .code = "MEY", .salutation = "Herr", .title = "Dr.", .surname = "Meyer", .firstName = "Hans"});
    add.teacher({.number = 2, .code = "LEN", .salutation = "", .title = "", .surname = "Neu", .firstName = "Lena"});

    // Repeats by hand what the globals and the rows above say. The key "2016-1" is also the
    // default half-year of Course and assign, so a new year or half-year has to be changed there
    // too.
    context.yearGroup = QStringLiteral("9a");
    context.startYear = 2016;
    context.halfYear = 1;
    context.halfYearKey = QStringLiteral("2016-1");
    context.schoolYear = QStringLiteral("2016/2017");
    context.area = 1;
    context.kind = QStringLiteral("N");
    context.electiveCodes = {"Kun", "Mus", "Inf"};
    context.supportCodes = {"Deu", "Mat"};
    context.classes = {"9a", "9b"};
}

ChecksSchoolTest::~ChecksSchoolTest()
{
    // This body runs before the members are destroyed, so the path is replaced while programFolder
    // still exists.
    platform::setProgramFolderForTests(QString());
    globalsModule::resetToDefaults();
}

void ChecksSchoolTest::addStudent(const Student &student)
{
    // One value fills both yearLabel and yearGroup, so a test that needs them to differ has to
    // call add.student itself.
    add.student({.number = student.number,
                 .firstName = student.firstName,
                 .surname = student.name,
                 .gender = student.gender,
                 .birthDate = "01.01.1900",
                 .yearLabel = student.yearGroup,
                 .yearGroup = student.yearGroup,
                 .schoolClass = student.schoolClass});
}

void ChecksSchoolTest::addCourse(const Course &course)
{
    add.course({.number = course.number,
                .yearGroup = course.yearGroup,
                .halfYear = course.halfYearKey,
                .classMask = course.classMask,
                .kind = course.kind,
                .code = course.subject,
                .label = course.label,
                .teacher = course.teacher,
                .place = "R1",
                .addition = "",
                .time = "8.00",
                .day = "Montag"});
}

// Student and course are the numbers given to addStudent and addCourse; this helper does not look
// either of them up.
void ChecksSchoolTest::assign(QVariant student, QVariant course, const QString &kind, const QVariant &halfYearKey,
                              const QString &yearGroup)
{
    add.assignment(
        {.yearGroup = yearGroup, .student = student, .course = course, .kind = kind, .halfYear = halfYearKey});
}

QStringList ChecksSchoolTest::rows(const QString &sql)
{
    return queryRows(school.db(), sql);
}
