/*
 * Finds the rectangles of a tree view row's cells and the part of each that a background fills.
 */
#include "list_box_cells.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTreeView>

namespace listboxcells {

namespace {

constexpr int CellGap = 3;

} // namespace

QList<QRect> cellRects(const QTreeView &view, int row)
{
    QList<QRect> rects;
    const QAbstractItemModel *model = view.model();
    if (!model)
        return rects;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view.isColumnHidden(column))
            continue;
        const QRect rect = view.visualRect(model->index(row, column));
        // An index the model does not have, or a row that is not laid out, gives an invalid
        // rectangle.
        if (rect.isValid())
            rects.append(rect);
    }
    return rects;
}

QRect paintedPart(const QRect &cell)
{
    // A cell 50 pixels wide is filled for 47.
    return QRect(cell.left(), cell.top(), cell.width() - CellGap, cell.height());
}

} // namespace listboxcells
