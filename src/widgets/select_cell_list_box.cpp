/*
 * Keeps one selected cell as a row and column pair and paints its highlight itself. A left click
 * is turned into a cell and a position inside it, then stored, repainted and signalled.
 */
#include "select_cell_list_box.h"

#include "list_box_cells.h"

#include <QMouseEvent>
#include <QPainter>

SelectCellLB::SelectCellLB(QWidget *parent)
    : platform::ListBox(parent)
{
    // The control shows its own cell selection; the list box's row selection stays off.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
}

void SelectCellLB::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    // Until the first selection both fields are -1, which matches no row.
    if (index.row() == SelectedRow && SelectedColumn >= 0 && !isColumnHidden(SelectedColumn)) {
        const QRect cell = visualRect(model()->index(index.row(), SelectedColumn));
        // The highlight is filled before the base class draws the row, so that the cell's text
        // lies on top of it.
        painter->fillRect(listboxcells::paintedPart(cell), palette().color(QPalette::Highlight));
    }
    platform::ListBox::drawRow(painter, options, index);
}

void SelectCellLB::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QRect cell = visualRect(index);
    // A click at x 130 in a cell that begins at 100 is reported as 30.
    Event_CellClick(index.row(), index.column(), position.x() - cell.left(), position.y() - cell.top());
}

void SelectCellLB::Event_CellClick(int row, int column, int x, int y)
{
    const int previousRow = SelectedRow;
    const int previousColumn = SelectedColumn;
    SelectedColumn = column;
    SelectedRow = row;
    // Both cells are repainted, or the old highlight would stay; the fields already hold the new
    // cell when the paint runs.
    if (previousRow != -1 && previousColumn != -1)
        updateCell(previousRow, previousColumn);
    updateCell(row, column);
    emit CellClick(row, column, x, y);
}

void SelectCellLB::updateCell(int row, int column)
{
    viewport()->update(visualRect(model()->index(row, column)));
}
