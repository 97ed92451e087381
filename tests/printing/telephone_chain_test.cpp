/*
 * Draws the telephone chain of a course on a recording surface and looks for the expected texts
 * and lines among the recorded calls. chain() returns these calls as strings, so a name, its
 * position and its font are checked by searching for a piece of text. Two of the tests also
 * compare the whole recording with a golden file.
 */
#include "print_fixture.h"

#include "printing/telephone_chain.h"

#include <gtest/gtest.h>

namespace {

class TelephoneChainTest : public PrintTest {
protected:
    QStringList chain(int course, bool telephone)
    {
        return record([&](Drucken1::PageSurface &g) { Drucken::Telefk(g, run(), PageWidth, PageHeight, course, telephone); });
    }
};

TEST_F(TelephoneChainTest, CourseWithTelephoneNumbersMatchesGolden)
{
    const QStringList calls = chain(10, true);
    expectGolden(QStringLiteral("telephone_chain"), calls);
    // Names as stored, in the folded order: Adam, Äbel (Aebel), Müller, ...
    const QStringList texts = textsOf(calls);
    EXPECT_EQ(texts.filter(QStringLiteral("\" Anna Adam\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("\" Max Müller\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("\"0451 22\" Arial 12 b")).size(), 1);
    // 31 boxes of four lines and their links are always drawn.
    EXPECT_GE(calls.filter(QStringLiteral("line ")).size(), 31 * 4);
}

TEST_F(TelephoneChainTest, BoxesFollowTheFoldedOrderAndWithoutNumbersNoTelephoneLine)
{
    const QStringList texts = textsOf(chain(11, false));
    // Box 1 (root, centred between 20 and 138 at 427) holds Äbel; box 2 v.d.Heide.
    EXPECT_EQ(texts.filter(QStringLiteral(" 427 \" Ömer Äbel\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("\" Hanna v.d.Heide\"")).size(), 1);
    // Bold Arial 12 is the font of the telephone numbers, as "0451 22" shows with telephone on, so
    // no call in it means no number was drawn.
    EXPECT_TRUE(texts.filter(QStringLiteral("Arial 12 b")).isEmpty());
    EXPECT_EQ(texts.filter(QStringLiteral("\"Forscherkurs Sternkunde\" Arial 14 b")).size(), 1);
}

TEST_F(TelephoneChainTest, MoreThanThirtyOneMembersContinueOnASecondTree)
{
    const QStringList calls = chain(30, false);
    expectGolden(QStringLiteral("telephone_chain_pages"), calls);
    ASSERT_TRUE(calls.contains(QStringLiteral("page 2")));
    // Sixty names exceed the 31 boxes of one tree; exactly one hit for each shows that none is
    // lost or repeated at the page change.
    for (int student = 100; student < 160; ++student)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral(" Schüler%1\"").arg(student)).size(), 1) << student;
}

} // namespace
