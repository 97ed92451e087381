#include "print_fixture.h"

#include "printing/course_student_overview.h"

#include <gtest/gtest.h>

namespace {

class CourseStudentOverviewTest : public PrintTest {
protected:
    QStringList overview(const Drucken::CourseOverviewOrder &order)
    {
        return record([&](Drucken1::PageSurface &g) { Drucken::KursUeb(g, run(), PageWidth, PageHeight, order); });
    }
};

TEST_F(CourseStudentOverviewTest, BySubjectMatchesGolden)
{
    const QStringList calls = overview({QStringLiteral("Fächern"), {}, 0});
    expectGolden(QStringLiteral("course_student_overview"), calls);
    const QStringList texts = textsOf(calls);
    EXPECT_EQ(texts.filter(QStringLiteral("\"Neigungskurse - 1.Hj.\"")).size(), 1);
    // Course 12 has no participant in this half-year and is left out.
    EXPECT_TRUE(texts.filter(QStringLiteral("(XYZ)")).isEmpty());
}

TEST_F(CourseStudentOverviewTest, ClassOrderShowsOnlyTheClassStudentsOfCoursesOpenToIt)
{
    const QStringList texts = textsOf(overview({QStringLiteral("Klassen"), {}, 2}));
    EXPECT_EQ(texts.filter(QStringLiteral("\"Neigungskurse - Klasse 9b\"")).size(), 1);
    // Course 11 (open to 9b) lists Äbel (9b) but not v.d.Heide (9a).
    EXPECT_EQ(texts.filter(QStringLiteral("\"Äbel, Ömer \"")).size(), 2);
    EXPECT_TRUE(texts.filter(QStringLiteral("Heide")).isEmpty());
    // Course 12 (mask 0010) is not open to 9b.
    EXPECT_TRUE(texts.filter(QStringLiteral("(XYZ)")).isEmpty());
}

TEST_F(CourseStudentOverviewTest, SelectionKeepsTheListOrderAndCoursesWithoutParticipants)
{
    const QStringList calls = overview({QStringLiteral("Auswahl"), {12, 10}, 0});
    const QStringList texts = textsOf(calls);
    ASSERT_GE(texts.size(), 2);
    // No title block: the heading row is row 2, at the top margin + 20 + 2 × 12.
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("text 20 64 \"Rob 1 \"")));
    EXPECT_TRUE(texts.filter(QStringLiteral("Schuljahr")).isEmpty());
}

TEST_F(CourseStudentOverviewTest, MissingMemberTableCountsAsNoMembers)
{
    ASSERT_TRUE(school.db().execute(QStringLiteral("DROP TABLE KurseSch")));
    const QStringList texts = textsOf(overview({QStringLiteral("Auswahl"), {10, 11}, 0}));
    EXPECT_EQ(texts.filter(QStringLiteral("\"Thr 1 \"")).size(), 1);
    EXPECT_TRUE(texts.filter(QStringLiteral("\"1.\"")).isEmpty());
    // Orders that list only courses with participants show none.
    EXPECT_TRUE(textsOf(overview({QStringLiteral("Fächern"), {}, 0})).filter(QStringLiteral("Thr 1")).isEmpty());
}

TEST_F(CourseStudentOverviewTest, BandTallerThanAPageContinuesUnderRepeatedHeadings)
{
    school.db().begin();
    for (int student = 200; student < 290; ++student) {
        addStudent(student, QStringLiteral("Gast%1").arg(student), QStringLiteral("Gina"), QStringLiteral("9a"));
        assign(student, 30);
    }
    school.db().commit();
    const QStringList calls = overview({QStringLiteral("Lehrern"), {}, 0});
    expectGolden(QStringLiteral("course_student_overview_pages"), calls);
    ASSERT_TRUE(calls.contains(QStringLiteral("page 2")));
    // Course 30 (150 members) shares its band with courses 10 (6 members) and 11 (2): every
    // member is numbered once, none is dropped.
    for (int row = 1; row <= 150; ++row)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"%1.\"").arg(row)).size(), row <= 2 ? 3 : row <= 6 ? 2 : 1) << row;
}

} // namespace
