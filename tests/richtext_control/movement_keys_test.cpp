/*
 * Sends key presses to an editor control and checks where the caret, the selection and the text
 * end up. Tests build a host holding a control, type a known text, set the caret or a selection
 * through the document, press keys and read the result back from that document. Positions are a
 * paragraph index and an offset within it, both counted from zero, so the expected numbers follow
 * from the typed words. Key presses build on the state the previous press left, so their order
 * within a test matters, while a new host starts afresh.
 */
#include "control_host.h"
#include "input_events.h"

#include "richtext/model/ft_document.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <gtest/gtest.h>

using namespace input_events;

namespace {

// A selection as plain numbers, so that one comparison covers both ends and a failed test prints
// them together.
struct Range {
    int startParagraph;
    int startOffset;
    int endParagraph;
    int endOffset;
};

// The ends come in document order, whichever way the selection was made: Shift+Alt+Up from (1,7)
// reads as (1,0)-(1,7). Which end moves therefore shows only after a further key.
Range selection(VezevozadEzid *control)
{
    FTInsertionOffset start;
    FTInsertionOffset end;
    control->getDoc()->getSelectionRange(start, end);
    return {start.paragraph, start.offset, end.paragraph, end.offset};
}

QPair<int, int> caret(VezevozadEzid *control)
{
    const FTInsertionOffset at = control->getDoc()->getInsertionOffset();
    return {at.paragraph, at.offset};
}

// EXPECT_EQ needs this to compare two ranges, as a plain struct has no equality of its own.
bool operator==(const Range &a, const Range &b)
{
    return a.startParagraph == b.startParagraph && a.startOffset == b.startOffset
           && a.endParagraph == b.endParagraph && a.endOffset == b.endOffset;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Range;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Range &r, std::ostream *os)
{
    *os << "(" << r.startParagraph << "," << r.startOffset << ")-(" << r.endParagraph << "," << r.endOffset << ")";
}

// Three paragraphs, the caret in the middle of the second.
struct ThreeParagraphs : EditHost {
    // The offsets in the tests come from this text: the paragraphs are 15, 17 and 4 characters
    // long, and in the second "Kurs" spans 0 to 4, "Theater" 5 to 12 and "Chor" 13 to 17. Offset 7
    // lies inside "Theater", so a move to either side has somewhere to go. Changing a word here
    // shifts the expected numbers below.
    ThreeParagraphs()
    {
        type(control, QStringLiteral("Montag Dienstag\rKurs Theater Chor\rRaum"));
        control->getDoc()->setInsertionPoint(1, 7, true);
    }
};

// Alt or Ctrl with Delete and Backspace removes whole words.
void checkWordDeletion(Qt::KeyboardModifier modifier)
{
    // Names the modifier in a failure, since the same checks run once for each.
    SCOPED_TRACE(int(modifier));
    EditHost host;
    type(host.control, QStringLiteral("hello world\rfoo bar"));
    FTDocument *doc = host.control->getDoc();
    doc->setInsertionPoint(0, 6, true);
    press(host.control, Qt::Key_Delete, modifier);
    EXPECT_EQ(text(host.control), QStringLiteral("hello bar"));
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Forward Delete"));
    press(host.control, Qt::Key_Backspace, modifier);
    EXPECT_EQ(text(host.control), QStringLiteral("bar"));
    EXPECT_EQ(host.control->getUndoManager()->getUndoName(), QStringLiteral("Delete"));
    // At the document's start nothing is removed or recorded.
    press(host.control, Qt::Key_Backspace, modifier);
    EXPECT_EQ(text(host.control), QStringLiteral("bar"));
    // Two undos must bring back both deletions. Had the Backspace at the start left a record of
    // its own, the first undo would be spent on it and the text would not be whole again.
    host.control->editUndoAction();
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("hello world|foo bar"));
}

// The modifiers that move by words, paragraphs and to the document's ends: Alt, and Ctrl as
// this platform's users press it.
const Qt::KeyboardModifier kWordModifiers[] = {Qt::AltModifier, Qt::ControlModifier};

} // namespace

TEST(ControlMovementKeys, OptionUpAndDownGoToParagraphStartsAndEnds)
{
    struct Case {
        int key;
        QPair<int, int> first;
        QPair<int, int> second;
        QPair<int, int> third;
    };
    const Case cases[] = {
        {Qt::Key_Down, {1, 17}, {2, 4}, {2, 4}},   // the end, the next end, then it stays
        {Qt::Key_Up, {1, 0}, {0, 0}, {0, 0}},      // the start, the previous start, then it stays
    };
    for (Qt::KeyboardModifier modifier : kWordModifiers) {
        for (const Case &c : cases) {
            // A new host for each case, because the presses of the case before have moved the
            // caret away from (1,7).
            ThreeParagraphs host;
            press(host.control, c.key, modifier);
            EXPECT_EQ(caret(host.control), c.first) << modifier;
            press(host.control, c.key, modifier);
            EXPECT_EQ(caret(host.control), c.second) << modifier;
            press(host.control, c.key, modifier);
            EXPECT_EQ(caret(host.control), c.third) << modifier;
            EXPECT_FALSE(host.control->getDoc()->isSelected());
        }
    }
}

