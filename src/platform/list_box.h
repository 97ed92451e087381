#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <QTreeView>
#include <QVariant>

class QMimeData;

namespace platform {

class ListBoxRows;

// A list box with rows of text cells, hidden and visible columns (a width of 0 hides a
// column), a tag per row, and single or multiple selection. Rows are counted from 0.
// The program's list controls and the list fillers work through this interface.
//
// The rows live in a plain table of texts behind the view: a fill of hundreds of rows
// hands them over in one step, without an item object per row.
class ListBox : public QTreeView {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;

    int listCount() const;
    void deleteAllRows();
    // Adds a row with the given cells and returns its index.
    int addRow(const QStringList &cells = {});
    // Adds the rows at the end in one step, as addRow one after another would.
    void addRows(const QList<QStringList> &rows);
    // The same, taking the rows over.
    void addRows(QList<QStringList> &&rows);
    void removeRow(int row);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

    // A cell's look by its item role (Qt::FontRole, Qt::TextAlignmentRole, Qt::SizeHintRole,
    // …); an invalid value takes it back.
    QVariant cellData(int row, int column, int role) const;
    void setCellData(int row, int column, int role, const QVariant &value);
    // A cell's own font; QFont() (the list's font) when it has none.
    QFont cellFont(int row, int column) const;
    void setCellFont(int row, int column, const QFont &font);
    void setCellAlignment(int row, int column, Qt::Alignment alignment);
    // A check box in the row's first cell: setting a state shows it; the user may change it.
    Qt::CheckState rowCheckState(int row) const;
    void setRowCheckState(int row, Qt::CheckState state);

    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    // The first selected row, or -1.
    int listIndex() const;
    // Selects only this row (-1 clears the selection) and scrolls it into view.
    void setListIndex(int row);
    int selCount() const;

    // Puts the rows in a new order: row `order[i]` becomes row i. Cells, tags, looks, the
    // selection and the current row move with their rows.
    void reorderRows(const QList<int> &order);

    // The rectangle the row takes in the viewport, across the visible columns.
    QRect visualRowRect(int row) const;
    void scrollToRow(int row, ScrollHint hint = EnsureVisible);
    // The row at a point of the viewport, or -1.
    int rowAt(const QPoint &point) const;

    int columnCount() const;
    void setColumnCount(int columns);
    void setMultipleSelection(bool multiple);
    // One width per column in pixels; 0 hides the column.
    void setColumnWidths(const QList<int> &widths);
    // Fixes every column's width and lets the last one (of the columns there are now) fill the
    // rest of the list's width, so a long text in it ends in "…" at the list's edge like the
    // texts of the other columns.
    void setFixedColumnsFillingTheWidth();
    // Column headings; an empty list hides the heading row.
    void setHeadings(const QStringList &headings);
    QString heading(int column) const;

signals:
    // The selection changed, by the user or by the program.
    void itemSelectionChanged();
    // The check box of the row changed, by a click or by setRowCheckState.
    void rowCheckStateChanged(int row);

protected:
    // What a drag of the rows (in list order) carries; a list may add texts for other controls.
    virtual QMimeData *rowsMimeData(const QList<int> &rows) const;
    void focusInEvent(QFocusEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    friend class ListBoxRows;

    ListBoxRows *rows_;
};

} // namespace platform
