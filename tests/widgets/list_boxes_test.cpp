#include "platform/list_box.h"
#include "widgets/autolistbox.h"
#include "widgets/select_cell_list_box.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A generous limit for a window to be shown or activated, only against a hang.
constexpr int kHangLimitMs = 120000;

// A cell's colour at a point of the list's viewport, as painted.
QColor colourAt(platform::ListBox &list, const QPoint &point)
{
    return list.viewport()->grab().toImage().pixelColor(point);
}

QRect rowRect(platform::ListBox &list, int row, int column = 0)
{
    return list.visualRect(list.model()->index(row, column));
}

// Moves the mouse pointer to a point of the viewport, as the user does: the pointer's
// position changes and the window receives the movement.
void movePointer(QWidget *viewport, const QPoint &point)
{
    QCursor::setPos(viewport->mapToGlobal(point));
    QApplication::processEvents();
}

// The pointer far from every window.
void movePointerAway()
{
    QCursor::setPos(-500, -500);
    QApplication::processEvents();
}

class AutolistboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        movePointerAway();
        list.setGeometry(0, 0, 300, 400);
        list.setColumnWidths({150, 120});
        fill(20);
        list.show();
    }
    void TearDown() override { movePointerAway(); }

    void fill(int rows)
    {
        list.deleteAllRows();
        for (int row = 0; row < rows; ++row)
            list.addRow({QStringLiteral("Name %1").arg(row), QString::number(row)});
    }

    // The colour the screen shows at a point of the viewport once pending redraws are done:
    // what is on screen, not a fresh painting of the whole list.
    QColor shownAt(const QPoint &point)
    {
        QApplication::processEvents();
        const QImage screen = list.screen()->grabWindow(list.winId()).toImage();
        return screen.pixelColor(list.viewport()->mapTo(&list, point));
    }

    Autolistbox list;
};

TEST_F(AutolistboxTest, UnselectedRowsAlternateLightCyanAndWhite)
{
    for (int row = 0; row < 12; ++row) {
        const QRect cell = rowRect(list, row);
        const QRgb expected = row % 2 == 0 ? Autolistbox::EvenRowColor : Autolistbox::OddRowColor;
        EXPECT_EQ(colourAt(list, cell.topLeft() + QPoint(100, 2)).rgb() & 0xFFFFFF, expected) << row;
        // The rightmost three pixels of each cell stay the list's own background.
        if (row % 2 == 0) {
            EXPECT_NE(colourAt(list, QPoint(cell.right() - 1, cell.top() + 2)).rgb() & 0xFFFFFF, expected) << row;
        }
    }
}

TEST_F(AutolistboxTest, TheRowUnderThePointerShowsLightBlueUntilThePointerLeaves)
{
    const QRect row5 = rowRect(list, 5);
    movePointer(list.viewport(), row5.center());
    EXPECT_EQ(list.pointerRow(), 5);
    EXPECT_EQ(colourAt(list, row5.topLeft() + QPoint(100, 2)).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);
    EXPECT_EQ(colourAt(list, QPoint(row5.right() - 1, row5.top() + 2)).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);

    // Straight from row 5 to row 10: row 5 loses its highlight at once.
    movePointer(list.viewport(), rowRect(list, 10).center());
    EXPECT_EQ(colourAt(list, row5.topLeft() + QPoint(100, 2)).rgb() & 0xFFFFFF, Autolistbox::OddRowColor);

    // Below the last row, no row is highlighted.
    movePointer(list.viewport(), QPoint(50, list.viewport()->height() - 2));
    EXPECT_EQ(list.pointerRow(), -1);

    const QPoint row4 = rowRect(list, 4).topLeft() + QPoint(100, 2);
    movePointer(list.viewport(), row4);
    EXPECT_EQ(shownAt(row4).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);
    movePointerAway();
    EXPECT_EQ(list.pointerRow(), -1);
    EXPECT_EQ(shownAt(row4).rgb() & 0xFFFFFF, Autolistbox::EvenRowColor);
}

