/*
 * Builds single lines by hand, without composing a document, and checks how FTLine numbers its
 * items, measures itself, maps x to offsets and splits underlined blanks off. line() gives each
 * line a fresh paragraph as owner and addObject() then fills it; the expected widths rest on 6
 * points a character.
 */
#include "layout_fixture.h"

namespace {

class LineTest : public LayoutFixture {
protected:
    std::shared_ptr<FTLine> line(double spacing = 1.0)
    {
        owner = document->addNewParagraph(nullptr);
        return std::make_shared<FTLine>(&control, owner, 1, spacing);
    }

    static QStringList items(const FTLine &l)
    {
        QStringList texts;
        for (const auto &item : l.items())
            texts << item->getText(false) + (item->underline ? QStringLiteral("_") : QString());
        return texts;
    }

    FTParagraph *owner = nullptr;
};

TEST_F(LineTest, NewLineHoldsAnEmptyRunThatTheFirstItemReplaces)
{
    auto l = line(1.5);
    EXPECT_EQ(l->getItemCount(), 1);
    EXPECT_EQ(l->getLength(), 0);
    EXPECT_EQ(l->getLineType(), 2);
    l->addObject(picture());
    EXPECT_EQ(l->getItemCount(), 1);
    EXPECT_EQ(l->getLength(), 1);
    l->addObject(run(QStringLiteral("ab")));
    // Positions start at 1 and the picture takes one, so the run begins at 2.
    EXPECT_EQ(l->getItem(1)->getStartPosition(), 2);
}

TEST_F(LineTest, SpacingAndParagraphSpaceInTheHeights)
{
    auto l = line(1.5);
    l->addObject(run(QStringLiteral("abc")));
    const double tallest = l->getItem(0)->getHeight(1.0);
    EXPECT_DOUBLE_EQ(l->getHeight(1.0), tallest * 1.5);
    EXPECT_GE(l->getDescent(1.0), 0);
    l->setLineType(4, 0.25, 0.125);
    // Paragraph spaces are in inches: at scale 2 they make 0.25 * 72 * 2 = 36 before and 0.125 *
    // 72 * 2 = 18 after; false leaves out the space before.
    EXPECT_DOUBLE_EQ(l->getLineHeight(true, 2.0), l->getHeight(2.0) + 36 + 18);
    EXPECT_DOUBLE_EQ(l->getLineHeight(false, 2.0), l->getHeight(2.0) + 18);
}

TEST_F(LineTest, OffsetWidthsAndTheOffsetNearestToX)
{
    auto l = line();
    l->addObject(run(QStringLiteral("abcd")));
    EXPECT_DOUBLE_EQ(l->getOffsetWidth(0, 1.0), 0);
    EXPECT_DOUBLE_EQ(l->getOffsetWidth(2, 1.0), 12);
    EXPECT_DOUBLE_EQ(l->getOffsetWidth(9, 1.0), 24);
    EXPECT_EQ(l->findOffset(-1, 1.0), -1);
    // The second character spans 6 to 12 with its middle at 9, so 8 still belongs to the boundary
    // before it.
    EXPECT_EQ(l->findOffset(8, 1.0), 1);
    EXPECT_EQ(l->findOffset(9, 1.0), 2);   // on the middle of a character: the boundary after it
    EXPECT_EQ(l->findOffset(100, 1.0), 4);
    l->setLineType(3, 0, 0);
    // On a line of type 3 an x past the end answers one more than the length, 5 instead of 4.
    EXPECT_EQ(l->findOffset(100, 1.0), 5);
}

TEST_F(LineTest, TrimTakesTheUnderlineOffBlanksAtBothEnds)
{
    auto l = line();
    auto r = run(QStringLiteral("  abc  "));
    r->underline = true;
    l->addObject(r);
    l->trim(1);
    EXPECT_EQ(items(*l), (QStringList{QStringLiteral("  "), QStringLiteral("abc_"), QStringLiteral("  ")}));
    EXPECT_EQ(l->getLength(), 7);
    EXPECT_EQ(l->getItem(2)->getStartPosition(), 6);
    // Trimming again finds no underlined blanks at the ends, so nothing is split further.
    l->trim(1);
    EXPECT_EQ(l->getItemCount(), 3);
}

TEST_F(LineTest, TrailingPictureKeepsTheScanGoing)
{
    auto l = line();
    auto r = run(QStringLiteral("abc  "));
    r->underline = true;
    l->addObject(r);
    l->addObject(picture());
    l->trim(1);
    EXPECT_EQ(items(*l), (QStringList{QStringLiteral("abc_"), QStringLiteral("  "), QStringLiteral(" ")}));
}

} // namespace
