#pragma once

#include <QStyledItemDelegate>

// Draws a list's grid lines over its cells: a line at the right edge of every cell but the
// last column's and, where asked for, at the bottom edge of every row but the last. Lines
// drawn per cell stand only where there are rows. The cells draw no focus frame.
class GridLineDelegate : public QStyledItemDelegate {
public:
    enum class Lines {
        DottedVertical,   // dotted lines between the columns, none between the rows
        SolidAll,         // solid lines between all cells
    };

    GridLineDelegate(Lines lines, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Lines lines_;
};