TEST_F(AutolistboxTest, TheHighlightFollowsAPointerThatStaysWhileTheListScrollsOrIsRefilled)
{
    fill(60);
    const QPoint pointer = rowRect(list, 5).center();
    movePointer(list.viewport(), pointer);
    ASSERT_EQ(list.pointerRow(), 5);
    EXPECT_EQ(shownAt(pointer).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);

    // Scrolling by three rows (as a turn of the wheel does) brings row 8 under the pointer.
    list.scrollToRow(3, QAbstractItemView::PositionAtTop);
    ASSERT_EQ(list.indexAt(pointer).row(), 8);
    EXPECT_EQ(list.pointerRow(), 8);
    EXPECT_EQ(shownAt(pointer).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);
    const QPoint row5 = rowRect(list, 5).topLeft() + QPoint(100, 2);
    EXPECT_EQ(shownAt(row5).rgb() & 0xFFFFFF, Autolistbox::OddRowColor);
    EXPECT_EQ(shownAt(pointer + QPoint(0, rowRect(list, 9).top() - rowRect(list, 8).top())).rgb() & 0xFFFFFF,
              Autolistbox::OddRowColor);

    // A refill with fewer rows leaves the pointer over no row.
    fill(3);
    EXPECT_EQ(list.pointerRow(), -1);
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(shownAt(rowRect(list, row).center()).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor) << row;

    // Filled again from the top, the list shows row 5 under the pointer once more.
    fill(60);
    EXPECT_EQ(list.pointerRow(), 5);
    EXPECT_EQ(shownAt(pointer).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);
    EXPECT_EQ(shownAt(rowRect(list, 8).center()).rgb() & 0xFFFFFF, Autolistbox::EvenRowColor);
}

TEST_F(AutolistboxTest, APointerJumpRemovesTheHighlightFromTheRowItLeft)
{
    const QPoint row2 = rowRect(list, 2).topLeft() + QPoint(100, 2);
    movePointer(list.viewport(), row2);
    EXPECT_EQ(shownAt(row2).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);
    movePointer(list.viewport(), rowRect(list, 10).center());
    EXPECT_EQ(shownAt(row2).rgb() & 0xFFFFFF, Autolistbox::EvenRowColor);
    EXPECT_EQ(shownAt(rowRect(list, 10).center()).rgb() & 0xFFFFFF, Autolistbox::PointerRowColor);
}

TEST_F(AutolistboxTest, ASelectedRowKeepsTheSelectionHighlight)
{
    list.setListIndex(6);
    movePointer(list.viewport(), rowRect(list, 6).center());
    const QRgb shown = colourAt(list, rowRect(list, 6).topLeft() + QPoint(100, 2)).rgb() & 0xFFFFFF;
    EXPECT_NE(shown, Autolistbox::PointerRowColor);
    EXPECT_NE(shown, Autolistbox::EvenRowColor);
}

TEST_F(AutolistboxTest, AHeadingClickSortsByThatColumnWithUmlautsSpeltOut)
{
    list.deleteAllRows();
    list.setHeadings({QStringLiteral("Name"), QStringLiteral("Klasse")});
    const QStringList names{"Zander", "Öztürk", "Müller", "Mueller", "adler", "Ostermann", "Mai"};
    for (int row = 0; row < names.size(); ++row) {
        list.addRow({names[row], QStringLiteral("9%1").arg(QChar(u'a' + row))});
        list.setRowTag(row, row);
    }
    list.setListIndex(1);   // Öztürk
    int selectionChanged = 0;
    QObject::connect(&list, &platform::ListBox::itemSelectionChanged, [&selectionChanged] { ++selectionChanged; });

    emit list.header()->sectionClicked(0);
    QStringList sorted;
    for (int row = 0; row < list.listCount(); ++row)
        sorted << list.cell(row, 0);
    EXPECT_EQ(sorted, (QStringList{"adler", "Mai", "Müller", "Mueller", "Öztürk", "Ostermann", "Zander"}));
    // Tags and the selection went with their rows; the host saw no change of selection.
    EXPECT_EQ(list.listIndex(), 4);
    EXPECT_EQ(list.rowTag(4).toInt(), 1);
    EXPECT_EQ(selectionChanged, 0);

    emit list.header()->sectionClicked(0);
    EXPECT_EQ(list.cell(0, 0), "Zander");
    emit list.header()->sectionClicked(1);
    EXPECT_EQ(list.cell(0, 1), "9a");
    EXPECT_EQ(list.header()->sortIndicatorSection(), 1);
}

class SelectCellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setGeometry(0, 0, 199, 60);
        grid.setColumnWidths(QList<int>(13, 15));
        for (int row = 0; row < 2; ++row) {
            grid.addRow();
            for (int column = 0; column < 13; ++column)
                grid.setCell(row, column, QString(QChar(65 + 14 * row + column)));
        }
        grid.show();
    }

    void click(int row, int column)
    {
        const QPoint point = rowRect(grid, row, column).center();
        QMouseEvent press(QEvent::MouseButtonPress, point, grid.viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &press);
    }

    bool highlighted(int row, int column)
    {
        const QRect cell = rowRect(grid, row, column);
        return colourAt(grid, cell.topLeft() + QPoint(2, 2)) == grid.palette().color(QPalette::Highlight);
    }

    SelectCellLB grid;
};

TEST_F(SelectCellTest, StartsWithoutSelection)
{
    EXPECT_EQ(grid.selectedRow(), -1);
    EXPECT_EQ(grid.selectedColumn(), -1);
    for (int column = 0; column < 13; ++column)
        EXPECT_FALSE(highlighted(0, column));
}

TEST_F(SelectCellTest, AClickMovesTheSelectionAndTellsTheHostTheCell)
{
    QList<QPoint> clicks;   // (column, row) of each click the host was told of
    QObject::connect(&grid, &SelectCellLB::CellClick,
                     [&clicks](int row, int column, int, int) { clicks.append(QPoint(column, row)); });
    click(0, 2);
    click(1, 4);
    EXPECT_EQ(clicks, (QList<QPoint>{{2, 0}, {4, 1}}));
    EXPECT_FALSE(highlighted(0, 2));
    EXPECT_TRUE(highlighted(1, 4));
    // The host turns the cell back into its letter: 79 + column in the second row.
    EXPECT_EQ(grid.cell(1, 4), QString(QChar(79 + 4)));

    // The highlight ends three pixels short of the cell's right edge.
    const QRect cell = rowRect(grid, 1, 4);
    const QImage shown = grid.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(cell.right() - 3, cell.top() + 2), grid.palette().color(QPalette::Highlight));
    EXPECT_NE(shown.pixelColor(cell.right() - 1, cell.top() + 2), grid.palette().color(QPalette::Highlight));

    click(1, 4);
    EXPECT_EQ(clicks.size(), 3);
    EXPECT_TRUE(highlighted(1, 4));
}

TEST_F(SelectCellTest, RefillingTheListKeepsTheSelectedPosition)
{
    click(0, 7);
    grid.deleteAllRows();
    grid.addRow(QStringList(13, QStringLiteral("x")));
    EXPECT_TRUE(highlighted(0, 7));
    EXPECT_EQ(grid.selectedColumn(), 7);
}

} // namespace

// Choosing a row by code while the user still holds Ctrl (or Shift) selects exactly that row.
TEST(ListBoxSelection, ARowChosenByCodeIgnoresTheModifiersHeldNow)
{
    for (const bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "multiple selection" : "single selection");
        platform::ListBox list;
        list.setMultipleSelection(multiple);
        for (const char *name : {"9a", "9b", "10a"})
            list.addRow({QString::fromLatin1(name)});
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, kHangLimitMs));
        const std::pair<Qt::Key, Qt::KeyboardModifier> held[] = {{Qt::Key_Control, Qt::ControlModifier},
                                                                 {Qt::Key_Shift, Qt::ShiftModifier}};
        for (const auto &[key, modifier] : held) {
            list.setListIndex(0);
            QTest::keyPress(list.windowHandle(), key, modifier);
            ASSERT_NE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
            list.setListIndex(2);
            EXPECT_EQ(list.listIndex(), 2);
            EXPECT_EQ(list.selCount(), 1);
            list.setListIndex(2);   // the same row again stays selected
            EXPECT_EQ(list.listIndex(), 2);
            QTest::keyRelease(list.windowHandle(), key);
        }
    }
}

