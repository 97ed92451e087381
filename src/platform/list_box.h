#pragma once

#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

namespace platform {

// A list box with rows of text cells, hidden and visible columns (a width of 0 hides a
// column), a tag per row, and single or multiple selection. Rows are counted from 0.
// The program's list controls and the list fillers work through this interface.
class ListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    int listCount() const { return topLevelItemCount(); }
    void deleteAllRows();
    // Adds a row with the given cells and returns its index.
    int addRow(const QStringList &cells = {});
    // Adds the rows at the end in one step, as addRow one after another would.
    void addRows(const QList<QStringList> &rows);
    void removeRow(int row);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

    bool isRowSelected(int row) const;
    void setRowSelected(int row, bool selected);
    // The first selected row, or -1.
    int listIndex() const;
    // Selects only this row (-1 clears the selection) and scrolls it into view.
    void setListIndex(int row);
    int selCount() const;

    void setMultipleSelection(bool multiple);
    // One width per column in pixels; 0 hides the column.
    void setColumnWidths(const QList<int> &widths);
    // Fixes every column's width and lets the last one (of the columns there are now) fill the
    // rest of the list's width, so a long text in it ends in "…" at the list's edge like the
    // texts of the other columns.
    void setFixedColumnsFillingTheWidth();
    // Column headings; an empty list hides the heading row.
    void setHeadings(const QStringList &headings);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QTreeWidgetItem *row(int index) const { return topLevelItem(index); }
};

} // namespace platform
