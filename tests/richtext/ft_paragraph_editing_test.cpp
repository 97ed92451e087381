/*
 * Checks how a paragraph keeps its items, offsets, lines and text in step as it is edited. Most
 * tests build a paragraph with runs(), which fixes the item boundaries, or with the fixture's
 * paragraph(), where a '#' becomes a picture; they then edit it and compare the items from
 * itemTexts() or the plain text. Two ways of counting meet here: insertions take the number of
 * characters before the gap, while deletions, style and case changes and copies name characters
 * counted from 1, both ends included. A picture or a tab counts as one character. Tests of lines
 * and heights compose the document first, since a new paragraph has no lines until then.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_marker.h"
#include "richtext/model/ft_paragraph_proxy.h"

namespace {

class ParagraphTest : public LayoutFixture {
protected:
    // Items as texts: runs by their text in quotes, "T" a tab, "P" a picture, "M" a marker.
    static QStringList itemTexts(const FTParagraph &p)
    {
        // The quotes keep an empty run visible, as '', and tell a run holding the letter T from a
        // tab. An item of a kind not tested for below falls through and is quoted like a run.
        QStringList texts;
        for (const auto &item : p.items()) {
            if (dynamic_cast<const FTTab *>(item.get()))
                texts << QStringLiteral("T");
            else if (dynamic_cast<const FTPicture *>(item.get()))
                texts << QStringLiteral("P");
            else if (dynamic_cast<const FTMarker *>(item.get()))
                texts << QStringLiteral("M");
            else
                texts << QLatin1Char('\'') + item->getText(false) + QLatin1Char('\'');
        }
        return texts;
    }

    // Builds a paragraph with one run per text, in order. Neighbours of one style are not merged
    // and empty texts stay as empty runs, so a test can place item boundaries exactly where it
    // needs them.
    FTParagraph *runs(const QStringList &texts)
    {
        FTParagraph *p = paragraph(QString());
        // Whatever items paragraph() put in must go first, or the item indexes the tests expect
        // would be shifted.
        p->clearItems(-1);
        for (const QString &text : texts)
            p->addObjectFast(run(text));
        // Brings the positions up to date once all runs are in, before a test looks anything up by
        // offset.
        p->updatePositions(true);
        return p;
    }
};

// Lets an expected item list be written as plain literals in braces, to compare with the
// QStringList from itemTexts().
QStringList list(std::initializer_list<const char *> items)
{
    QStringList result;
    for (const char *item : items)
        result << QString::fromUtf8(item);
    return result;
}

TEST_F(ParagraphTest, NewParagraphHoldsOneEmptyRunAndIsDirty)
{
    FTParagraph *p = document->addNewParagraph(nullptr);
    EXPECT_EQ(p->getItemCount(), 1);
    EXPECT_EQ(p->getLength(), 0);
    EXPECT_EQ(p->getLineCount(), 0);
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(document->hasDirtyParagraphs());
    document->compose();
    EXPECT_FALSE(p->isDirty());
}

// A place between the two units of a pair is found wherever the pair stands: inside a run, or
// across two runs; nowhere else, the places beyond the text included.
TEST_F(ParagraphTest, APlaceInsideASurrogatePairIsFoundInARunAndAcrossTwo)
{
    const QString clef = QStringLiteral("𝄞");
    // Units by index: a 0, a whole pair 1-2, a pair cut across two runs 3-4, b 5, a whole pair
    // 6-7. The places inside a pair are therefore 2, 4 and 7; place 3 lies between two complete
    // pairs and splits neither.
    FTParagraph *p = runs({QStringLiteral("a") + clef, clef.left(1), clef.right(1) + QStringLiteral("b") + clef});
    ASSERT_EQ(p->getLength(), 8);
    for (int offset = -1; offset <= 9; ++offset) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(p->splitsSurrogatePair(offset), offset == 2 || offset == 4 || offset == 7);
    }
}

// Between the two units of a pair an item that shows nothing (hidden text) parts nothing; one
// that stands for a character (a tab) leaves two lone halves, which no place splits.
TEST_F(ParagraphTest, APlaceInsideASurrogatePairIsFoundAcrossItemsThatShowNothing)
{
    const QString clef = QStringLiteral("𝄞");
    struct Case {
        const char *name;
        std::shared_ptr<FTObject> between;
        // The answer expected at offset 2, right behind the first half: true where the two halves
        // still count as one pair.
        bool parted;
    };
    const Case cases[] = {
        {"hidden text", std::make_shared<FTHiddenText>(&control, QByteArray("v"), QStringLiteral("x")), true},
        {"a tab", std::make_shared<FTTab>(&control, true), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FTParagraph *p = runs({QStringLiteral("a") + clef.left(1)});
        p->addObjectFast(c.between);
        // With hidden text between, the second half directly follows the first, so offset 2 is
        // inside the pair and 3 is behind it. With a tab, 2 and 3 are the two sides of the tab.
        p->addObjectFast(run(clef.right(1) + QStringLiteral("b")));
        p->updatePositions(true);
        EXPECT_EQ(p->splitsSurrogatePair(2), c.parted);
        EXPECT_FALSE(p->splitsSurrogatePair(1));
        EXPECT_FALSE(p->splitsSurrogatePair(3));
    }
}

TEST_F(ParagraphTest, ItemLookups)
{
    FTParagraph *p = runs({"abc", "", "def"});
    // Offset 3 is both the end of "abc" and the place of the empty run. The flag decides: true
    // moves on to the next item, false stays with the one that ends there.
    EXPECT_EQ(p->findItem(3, true), 1);
    EXPECT_EQ(p->findItem(3, false), 0);
    // The fourth character is the "d", so the empty run is passed over.
    EXPECT_EQ(p->findItem(4, false), 2);
    EXPECT_EQ(p->findItem(0, false), 0);
    // Past the six characters the answer is the item count, 3, which is not a valid index; callers
    // must check it before fetching an item.
    EXPECT_EQ(p->findItem(7, false), 3);
    int item = 0;
    int local = 0;
    p->findRunItem(5, item, local);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(local, 2);
    p->findRunItem(0, item, local);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(local, 0);
    // The way back from item and local offset: 3 + 0 characters in the items before, plus 2.
    EXPECT_EQ(p->getPosition(2, 2), 5);
    p->getIndexOffsetFromPosition(5, item, local);
    EXPECT_EQ(item, 2);
    EXPECT_EQ(local, 2);
}

TEST_F(ParagraphTest, LineLookupsWithBias)
{
    setTextWidth(30);   // five characters a line
    FTParagraph *p = paragraph(QStringLiteral("abcd efgh"));
    document->compose();
    ASSERT_EQ(p->getLineCount(), 2);
    int line = 0;
    int offset = 0;
    p->findLine(0, 5, false, line, offset);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(offset, 5);
    p->findLine(0, 5, true, line, offset);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(offset, 5);
    // Behind the break the offset counts from the line's own start: 7 - 5 = 2.
    p->findLine(0, 7, false, line, offset);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(offset, 2);
    // An offset beyond the text is held to the end of the last line, the 4 characters of "efgh".
    p->findLine(0, 20, false, line, offset);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(offset, 4);
}

TEST_F(ParagraphTest, TypingLandsInTheRunTheSpecNames)
{
    FTParagraph *p = runs({"abc", "def"});
    // Offset 3 is the boundary of the two runs, and the text joins the run before it. At offset 0
    // there is no run before, so the first run takes it.
    p->insertString(3, QStringLiteral("X"));
    EXPECT_EQ(itemTexts(*p), list({"'abcX'", "'def'"}));
    p->updatePositions(false);
    p->insertString(0, QStringLiteral("Y"));
    EXPECT_EQ(itemTexts(*p), list({"'YabcX'", "'def'"}));
}

TEST_F(ParagraphTest, TypingAfterAnObjectAtTheEndAppendsARun)
{
    FTParagraph *p = paragraph(QStringLiteral("ab#"));
    p->updatePositions(true);
    // A picture cannot take text, so typing behind one at the end needs a run of its own.
    p->insertString(3, QStringLiteral("x"));
    EXPECT_EQ(itemTexts(*p), list({"'ab'", "P", "'x'"}));
}

TEST_F(ParagraphTest, InsertObjectsSplitsTheRunAtTheOffset)
{
    FTParagraph *p = runs({"abcd"});
    p->insertObjects(2, {std::make_shared<FTTab>(&control, true), picture()});
    EXPECT_EQ(itemTexts(*p), list({"'ab'", "T", "P", "'cd'"}));
}

// Where the control allows no pictures, the pictures of an insertion stay out and the other
// items go in, in their order.
TEST_F(ParagraphTest, InsertObjectsLeavesOutPicturesWhereNoneAreAllowed)
{
    for (const bool allowed : {true, false}) {
        control.allowPictures = allowed;
        FTParagraph *p = runs({"abcd"});
        p->insertObjects(2, {picture(), run(QStringLiteral("x")), picture(), std::make_shared<FTTab>(&control, true),
                             run(QStringLiteral("y")), picture()});
        const QStringList expected = allowed ? list({"'ab'", "P", "'x'", "P", "T", "'y'", "P", "'cd'"})
                                             : list({"'ab'", "'x'", "T", "'y'", "'cd'"});
        EXPECT_EQ(itemTexts(*p), expected) << allowed;
    }
    control.allowPictures = true;
}

TEST_F(ParagraphTest, InsertTabInsideARun)
{
    FTParagraph *p = runs({"abcdef"});
    // Unlike insertObjects(), this leaves an empty run between the tab and the split-off rest.
    p->insertTabCharacter(3);
    EXPECT_EQ(itemTexts(*p), list({"'abc'", "T", "''", "'def'"}));
}

TEST_F(ParagraphTest, DeleteSegmentAcrossRuns)
{
    FTParagraph *p = runs({"abc", "def"});
    // Characters 2 to 5 are "bcde". What remains of each run stays a separate item, though both
    // have one style; merging is left to optimizeParagraph().
    p->deleteSegment(2, 5);
    EXPECT_EQ(itemTexts(*p), list({"'a'", "'f'"}));
}

TEST_F(ParagraphTest, DeleteCharacterRemovesAPictureWhole)
{
    FTParagraph *p = paragraph(QStringLiteral("a#b"));
    p->updatePositions(true);
    p->deleteCharacter(2);
    EXPECT_EQ(itemTexts(*p), list({"'a'", "'b'"}));
}

TEST_F(ParagraphTest, SplitItemAndSetupChange)
{
    FTParagraph *p = runs({"abc"});
    // The second argument names the character that starts the new item, so 2 leaves only "a" in
    // front.
    p->splitItem(0, 2);
    EXPECT_EQ(itemTexts(*p), list({"'a'", "'bc'"}));
    FTParagraph *q = runs({"abc", "def"});
    // Both ends of the range fall inside runs, so each run is split there first and only the inner
    // pieces, 'bc' and 'de', turn bold.
    q->changeStyle(2, 5, 1, true);
    EXPECT_EQ(itemTexts(*q), list({"'a'", "'bc'", "'de'", "'f'"}));
    EXPECT_TRUE(static_cast<FTStyleRun *>(q->getItem(1))->bold);
    EXPECT_TRUE(static_cast<FTStyleRun *>(q->getItem(2))->bold);
    EXPECT_FALSE(static_cast<FTStyleRun *>(q->getItem(3))->bold);
}

TEST_F(ParagraphTest, OptimisationMergesRunsOfOneStyleAndGuardsPicturesAtTheEnds)
{
    FTParagraph *p = runs({"ab", "", "cd"});
    // Empty runs vanish in the merge, yet one is added before a picture that starts the paragraph
    // and after one that ends it, so such a picture has a run on either side.
    p->optimizeParagraph();
    EXPECT_EQ(itemTexts(*p), list({"'abcd'"}));
    FTParagraph *q = paragraph(QStringLiteral("#x"));
    q->optimizeParagraph();
    EXPECT_EQ(itemTexts(*q), list({"''", "P", "'x'"}));
    FTParagraph *r = paragraph(QStringLiteral("x#"));
    r->optimizeParagraph();
    EXPECT_EQ(itemTexts(*r), list({"'x'", "P", "''"}));
}

TEST_F(ParagraphTest, LeftOversSplitTheParagraph)
{
    FTParagraph *p = paragraph(QStringLiteral("abc#de"));
    p->updatePositions(true);
    // Character 2 is the first to leave: "a" stays, and "bc", the picture and "de" are handed over
    // as three items.
    const auto rest = p->getLeftOvers(2);
    EXPECT_EQ(itemTexts(*p), list({"'a'"}));
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0]->getText(false), QStringLiteral("bc"));
    // At the end: one empty run in the style of the last run, nothing changes.
    FTParagraph *q = runs({"xy"});
    // A new paragraph is dirty; composing clears that, so the isDirty() check below can show that
    // taking nothing changed nothing.
    document->compose();
    const auto end = q->getLeftOvers(3);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]->getLength(), 0);
    EXPECT_FALSE(q->isDirty());
}

TEST_F(ParagraphTest, TextOfRangesAndWordCount)
{
    FTParagraph *p = runs({"abc", "def"});
    EXPECT_EQ(p->getText(2, 4), QStringLiteral("bcd"));
    FTParagraph *q = paragraph(QStringLiteral("ab#cd"));
    q->updatePositions(true);
    // The flag chooses what stands for a picture: a null character with true, a space with false.
    // Either way it takes one place, and it parts the words for the count.
    EXPECT_EQ(q->getText(true), QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"));
    EXPECT_EQ(q->getText(false), QStringLiteral("ab cd"));
    EXPECT_EQ(q->getWordCount(), 2);
    // One character of that text, found item by item, at every offset and beyond the end.
    for (FTParagraph *r : {p, q}) {
        const QString whole = r->getText(true);
        // characterAt() counts from 0, unlike the ranges of getText(). The loop runs two places
        // past the last character, where an empty string is expected.
        for (int offset = 0; offset <= whole.size() + 1; ++offset)
            EXPECT_EQ(r->characterAt(offset), whole.mid(offset, 1)) << offset;
    }
}

// The paragraph's text is built when asked: each reading after an edit, composed or not,
// shows the edit.
TEST_F(ParagraphTest, TextAfterEachEditShowsTheEdit)
{
    FTParagraph *p = runs({"abc", "def"});
    // An '@' in the expected text marks a picture's place, as a null character would end the C
    // string early.
    const auto expectText = [p](const char *plain) {
        EXPECT_EQ(p->getText(false), QString::fromUtf8(plain));
        EXPECT_EQ(p->getText(true), QString::fromUtf8(plain).replace(u'@', QChar(0)));
    };
    expectText("abcdef");
    p->insertString(3, QStringLiteral("X"));
    expectText("abcXdef");
    document->compose();
    p->deleteSegment(1, 2);
    expectText("cXdef");
    p->insertTabCharacter(1);
    expectText("c\tXdef");
    // By now the tab is character 2 and "X" is 3, so 4 to 6 are "def".
    p->changeToUpperCase(4, 6);
    expectText("c\tXDEF");
    document->compose();
    p->deleteCharacter(2);
    expectText("cXDEF");
}

TEST_F(ParagraphTest, CaseChangesOfARange)
{
    FTParagraph *p = runs({"hello world"});
    p->changeToUpperCase(7, 11);
    EXPECT_EQ(p->getText(false), QStringLiteral("hello WORLD"));
    // Without a range the whole paragraph changes.
    p->changeToLowerCase();
    EXPECT_EQ(p->getText(false), QStringLiteral("hello world"));
}

TEST_F(ParagraphTest, CloneOfARangeAndComparison)
{
    FTParagraph *p = runs({"abc", "def"});
    auto copy = p->clone(2, 5);
    EXPECT_EQ(copy->getText(false), QStringLiteral("bcde"));
    auto whole = p->clone();
    EXPECT_EQ(p->operator_compare(*whole), 0);
    // Editing the copy makes the comparison differ from 0; the copy also has an id of its own, so
    // equal content does not mean equal identity.
    whole->insertString(0, QStringLiteral("z"));
    EXPECT_EQ(p->operator_compare(*whole), -1);
    EXPECT_NE(whole->getId(), p->getId());
}

TEST_F(ParagraphTest, ProxyLinesTakeLinesWhileTheSumStaysBelowTheSpace)
{
    setTextWidth(30);
    FTParagraph *p = paragraph(QStringLiteral("aaaa bbbb cccc"));
    document->compose();
    ASSERT_EQ(p->getLineCount(), 3);
    const double h = p->getLine(0)->getLineHeight(true, 1.0);
    int start = 0;
    int end = 0;
    ASSERT_TRUE(p->getProxyLines(int(2 * h) + 1, start, end, true));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
    p->addPartialProxy(0, start, end, 0);
    ASSERT_TRUE(p->getProxyLines(1000, start, end, false));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
    p->addPartialProxy(1, start, end, 0);
    // All three lines are taken: the answer is false and start is the line count.
    EXPECT_FALSE(p->getProxyLines(1000, start, end, false));
    EXPECT_EQ(start, 3);
    EXPECT_FALSE(p->getProxyLines(int(h) - 1, start, end, true));
    EXPECT_EQ(start, 0);
    p->addFullProxy(0, 0);
    EXPECT_EQ(p->getProxyItemCount(), 1);
    EXPECT_EQ(p->getProxyItem(0)->getLineEnd(), 2);
}

TEST_F(ParagraphTest, HeightsOfLineRanges)
{
    setTextWidth(30);
    FTParagraph *p = paragraph(QStringLiteral("aaaa bbbb cccc"));
    p->setBeforeSpace(0.5);
    p->setAfterSpace(0.25);
    document->compose();
    const double line = p->getLine(0)->getHeight(1.0);
    // Spacing is scaled by 72: 0.5 gives 36 before and 0.25 gives 18 after, added to three lines
    // of equal height.
    EXPECT_DOUBLE_EQ(p->getHeight(true, 0, 2, 1.0), 36 + 3 * line + 18);
    EXPECT_DOUBLE_EQ(p->getHeight(false, 1, 1, 2.0), 2 * line);
    // A range whose end lies before its start has no height.
    EXPECT_DOUBLE_EQ(p->getHeight(true, 2, 1, 1.0), 0);
    EXPECT_DOUBLE_EQ(p->getHeight(false, 1, 9, 1.0), 2 * line);
}

TEST_F(ParagraphTest, ParagraphsInTheSelection)
{
    FTParagraph *first = paragraph(QStringLiteral("abc"));
    FTParagraph *second = paragraph(QStringLiteral("def"));
    FTParagraph *third = paragraph(QStringLiteral("ghi"));
    document->compose();
    EXPECT_FALSE(first->hasSelection());   // nothing selected: no paragraph, the caret's neither
    EXPECT_FALSE(second->hasSelection());
    // The selection runs from the start of "abc" to behind the "e" of "def". It crosses the end of
    // the first paragraph but stops before the end of the second, which is why only the first has
    // its last position selected.
    document->setSelectionRange(FTInsertionOffset(document.get(), 0, 0, true),
                                FTInsertionOffset(document.get(), 1, 2, false));
    EXPECT_TRUE(first->hasSelection());
    EXPECT_TRUE(second->hasSelection());
    EXPECT_FALSE(third->hasSelection());
    EXPECT_TRUE(first->isFirstPositionSelected());
    EXPECT_TRUE(first->isLastPositionSelected());
    EXPECT_FALSE(second->isLastPositionSelected());
}

} // namespace
