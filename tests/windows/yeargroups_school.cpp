/*
 * Builds the small school that the year-group tests start from and gives them short helpers to add
 * rows and read them back. The constructor fixes today's date and inserts two year groups with
 * three classes; the destructor takes back the state that lives outside the fixture. The adding
 * helpers fill in fixed values for what the tests do not vary and pass the rows to SchoolRows.
 * rowCount() and rows() turn a select into a number or one string, so that an expectation fits on
 * a line.
 */
#include "yeargroups_school.h"

#include "core/globals.h"
#include "platform/dates.h"

#include <QDate>

YearGroupSchoolTest::YearGroupSchoolTest()
{
    platform::setTodayForTests(QDate(2016, 10, 15));
    addYearGroup(1, QStringLiteral("Jg 9"), 2016, QStringLiteral("Deu,Mat"), QStringLiteral("Eng"));
    addYearGroup(2, QStringLiteral("Jg 10"), 2015);
    // Classes are numbered in the order of these calls: 9a is 1, 9b is 2 and 10a is 3. Tests that
    // expect the next class to be number 4 depend on it.
    addClass(QStringLiteral("9a"), QStringLiteral("a"), QStringLiteral("Jg 9"), QStringLiteral("MEI"));
    addClass(QStringLiteral("9b"), QStringLiteral("b"), QStringLiteral("Jg 9"));
    addClass(QStringLiteral("10a"), QStringLiteral("a"), QStringLiteral("Jg 10"));
}

YearGroupSchoolTest::~YearGroupSchoolTest()
{
    // The fixed date and the globals outlive the fixture and would otherwise reach the next test
    // in the same process.
    platform::setTodayForTests(QDate());
    globalsModule::resetToDefaults();
}

void YearGroupSchoolTest::addYearGroup(int number, const QString &name, int startYear, const QString &elective,
                                       const QString &support)
{
    // Designated initializers must follow the order of the struct's fields, hence support before
    // elective here although the parameters come the other way round.
    add.yearGroup(
        {.number = number, .name = name, .startYear = startYear, .supportCodes = support, .electiveCodes = elective});
}

void YearGroupSchoolTest::addClass(const QString &shortName, const QString &letter, const QString &yearGroup,
                                   const QString &tutor)
{
    // Rows are counted to find the number, so it is free as long as no class was deleted or
    // numbered otherwise before.
    add.schoolClass({.number = rowCount("SELECT rowid FROM Klassen") + 1,
                     .shortName = shortName,
                     .letter = letter,
                     .yearGroup = yearGroup,
                     .tutor = tutor});
}

int YearGroupSchoolTest::addCourse(const QString &yearGroup, const QString &halfYearKey, const QString &kind,
                                   const QString &code)
{
    // The number doubles as the course's label, so a copied course, which gets a new number, can
    // still be traced to its source.
    const int number = nextCourse_++;
    add.course({.number = number,
                .yearGroup = yearGroup,
                .halfYear = halfYearKey,
                .kind = kind,
                .code = code,
                .label = QString::number(number),
                .teacher = QStringLiteral("MEI")});
    return number;
}

void YearGroupSchoolTest::addStudent(int number, const QString &yearGroup, const QString &name, const QString &schoolClass)
{
    add.student({.number = number,
                 .firstName = QStringLiteral("Kim"),
                 .surname = name,
                 .birthDate = QStringLiteral("03.04.2002"),
                 .yearLabel = QStringLiteral("Lomar 9"),
                 .yearGroup = yearGroup,
                 .schoolClass = schoolClass});
}

void YearGroupSchoolTest::assign(int student, int course, const QString &yearGroup, const QString &halfYearKey,
                                 const QString &kind)
{
    // The year group is stored as given, so a test can file an assignment under another name than
    // the student's.
    add.assignment(student, course, kind, halfYearKey, yearGroup);
}

void YearGroupSchoolTest::addSupportNeed(int student, const QString &yearGroup, const QString &halfYearKey,
                                         const QString &subject)
{
    add.supportSubject({.student = student,
                        .yearGroup = yearGroup,
                        .halfYear = halfYearKey,
                        .subject = subject,
                        .teacher = QStringLiteral("MEI")});
}

int YearGroupSchoolTest::rowCount(const QString &sql, const QVariantList &params)
{
    const auto rs = school.db().select(sql, params);
    EXPECT_TRUE(rs.has_value()) << sql.toStdString() << ": " << school.db().errorMessage().toStdString();
    // -1 can equal no expected count, so a failed select does not pass for an empty result. Since
    // rows are counted, a SELECT COUNT(*) would give 1 here.
    return rs ? rs->rowCount() : -1;
}

QString YearGroupSchoolTest::rows(const QString &sql, const QVariantList &params)
{
    auto rs = school.db().select(sql, params);
    EXPECT_TRUE(rs.has_value()) << sql.toStdString() << ": " << school.db().errorMessage().toStdString();
    QStringList all;
    for (; rs && !rs->eof(); rs->moveNext()) {
        QStringList columns;
        // Fields are counted from 1. A NULL is better asked for with IS NULL in the select, as the
        // tests do, because the joined text is not meant to show it.
        for (int column = 1; column <= rs->fieldCount(); ++column)
            columns << rs->text(column);
        all << columns.join(QLatin1Char('|'));
    }
    return all.join(QStringLiteral(" / "));
}
