// The rows behind a list box: rows dragged within a list arrive whole (cells, tag, check box,
// look) where they are dropped and leave their old place; a new order keeps each row's tag
// and selection; the host hears of check boxes and selections.

#include "platform/list_box.h"

#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList firstCells(const platform::ListBox &list)
{
    QStringList cells;
    for (int row = 0; row < list.listCount(); ++row)
        cells << list.cell(row, 0);
    return cells;
}

class ListBoxRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.setColumnWidths({80, 80});
        list.addRows({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
        for (int row = 0; row < list.listCount(); ++row)
            list.setRowTag(row, row * 10);
    }

    platform::ListBox list;
};

// As the item view moves rows: the dragged rows are dropped as copies, then the originals go.
TEST_F(ListBoxRowsTest, RowsDraggedWithinTheListMoveWhole)
{
    list.setMultipleSelection(true);
    list.setRowCheckState(0, Qt::Checked);
    QFont bold = list.font();
    bold.setBold(true);
    list.setCellFont(0, 1, bold);
    list.setRowSelected(0, true);
    list.setRowSelected(1, true);
    QAbstractItemModel *rows = list.model();
    std::unique_ptr<QMimeData> data(rows->mimeData({rows->index(0, 0), rows->index(0, 1), rows->index(1, 0)}));
    ASSERT_TRUE(data);
    ASSERT_TRUE(rows->dropMimeData(data.get(), Qt::MoveAction, 3, 0, QModelIndex()));
    EXPECT_EQ(firstCells(list), QStringList({"A", "B", "C", "A", "B", "D"}));
    ASSERT_TRUE(rows->removeRows(0, 2));
    EXPECT_EQ(firstCells(list), QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(list.cell(1, 1), "1");
    EXPECT_EQ(list.rowTag(1).toInt(), 0);
    EXPECT_EQ(list.rowTag(2).toInt(), 10);
    EXPECT_EQ(list.rowCheckState(1), Qt::Checked);
    EXPECT_TRUE(list.cellFont(1, 1).bold());
    EXPECT_FALSE(list.cellFont(2, 1).bold());
    // Rows are dropped between rows, never onto one.
    EXPECT_FALSE(rows->flags(rows->index(0, 0)).testFlag(Qt::ItemIsDropEnabled));
    EXPECT_TRUE(rows->flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled));
}

TEST_F(ListBoxRowsTest, ANewOrderKeepsTagsSelectionAndCurrentRowWithTheirRows)
{
    list.setListIndex(1);   // B
    list.reorderRows({3, 1, 0, 2});
    EXPECT_EQ(firstCells(list), QStringList({"D", "B", "A", "C"}));
    EXPECT_EQ(list.rowTag(0).toInt(), 30);
    EXPECT_EQ(list.rowTag(2).toInt(), 0);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(list.currentIndex().row(), 1);
    list.reorderRows({2, 1, 3, 0});
    EXPECT_EQ(firstCells(list), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(list.selCount(), 1);
}

TEST_F(ListBoxRowsTest, TheHostHearsOfCheckBoxesAndSelections)
{
    QSignalSpy checks(&list, &platform::ListBox::rowCheckStateChanged);
    QSignalSpy selections(&list, &platform::ListBox::itemSelectionChanged);
    list.setRowCheckState(2, Qt::Checked);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks.at(0).at(0).toInt(), 2);
    // A click on the check box changes it as the view does: through the rows.
    list.model()->setData(list.model()->index(3, 0), int(Qt::Checked), Qt::CheckStateRole);
    EXPECT_EQ(list.rowCheckState(3), Qt::Checked);
    EXPECT_EQ(checks.size(), 2);
    list.setCell(0, 0, "Z");   // a text is no check box change
    EXPECT_EQ(checks.size(), 2);

    list.setListIndex(0);
    EXPECT_EQ(selections.size(), 1);
    list.deleteAllRows();   // the selection goes with the rows, as a change
    EXPECT_EQ(selections.size(), 2);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.listCount(), 0);
}

} // namespace
