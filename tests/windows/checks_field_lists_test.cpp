// The field chooser's list boxes: a dragged field carries its name; text dropped on the sort
// list from elsewhere reaches the host and is copied, never moved.

#include "windows/checks/field_list_boxes.h"

#include "support/qt_printing.h"

#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

class OpenFieldList : public checkswindow::FieldListBox {
public:
    using checkswindow::FieldListBox::rowsMimeData;
};

class OpenSortList : public checkswindow::SortListBox {
public:
    using checkswindow::SortListBox::dropEvent;
};

TEST(ChecksFieldListsTest, ADraggedFieldCarriesTheTextsOfTheHost)
{
    OpenFieldList fields;
    fields.setColumnCount(1);
    fields.addRow({"Name"});
    fields.dragTexts = [] { return QStringList({"Name"}); };
    std::unique_ptr<QMimeData> data(fields.rowsMimeData({0}));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("Name"));
}

TEST(ChecksFieldListsTest, TextDroppedFromElsewhereIsCopiedToTheHost)
{
    OpenSortList sort;
    sort.setColumnCount(1);
    sort.resize(100, 100);
    QStringList dropped;
    sort.dropped = [&dropped](const QStringList &texts) { dropped = texts; };
    QMimeData data;
    data.setText(QStringLiteral("Name\nKlasse"));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    sort.dropEvent(&drop);
    EXPECT_EQ(dropped, QStringList({"Name", "Klasse"}));
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(sort.listCount(), 0);   // the host adds the rows
}

} // namespace
