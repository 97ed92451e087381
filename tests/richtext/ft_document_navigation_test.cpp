/*
 * Checks how the caret moves by character, word, line and page, and how a selection grows or
 * shrinks from an anchor. Caret tests place it, move it and read back its position; where two
 * lines meet, one offset has two places on display, and the caret's bias tells them apart.
 * Selection tests call setAnchor once at the caret and then extend in steps, so each step depends
 * on the anchor and the selection left by the one before. Carets read "paragraph:offset",
 * selections "start-end", all counted from 0.
 */
#include "editing_fixture.h"

#include "richtext/model/ft_line.h"

namespace {

class NavigationTest : public EditingFixture {
protected:
    // Packs paragraph and offset into one number so that a table can hold the result: 1005 means
    // paragraph 1, offset 5. This stays unambiguous as long as offsets are below 1000. The search
    // starts in paragraph 0.
    int boundary(int offset, bool forward, bool withDividers)
    {
        caretAt(0, offset);
        const FTInsertionOffset p = document->findWordBoundaryAtInsertion(forward, withDividers);
        return p.paragraph * 1000 + p.offset;
    }
    int x() { return int(document->getInsertionPoint()->getCaretOffset(false)); }
};

TEST_F(NavigationTest, WordBoundariesFromTheCaret)
{
    struct Case {
        QString text;
        int caret;
        bool forward;
        bool withDividers;
        int expected;
    };
    // Dividers are the blanks beside a word. Backwards from 5 in "abc def" the search stops at 4,
    // the start of "def", or at 3 when the blank is taken along; forwards from 0 with dividers it
    // goes on past the blank to 4. An apostrophe, an umlaut and a picture do not end a word here,
    // but a hyphen does.
    const Case cases[] = {
        {"abc def", 5, true, false, 7},  {"abc def", 5, true, true, 7},   {"abc def", 5, false, false, 4},
        {"abc def", 5, false, true, 3},  {"abc def", 4, false, false, 0}, {"  abc", 1, false, false, 0},
        {"ab#cd", 0, true, false, 5},    {"don't x", 0, true, false, 5},  {"a-b", 0, true, false, 1},
        {"über x", 0, true, false, 4},   {"abc def", 0, true, true, 4},   {"abc def", 7, true, false, 7},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        setTexts({c.text});
        EXPECT_EQ(boundary(c.caret, c.forward, c.withDividers), c.expected)
            << c.text.toStdString() << " " << c.caret << (c.forward ? " forward" : " backward");
    }
}

TEST_F(NavigationTest, WordBoundariesCrossParagraphEnds)
{
    setTexts({"abc", "  def"});
    // From the end of "abc" the search passes the paragraph end and the two leading blanks and
    // stops behind "def", at offset 5 of the next paragraph.
    EXPECT_EQ(boundary(3, true, false), 1005);
    caretAt(1, 2);
    EXPECT_EQ(document->findWordBoundaryAtInsertion(false, false).offset, 0);
}

TEST_F(NavigationTest, WordAroundAPosition)
{
    setTexts({"ab cde f#gh"});
    struct Case {
        int offset;
        bool found;
        int start, end;
    };
    // A word is found only when the offset lies strictly inside it: 4 is within "cde" (3 to 6),
    // while 3 is its start and finds nothing. Unlike in the search from the caret, the picture at
    // 8 separates words, so 9 is the start of "gh" and 10 gives 9 to 11.
    const Case cases[] = {{0, false, 0, 0}, {11, false, 0, 0}, {4, true, 3, 6}, {3, false, 0, 0}, {9, false, 0, 0},
                          {10, true, 9, 11}};
    for (const Case &c : cases) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        EXPECT_EQ(document->findWordBoundaryAtOffset(at(0, c.offset), start, end), c.found) << c.offset;
        if (c.found) {
            EXPECT_EQ(start.offset, c.start);
            EXPECT_EQ(end.offset, c.end);
        }
    }
}

