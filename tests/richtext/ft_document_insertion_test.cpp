/*
 * Checks how text, paragraph breaks, tabs, pictures and XML enter a document and where the caret
 * stands afterwards. A test fills the paragraphs through the fixture, places a caret or selection,
 * inserts, and reads the result back as one string per paragraph and a caret written
 * "paragraph:offset", both counted from 0. In these strings a tab takes one offset and '#' stands
 * for a picture, which also takes one. Where a test inserts twice at the caret, the second
 * insertion starts from where the first one left it.
 */
#include "editing_fixture.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"

namespace {

class InsertionTest : public EditingFixture {};

struct InsertCase {
    QStringList before;
    int paragraph;
    int offset;
    QString selectionEnd;   // "p:o" selects from the caret to there
    QString text;
    QStringList after;
    QString caret;
};

TEST_F(InsertionTest, InsertStringAtTheCaret)
{
    // In the second row the break cuts "XY" at 1: "a" joins "X", the rest goes in front of "Y",
    // and the caret ends behind "b\tc" at 1:3. "\r\n" counts as one break, while "\r\r" makes two
    // with an empty paragraph between them. Characters 7 and 0 are dropped, so a string of nothing
    // but character 7 leaves text and caret unchanged.
    const InsertCase cases[] = {
        {{"abc"}, 0, 1, "", "x", {"axbc"}, "0:2"},
        {{"XY"}, 0, 1, "", "a\rb\tc", {"Xa", "b\tcY"}, "1:3"},
        {{"abc"}, 0, 3, "", "\r\n", {"abc", ""}, "1:0"},
        {{"abc"}, 0, 0, "", "\r", {"", "abc"}, "1:0"},
        {{"abcdef"}, 0, 1, "0:4", "\t", {"a\tef"}, "0:2"},
        {{"ab"}, 0, 1, "", "1\r\r2", {"a1", "", "2b"}, "2:1"},
        {{"ab", "cd", "ef"}, 0, 1, "2:1", "Z", {"aZf"}, "0:2"},
        {{"ab"}, 0, 1, "", QString(QChar(7)) + "x" + QChar(0), {"axb"}, "0:2"},
        {{"ab"}, 0, 1, "", QString(QChar(7)), {"ab"}, "0:1"},
        {{"a#b"}, 0, 2, "", "x", {"a#xb"}, "0:3"},
    };
    for (const InsertCase &c : cases) {
        document->deleteAll();
        document->clearParagraphs();
        setTexts(c.before);
        caretAt(c.paragraph, c.offset);
        if (!c.selectionEnd.isEmpty()) {
            const QStringList end = c.selectionEnd.split(':');
            // insertString replaces what is selected: with offsets 1 to 4 of "abcdef" selected, a
            // tab leaves "a\tef" and the caret behind the tab at 2.
            document->selectSegment(at(c.paragraph, c.offset), at(end[0].toInt(), end[1].toInt()));
        }
        document->insertString(c.text, nullptr);
        EXPECT_EQ(texts(), c.after) << c.text.toStdString();
        EXPECT_EQ(caret(), c.caret) << c.text.toStdString();
        EXPECT_FALSE(document->isSelected());
    }
}

TEST_F(InsertionTest, ReturnCopiesTheAttributesAndDropsThePageBreak)
{
    setTexts({"abcdef"});
    FTParagraph *first = document->getParagraph(0);
    first->setAlignment(2);
    first->setLeftMargin(0.5);
    first->setPageBreak(true);
    caretAt(0, 3);
    document->insertString(QStringLiteral("\r"), nullptr);
    ASSERT_EQ(texts(), (QStringList{"abc", "def"}));
    const FTParagraph *second = document->getParagraph(1);
    EXPECT_EQ(second->getAlignment(), 2);
    EXPECT_DOUBLE_EQ(second->getLeftMargin(), 0.5);
    // The flag stays with the half that begins the page; copied to "def" as well, it would push
    // that half onto a further page.
    EXPECT_FALSE(second->getPageBreak());
    EXPECT_TRUE(first->getPageBreak());
}

TEST_F(InsertionTest, PendingStyleGoesIntoAnEmptyRunOnlyWhenItDiffers)
{
    setTexts({"abc"});
    caretAt(0, 3);
    FTCharacterStyle bold(&control, QStringLiteral("b"));
    bold.setBold(true);
    document->insertString(QStringLiteral("x"), &bold);
    FTParagraph *p = document->getParagraph(0);
    // The bold "x" cannot join the plain "abc", so it gets a run of its own behind it.
    ASSERT_EQ(p->getItemCount(), 2);
    EXPECT_TRUE(static_cast<FTStyleRun *>(p->getItem(1))->bold);
    EXPECT_EQ(p->getItem(1)->getText(false), QStringLiteral("x"));
    // The caret now stands in the bold run, whose style equals the one passed, so "y" extends that
    // run and the item count stays at 2.
    document->insertString(QStringLiteral("y"), &bold);
    EXPECT_EQ(p->getItemCount(), 2);
    EXPECT_EQ(p->getItem(1)->getText(false), QStringLiteral("xy"));
}

TEST_F(InsertionTest, SegmentsAndSplits)
{
    // Both functions keep the separators as pieces of their own, so joining the pieces gives the
    // input again. No empty pieces appear: "a\r\r" gives three pieces, with nothing between the
    // two breaks. A string without the separator comes back whole.
    EXPECT_EQ(FTDocument::segmentString(QStringLiteral("a\rb\tc")), (QStringList{"a", "\r", "b", "\t", "c"}));
    EXPECT_EQ(FTDocument::splitString(QStringLiteral("abc"), QStringLiteral("\r")), (QStringList{"abc"}));
    EXPECT_EQ(FTDocument::splitString(QStringLiteral("\r"), QStringLiteral("\r")), (QStringList{"\r"}));
    EXPECT_EQ(FTDocument::splitString(QStringLiteral("a\r\r"), QStringLiteral("\r")), (QStringList{"a", "\r", "\r"}));
    EXPECT_EQ(FTDocument::splitString(QStringLiteral("\rb"), QStringLiteral("\r")), (QStringList{"\r", "b"}));
}

TEST_F(InsertionTest, SplittingKeepsTheStyleBeforeTheCaret)
{
    setTexts({"ab"});
    FTParagraph *p = document->getParagraph(0);
    // Character positions in this call count from 1 and include both ends, unlike caret offsets: 2
    // to 2 is the "b".
    p->changeStyle(2, 2, 1, true);   // "b" bold
    p->updatePositions(true);
    caretAt(0, 2);
    FTParagraph *second = document->insertNewParagraph(document->getInsertionOffset());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(textOf(*second), QString());
    // Even an empty paragraph holds a run, which carries the style before the caret over to the
    // new paragraph.
    EXPECT_TRUE(static_cast<FTStyleRun *>(second->getItem(0))->bold);
    EXPECT_EQ(caret(), QStringLiteral("1:0"));
}

TEST_F(InsertionTest, PageBreakSplitsAndFlagsTheSecondHalf)
{
    setTexts({"abcd"});
    document->insertPageBreak(at(0, 2));
    EXPECT_EQ(texts(), (QStringList{"ab", "cd"}));
    EXPECT_FALSE(document->getParagraph(0)->getPageBreak());
    EXPECT_TRUE(document->getParagraph(1)->getPageBreak());
    EXPECT_EQ(caret(), QStringLiteral("1:0"));
    // This cuts "cd" into "c" and "d". The new flag goes to "d", and "c" must keep the one from
    // the first break because it still begins its page.
    document->insertPageBreak(at(1, 1));
    EXPECT_TRUE(document->getParagraph(2)->getPageBreak());
    EXPECT_TRUE(document->getParagraph(1)->getPageBreak());
}

TEST_F(InsertionTest, NewParagraphAtTheTopShiftsTheOthers)
{
    setTexts({"a", "b"});
    FTParagraph *b = document->getParagraph(1);
    // Called without a position, insertNewParagraph puts the paragraph in front of all others, so
    // "b" moves from index 1 to 2.
    FTParagraph *top = document->insertNewParagraph();
    EXPECT_EQ(document->getParagraph(0), top);
    EXPECT_EQ(b->getAbsoluteIndex(), 2);
}

TEST_F(InsertionTest, ObjectsAndPicturesReplaceTheSelection)
{
    setTexts({"abcd"});
    document->selectSegment(at(0, 1), at(0, 3));
    // The tab takes the place of "bc", and the caret behind it at 2 is where the picture goes
    // next.
    document->insertObject(std::make_shared<FTTab>(&control, true));
    EXPECT_EQ(texts(), (QStringList{"a\td"}));
    EXPECT_EQ(caret(), QStringLiteral("0:2"));
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    document->insertPicture(image);
    EXPECT_EQ(texts(), (QStringList{"a\t#d"}));
    EXPECT_EQ(caret(), QStringLiteral("0:3"));
}

TEST_F(InsertionTest, APictureIsFittedToTheTextAreaUnlessTheHostSizesIt)
{
    setTexts({""});
    // Margin width is in inches, and 72 points make an inch. The image is made twice as many
    // pixels wide as the area has points, so it has to be scaled down to pass.
    const double area = document->getMarginWidth() * 72;
    QImage image(int(area * 2), 50, QImage::Format_ARGB32);
    image.fill(Qt::green);
    auto fitted = std::make_shared<FTPicture>(&control, image, true, false);
    document->insertPicture(fitted);
    EXPECT_LE(fitted->getWidth(1.0, 0), area + 1);
    FTPicture *asked = nullptr;
    // The callback receives the very picture being inserted, not a copy. Answering true does not
    // cancel the insertion: the second '#' still appears in the text.
    control.InsertImage = [&](FTPicture &picture) {
        asked = &picture;
        return true;
    };
    auto handled = std::make_shared<FTPicture>(&control, image, true, false);
    document->insertPicture(handled);
    EXPECT_EQ(asked, handled.get());
    EXPECT_EQ(texts(), (QStringList{"##"}));
}

TEST_F(InsertionTest, CurrentStyleRunLooksPastTabsAndPictures)
{
    setTexts({"ab\tc", "#x"});
    caretAt(0, 3);
    ASSERT_NE(document->getCurrentStyleRun(), nullptr);
    // The caret stands between the tab and "c"; the search goes backwards over the tab to "ab" and
    // does not take the run that follows.
    EXPECT_EQ(document->getCurrentStyleRun()->getText(false), QStringLiteral("ab"));
    FTParagraph *second = document->getParagraph(1);
    FTPicture *picture = nullptr;
    for (const auto &item : second->items())
        picture = picture ? picture : dynamic_cast<FTPicture *>(item.get());
    // While a picture is set for resizing there is no current style run, although the caret still
    // stands in the first paragraph.
    document->setResizePicture(picture, second);
    EXPECT_EQ(document->getCurrentStyleRun(), nullptr);
    // Clearing the resize picture first makes the next null answer come from the paragraph without
    // items alone.
    document->setResizePicture();
    document->getParagraph(1)->clearItems(-1);
    caretAt(1, 0);
    EXPECT_EQ(document->getCurrentStyleRun(), nullptr);
}

TEST_F(InsertionTest, XmlInsertedAtTheStartGoesInFrontOfATab)
{
    setTexts({"ab", "\tc"});
    const QString xml = document->getXML(at(0, 0), at(0, 1));
    caretAt(1, 0);
    // The XML holds just the "a" of the first paragraph. It must land in front of the leading tab
    // and join the paragraph without adding a break.
    document->insertXml(xml, false, false);
    EXPECT_EQ(texts(), (QStringList{"ab", "a\tc"}));
    EXPECT_EQ(caret(), QStringLiteral("1:1"));
}

} // namespace
