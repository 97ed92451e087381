/*
 * Checks the printed course overview through its recorded draw calls. The sort text passed to
 * drawKurse picks either a sort column or the mode that groups courses by class. Golden files hold
 * whole printouts, while counts of single texts and separator lines pin down page breaks, grouping
 * and the empty case.
 */
#include "print_fixture.h"

#include "printing/course_overview.h"

#include <gtest/gtest.h>

namespace {

class CourseOverviewTest : public PrintTest {
protected:
    QStringList overview(const QString &sortText)
    {
        return record([&](Drucken1::PageSurface &g) { Ausdrucke::drawKurse(g, run(), PageWidth, PageHeight, sortText); });
    }
};

TEST_F(CourseOverviewTest, SortedBySubjectMatchesGolden)
{
    const QStringList calls = overview(QStringLiteral("FachKuerzel"));
    expectGolden(QStringLiteral("course_overview"), calls);
    // Names are the subject's name and the label; course 30 counts its 60 members.
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Sternkunde")).size(), 0);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Fk: Sternkunde 2\"")).size(), 1);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"60\"")).size(), 1);
}

TEST_F(CourseOverviewTest, ClassModeListsCoursesUnderEveryClassOpenToThem)
{
    // The mode is requested once in lower case and once capitalised. The counts check the first
    // recording and the golden file the second, so both spellings must select it.
    const QStringList texts = textsOf(overview(QStringLiteral("klassen")));
    expectGolden(QStringLiteral("course_overview_classes"), overview(QStringLiteral("Klassen")));
    // Course 10 (mask 1110) stands under 9a, 9b and 9c; course 11 (0100) under 9b only.
    EXPECT_EQ(texts.filter(QStringLiteral("\"Theater 1\"")).size(), 3);
    EXPECT_EQ(texts.filter(QStringLiteral("\"Fk: Sternkunde 2\"")).size(), 1);
}

TEST_F(CourseOverviewTest, SeventyOneCoursesNeedANumberedSecondPage)
{
    school.db().begin();
    // 200 to 266 are 67 courses; with the four of the fixture that makes 71, one more than page 1
    // holds.
    for (int number = 200; number < 267; ++number)
        addCourse(number, QStringLiteral("Thr"), QString::number(number), QStringLiteral("ALB"));
    school.db().commit();
    const QStringList calls = overview(QStringLiteral("LehrerKuerzel"));
    expectGolden(QStringLiteral("course_overview_pages"), calls);
    // The position of this entry splits the calls into pages. A missing entry gives -1, which the
    // next line catches before the list is cut there.
    const qsizetype pageTwo = calls.indexOf(QStringLiteral("page 2"));
    ASSERT_GT(pageTwo, 0);
    // 70 rows on page 1, whose separators reach 70 × 10 + 84.
    EXPECT_TRUE(calls.mid(0, pageTwo).contains(QStringLiteral("line 200 50 200 784 w0")));
    EXPECT_TRUE(calls.mid(pageTwo).filter(QStringLiteral("\"Seite 2\"")).size() == 1);
    EXPECT_TRUE(calls.mid(pageTwo).filter(QStringLiteral("\"Neigungskurse - Schuljahr 2016/2017\" Arial 10 b")).size() == 1);
}

TEST_F(CourseOverviewTest, NoCoursesLeaveTheHeadingAndShortSeparators)
{
    // No course belongs to this half-year, so the seven heading texts are left and the separators
    // run just from 50 to 74.
    context.halfYearKey = QStringLiteral("2017-1");
    const QStringList calls = overview(QStringLiteral("FachKuerzel"));
    EXPECT_TRUE(calls.contains(QStringLiteral("line 480 50 480 74 w0")));
    EXPECT_EQ(textsOf(calls).size(), 7);
}

} // namespace