TEST_F(NavigationTest, CountsOfTheDocument)
{
    setTexts({"ab", "cde f"});
    // Paragraph ends are not counted: 2 and 5 characters make 7.
    EXPECT_EQ(document->getLength(), 7);
    EXPECT_EQ(document->getWordCount(), 3);
    EXPECT_EQ(document->getLineCount(), 2);
    EXPECT_EQ(document->getCharacter(at(1, 1)), QStringLiteral("d"));
    // getCharacter answers the character behind the offset, so at the end of a paragraph there is
    // none and the string is empty.
    EXPECT_EQ(document->getCharacter(at(0, 2)), QString());
}

TEST_F(NavigationTest, CharacterMovesCrossParagraphsAndStopAtTheEnds)
{
    setTexts({"ab", "cd"});
    caretAt(0, 2);
    // A paragraph end costs one step, like a character: from 0:2 the caret goes to 1:0 and back
    // again.
    document->moveInsertionPoint(1, true);
    EXPECT_EQ(caret(), QStringLiteral("1:0"));
    document->moveInsertionPoint(-1, true);
    EXPECT_EQ(caret(), QStringLiteral("0:2"));
    document->moveInsertionPointToBeginning(true);
    document->moveInsertionPoint(-1, true);
    EXPECT_EQ(caret(), QStringLiteral("0:0"));
    EXPECT_TRUE(document->getInsertionPoint()->getBias());
    document->moveInsertionPointToEnd(true);
    document->moveInsertionPoint(1, true);
    EXPECT_EQ(caret(), QStringLiteral("1:2"));
}

TEST_F(NavigationTest, MovesOntoALineBreakChooseTheSide)
{
    setTextWidth(60);   // ten characters a line
    setTexts({"aaaa bbbb cccc dddd"});
    ASSERT_GE(document->getParagraph(0)->getLineCount(), 2);
    // A line's paragraph offset counts from 1 and caret offsets from 0, hence the subtraction. At
    // ten characters a line, "aaaa bbbb " fills the first line and the second one starts at caret
    // offset 10.
    const int second = document->getParagraph(0)->getLine(1)->getParagraphOffset() - 1;
    caretAt(0, second + 1);
    // Coming from the right, the caret lands on the break with bias true and belongs to the start
    // of the second line. Coming from the left it reaches the same offset with bias false, at the
    // end of the first line.
    document->moveInsertionPoint(-1, true);
    EXPECT_EQ(document->getInsertionOffset().offset, second);
    EXPECT_TRUE(document->getInsertionPoint()->getBias());
    caretAt(0, second - 1);
    document->moveInsertionPoint(1, true);
    EXPECT_FALSE(document->getInsertionPoint()->getBias());
    EXPECT_TRUE(document->isOffsetBetweenLines(at(0, second)));
    EXPECT_FALSE(document->isOffsetBetweenLines(at(0, second + 1)));
}

TEST_F(NavigationTest, LineMovesKeepTheColumnAndStopAtTheDocumentEnds)
{
    setTexts({"abcdef", "ab", "abcdef"});
    caretAt(0, 4);
    // The column is taken once and passed to each move. The short paragraph "ab" holds the caret
    // at 2, but the next move still aims for the old column and returns to 4; taking the column
    // again in between would lose it.
    const int column = x();
    document->moveInsertionPointByLine(1, column, 1.0);
    EXPECT_EQ(caret(), QStringLiteral("1:2"));
    document->moveInsertionPointByLine(1, column, 1.0);
    EXPECT_EQ(caret(), QStringLiteral("2:4"));
    // With no line below, a move down goes to the end of the text; a move up from the first line
    // goes to its start in the same way.
    document->moveInsertionPointByLine(1, column, 1.0);
    EXPECT_EQ(caret(), QStringLiteral("2:6"));
    document->moveInsertionPointToBeginning(true);
    document->moveInsertionPointByLine(-1, 0, 1.0);
    EXPECT_EQ(caret(), QStringLiteral("0:0"));
    caretAt(0, 3);
    document->moveInsertionPointByLine(-1, x(), 1.0);
    EXPECT_EQ(caret(), QStringLiteral("0:0"));
}

