/*
 * Checks the letters that tell students about their courses. The tests pass student numbers and
 * options to Mitteilung and search the recorded draw calls for texts and their positions. The
 * options and the context's project week together decide the letter's title and which parts
 * appear. Page tests rely on two letters sharing a page as long as the first one is short enough.
 */
#include "print_fixture.h"

#include "printing/letters.h"

#include <gtest/gtest.h>

namespace {

class LettersTest : public PrintTest {
protected:
    // The first value of the options selects the support letter and the second is the start date.
    QStringList letters(const QList<int> &students, const Drucken::LetterOptions &options)
    {
        return record([&](Drucken1::PageSurface &g) { Drucken::Mitteilung(g, run(), PageWidth, PageHeight, students, options); });
    }
};

TEST_F(LettersTest, FiveElectiveLettersFillThreePagesInListOrder)
{
    // Two letters fit on a page, so five need three. Student 2 is second in the list and lands in
    // the lower half of page 1, with the name at 498, which is 58 below the start at 440.
    const QStringList calls = letters({4, 2, 1, 3, 5}, {false, QStringLiteral("01.10.2016"), QStringLiteral("Mit freundlichen Grüßen")});
    expectGolden(QStringLiteral("letters"), calls);
    EXPECT_TRUE(calls.contains(QStringLiteral("page 3")));
    EXPECT_FALSE(calls.contains(QStringLiteral("page 4")));
    const QStringList texts = textsOf(calls);
    // The second letter of a page starts at 440; the letters follow the list.
    EXPECT_EQ(texts.filter(QStringLiteral(" 498 \"für Ömer Äbel\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("\"Forscherkurs Sternkunde\"")).size(), 2);
    EXPECT_EQ(texts.filter(QStringLiteral("\"Beginn der Kurse: 01.10.2016\"")).size(), 5);
}

TEST_F(LettersTest, SupportLetterAsksForSignaturesAndListsSupportCoursesOnly)
{
    // The project week is on as well, yet the title expected below is the support one: the support
    // option takes precedence.
    context.projectWeek = true;
    const QStringList calls = letters({3}, {true, QStringLiteral("05.10.2016"), QString()});
    expectGolden(QStringLiteral("letters_support"), calls);
    const QStringList texts = textsOf(calls);
    EXPECT_EQ(texts.filter(QStringLiteral("\"Mitteilung über Förderunterricht\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("\"Deu A\"")).size(), 1);
    EXPECT_TRUE(texts.filter(QStringLiteral("Thr 1")).isEmpty());
    EXPECT_EQ(texts.filter(QStringLiteral("\"Mittwoch\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("\"Eltern\"")).size(), 1);
}

TEST_F(LettersTest, ProjectWeekLetterHasNoStartLine)
{
    context.projectWeek = true;
    const QStringList texts = textsOf(letters({1}, {false, QStringLiteral("01.10.2016"), QString()}));
    EXPECT_EQ(texts.filter(QStringLiteral("\"Mitteilung über Projektkurse\"")).size(), 1);
    // A start date was passed all the same, so it's the project week that suppresses the line.
    EXPECT_TRUE(texts.filter(QStringLiteral("Beginn")).isEmpty());
}

TEST_F(LettersTest, LetterWithManyCoursesMovesTheNextLetterToANewPage)
{
    school.db().begin();
    // 14 extra courses make the first letter reach into the lower half of its page.
    for (int number = 400; number < 414; ++number) {
        addCourse(number, QStringLiteral("Thr"), QString::number(number), QStringLiteral("ALB"));
        assign(1, number);
    }
    school.db().commit();
    const QStringList calls = letters({1, 2}, {false, QString(), QString()});
    const qsizetype pageTwo = calls.indexOf(QStringLiteral("page 2"));
    ASSERT_GT(pageTwo, 0);
    // At 78 the name stands in the upper letter position, 420 above the 498 of a second letter.
    EXPECT_EQ(textsOf(calls.mid(pageTwo)).filter(QStringLiteral(" 78 \"für Ömer Äbel\"")).size(), 1);
}

} // namespace
