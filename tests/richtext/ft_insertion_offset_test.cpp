/*
 * Covers positions in the text, made of paragraph, offset and a bias, and the caret that holds
 * one. Table tests run moves, distances and repairs over paragraphs of chosen lengths, among them
 * empty ones, where offset 0 is start and end at once and only the bias tells them apart. Moves
 * and distances count differently, so one does not undo the other. The last test sends
 * out-of-range positions to the caret and records the change events it raises.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_insertion_point.h"

namespace {

// A document whose paragraphs hold texts of the given lengths ("" for an empty one).
class OffsetTest : public LayoutFixture {
protected:
    // The paragraphs the fixture may hold are removed first, so index 0 in a test is the first
    // text given here.
    void build(const QStringList &texts)
    {
        document->clearParagraphs();
        for (const QString &text : texts)
            paragraph(text);
    }
    FTInsertionOffset at(int p, int o, bool bias = false)
    {
        return FTInsertionOffset(document.get(), p, o, bias);
    }
};

struct Move {
    int paragraph, offset;
    bool bias;
    int n;
    int toParagraph, toOffset;
    bool toBias;
};

TEST_F(OffsetTest, ArithmeticTable)
{
    // Paragraph lengths: 5, 0, 3, 4.
    build({"abcde", "", "fgh", "ijkl"});
    // Crossing a paragraph end costs one step: from 0:4 three steps go to 0:5, 1:0 and 2:0. The
    // bias of the start does not survive; a result at offset 0 has it true, any other has it
    // false.
    const Move moves[] = {
        {0, 5, false, 1, 1, 0, true},    // over a paragraph end
        {2, 0, true, -1, 1, 0, true},    // back into an empty paragraph
        {0, 4, false, 3, 2, 0, true},    // end of 0, the empty 1, offset 0 of 2
        {2, 2, false, 3, 3, 1, false},
        {2, 0, true, -2, 0, 5, false},   // two back over the empty paragraph
        {3, 4, false, 1, 3, 4, false},   // end of the document stays
        {0, 0, true, -1, 0, 0, true},    // start of the document stays
        {0, 3, true, 0, 0, 3, false},    // adding 0 normalises the bias
        {0, 6, false, 0, 1, 0, true},    // after the end mark: the next paragraph
        {3, 5, false, 0, 3, 4, false},   // after the last end mark: end of the document
        {0, 2, false, 100, 3, 4, false},
        {3, 1, false, -100, 0, 0, true},
    };
    for (const Move &m : moves) {
        const FTInsertionOffset from = at(m.paragraph, m.offset, m.bias);
        const FTInsertionOffset to = from + m.n;
        EXPECT_EQ(to.paragraph, m.toParagraph) << from.dump().toStdString() << " + " << m.n;
        EXPECT_EQ(to.offset, m.toOffset) << from.dump().toStdString() << " + " << m.n;
        EXPECT_EQ(to.bias, m.toBias) << from.dump().toStdString() << " + " << m.n;
    }
}

TEST_F(OffsetTest, MovingToAnEmptyLastParagraph)
{
    build({"ab", ""});
    // There is nowhere left to go, yet the move still normalises the bias from false to true.
    const FTInsertionOffset end = at(1, 0, false) + 1;
    EXPECT_EQ(end.paragraph, 1);
    EXPECT_EQ(end.offset, 0);
    EXPECT_TRUE(end.bias);
}

TEST_F(OffsetTest, DistancesTable)
{
    build({"abcde", "", "fgh", "ijkl"});
    struct Case {
        int p, o, q, r, expected;   // (p, o) - (q, r)
    };
    // Here the end of a filled paragraph adds nothing and an empty paragraph adds one: 3:2 is 5 +
    // 1 + 3 + 2 = 11 from the start. So 1:0 is 0 away from 0:5, though a move between them takes
    // one step. An offset of 9 in the last paragraph counts as its length 4.
    const Case cases[] = {
        {0, 4, 0, 1, 3},   {1, 0, 0, 5, 0},   {2, 0, 1, 0, 1},
        {3, 2, 0, 0, 11},  {0, 0, 3, 2, -11}, {3, 9, 2, 0, 7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(at(c.p, c.o) - at(c.q, c.r), c.expected) << c.p << "," << c.o;
        EXPECT_EQ(at(c.q, c.r) - at(c.p, c.o), -c.expected) << c.p << "," << c.o;
    }
}

TEST_F(OffsetTest, ComparisonIgnoresBiasAndUnsetNeverEquals)
{
    build({"abc", "de"});
    EXPECT_EQ(at(0, 2, true).compare(at(0, 2, false)), 0);
    EXPECT_EQ(at(0, 2).compare(at(1, 0)), -1);
    EXPECT_EQ(at(1, 0).compare(at(0, 2)), 1);
    EXPECT_EQ(at(0, 1).compare(at(0, 2)), -1);
    FTInsertionOffset unset;
    // An unset offset gives -1 on either side, so the result is no order to sort by, and it does
    // not even equal itself.
    EXPECT_EQ(unset.compare(at(0, 0)), -1);
    EXPECT_EQ(at(0, 0).compare(unset), -1);
    EXPECT_EQ(at(0, 0).compare(nullptr), -1);
    EXPECT_FALSE(unset == unset);
}

TEST_F(OffsetTest, SetAndRepair)
{
    build({"abcde", "", "x", "y"});
    struct Case {
        int p, o;
        int toP, toO;
        bool toBias;
    };
    // An offset too large goes to length + 1, the place after the end mark, but a paragraph too
    // large goes to the end of the text: 9:2 becomes 3:1, not 3:2.
    const Case cases[] = {
        {9, 2, 3, 1, false},   // past the last paragraph
        {0, 9, 0, 6, false},   // clamped to length + 1
        {0, 6, 0, 6, false},   // length + 1 stays
        {1, 4, 1, 0, true},    // an empty paragraph
        {0, 3, 0, 3, false},
        {0, -4, 0, 0, true},
    };
    for (const Case &c : cases) {
        FTInsertionOffset p(document.get());
        p.set(c.p, c.o);
        EXPECT_EQ(p.paragraph, c.toP) << c.p << "," << c.o;
        EXPECT_EQ(p.offset, c.toO) << c.p << "," << c.o;
        EXPECT_EQ(p.bias, c.toBias) << c.p << "," << c.o;
    }
}

TEST_F(OffsetTest, ParagraphAndDocumentTests)
{
    build({"abc", ""});
    // In an empty paragraph a false bias means its end and a true one its beginning. The tests for
    // the whole document below do not ask for that: the position with a true bias is still the
    // end.
    EXPECT_TRUE(at(1, 0, false).isEndOfParagraph());
    EXPECT_FALSE(at(1, 0, true).isEndOfParagraph());
    EXPECT_TRUE(at(1, 0, true).isBeginningOfParagraph());
    EXPECT_FALSE(at(1, 0, false).isBeginningOfParagraph());
    EXPECT_TRUE(at(1, 0, true).isEnd());
    EXPECT_TRUE(at(0, 0, false).isBeginning());
    EXPECT_TRUE(at(0, 3).isEndOfParagraph());
    EXPECT_FALSE(at(0, 3).isEnd());
    FTInsertionOffset end(document.get());
    end.moveToEnd();
    EXPECT_EQ(end.dump(), "(1, 0, False)");
    FTInsertionOffset unset;
    EXPECT_EQ(unset.clone().dump(), "(0, 0, False)");
}

TEST_F(OffsetTest, RelativeEndBias)
{
    build({""});
    // Both ends share one position and start with the wrong bias, so the call has to change each
    // of them to make start the beginning and end the end.
    FTInsertionOffset start = at(0, 0, false);
    FTInsertionOffset end = at(0, 0, true);
    FTInsertionOffset::setRelativeEndBias(start, end);
    EXPECT_TRUE(start.bias);
    EXPECT_FALSE(end.bias);
}

TEST_F(OffsetTest, CaretClampsAndReportsChanges)
{
    build({"abc", "de", ""});
    std::vector<QString> events;
    control.InsertionPointChanged = [&](const FTInsertionOffset &from, const FTInsertionOffset &to) {
        events.push_back(from.dump() + QStringLiteral("->") + to.dump());
    };
    FTInsertionPoint caret(&control, document.get(), true);
    // Paragraph 7 is held to the last one, index 2, which is empty.
    caret.setInsertionPoint(7, 0, false, true);
    EXPECT_EQ(caret.getOffset().dump(), "(2, 0, False)");
    // A paragraph before the first leads to the start of the document; the offset 5 and the false
    // bias passed along are both discarded.
    caret.setInsertionPoint(-2, 5, false, false);
    EXPECT_EQ(caret.getOffset().dump(), "(0, 0, True)");
    // The offset is held to 3 + 1 = 4, and here the bias asked for is kept, unlike in a move.
    caret.setInsertionPoint(0, 9, false, true);
    EXPECT_EQ(caret.getOffset().dump(), "(0, 4, True)");
    caret.setInsertionPoint(0, 4, false, false);   // only the bias: no event
    // Four calls but three events, as the last one changed nothing except the bias.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "(0, 0, False)->(2, 0, False)");
    EXPECT_EQ(caret.getOffset().dump(), "(0, 4, False)");
}

} // namespace
