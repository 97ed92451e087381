/*
 * Checks the printed list of a course's members: title, numbering, page breaks and closing date.
 * The tests record NamenslisteEinfach for one course number and look at the calls, split at the
 * entry for page 2 where needed. The context's area and kind affect how the course is titled.
 */
#include "print_fixture.h"

#include "printing/name_list.h"

#include <gtest/gtest.h>

namespace {

class NameListTest : public PrintTest {
protected:
    QStringList nameList(int course, int spacing, const QString &endText = QString())
    {
        return record([&](Drucken1::PageSurface &g) {
            Drucken::NamenslisteEinfach(g, run(), PageWidth, PageHeight, course, spacing, endText);
        });
    }
};

TEST_F(NameListTest, ResearchCourseWithEndTextMatchesGolden)
{
    const QStringList calls = nameList(11, 24, QStringLiteral("Treffpunkt: Sternwarte"));
    expectGolden(QStringLiteral("name_list"), calls);
    // The subject is called "Fk: Sternkunde" in other lists; as an elective its prefix gives way
    // to "Forscherkurs: ", whereas the support title below keeps it.
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Forscherkurs: Sternkunde 2\"")).size(), 1);
}

TEST_F(NameListTest, LongListContinuesUnderTheSameHeadAndDatesTheLastPage)
{
    const QStringList calls = nameList(30, 0);
    expectGolden(QStringLiteral("name_list_pages"), calls);
    ASSERT_TRUE(calls.contains(QStringLiteral("page 2")));
    // The opening quotation mark keeps "1." from also matching "11." or "21.", so each of the 60
    // numbers must appear exactly once.
    for (int row = 1; row <= 60; ++row)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"%1.\" Arial 8").arg(row)).size(), 1) << row;
    const qsizetype pageTwo = calls.indexOf(QStringLiteral("page 2"));
    // The date belongs on the last page alone, so page 1 must not have it.
    EXPECT_EQ(textsOf(calls.mid(0, pageTwo)).filter(QStringLiteral("\"12.09.2016\"")).size(), 0);
    EXPECT_EQ(textsOf(calls.mid(pageTwo)).filter(QStringLiteral("\"12.09.2016\"")).size(), 1);
}

TEST_F(NameListTest, SupportCourseTitleAndCourseWithoutMembers)
{
    // Area and kind are switched together, and the course is stored with the same kind F.
    context.area = 2;
    context.kind = QStringLiteral("F");
    addCourse(41, QStringLiteral("Fkr"), QStringLiteral("7"), QStringLiteral("ALB"), QStringLiteral("F"));
    const QStringList calls = nameList(41, 0);
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Förderkurs: Fk: Sternkunde 7\"")).size(), 1);
    // The page, the head line (two texts), title, teacher and the rule under them; nothing else.
    EXPECT_EQ(calls.size(), 1 + 4 + 1);
}

} // namespace
