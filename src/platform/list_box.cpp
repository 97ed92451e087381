#include "list_box.h"

#include "list_box_rows.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelection>

#include <set>

namespace platform {

ListBox::ListBox(QWidget *parent)
    : QTreeView(parent)
    , rows_(new ListBoxRows(this))
{
    setModel(rows_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    // Columns take exactly the widths the program gives them, also narrow ones.
    header()->setMinimumSectionSize(1);
    setHeaderHidden(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListBox::itemSelectionChanged);
    // The headings show no selection; with a selection of their own they skip working out the
    // region of every change of the rows' selection.
    header()->setSelectionModel(new QItemSelectionModel(rows_, header()));
    connect(rows_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                if (topLeft.column() != 0 || !roles.contains(Qt::CheckStateRole))
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    emit rowCheckStateChanged(row);
            });
}

ListBox::~ListBox() = default;

int ListBox::listCount() const
{
    return rows_->rowCount();
}

void ListBox::deleteAllRows()
{
    // The selection goes first, as a change the host sees; then the rows.
    selectionModel()->clear();
    rows_->clear();
}

int ListBox::addRow(const QStringList &cells)
{
    rows_->append(QList<QStringList>{cells});
    return listCount() - 1;
}

void ListBox::addRows(const QList<QStringList> &rows)
{
    rows_->append(QList<QStringList>(rows));
}

void ListBox::addRows(QList<QStringList> &&rows)
{
    rows_->append(std::move(rows));
}

void ListBox::removeRow(int row)
{
    rows_->removeRows(row, 1);
}

QString ListBox::cell(int row, int column) const
{
    return rows_->text(row, column);
}

void ListBox::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= listCount() || column < 0)
        return;
    if (column >= columnCount())
        setColumnCount(column + 1);
    rows_->setText(row, column, text);
}

QVariant ListBox::rowTag(int row) const
{
    return rows_->tag(row);
}

void ListBox::setRowTag(int row, const QVariant &tag)
{
    rows_->setTag(row, tag);
}

QVariant ListBox::cellData(int row, int column, int role) const
{
    return rows_->data(rows_->index(row, column), role);
}

void ListBox::setCellData(int row, int column, int role, const QVariant &value)
{
    rows_->setLook(row, column, role, value);
}

QFont ListBox::cellFont(int row, int column) const
{
    return rows_->look(row, column, Qt::FontRole).value<QFont>();
}

void ListBox::setCellFont(int row, int column, const QFont &font)
{
    rows_->setLook(row, column, Qt::FontRole, font);
}

void ListBox::setCellAlignment(int row, int column, Qt::Alignment alignment)
{
    rows_->setLook(row, column, Qt::TextAlignmentRole, int(alignment));
}

Qt::CheckState ListBox::rowCheckState(int row) const
{
    return Qt::CheckState(rows_->look(row, 0, Qt::CheckStateRole).toInt());
}

void ListBox::setRowCheckState(int row, Qt::CheckState state)
{
    rows_->setLook(row, 0, Qt::CheckStateRole, int(state));
}

bool ListBox::isRowSelected(int row) const
{
    return row >= 0 && row < listCount() && selectionModel()->isSelected(rows_->index(row, 0));
}

void ListBox::setRowSelected(int row, bool selected)
{
    if (row < 0 || row >= listCount())
        return;
    selectionModel()->select(rows_->index(row, 0), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                                       | QItemSelectionModel::Rows);
}

// Read from the selection's ranges rather than by asking every row: a row counts as selected
// by its first column.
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

void ListBox::setListIndex(int row)
{
    clearSelection();
    if (row < 0 || row >= listCount())
        return;
    const QModelIndex index = rows_->index(row, 0);
    // The current row moves without a selection command of its own: a plain setCurrentIndex
    // would read the keyboard modifiers held at this moment (Ctrl toggles the row off again).
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    setRowSelected(row, true);
    scrollTo(index);
}

// A row counts once, whichever of its cells are selected.
int ListBox::selCount() const
{
    std::set<int> rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.insert(row);
    }
    return int(rows.size());
}

void ListBox::reorderRows(const QList<int> &order)
{
    rows_->reorder(order);
}

// Across all columns, from the leftmost visible to the rightmost visible one.
QRect ListBox::visualRowRect(int row) const
{
    if (row < 0 || row >= listCount())
        return QRect();
    const int first = header()->logicalIndexAt(-header()->offset());
    const int last = header()->logicalIndexAt(header()->length() - header()->offset() - 1);
    return visualRect(rows_->index(row, first)) | visualRect(rows_->index(row, last));
}

void ListBox::scrollToRow(int row, ScrollHint hint)
{
    if (row >= 0 && row < listCount())
        scrollTo(rows_->index(row, 0), hint);
}

int ListBox::rowAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

int ListBox::columnCount() const
{
    return rows_->columnCount();
}

void ListBox::setColumnCount(int columns)
{
    rows_->setColumns(columns);
}

QMimeData *ListBox::rowsMimeData(const QList<int> &rows) const
{
    return rows_->encode(rows);
}

void ListBox::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrentRow = currentIndex().isValid();
    QTreeView::focusInEvent(event);
    // Taking the focus makes no row current by itself: a list in which nothing is chosen shows
    // no focus band on its first row. The arrow keys still start at the first row.
    if (!hadCurrentRow && currentIndex().isValid() && !selectionModel()->isSelected(currentIndex()))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// A change of selection repaints the visible rows as a whole: working out the region of each
// selected range searches the view's rows one by one, for every range.
void ListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        QTreeView::selectionChanged(selected, deselected);
        return;
    }
#endif
    if (isVisible() && updatesEnabled())
        viewport()->update();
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
    if (!headings.isEmpty())
        rows_->setHeadings(headings);
}

QString ListBox::heading(int column) const
{
    return rows_->heading(column);
}

} // namespace platform