// Going right stops at the end of a word, going left at its start. From offset 1 the caret goes to
// 4, after "Kurs", then to 12, after "Theater", and back to 5, before the "T", not to 4.
TEST(ControlMovementKeys, WordKeysMoveTheCaretWordByWord)
{
    for (Qt::KeyboardModifier modifier : kWordModifiers) {
        ThreeParagraphs host;
        host.control->getDoc()->setInsertionPoint(1, 1, true);
        press(host.control, Qt::Key_Right, modifier);
        EXPECT_EQ(caret(host.control), qMakePair(1, 4)) << modifier;
        press(host.control, Qt::Key_Right, modifier);
        EXPECT_EQ(caret(host.control), qMakePair(1, 12)) << modifier;
        press(host.control, Qt::Key_Left, modifier);
        EXPECT_EQ(caret(host.control), qMakePair(1, 5)) << modifier;
        EXPECT_FALSE(host.control->getDoc()->isSelected());
    }
}

// Unlike the plain move, which goes back from 12 to 5, shrinking the selection ends at 4: ending
// at 5 would keep the space after "Kurs" selected.
TEST(ControlMovementKeys, ShiftOptionLeftAndRightSelectWordByWord)
{
    ThreeParagraphs host;
    host.control->getDoc()->setInsertionPoint(1, 1, true);
    press(host.control, Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier);
    // The parentheses keep the macro from taking the commas inside the braces as separators of its
    // arguments.
    EXPECT_EQ(selection(host.control), (Range{1, 1, 1, 4}));
    press(host.control, Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(host.control), (Range{1, 1, 1, 12}));
    // Back by one word from the far end leaves no divider at the selection's end.
    press(host.control, Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(host.control), (Range{1, 1, 1, 4}));
    // Typing replaces it, as two undo steps.
    type(host.control, QStringLiteral("X"));
    // The selection from 1 to 4 is "urs", so "K" stays in front of the typed "X".
    EXPECT_EQ(text(host.control), QStringLiteral("Montag Dienstag|KX Theater Chor|Raum"));
    host.control->editUndoAction();
    host.control->editUndoAction();
    EXPECT_EQ(text(host.control), QStringLiteral("Montag Dienstag|Kurs Theater Chor|Raum"));
}

TEST(ControlMovementKeys, ShiftOptionUpAndDownSelectByParagraphs)
{
    ThreeParagraphs host;
    press(host.control, Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(host.control), (Range{1, 7, 1, 17}));
    press(host.control, Qt::Key_Down, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(host.control), (Range{1, 7, 2, 4}));
    // A second host, so that the upward selection starts from a bare caret at (1,7) and not from
    // the selection made downward.
    ThreeParagraphs up;
    press(up.control, Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(up.control), (Range{1, 0, 1, 7}));
    press(up.control, Qt::Key_Up, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(up.control), (Range{0, 0, 1, 7}));
}

