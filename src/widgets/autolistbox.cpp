#include "autolistbox.h"

#include "list_box_cells.h"

#include <QCursor>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A text as it sorts: lower case, umlauts and "ß" spelt out.
QString sortKey(const QString &text)
{
    QString key = text.toLower();
    key.replace(QChar(u'ä'), QStringLiteral("ae"));
    key.replace(QChar(u'ö'), QStringLiteral("oe"));
    key.replace(QChar(u'ü'), QStringLiteral("ue"));
    key.replace(QChar(u'ß'), QStringLiteral("ss"));
    return key;
}

} // namespace

Autolistbox::Autolistbox(QWidget *parent)
    : platform::ListBox(parent)
{
    setMouseTracking(true);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &Autolistbox::HeaderPressed);
}

int Autolistbox::pointerRow() const
{
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    if (!viewport()->rect().contains(pointer))
        return -1;
    const QModelIndex index = indexAt(pointer);
    return index.isValid() ? index.row() : -1;
}

void Autolistbox::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    const int row = index.row();
    if (!isRowSelected(row)) {
        const bool underPointer = row == pointerRow();
        const QColor zebra(row % 2 == 0 ? EvenRowColor : OddRowColor);
        for (const QRect &cell : listboxcells::cellRects(*this, row)) {
            if (underPointer)
                painter->fillRect(cell, QColor(PointerRowColor));
            else
                painter->fillRect(listboxcells::paintedPart(cell), zebra);
        }
    }
    platform::ListBox::drawRow(painter, options, index);
}

void Autolistbox::mouseMoveEvent(QMouseEvent *event)
{
    platform::ListBox::mouseMoveEvent(event);
    // The pointer's row and two on each side are drawn again; over no row, all rows. (The
    // item view itself also redraws the row the pointer left, and the rows under it after
    // the list scrolled.)
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        updateRows(index.row() - 2, index.row() + 2);
    else
        viewport()->update();
}

bool Autolistbox::viewportEvent(QEvent *event)
{
    // The pointer left the rows: every row is drawn again, without highlight.
    if (event->type() == QEvent::Leave)
        viewport()->update();
    return platform::ListBox::viewportEvent(event);
}

void Autolistbox::updateRows(int first, int last)
{
    first = qMax(first, 0);
    last = qMin(last, listCount() - 1);
    if (first > last)
        return;
    const QRect top = visualRowRect(first);
    const QRect bottom = visualRowRect(last);
    viewport()->update(QRect(0, top.top(), viewport()->width(), bottom.bottom() - top.top() + 1));
}

void Autolistbox::HeaderPressed(int column)
{
    sortOrder_ = column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                             : Qt::AscendingOrder;
    sortedColumn_ = column;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, sortOrder_);
    sortByColumn(column, sortOrder_);
}

void Autolistbox::sortByColumn(int column, Qt::SortOrder order)
{
    sortListRows(*this, column, order);
}

void sortListRows(platform::ListBox &list, int column, Qt::SortOrder order)
{
    // The rows move with their tags, selection and current row; the host sees no change of
    // selection.
    const QSignalBlocker blockList(&list);
    const QSignalBlocker blockSelection(list.selectionModel());
    std::vector<std::pair<QString, int>> rows;
    rows.reserve(size_t(list.listCount()));
    for (int row = 0; row < list.listCount(); ++row)
        rows.emplace_back(sortKey(list.cell(row, column)), row);
    std::stable_sort(rows.begin(), rows.end(), [order](const auto &a, const auto &b) {
        return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
    });
    QList<int> sorted;
    sorted.reserve(qsizetype(rows.size()));
    for (const auto &row : rows)
        sorted.append(row.second);
    list.reorderRows(sorted);
    list.viewport()->update();
}
