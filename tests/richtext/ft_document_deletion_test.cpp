/*
 * Checks what deleting and copying do to paragraphs, caret, selection and indexes. Each test
 * builds paragraphs from short strings, in which "#" stands for a picture, acts on positions made
 * of a paragraph index and an offset, and reads the document back as strings. A picture or a tab
 * takes one offset, like a character. After paragraphs have gone, the absolute indexes of the rest
 * must again match their places in the document.
 */
#include "editing_fixture.h"

#include "richtext/model/ft_page.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab_stop.h"

namespace {

class DeletionTest : public EditingFixture {};

// One key press: the texts before it, the caret position and key direction, then the expected
// result. The flag joined stands both for the return value and for whether a removed paragraph is
// handed back.
struct KeyCase {
    QStringList before;
    int paragraph;
    int offset;
    bool forward;
    bool joined;
    QStringList after;
    QString caret;
};

TEST_F(DeletionTest, BackspaceAndDeleteAtTheCaret)
{
    // Joining puts the caret at the seam: "abc" and "de" give 0:3 from either side. At the start
    // or end of the document nothing happens. Inside "abcd" at 2, the forward key takes "c" and
    // leaves the caret, the backward key takes "b" and moves it to 1.
    const KeyCase cases[] = {
        {{"abc", "de"}, 1, 0, false, true, {"abcde"}, "0:3"},
        {{"abc", "de"}, 0, 3, true, true, {"abcde"}, "0:3"},
        {{"abc"}, 0, 0, false, false, {"abc"}, "0:0"},
        {{"abc"}, 0, 3, true, false, {"abc"}, "0:3"},
        {{"abcd"}, 0, 2, true, false, {"abd"}, "0:2"},
        {{"abcd"}, 0, 2, false, false, {"acd"}, "0:1"},
        {{"a\tb"}, 0, 2, false, false, {"ab"}, "0:1"},
        {{"a#b"}, 0, 2, false, false, {"ab"}, "0:1"},
        {{"", "x"}, 1, 0, false, true, {"x"}, "0:0"},
    };
    for (const KeyCase &c : cases) {
        document->clearParagraphs();
        setTexts(c.before);
        caretAt(c.paragraph, c.offset);
        // Declared anew for each case, so a paragraph from an earlier join cannot pass for a
        // result of this one.
        std::shared_ptr<FTParagraph> removed;
        EXPECT_EQ(document->deleteCharacter(c.forward, removed), c.joined) << c.before.join('|').toStdString();
        EXPECT_EQ(removed != nullptr, c.joined);
        EXPECT_EQ(texts(), c.after) << c.before.join('|').toStdString();
        EXPECT_EQ(caret(), c.caret) << c.before.join('|').toStdString();
    }
}

TEST_F(DeletionTest, AJoinedAwayParagraphLeavesItsAttributes)
{
    setTexts({"abc", "de"});
    FTParagraph *second = document->getParagraph(1);
    second->setAlignment(3);
    second->setLeftMargin(1.0);
    second->addTabStop(2, 2.0);
    // Counted before the join, to compare with the paragraph that is handed back.
    const size_t stops = second->getTabStops().size();
    caretAt(1, 0);
    std::shared_ptr<FTParagraph> removed;
    ASSERT_TRUE(document->deleteCharacter(false, removed));
    EXPECT_EQ(removed->getAlignment(), 3);
    EXPECT_DOUBLE_EQ(removed->getLeftMargin(), 1.0);
    EXPECT_EQ(removed->getTabStops().size(), stops);
    // The surviving paragraph keeps its own alignment and does not take over the 3.
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 1);
}

// With the caret behind the picture the forward key would normally take "b". While the picture is
// being resized, both keys take the picture instead, and the caret moves to where it stood.
TEST_F(DeletionTest, InResizeModeBothKeysRemoveThePicture)
{
    for (const bool forward : {false, true}) {
        document->clearParagraphs();
        setTexts({"a#b"});
        FTParagraph *p = document->getParagraph(0);
        auto *picture = static_cast<FTPicture *>(p->getItem(1));
        document->setResizePicture(picture, p);
        caretAt(0, 2);
        std::shared_ptr<FTParagraph> removed;
        EXPECT_FALSE(document->deleteCharacter(forward, removed));
        EXPECT_EQ(texts(), (QStringList{"ab"}));
        EXPECT_EQ(caret(), QStringLiteral("0:1"));
    }
}

TEST_F(DeletionTest, DeleteSelectedOverThreeParagraphs)
{
    setTexts({"abc", "def", "ghi", "jkl"});
    FTParagraph *last = document->getParagraph(3);
    document->getParagraph(0)->setAlignment(2);
    // Leaves "a" of the first and "i" of the third paragraph, joined under the first one's
    // attributes; "def" goes entirely, and "jkl" moves from index 3 to 1.
    document->selectSegment(at(0, 1), at(2, 2));
    document->deleteSelected();
    EXPECT_EQ(texts(), (QStringList{"ai", "jkl"}));
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 2);
    EXPECT_EQ(last->getAbsoluteIndex(), 1);
    EXPECT_EQ(caret(), QStringLiteral("0:1"));
    EXPECT_FALSE(document->isSelected());
}

