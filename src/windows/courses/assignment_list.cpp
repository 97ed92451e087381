#include "assignment_list.h"

#include "widgets/autolistbox.h"
#include "widgets/list_box_cells.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QPainter>

RowHeightDelegate::RowHeightDelegate(Lines lines, int rowHeight, QObject *parent)
    : GridLineDelegate(lines, parent)
    , rowHeight_(rowHeight)
{
}

QSize RowHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = GridLineDelegate::sizeHint(option, index);
    if (rowHeight_ > 0)
        size.setHeight(rowHeight_);
    return size;
}

AssignmentList::AssignmentList(const Look &look, QWidget *parent)
    : platform::ListBox(parent)
    , look_(look)
{
    setItemDelegate(new RowHeightDelegate(GridLineDelegate::Lines::DottedVertical, look.rowHeight, this));
    if (look.ownSelection) {
        QPalette palette = this->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, QColor(SelectedRow));
            palette.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        setPalette(palette);
    }
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &AssignmentList::headingClicked);
    // Rows added, removed, moved by sorting or edited make the keys be read again.
    QAbstractItemModel *rows = model();
    const auto forgetKeys = [this] { keys_.reset(); };
    connect(rows, &QAbstractItemModel::rowsInserted, this, forgetKeys);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, forgetKeys);
    connect(rows, &QAbstractItemModel::modelReset, this, forgetKeys);
    connect(rows, &QAbstractItemModel::layoutChanged, this, forgetKeys);
    connect(rows, &QAbstractItemModel::dataChanged, this, forgetKeys);
}

QColor AssignmentList::rowColour(int row) const
{
    if (isRowSelected(row))
        return look_.ownSelection ? QColor(SelectedRow) : QColor(Qt::white);
    return row % 2 == 0 ? QColor(look_.stripe) : QColor(Qt::white);
}

void AssignmentList::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    const QColor colour = rowColour(index.row());
    for (const QRect &cell : listboxcells::cellRects(*this, index.row()))
        painter->fillRect(cell, colour);
    platform::ListBox::drawRow(painter, options, index);
}

void AssignmentList::paintEvent(QPaintEvent *event)
{
    platform::ListBox::paintEvent(event);
    if (!look_.stripesBelowRows)
        return;
    const int count = listCount();
    const int height = count > 0 ? visualRowRect(0).height()
                                 : (look_.rowHeight > 0 ? look_.rowHeight : fontMetrics().height() + 4);
    if (height <= 0)
        return;
    int top = count > 0 ? visualRowRect(count - 1).bottom() + 1 : 0;
    QPainter painter(viewport());
    for (int row = count; top < viewport()->height(); ++row, top += height)
        painter.fillRect(QRect(0, top, viewport()->width(), height), row % 2 == 0 ? QColor(look_.stripe) : QColor(Qt::white));
}

void AssignmentList::selectRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = model()->index(row, 0);
        selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

const QHash<QString, int> &AssignmentList::rowsByKey() const
{
    if (!keys_) {
        keys_.emplace();
        keys_->reserve(listCount());
        for (int row = 0; row < listCount(); ++row) {
            const QString key = cell(row, 0);
            if (!keys_->contains(key))   // the first row of a key, as a search from the top finds
                keys_->insert(key, row);
        }
    }
    return *keys_;
}

void AssignmentList::headingClicked(int column)
{
    if (unsorted_.contains(column))
        return;
    sortOrder_ = column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortedColumn_ = column;
    sortListRows(*this, column, sortOrder_);
}

void selectRowsByKey(const QList<AssignmentList *> &lists, const QStringList &keys)
{
    QList<const QHash<QString, int> *> rows;
    for (const AssignmentList *list : lists)
        rows.append(&list->rowsByKey());
    QList<QList<int>> chosen(lists.size());
    for (const QString &key : keys) {
        for (qsizetype i = 0; i < lists.size(); ++i) {
            const auto found = rows[i]->constFind(key);
            if (found != rows[i]->constEnd()) {
                chosen[i].append(found.value());
                break;
            }
        }
    }
    for (qsizetype i = 0; i < lists.size(); ++i)
        lists[i]->selectRows(chosen[i]);
}
