/*
 * Checks how the document keeps its selection, its caret and the resize mode of pictures in step.
 * The tests fill the document with setTexts, where a '#' becomes a picture, and compare the state
 * as text: 0:1-1:2 runs from paragraph 0, offset 1 to paragraph 1, offset 2. Resize mode lives in
 * two places, a flag on the picture and the picture the document holds, and the later tests pin
 * down which calls change both and which only one.
 */
#include "editing_fixture.h"

namespace {

class SelectionStateTest : public EditingFixture {
protected:
    SelectionStateTest()
    {
        // Counts the events from here on, including those that filling the document may raise, so
        // a test that needs exact numbers sets the counter back first.
        control.SelectionChanged = [this] { ++changes; };
    }
    // Both indexes must be valid and the item must really be a picture, since the cast is not
    // checked.
    FTPicture *pictureAt(int paragraphIndex, int item)
    {
        return static_cast<FTPicture *>(document->getParagraph(paragraphIndex)->getItem(item));
    }
    int changes = 0;
};

TEST_F(SelectionStateTest, StoringAndClearingRaiseOneEventEach)
{
    setTexts({"abc", "def"});
    changes = 0;
    document->setSelectionRange(at(0, 1), at(1, 2));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selection(), QStringLiteral("0:1-1:2"));
    document->setSelectionRange(at(1, 2), at(0, 1));   // reversed: cleared, not swapped
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(document->isSelected());
    document->selectSegment(at(1, 2), at(0, 1));        // ordered
    EXPECT_EQ(selection(), QStringLiteral("0:1-1:2"));
    // Selecting a segment turns the caret off; storing the range directly is not tested for that.
    EXPECT_FALSE(document->getInsertionPoint()->getCaretState());
    // With selections inhibited, selectSegment and selectAll both leave the earlier selection as
    // it was instead of clearing it.
    control.inhibitSelections = true;
    document->selectSegment(at(0, 0), at(0, 1));
    document->selectAll();
    EXPECT_EQ(selection(), QStringLiteral("0:1-1:2"));
}

TEST_F(SelectionStateTest, DeselectKeepsTheCaret)
{
    setTexts({"abc", "def"});
    caretAt(1, 2);
    document->selectAll();
    EXPECT_EQ(selection(), QStringLiteral("0:0-1:3"));
    // selectAll moves neither the caret nor its paragraph, so deselecting has nothing to restore.
    EXPECT_EQ(caret(), QStringLiteral("1:2"));
    document->deselectAll();
    EXPECT_FALSE(document->isSelected());
    EXPECT_EQ(caret(), QStringLiteral("1:2"));
}

TEST_F(SelectionStateTest, SelectionLengthCountsCharactersAndEmptyParagraphs)
{
    setTexts({"abc", "", "de"});
    struct Case {
        int p1, o1, p2, o2;
        int length;
    };
    // An empty paragraph counts as one and the end of a filled one as nothing. From 0:1 to 2:1
    // that is "bc" 2, the empty paragraph 1 and "d" 1, so 4; the empty paragraph selected by
    // itself still gives 1.
    const Case cases[] = {{0, 1, 0, 3, 2}, {0, 1, 2, 1, 4}, {1, 0, 1, 0, 1}, {0, 2, 1, 0, 2}, {0, 3, 0, 3, 0}};
    EXPECT_EQ(document->getSelectionLength(), 0);
    for (const Case &c : cases) {
        document->setSelectionRange(at(c.p1, c.o1), at(c.p2, c.o2));
        EXPECT_EQ(document->getSelectionLength(), c.length) << c.p1 << ":" << c.o1 << "-" << c.p2 << ":" << c.o2;
    }
}

TEST_F(SelectionStateTest, SelectedParagraphsAndPositions)
{
    setTexts({"a", "b", "c", "d", "e"});
    // Without a selection the paragraph of the caret counts as the selected one.
    caretAt(3, 0);
    ASSERT_EQ(document->getSelectedParagraphs().size(), 1u);
    EXPECT_EQ(document->getSelectedParagraphs()[0], document->getParagraph(3));
    document->selectSegment(at(2, 0), at(4, 1));
    const auto selected = document->getSelectedParagraphs();
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0], document->getParagraph(2));
    EXPECT_TRUE(document->isPositionSelected(at(2, 0)));
    // Both ends belong to the selection, the closing offset included.
    EXPECT_TRUE(document->isPositionSelected(at(4, 1)));
    EXPECT_FALSE(document->isPositionSelected(at(1, 1)));
}

