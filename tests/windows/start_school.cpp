/*
 * Sets up a school with two year groups and three classes for the start window tests, on a fixed
 * day so that results do not depend on when they run. The add functions pass a few values on to
 * the row builders, and stored() reads a column back to check what was saved.
 */
#include "start_school.h"

#include "platform/dates.h"

#include <QDate>

StartSchoolTest::StartSchoolTest()
{
    platform::setTodayForTests(QDate(2017, 3, 15));
    addYearGroup(1, QStringLiteral("9a"), QStringLiteral("2016"), QStringLiteral("Deu,Mat,Eng"), QStringLiteral("Deu,Mat"));
    addYearGroup(2, QStringLiteral("10b"), QStringLiteral("2015"), QStringLiteral("Bio,Che"), QStringLiteral("Eng"));
    // 9b is added before 9a, so the order of insertion differs from the order by name.
    addClass(QStringLiteral("9b"), QStringLiteral("b"), QStringLiteral("9a"));
    addClass(QStringLiteral("9a"), QStringLiteral("a"), QStringLiteral("9a"));
    addClass(QStringLiteral("10b"), QStringLiteral("a"), QStringLiteral("10b"));
}

StartSchoolTest::~StartSchoolTest()
{
    // Today's date is overridden for the whole process, so the fixed day must not outlast the
    // fixture.
    platform::setTodayForTests(QDate());
}

void StartSchoolTest::addYearGroup(int number, const QString &name, const QString &startYear, const QString &elective,
                                   const QString &support)
{
    add.yearGroup(
        {.number = number, .name = name, .startYear = startYear, .supportCodes = support, .electiveCodes = elective});
}

void StartSchoolTest::addClass(const QString &shortName, const QString &letter, const QString &yearGroup)
{
    add.schoolClass(shortName, letter, yearGroup);
}

void StartSchoolTest::addCourse(const QString &yearGroup, const QString &halfYearKey, const QString &kind,
                                const QString &code)
{
    add.course({.yearGroup = yearGroup, .halfYear = halfYearKey, .kind = kind, .code = code, .label = QStringLiteral("1")});
}

void StartSchoolTest::addStudent(int number, const QString &yearGroup)
{
    add.student({.number = number, .surname = QStringLiteral("Berg"), .yearGroup = yearGroup});
}

QString StartSchoolTest::stored(int number, const QString &column)
{
    // The column comes from the test's own fixed names.
    std::optional<platform::RecordSet> rs = school.db().select(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Jahrgaenge WHERE JahrgNummer = ?"), {number});
    // Columns count from 1 here. A failed query and a missing row both give the marker text, which
    // cannot be mistaken for an empty value.
    return rs && !rs->eof() ? rs->text(1) : QStringLiteral("<keine Zeile>");
}
