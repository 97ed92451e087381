#pragma once

#include "platform/list_box.h"

// A list box in which the user selects one cell instead of a row: the selected cell shows
// the system's highlight colour, and a click on a cell moves the selection there and tells
// the host which cell was clicked. Emptying or refilling the list keeps the selected
// position.
class SelectCellLB : public platform::ListBox {
    Q_OBJECT

public:
    explicit SelectCellLB(QWidget *parent = nullptr);

    int selectedRow() const { return SelectedRow; }
    int selectedColumn() const { return SelectedColumn; }

    // Moves the selection to the cell and raises CellClick, as a click there does;
    // x and y are the click's position inside the cell.
    void Event_CellClick(int row, int column, int x, int y);

signals:
    void CellClick(int row, int column, int x, int y);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void updateCell(int row, int column);

    int SelectedColumn = -1;
    int SelectedRow = -1;
};