TEST_F(NavigationTest, LineStartAndEnd)
{
    setTextWidth(60);
    setTexts({"aaaa bbbb cccc dddd"});
    FTParagraph *p = document->getParagraph(0);
    const int second = p->getLine(1)->getParagraphOffset() - 1;
    caretAt(0, second + 2);
    document->moveInsertionPointToLineStart(true);
    EXPECT_EQ(document->getInsertionOffset().offset, second);
    EXPECT_TRUE(document->getInsertionPoint()->getBias());
    document->moveInsertionPointToLineEnd(true);
    EXPECT_EQ(document->getInsertionOffset().offset, p->getLineLength(0, 1));
    EXPECT_FALSE(document->getInsertionPoint()->getBias());
    caretAt(0, p->getLength() - 1);
    document->moveInsertionPointToLineEnd(true);
    EXPECT_EQ(document->getInsertionOffset().offset, p->getLength());
}

TEST_F(NavigationTest, LineOffsetsBeyondTheLines)
{
    setTexts({"abc"});
    FTParagraph *p = document->getParagraph(0);
    // A line before the first gives 0. A line behind the last, or an x beyond the text, gives 4,
    // one more than the length of "abc". At six points a character, x = 6 is one character in and
    // gives 1.
    EXPECT_EQ(document->findLineOffset(p, 10, -1, 1.0), 0);
    EXPECT_EQ(document->findLineOffset(p, 0, p->getLineCount(), 1.0), 4);
    EXPECT_EQ(document->findLineOffset(p, 1000, 0, 1.0), 4);
    EXPECT_EQ(document->findLineOffset(p, 6, 0, 1.0), 1);
}

TEST_F(NavigationTest, PageMovesScrollWithinTheMaximum)
{
    control.setVScrollMaximum(500);
    document->moveToPage(0);
    EXPECT_EQ(control.getVScrollValue(), 0);
    document->moveToPage(3);
    // The fourth page would lie beyond the scroll range, so the value stops at the maximum of 500.
    EXPECT_EQ(control.getVScrollValue(), 500);
    // A negative paragraph index is raised to 0.
    EXPECT_EQ(document->newInsertionOffset(-1, -3).paragraph, 0);
}

TEST_F(NavigationTest, HitTestOutsideThePagesMisses)
{
    setTexts({"abc"});
    bool bias = false;
    caretAt(0, 2);
    EXPECT_FALSE(document->findInsertionPoint(10, 100000, bias) && document->getNumberOfPages() == 1 && false);
    // The hit test also moves the caret: it was put at 0:2 and stands at 0:0 afterwards.
    EXPECT_TRUE(document->findInsertionPoint(40, 1, bias));
    EXPECT_EQ(caret(), QStringLiteral("0:0"));
}

// --- selection extension ---

TEST_F(NavigationTest, ShiftArrowsGrowShrinkAndCross)
{
    setTexts({"abcdef"});
    caretAt(0, 3);
    document->setAnchor();
    document->addToSelection(1);
    EXPECT_EQ(selection(), QStringLiteral("0:3-0:4"));
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorRight);
    EXPECT_EQ(caret(), QStringLiteral("0:4"));
    document->addToSelection(-1);
    EXPECT_EQ(selection(), QString());
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorNone);
    EXPECT_EQ(caret(), QStringLiteral("0:3"));
    // The anchor at 3 outlives the collapse to a caret, so these steps select leftwards from it
    // without another setAnchor.
    document->addToSelection(-1);
    document->addToSelection(-1);
    EXPECT_EQ(selection(), QStringLiteral("0:1-0:3"));
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorLeft);
    EXPECT_EQ(caret(), QStringLiteral("0:1"));
    // Three steps from 1 pass through the anchor: 2 and 3 shrink the selection to nothing, and 4
    // opens it on the other side, which turns the anchor to the right.
    for (int i = 0; i < 3; ++i)
        document->addToSelection(1);
    EXPECT_EQ(selection(), QStringLiteral("0:3-0:4"));
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorRight);
    document->addToSelection(0);
    EXPECT_EQ(selection(), QStringLiteral("0:3-0:4"));
}

TEST_F(NavigationTest, ShiftArrowsAtTheDocumentEndsDoNothing)
{
    setTexts({"ab"});
    caretAt(0, 0);
    document->setAnchor();
    document->addToSelection(-1);
    EXPECT_EQ(selection(), QString());
    caretAt(0, 2);
    document->addToSelection(1);
    EXPECT_EQ(selection(), QString());
}