TEST_F(SelectionStateTest, AnchorFollowsTheCaret)
{
    setTexts({"abcdef"});
    // The anchor is worked out from where the caret stands when setAnchor is called: none without
    // a selection, left at its start, right at its end. It has to be called again after the caret
    // moves.
    document->setAnchor();
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorNone);
    document->selectSegment(at(0, 1), at(0, 4));
    caretAt(0, 1);
    document->setAnchor();
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorLeft);
    caretAt(0, 4);
    document->setAnchor();
    EXPECT_EQ(document->getAnchor(), FTDocument::AnchorRight);
}

TEST_F(SelectionStateTest, ResetCaretOnAnEmptyDocumentLeavesItUnset)
{
    document->resetInsertionCaret();
    EXPECT_FALSE(document->getInsertionOffset().isSet());
    EXPECT_EQ(document->getInsertionPoint()->getCurrentParagraph(), nullptr);
}

// --- picture resize mode ---

TEST_F(SelectionStateTest, APictureInResizeModeIsTheSelection)
{
    // The picture splits its paragraph into items, "abc" being item 0 and the picture item 1. As a
    // character it takes offset 3 to 4, which is the selection expected below.
    setTexts({"x", "y", "abc#d"});
    FTPicture *picture = pictureAt(2, 1);
    document->setResizePicture(picture, document->getParagraph(2));
    EXPECT_TRUE(document->isInResizeMode());
    EXPECT_TRUE(picture->isResizeMode());
    EXPECT_EQ(document->getResizeHandle(), 0);
    EXPECT_EQ(selection(), QStringLiteral("2:3-2:4"));
    document->setResizePicture();
    EXPECT_FALSE(picture->isResizeMode());
    EXPECT_EQ(document->getResizeHandle(), -1);
    // Leaving the mode collapses the selection to the position behind the picture.
    EXPECT_EQ(selection(), QStringLiteral("2:4-2:4"));
    document->deselectAll();
    EXPECT_FALSE(document->isSelected());
}

TEST_F(SelectionStateTest, ResizeModeAtAnOffset)
{
    setTexts({"ab#c"});
    document->setResizePictureAtOffset(at(0, 2));
    EXPECT_EQ(document->getResizePicture(), pictureAt(0, 1));
    // There is no picture at offset 0, so the document lets go of the one it held.
    document->setResizePictureAtOffset(at(0, 0));
    EXPECT_EQ(document->getResizePicture(), nullptr);
    EXPECT_EQ(document->getResizeHandle(), -1);
    EXPECT_TRUE(pictureAt(0, 1)->isResizeMode());   // the flag itself is left alone
}

TEST_F(SelectionStateTest, ClearKeepsThePictureFlagSoItIsFoundAgain)
{
    setTexts({"a#", "b"});
    FTPicture *picture = pictureAt(0, 1);
    document->setResizePicture(picture, document->getParagraph(0));
    // Only the document's reference goes. The flag stays on the picture, and the search that
    // follows uses it to enter the mode again.
    document->clearResizePicture();
    EXPECT_FALSE(document->isInResizeMode());
    document->findResizeModePicture(0, 0);
    EXPECT_EQ(document->getResizePicture(), picture);
    // This clears the flag itself, so the same search now finds nothing.
    document->deselectResizePictures();
    EXPECT_FALSE(picture->isResizeMode());
    document->findResizeModePicture(0, 0);
    EXPECT_FALSE(document->isInResizeMode());
}

TEST_F(SelectionStateTest, ReadOnlyControlsNeverEnterResizeMode)
{
    setTexts({"a#"});
    control.readOnly = true;
    document->setResizePicture(pictureAt(0, 1), document->getParagraph(0));
    // The overload that takes a paragraph and an offset has to refuse as well.
    document->setResizePicture(document->getParagraph(0), 2, 0, 0);
    EXPECT_FALSE(document->isInResizeMode());
}

TEST_F(SelectionStateTest, SelectAllLeavesResizeMode)
{
    setTexts({"a#"});
    document->setResizePicture(pictureAt(0, 1), document->getParagraph(0));
    document->selectAll();
    EXPECT_FALSE(document->isInResizeMode());
    // The picture counts as one character, so "a#" ends at offset 2.
    EXPECT_EQ(selection(), QStringLiteral("0:0-0:2"));
}

} // namespace
