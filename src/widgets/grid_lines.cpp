#include "grid_lines.h"

#include <QPainter>

GridLineDelegate::GridLineDelegate(Lines lines, QObject *parent)
    : QStyledItemDelegate(parent)
    , lines_(lines)
{
}

void GridLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cellOption(option);
    cellOption.state &= ~QStyle::State_HasFocus;   // the lists show no focus ring
    QStyledItemDelegate::paint(painter, cellOption, index);
    const QRect &cell = option.rect;
    const QAbstractItemModel *model = index.model();
    const bool lastColumn = index.column() == model->columnCount(index.parent()) - 1;
    const bool lastRow = index.row() == model->rowCount(index.parent()) - 1;

    painter->save();
    painter->setPen(option.palette.color(QPalette::Dark));
    if (!lastColumn) {
        if (lines_ == Lines::DottedVertical) {
            // Every other pixel, counted from the top of the list, so that the dots of
            // neighbouring rows continue one line.
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                if (y % 2 == 0)
                    painter->drawPoint(cell.right(), y);
            }
        } else {
            painter->drawLine(cell.topRight(), cell.bottomRight());
        }
    }
    if (lines_ == Lines::SolidAll && !lastRow)
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->restore();
}
