/*
 * Paints, selects and sorts the rows of the assignment lists. selectRowsByNumber looks numbers up
 * in each list's rowsByNumber index and hands the rows it finds to selectRows. That index is built
 * on first use from the text of cell 0 and dropped by the model's signals, so a reference to it
 * must not be kept across a change of the rows. The row backgrounds come from rowColour and lie
 * beneath what the platform's list draws.
 */
#include "assignment_list.h"

#include "widgets/autolistbox.h"
#include "widgets/list_box_cells.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelection>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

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
        // Both groups are set so that selected rows keep their colour when the window is not the
        // active one.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, QColor(SelectedRow));
            palette.setColor(group, QPalette::HighlightedText, Qt::black);
        }
        setPalette(palette);
    }
    // The header emits sectionClicked only while its sections are clickable.
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &AssignmentList::headingClicked);
    // Rows added, removed, moved by sorting or edited make the keys be read again.
    QAbstractItemModel *rows = model();
    // Dropping the index costs little, so filling a list row by row does not rebuild it each time;
    // the next lookup does that once.
    const auto forgetKeys = [this] { keys_.reset(); };
    connect(rows, &QAbstractItemModel::rowsInserted, this, forgetKeys);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, forgetKeys);
    connect(rows, &QAbstractItemModel::modelReset, this, forgetKeys);
    connect(rows, &QAbstractItemModel::layoutChanged, this, forgetKeys);
    connect(rows, &QAbstractItemModel::dataChanged, this, forgetKeys);
}

QColor AssignmentList::rowColour(int row) const
{
    // With the platform's highlight, white goes beneath a selected row instead of its stripe.
    if (isRowSelected(row))
        return look_.ownSelection ? QColor(SelectedRow) : QColor(Qt::white);
    return row % 2 == 0 ? QColor(look_.stripe) : QColor(Qt::white);
}

void AssignmentList::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    // The cells are filled before the base class draws; afterwards the fill would cover the text.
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
    // The first row sets the step, so the continued stripes match the real rows. An empty list
    // falls back on the fixed height or on one taken from the font.
    const int height = count > 0 ? visualRowRect(0).height()
                                 : (look_.rowHeight > 0 ? look_.rowHeight : fontMetrics().height() + 4);
    // With a height of 0 the loop below would never get past the viewport's end.
    if (height <= 0)
        return;
    // Numbering goes on from the last row: after three rows of 16 points in an unscrolled list,
    // filling starts at 48 with row 3, a white one.
    int top = count > 0 ? visualRowRect(count - 1).bottom() + 1 : 0;
    QPainter painter(viewport());
    for (int row = count; top < viewport()->height(); ++row, top += height)
        painter.fillRect(QRect(0, top, viewport()->width(), height), row % 2 == 0 ? QColor(look_.stripe) : QColor(Qt::white));
}

// Neighbouring rows make one range: fewer ranges for the selection model to merge.
void AssignmentList::selectRows(QList<int> rows, Selecting selecting)
{
    // An empty list of rows clears the selection when replacing and changes nothing when adding.
    const bool replacing = selecting == Selecting::Replacing;
    if (rows.isEmpty()) {
        if (replacing)
            clearSelection();
        return;
    }
    // Sorting brings neighbours together: 7, 3, 4, 4 becomes 3, 4, 4, 7 and gives the ranges 3 to
    // 4 and 7. The comparison with "at most one more" also lets duplicates join a range.
    std::sort(rows.begin(), rows.end());
    const int lastColumn = std::max(columnCount() - 1, 0);
    QItemSelection selection;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i + 1;
        while (end < rows.size() && rows[end] <= rows[end - 1] + 1)
            ++end;
        selection.append(QItemSelectionRange(model()->index(rows[i], 0), model()->index(rows[end - 1], lastColumn)));
        i = end;
    }
    // The ranges span whole rows already: no Rows flag, which would make every range anew.
    QItemSelectionModel *model = selectionModel();
#if QT_CONFIG(accessibility)
    // Accessibility is told exactly which rows left the selection.
    if (replacing && QAccessible::isActive()) {
        model->select(selection, QItemSelectionModel::ClearAndSelect);
        return;
    }
#endif
    // Replacing, the old selection goes quietly first: the new one is then not compared range
    // by range with the old, and the host still sees one change (the list repaints as a whole).
    if (replacing && model->hasSelection()) {
        // The blocker ends with this block, so the select call below is the one change that is
        // signalled.
        const QSignalBlocker quiet(model);
        model->clearSelection();
    }
    model->select(selection, QItemSelectionModel::Select);
}

const QHash<qint64, int> &AssignmentList::rowsByNumber() const
{
    // The index is a mutable cache, which lets this const method build it when it is missing.
    if (!keys_) {
        keys_.emplace();
        keys_->reserve(listCount());
        for (int row = 0; row < listCount(); ++row) {
            const QString text = cell(row, 0);
            bool isNumber = false;
            // Text such as "007" converts to 7 but is not how 7 is written, so the comparison
            // below leaves that row out.
            const qint64 number = text.toLongLong(&isNumber);
            // The first row of a number, as a search from the top finds.
            if (isNumber && text == QString::number(number) && !keys_->contains(number))
                keys_->insert(number, row);
        }
    }
    return *keys_;
}

void AssignmentList::headingClicked(int column)
{
    if (unsorted_.contains(column))
        return;
    // Worked out before sortedColumn_ is overwritten, since it compares with the previous click.
    // Clicks on columns 2, 2 and 3 sort ascending, descending and ascending.
    sortOrder_ = column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortedColumn_ = column;
    sortListRows(*this, column, sortOrder_);
}

void selectRowsByNumber(const QList<AssignmentList *> &lists, const QList<qint64> &numbers,
                        AssignmentList::Selecting selecting)
{
    QList<const QHash<qint64, int> *> rows;
    for (const AssignmentList *list : lists)
        rows.append(&list->rowsByNumber());
    QList<QList<int>> chosen(lists.size());
    for (qint64 number : numbers) {
        for (qsizetype i = 0; i < lists.size(); ++i) {
            const auto found = rows[i]->constFind(number);
            if (found != rows[i]->constEnd()) {
                chosen[i].append(found.value());
                // A number that stands in several lists is selected in the first of them alone.
                break;
            }
        }
    }
    // Lists without a hit are called too, so that replacing empties their selection. The lookups
    // are finished by now, so a host that changes rows in answer to a selection cannot upset them.
    for (qsizetype i = 0; i < lists.size(); ++i)
        lists[i]->selectRows(chosen[i], selecting);
}
