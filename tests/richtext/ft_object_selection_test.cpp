/*
 * Checks which part of an item counts as selected and what items draw for selection, underline and
 * marks. The constructor lays out four paragraphs whose items the tests keep pointers to; select()
 * sets the document's range, and the items then answer isSelected() and getSelection() from it.
 * Drawing goes to a RecordingGraphics, whose calls are compared as text, and leaves behind a
 * selection box and a drawn place that later queries read.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_marker.h"

#include "platform/graphics.h"

namespace {

// Paragraph 0: runs "abcd" (1-4) and "efghijkl" (5-12); paragraph 1: "mnop" (1-4);
// paragraph 2: empty; paragraph 3: "qrst" (1-4).
class SelectionTest : public LayoutFixture {
protected:
    SelectionTest()
    {
        document->clearParagraphs();
        FTParagraph *first = paragraph(QString());
        // The new paragraph's own items are dropped so that just the two runs stand in it;
        // updatePositions() then numbers them 1 to 4 and 5 to 12, which the expected ranges rest
        // on.
        first->clearItems(-1);
        first->addObjectFast(front);
        first->addObjectFast(back);
        first->updatePositions(true);
        second = paragraph(QStringLiteral("mnop"))->getItem(0);
        empty = paragraph(QString())->getItem(0);
        last = paragraph(QStringLiteral("qrst"))->getItem(0);
        for (int i = 1; i < document->getParagraphCount(); ++i)
            document->getParagraph(i)->updatePositions(true);
    }
    void select(int p1, int o1, int p2, int o2)
    {
        document->setSelectionRange(FTInsertionOffset(document.get(), p1, o1, false),
                                    FTInsertionOffset(document.get(), p2, o2, false));
    }
    static std::pair<int, int> selection(FTObject &item)
    {
        int first = 0;
        int lastSelected = 0;
        item.getSelection(first, lastSelected);
        return {first, lastSelected};
    }

    // Member initialisers run before the constructor's body, so both runs exist when it adds them.
    std::shared_ptr<FTStyleRun> front = run(QStringLiteral("abcd"));
    std::shared_ptr<FTStyleRun> back = run(QStringLiteral("efghijkl"));
    FTObject *second = nullptr;
    FTObject *empty = nullptr;
    FTObject *last = nullptr;
};

TEST_F(SelectionTest, Table)
{
    struct Case {
        int p1, o1, p2, o2;
        FTObject *item;
        bool selected;
        std::pair<int, int> range;
    };
    const auto b = back.get();
    const auto f = front.get();
    // Ranges count from the item's own start: back begins at 5, so characters 3 to 7 become 3 - 4
    // = -1 and 7 - 4 = 3, while front keeps 3 to 7 although it ends at 4. A selection that leaves
    // the paragraph ends at the item's last character: from character 7 on, back gives 3 to 8 and
    // front 7 to 4, first behind last, so front isn't selected.
    const Case cases[] = {
        {0, 2, 0, 7, b, true, {-1, 3}},    // characters 3 to 7
        {0, 2, 0, 7, f, true, {3, 7}},
        {0, 5, 0, 5, b, false, {-1, -1}},  // a caret is no selection
        {0, 6, 0, 9, f, false, {-1, -1}},
        {0, 0, 3, 2, second, true, {1, 4}},
        {0, 0, 3, 2, last, true, {1, 2}},
        {0, 6, 3, 2, b, true, {3, 8}},
        {0, 6, 3, 2, f, false, {7, 4}},   // not clipped to the item
        {1, 0, 1, 4, last, false, {-1, -1}},
    };
    for (const Case &c : cases) {
        select(c.p1, c.o1, c.p2, c.o2);
        EXPECT_EQ(c.item->isSelected(), c.selected)
            << c.p1 << "," << c.o1 << " - " << c.p2 << "," << c.o2;
        // For a caret only isSelected() is checked, not the range.
        if (c.p1 != c.p2 || c.o1 != c.o2) {
            EXPECT_EQ(selection(*c.item), c.range)
                << c.p1 << "," << c.o1 << " - " << c.p2 << "," << c.o2;
        }
    }
}

TEST_F(SelectionTest, EmptyParagraphInsideASelection)
{
    select(0, 0, 3, 2);
    EXPECT_TRUE(empty->isSelected());
    // Selected without a character to cover: the range stays -1, -1, yet a box 5 wide is filled at
    // x 20, y 10, so the empty paragraph shows in the selection.
    EXPECT_EQ(selection(*empty), std::make_pair(-1, -1));
    platform::RecordingGraphics g;
    empty->drawBackground(g, 20, 0, 0, 400, 10, 12, false, 1.0);
    ASSERT_EQ(g.calls().size(), 1);
    EXPECT_EQ(g.calls()[0], "fillrect 20 10 5 12 #dadada");
}

TEST_F(SelectionTest, CaretSelectsNothingEvenInAnEmptyParagraph)
{
    select(2, 0, 2, 0);
    EXPECT_FALSE(empty->isSelected());
}

TEST_F(SelectionTest, HighlightColoursAndPrinting)
{
    select(0, 0, 0, 12);
    platform::RecordingGraphics g;
    front->drawBackground(g, 0, 0, 0, 400, 0, 12, true, 1.0);
    // Printing leaves the highlight out even though the whole run is selected.
    EXPECT_TRUE(g.calls().isEmpty());
    front->changeBackgroundColor(QColor(255, 255, 255));
    g.clear();
    front->drawBackground(g, 0, 0, 0, 400, 0, 12, false, 1.0);
    ASSERT_EQ(g.calls().size(), 2);
    // The run's own background comes first and the highlight over it; in the other order the
    // highlight would be hidden. Both are 4 * 6 = 24 wide.
    EXPECT_EQ(g.calls()[0], "fillrect 0 0 24 12 #ffffff");
    EXPECT_EQ(g.calls()[1], "fillrect 0 0 24 12 #a8a8a8");
    int x = 0, y = 0, w = 0, h = 0;
    front->getSelectionDimensions(x, y, w, h);
    EXPECT_EQ(QRect(x, y, w, h), QRect(0, 0, 24, 12));
    control.focusState = true;
    EXPECT_EQ(back->getObjectColor(), control.highlightColor());
}

TEST_F(SelectionTest, DecorationsTable)
{
    struct Case {
        const char *name;
        std::function<void(FTStyleRun &)> set;
        bool printing;
        double scale;
        QStringList calls;
    };
    const Case cases[] = {
        {"underline on screen", [](FTStyleRun &r) { r.underline = true; }, false, 1.0,
         {"line 5 51 29 51 w1"}},
        {"underline printed", [](FTStyleRun &r) { r.underline = true; }, true, 4.0,
         {"line 5 58 101 58 w3"}},
        {"mark on screen", [](FTStyleRun &r) { r.changeMark(QColor(0, 255, 0)); }, false, 1.0,
         {"line 5 51 29 51 w1 h2 #00ff00"}},
        {"mark printed", [](FTStyleRun &r) { r.changeMark(QColor(0, 255, 0)); }, true, 2.0,
         {"line 5 52 53 52 w4 #00ff00"}},
    };
    for (const Case &c : cases) {
        auto r = run(QStringLiteral("abcd"));
        c.set(*r);
        platform::RecordingGraphics g;
        // The width is measured at the case's scale, 24 * 4 = 96 at scale 4, which is why that
        // underline runs from 5 to 101.
        const int width = static_cast<int>(r->getWidth(c.scale, 0));
        // Both are called for every case, so the one expected call also shows that a run with just
        // an underline draws no mark, and the other way round.
        r->drawUnderline(g, width, 5, 50, c.printing, c.scale);
        r->drawMark(g, width, 5, 50, c.printing, c.scale);
        EXPECT_EQ(g.calls(), c.calls) << c.name;
    }
    auto emptyRun = run(QString());
    emptyRun->underline = true;
    platform::RecordingGraphics g;
    emptyRun->drawUnderline(g, 10, 0, 0, false, 1.0);
    auto marker = std::make_shared<FTMarker>(&control, 1);
    // A marker draws nothing but still remembers the page and place it was given.
    marker->drawForeground(g, 3, 7, 8, 0, 0, 0, 0, false, 1.0);
    EXPECT_TRUE(g.calls().isEmpty());
    int page = 0, x = 0, y = 0;
    marker->getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(QList<int>({page, x, y}), QList<int>({3, 7, 8}));
}

// A copy of an item (a line's piece made again) keeps the selection rectangle the item drew
// last and its background colour, but not where the item was drawn; a copy of an item never
// drawn has no rectangle.
TEST_F(SelectionTest, ACopyKeepsTheSelectionBoxButNotTheDrawnPlace)
{
    select(0, 0, 0, 12);
    platform::RecordingGraphics g;
    front->drawBackground(g, 3, 0, 0, 400, 5, 12, false, 1.0);
    front->drawForeground(g, 2, 3, 15, 0, 400, 0, 0, false, 1.0);
    back->changeBackgroundColor(QColor(10, 20, 30));
    struct Case {
        std::shared_ptr<FTStyleRun> source;
        QRect box;
        QColor background;
    };
    // back is never drawn, so its box is empty: QRect() equals a rectangle of 0, 0, 0, 0.
    const Case cases[] = {{front, QRect(3, 5, 24, 12), QColor(255, 255, 255)}, {back, QRect(), QColor(10, 20, 30)}};
    for (const Case &c : cases) {
        const auto copy = c.source->clone();
        int x = 0, y = 0, w = 0, h = 0;
        copy->getSelectionDimensions(x, y, w, h);
        EXPECT_EQ(QRect(x, y, w, h), c.box) << c.source->getText(false).toStdString();
        EXPECT_EQ(copy->getBackgroundColor(), c.background);
        EXPECT_EQ(copy->useBackgroundColor(), c.source == back);
        int page = 0;
        copy->getLastDrawnCoordinates(page, x, y);
        // Both copies give the same answer, although front was drawn on page 2 at 3, 15 and back
        // not at all.
        EXPECT_EQ(QList<int>({page, x, y}), QList<int>({0, -11, 0})) << c.source->getText(false).toStdString();
    }
}

} // namespace
