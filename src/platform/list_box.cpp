#include "list_box.h"

#include <QHeaderView>
#include <QItemSelection>

namespace platform {

ListBox::ListBox(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    // Columns take exactly the widths the program gives them, also narrow ones.
    header()->setMinimumSectionSize(1);
    setHeaderHidden(true);
}

void ListBox::deleteAllRows()
{
    clear();
}

int ListBox::addRow(const QStringList &cells)
{
    auto *item = new QTreeWidgetItem(cells);
    addTopLevelItem(item);
    return topLevelItemCount() - 1;
}

void ListBox::addRows(const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &cells : rows)
        items.append(new QTreeWidgetItem(cells));
    // One repaint after the whole batch, not one per row the view would schedule.
    const bool updating = updatesEnabled();
    setUpdatesEnabled(false);
    addTopLevelItems(items);
    setUpdatesEnabled(updating);
}

void ListBox::removeRow(int index)
{
    delete takeTopLevelItem(index);
}

QString ListBox::cell(int index, int column) const
{
    const QTreeWidgetItem *item = row(index);
    return item ? item->text(column) : QString();
}

void ListBox::setCell(int index, int column, const QString &text)
{
    if (QTreeWidgetItem *item = row(index)) {
        if (column >= columnCount())
            setColumnCount(column + 1);
        item->setText(column, text);
    }
}

QVariant ListBox::rowTag(int index) const
{
    const QTreeWidgetItem *item = row(index);
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

void ListBox::setRowTag(int index, const QVariant &tag)
{
    if (QTreeWidgetItem *item = row(index))
        item->setData(0, Qt::UserRole, tag);
}

bool ListBox::isRowSelected(int index) const
{
    const QTreeWidgetItem *item = row(index);
    return item && item->isSelected();
}

void ListBox::setRowSelected(int index, bool selected)
{
    if (QTreeWidgetItem *item = row(index))
        item->setSelected(selected);
}

// Read from the selection's ranges rather than by asking every row: a row counts as selected
// as QTreeWidgetItem::isSelected() has it, by its first column.
int ListBox::listIndex() const
{
    int first = -1;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        if (range.parent().isValid() || range.left() > 0 || range.right() < 0)
            continue;
        if (first < 0 || range.top() < first)
            first = range.top();
    }
    return first;
}

void ListBox::setListIndex(int index)
{
    clearSelection();
    if (QTreeWidgetItem *item = row(index)) {
        // The current row moves without a selection command of its own: a plain setCurrentItem
        // would read the keyboard modifiers held at this moment (Ctrl toggles the row off again).
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        item->setSelected(true);
        scrollToItem(item);
    }
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrentRow = currentIndex().isValid();
    QTreeWidget::focusInEvent(event);
    // Taking the focus makes no row current by itself: a list in which nothing is chosen shows
    // no focus band on its first row. The arrow keys still start at the first row.
    if (!hadCurrentRow && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int ListBox::selCount() const
{
    return int(selectedItems().size());
}

void ListBox::setMultipleSelection(bool multiple)
{
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListBox::setColumnWidths(const QList<int> &widths)
{
    if (widths.size() > columnCount())
        setColumnCount(int(widths.size()));
    for (int column = 0; column < widths.size(); ++column) {
        setColumnHidden(column, widths[column] == 0);
        if (widths[column] > 0)
            setColumnWidth(column, widths[column]);
    }
}

void ListBox::setFixedColumnsFillingTheWidth()
{
    header()->setSectionResizeMode(QHeaderView::Fixed);
    if (columnCount() > 0)
        header()->setSectionResizeMode(columnCount() - 1, QHeaderView::Stretch);
}

void ListBox::setHeadings(const QStringList &headings)
{
    setHeaderHidden(headings.isEmpty());
    if (!headings.isEmpty()) {
        if (headings.size() > columnCount())
            setColumnCount(int(headings.size()));
        setHeaderLabels(headings);
    }
}

} // namespace platform