// A list that takes the keyboard focus with nothing chosen shows no band on any row, and the
// last column's long text ends in "…" at the list's edge.
TEST(ListBoxLook, FocusWithNothingChosenShowsNoRowAndTheLastColumnEndsAtTheEdge)
{
    QWidget window;
    window.resize(300, 200);
    platform::ListBox list(&window);
    list.setGeometry(10, 10, 175, 150);
    list.setHeadings({QString(), QStringLiteral("Name"), QStringLiteral("Vorname")});
    list.setColumnWidths({0, 90});
    list.setFixedColumnsFillingTheWidth();
    list.addRow({"1", "Berg", "Maximiliane-Josephine"});
    list.addRow({"2", "Adler", "Tom"});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kHangLimitMs));
    list.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(list.hasFocus());
    EXPECT_FALSE(list.currentIndex().isValid());
    EXPECT_EQ(list.listIndex(), -1);
    const QImage image = list.viewport()->grab().toImage();
    const QRect firstRow = list.visualRowRect(0);
    const QColor base = list.palette().color(QPalette::Base);
    // A band would cover the whole row; looked for beside the first row's texts, whose glyphs
    // may reach the row's edges.
    const int firstTextEnd = list.fontMetrics().horizontalAdvance(QStringLiteral("Berg")) + 8;
    const int secondColumn = list.header()->sectionPosition(2);
    for (int x = firstTextEnd; x < secondColumn - 2; x += 3) {
        for (const int y : {firstRow.top(), firstRow.top() + 1, firstRow.bottom()})
            EXPECT_EQ(image.pixelColor(x, y).name(), base.name()) << x << "," << y;
    }

    EXPECT_EQ(list.header()->sectionSize(1) + list.header()->sectionSize(2), list.viewport()->width());
    const QRect lastCell = list.visualRect(list.model()->index(0, 2));
    EXPECT_LE(lastCell.right(), list.viewport()->rect().right());

    // The arrow key still starts at the first row.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.listIndex(), 0);
}

namespace {

// The first selected row as asking every row finds it.
int firstSelectedRow(const platform::ListBox &list)
{
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.isRowSelected(row))
            return row;
    }
    return -1;
}

} // namespace

// The first selected row is read from the selection's ranges; it is the row found by asking
// every row, whatever way the rows were selected, moved or removed.
TEST(ListBoxSelection, FirstSelectedRowAsFoundRowByRow)
{
    platform::ListBox list;
    list.setMultipleSelection(true);
    for (int row = 0; row < 12; ++row)
        list.addRow({QString::number(row), QStringLiteral("x")});
    const QList<std::function<void()>> steps{
        [&] { list.setRowSelected(7, true); },
        [&] { list.setRowSelected(3, true); },
        [&] { list.setRowSelected(4, true); },
        [&] { list.setRowSelected(3, false); },
        [&] { list.removeRow(0); },
        [&] { list.setListIndex(9); },
        [&] { list.selectionModel()->select(list.model()->index(2, 1), QItemSelectionModel::Select); },
        [&] { list.selectAll(); },
        [&] { list.removeRow(0); },
        [&] { list.clearSelection(); },
        [&] { list.setListIndex(-1); },
    };
    EXPECT_EQ(list.listIndex(), -1);
    for (qsizetype step = 0; step < steps.size(); ++step) {
        steps[step]();
        EXPECT_EQ(list.listIndex(), firstSelectedRow(list)) << "step " << step;
    }
}