TEST_F(DeletionTest, DeleteSegmentCases)
{
    struct Case {
        QStringList before;
        int p1, o1, p2, o2;
        QStringList after;
    };
    // From the end of one paragraph to the start of the next, only the break goes: "abcdef". The
    // swapped ends 1:1 and 0:2 are put in order first, leaving "ab" and "ef". An empty range
    // changes nothing.
    const Case cases[] = {
        {{"abcdef"}, 0, 1, 0, 4, {"aef"}},
        {{"abc", "def"}, 0, 1, 1, 3, {"a"}},
        {{"abc", "def"}, 0, 3, 1, 0, {"abcdef"}},
        {{"abc", "def", "ghi"}, 1, 1, 0, 2, {"abef", "ghi"}},   // given the wrong way round
        {{"abc", "", "ghi"}, 0, 0, 2, 0, {"ghi"}},
        {{"abc"}, 0, 2, 0, 2, {"abc"}},
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        setTexts(c.before);
        document->deleteSegment(at(c.p1, c.o1), at(c.p2, c.o2));
        EXPECT_EQ(texts(), c.after) << c.before.join('|').toStdString();
        for (int i = 0; i < document->getParagraphCount(); ++i)
            EXPECT_EQ(document->getParagraph(i)->getAbsoluteIndex(), i);
    }
}

TEST_F(DeletionTest, CombineAndDeleteParagraphs)
{
    setTexts({"ab", "cd", "ef"});
    // The last paragraph has no follower to take in, so the call does nothing.
    document->combineParagraphs(2);
    EXPECT_EQ(texts(), (QStringList{"ab", "cd", "ef"}));
    document->combineParagraphs(0);
    EXPECT_EQ(texts(), (QStringList{"abcd", "ef"}));
    // Takes the paragraph's id, not its index; -5 below matches no paragraph and is ignored.
    document->deleteParagraph(document->getParagraph(0)->getId());
    EXPECT_EQ(texts(), (QStringList{"ef"}));
    EXPECT_EQ(document->getParagraph(0)->getAbsoluteIndex(), 0);
    document->deleteParagraph(-5);
    EXPECT_EQ(texts(), (QStringList{"ef"}));
}

TEST_F(DeletionTest, DeleteAllLeavesOneEmptyParagraphAndTheCaretAtTheStart)
{
    setTexts({"ab", "cd"});
    document->selectAll();
    document->deleteAll();
    // One empty string, not an empty list: the document keeps a paragraph for the caret to stand
    // in.
    EXPECT_EQ(texts(), (QStringList{""}));
    EXPECT_EQ(document->getNumberOfPages(), 1);
    EXPECT_FALSE(document->isSelected());
    EXPECT_EQ(caret(), QStringLiteral("0:0"));
}

TEST_F(DeletionTest, ObjectAtOffsetIsOneCharacterOfItsRun)
{
    setTexts({"abcdef\tx"});
    FTParagraph *p = document->getParagraph(0);
    p->changeStyle(1, 6, 2, true);
    // An offset names the character that ends there, so 4 gives "d", 7 gives the tab after six
    // letters, and 0 gives an object with empty text. The object carries the style of the run it
    // came from.
    auto fourth = document->getObjectAtOffset(at(0, 4));
    ASSERT_TRUE(dynamic_cast<FTStyleRun *>(fourth.get()));
    EXPECT_EQ(fourth->getText(false), QStringLiteral("d"));
    EXPECT_TRUE(static_cast<FTStyleRun *>(fourth.get())->italic);
    EXPECT_EQ(document->getObjectAtOffset(at(0, 0))->getText(false), QString());
    EXPECT_TRUE(dynamic_cast<FTTab *>(document->getObjectAtOffset(at(0, 7)).get()));
    EXPECT_EQ(document->getObjectAtOffset(at(4, 0)), nullptr);
    EXPECT_EQ(textOf(*p), QStringLiteral("abcdef\tx"));
}

TEST_F(DeletionTest, PictureAtOffsetIsThePictureJustBefore)
{
    setTexts({"a#b"});
    FTObject *picture = document->getParagraph(0)->getItem(1);
    EXPECT_EQ(document->getPictureAtOffset(at(0, 2)), picture);
    // At 1 the picture is still ahead, and at 3 the "b" lies between.
    EXPECT_EQ(document->getPictureAtOffset(at(0, 1)), nullptr);
    EXPECT_EQ(document->getPictureAtOffset(at(0, 3)), nullptr);
}

TEST_F(DeletionTest, SegmentCopiesTheRange)
{
    setTexts({"abc", "def"});
    // An empty range gives a segment without paragraphs, not one holding an empty paragraph.
    EXPECT_EQ(document->getSegment(at(0, 1), at(0, 1))->getNumberOfParagraphs(), 0);
    const auto segment = document->getSegment(at(0, 1), at(1, 2));
    ASSERT_EQ(segment->getNumberOfParagraphs(), 2);
    EXPECT_EQ(textOf(*segment->getParagraph(0)), QStringLiteral("bc"));
    EXPECT_EQ(textOf(*segment->getParagraph(1)), QStringLiteral("de"));
}

TEST_F(DeletionTest, ACopyCutBeforeAPictureKeepsOnlyItsCharacters)
{
    setTexts({"Hello#ph"});
    // The range ends exactly where the picture begins, and the picture must not slip into the
    // copy.
    const auto segment = document->getSegment(at(0, 4), at(0, 5));
    ASSERT_EQ(segment->getNumberOfParagraphs(), 1);
    EXPECT_EQ(textOf(*segment->getParagraph(0)), QStringLiteral("o"));
}

} // namespace