TEST(ControlMovementKeys, ShiftOptionHomeAndEndSelectToTheDocumentsEnds)
{
    ThreeParagraphs host;
    press(host.control, Qt::Key_End, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(host.control), (Range{1, 7, 2, 4}));
    // Home keeps the far end of the present selection, (2,4), and not the place where selecting
    // began: keeping (1,7) would give (0,0)-(1,7).
    press(host.control, Qt::Key_Home, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(selection(host.control), (Range{0, 0, 2, 4}));
}

// The selection is set through the document, not by keys, and either key can still extend it: Home
// moves only the start, from 5 to 0, and End then only the end, from 12 to 17.
TEST(ControlMovementKeys, ShiftHomeAndEndKeepTheOtherEndOfTheSelection)
{
    ThreeParagraphs host;
    host.control->getDoc()->selectSegment(host.control->getDoc()->newInsertionOffset(1, 5),
                                          host.control->getDoc()->newInsertionOffset(1, 12));
    press(host.control, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(selection(host.control), (Range{1, 0, 1, 12}));
    press(host.control, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(selection(host.control), (Range{1, 0, 1, 17}));
}

TEST(ControlMovementKeys, ArrowsWithASelectionStartFromItsEnds)
{
    ThreeParagraphs host;
    FTDocument *doc = host.control->getDoc();
    doc->selectSegment(doc->newInsertionOffset(1, 5), doc->newInsertionOffset(1, 12));
    // Left goes to the selection's start itself, not one character before it, which would be 4.
    press(host.control, Qt::Key_Left);
    EXPECT_EQ(caret(host.control), qMakePair(1, 5));
    EXPECT_FALSE(doc->isSelected());
    doc->selectSegment(doc->newInsertionOffset(0, 2), doc->newInsertionOffset(0, 4));
    press(host.control, Qt::Key_Down);
    // Only the paragraph is compared here, so the test leaves open which offset the caret takes in
    // the new line.
    EXPECT_EQ(caret(host.control).first, 1);   // one line below the selection's end
    doc->selectSegment(doc->newInsertionOffset(1, 0), doc->newInsertionOffset(1, 4));
    press(host.control, Qt::Key_Up);
    // From one character before the start, the end of the first paragraph, one line up.
    EXPECT_EQ(caret(host.control).first, 0);
}

TEST(ControlMovementKeys, OptionHomeAndEndGoToTheDocumentsEnds)
{
    for (Qt::KeyboardModifier modifier : kWordModifiers) {
        ThreeParagraphs host;
        press(host.control, Qt::Key_End, modifier);
        EXPECT_EQ(caret(host.control), qMakePair(2, 4)) << modifier;
        press(host.control, Qt::Key_Home, modifier);
        EXPECT_EQ(caret(host.control), qMakePair(0, 0)) << modifier;
        // A caret move by keys starts a new typing record.
        type(host.control, QStringLiteral("X"));
        // One undo must take back the "X" alone; joined to the record of the text typed at the
        // beginning, it would take that text along. The caret must also be at (0,0) again
        // afterwards, since the selection below starts there.
        host.control->editUndoAction();
        EXPECT_EQ(text(host.control), QStringLiteral("Montag Dienstag|Kurs Theater Chor|Raum")) << modifier;
        // With Shift they select to the document's ends.
        press(host.control, Qt::Key_End, modifier | Qt::ShiftModifier);
        EXPECT_EQ(selection(host.control), (Range{0, 0, 2, 4})) << modifier;
    }
}

TEST(ControlMovementKeys, OptionDeletionRemovesWordsUnderTheirOwnNames)
{
    for (Qt::KeyboardModifier modifier : kWordModifiers)
        checkWordDeletion(modifier);
}
// Both paragraphs begin with the same letters, so equal offsets lie at equal widths in any font.
// Typing "def" takes the caret from 3 to 6, and the line move must arrive at 6; a column
// remembered from before the typing would give 3.
TEST(ControlMovementKeys, UpAndDownAfterTypingKeepTheColumnOfTheTextAsItStandsThen)
{
    struct Case {
        QString text;          // typed first; the caret then stands in `paragraph` after "abc"
        int paragraph;
        int key;
        // Runs the same keys with the layout brought up to date after each letter and without, as
        // the result must not depend on it.
        bool redrawAfterEachKey;
        QPair<int, int> expected;
    };
    const Case cases[] = {
        {QStringLiteral("abcdefghijkl\rabc"), 1, Qt::Key_Up, false, {0, 6}},
        {QStringLiteral("abcdefghijkl\rabc"), 1, Qt::Key_Up, true, {0, 6}},
        {QStringLiteral("abc\rabcdefghijkl"), 0, Qt::Key_Down, false, {1, 6}},
        {QStringLiteral("abc\rabcdefghijkl"), 0, Qt::Key_Down, true, {1, 6}},
    };
    for (const Case &c : cases) {
        EditHost host;
        type(host.control, c.text);
        // Needed for the downward cases, where typing leaves the caret at the end of the second
        // paragraph, (1,12), and not at (0,3).
        host.control->getDoc()->setInsertionPoint(c.paragraph, 3, true);
        host.control->update(true, true);
        for (QChar key : QStringLiteral("def")) {
            type(host.control, QString(key));
            if (c.redrawAfterEachKey)
                host.control->update(true, true);
        }
        press(host.control, c.key);
        EXPECT_EQ(caret(host.control), c.expected) << c.paragraph << " " << c.redrawAfterEachKey;
    }
}

// A move to the paragraph's start keeps the column for the next line move: the column of the
// text just typed.
TEST(ControlMovementKeys, AParagraphMoveAfterTypingKeepsTheTypedColumn)
{
    // The caret goes from (1,6) to (1,0), and Up then lands at (0,6). Taking the column from where
    // the caret stands would give (0,0), and one from before "def" was typed (0,3).
    EditHost host;
    type(host.control, QStringLiteral("abcdefghijkl\rabc"));
    host.control->update(true, true);
    type(host.control, QStringLiteral("def"));
    press(host.control, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(caret(host.control), qMakePair(1, 0));
    press(host.control, Qt::Key_Up);
    EXPECT_EQ(caret(host.control), qMakePair(0, 6));
}
