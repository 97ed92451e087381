#pragma once

#include "platform/list_box.h"

#include <QColor>

// Sorts the list's rows by the column's texts, compared without regard to letter case and
// with "ä", "ö", "ü" and "ß" read as "ae", "oe", "ue" and "ss"; equal texts keep their
// order. Row tags and the selection stay with their rows; the host sees no change of
// selection.
void sortListRows(platform::ListBox &list, int column, Qt::SortOrder order);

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

    // The row under the mouse pointer as it stands now, or -1. Worked out from the
    // pointer's position each time a row is painted, so the highlight stays right after the
    // list scrolled, was refilled or sorted under a pointer that did not move.
    int pointerRow() const;

    // Sorts the rows by the column's texts (sortListRows).
    void sortByColumn(int column, Qt::SortOrder order);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void HeaderPressed(int column);
    void updateRows(int first, int last);

    int sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
