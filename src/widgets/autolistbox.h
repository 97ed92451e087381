#pragma once

#include "platform/list_box.h"

#include <QColor>

// The program's standard list box for record lists: unselected rows alternate light cyan
// (even rows) and white, the unselected row under the mouse pointer shows light blue, and
// a click on a column heading sorts the rows by that column (again: the other way round).
class Autolistbox : public platform::ListBox {
    Q_OBJECT

public:
    static constexpr QRgb EvenRowColor = 0xE5FCFF;
    static constexpr QRgb OddRowColor = 0xFFFFFF;
    static constexpr QRgb PointerRowColor = 0x96C8FF;

    explicit Autolistbox(QWidget *parent = nullptr);

    // The row under the mouse pointer, or -1.
    int pointerRow() const { return pointerRow_; }

    // Sorts the rows by the column's texts, compared without regard to letter case and
    // with "ä", "ö", "ü" and "ß" read as "ae", "oe", "ue" and "ss"; equal texts keep
    // their order. Row tags and the selection stay with their rows.
    void sortByColumn(int column, Qt::SortOrder order);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void HeaderPressed(int column);
    void setPointerRow(int row);
    void updateRow(int row);

    int pointerRow_ = -1;
    int sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
