#pragma once

#include "platform/list_box.h"
#include "widgets/grid_lines.h"

#include <QColor>
#include <QHash>
#include <QList>

#include <optional>

// Grid lines with a fixed row height (0: the platform's height).
class RowHeightDelegate : public GridLineDelegate {
public:
    RowHeightDelegate(Lines lines, int rowHeight, QObject *parent);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int rowHeight_;
};

// The lists of the course-assignment windows: rows striped from row 0 (even rows in the
// list's stripe colour, odd rows white), selected rows either light blue with black text or in
// the platform's own highlight, and optionally the stripes continued below the last row. A
// click on a column heading sorts the rows by that column (again: the other way round), except
// on the headings whose sorting is switched off.
class AssignmentList : public platform::ListBox {
    Q_OBJECT

public:
    static constexpr QRgb CyanStripe = 0xE5FCFF;
    static constexpr QRgb RoseStripe = 0xFFEBE8;
    static constexpr QRgb SelectedRow = 0x96C8FF;

    struct Look {
        QRgb stripe = CyanStripe;
        bool ownSelection = true;        // light blue with black text; else the platform's highlight
        bool stripesBelowRows = false;   // the empty room under the last row continues the stripes
        int rowHeight = 0;               // 0: the platform's height
    };

    AssignmentList(const Look &look, QWidget *parent);

    const Look &look() const { return look_; }
    // The colour the background of row `row` is painted in (a row past the last counts as
    // not selected).
    QColor rowColour(int row) const;
    enum class Selecting { Adding, Replacing };
    // Adds the rows to the selection, or makes them the selection, in one step (one selection
    // change for the host).
    void selectRows(QList<int> rows, Selecting selecting = Selecting::Adding);
    // The first row whose cell 0 holds a number (written as QString::number writes it), by
    // that number; kept until the rows change.
    const QHash<qint64, int> &rowsByNumber() const;

    // A click on the heading of one of these columns leaves the rows as they are.
    void setUnsortedColumns(const QList<int> &columns) { unsorted_ = columns; }

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void headingClicked(int column);

    Look look_;
    QList<int> unsorted_;
    mutable std::optional<QHash<qint64, int>> keys_;
    int sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

// Selects, for each number, the first row whose cell 0 holds it in the first list that has one;
// a number found in no list selects nothing. Replacing, every list's selection is replaced.
void selectRowsByNumber(const QList<AssignmentList *> &lists, const QList<qint64> &numbers,
                        AssignmentList::Selecting selecting = AssignmentList::Selecting::Adding);