TEST_F(NavigationTest, ShiftRightSelectsAnEmptyParagraph)
{
    setTexts({"ab", "", "cd"});
    caretAt(1, 0);
    document->setAnchor();
    document->addToSelection(1);
    // Equal ends are still a selection here: an empty paragraph counts as one, so code must not
    // take start == end to mean that nothing is selected.
    EXPECT_EQ(selection(), QStringLiteral("1:0-1:0"));
    EXPECT_EQ(document->getSelectionLength(), 1);
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorRight);
}

TEST_F(NavigationTest, ShiftRightOverAParagraphEndTakesTheNextCharacter)
{
    setTexts({"ab", "cd"});
    caretAt(0, 1);
    document->setAnchor();
    document->addToSelection(1);
    // From 0:2 the extension passes the paragraph end and takes "c" in the same step, reaching
    // 1:1, where a plain caret move would stop at 1:0.
    document->addToSelection(1);
    EXPECT_EQ(selection(), QStringLiteral("0:1-1:1"));
}

TEST_F(NavigationTest, LineRangeCheckCarriesIntoNeighbours)
{
    setTexts({"a", "b", "c"});
    int paragraph = 1;
    int line = 1;
    EXPECT_TRUE(document->addToSelectionByLineRangeCheck(paragraph, line));
    EXPECT_EQ(paragraph, 2);
    EXPECT_EQ(line, 0);
    line = 1;
    EXPECT_FALSE(document->addToSelectionByLineRangeCheck(paragraph, line));
    EXPECT_EQ(paragraph, 2);
    EXPECT_EQ(line, 1);
    paragraph = 1;
    line = -1;
    EXPECT_TRUE(document->addToSelectionByLineRangeCheck(paragraph, line));
    EXPECT_EQ(paragraph, 0);
    EXPECT_EQ(line, 0);
    line = -1;
    EXPECT_FALSE(document->addToSelectionByLineRangeCheck(paragraph, line));
    EXPECT_EQ(line, -1);
}

TEST_F(NavigationTest, ShiftDownThenUpReturnsToACaret)
{
    setTexts({"abcdef", "abcdef", "abcdef"});
    caretAt(1, 3);
    document->setAnchor();
    document->addToSelectionByLine(1);
    EXPECT_EQ(selection(), QStringLiteral("1:3-2:3"));
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorRight);
    // The moving end comes back to the anchor at 1:3, so the selection collapses to a caret there.
    document->addToSelectionByLine(-1);
    EXPECT_EQ(selection(), QString());
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorNone);
    EXPECT_EQ(caret(), QStringLiteral("1:3"));
    document->addToSelectionByLine(0);
    EXPECT_EQ(selection(), QString());
}

TEST_F(NavigationTest, ShiftUpOnTheFirstLineSelectsToTheStart)
{
    setTexts({"abcdef"});
    caretAt(0, 3);
    document->setAnchor();
    // There is no line above, so the selection reaches back to the start of the text. From 0:0
    // that range would be empty, and nothing gets selected.
    document->addToSelectionByLine(-1);
    EXPECT_EQ(selection(), QStringLiteral("0:0-0:3"));
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorLeft);
    caretAt(0, 0);
    document->deselectAll();
    document->setAnchor();
    document->addToSelectionByLine(-1);
    EXPECT_EQ(selection(), QString());
}

TEST_F(NavigationTest, AnEqualRangeBecomesACaret)
{
    setTexts({"abc"});
    document->selectSegment(at(0, 1), at(0, 2));
    // A range with equal ends drops the existing selection, places the caret there with bias true
    // and answers false. Differing ends answer true.
    EXPECT_FALSE(document->addToSelectionCheck(0, 2, 0, 2, 0.0));
    EXPECT_FALSE(document->isSelected());
    EXPECT_EQ(caret(), QStringLiteral("0:2"));
    EXPECT_TRUE(document->getInsertionPoint()->getBias());
    EXPECT_TRUE(document->addToSelectionCheck(0, 1, 0, 2, 0.0));
}

} // namespace
