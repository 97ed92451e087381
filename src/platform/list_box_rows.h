#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

class ListBox;

// The rows of a list box: a table of texts with a tag per row and, for the few cells that have
// one, a look by item role. Rows dragged within or between list boxes travel with all of these.
class ListBoxRows final : public QAbstractTableModel {
public:
    explicit ListBoxRows(ListBox *view);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    void clear();
    // Takes the rows over (a list shared with another is copied first).
    void append(QList<QStringList> rows);
    // The cell text; empty outside the rows or their cells.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    QVariant tag(int row) const;
    void setTag(int row, const QVariant &tag);
    QVariant look(int row, int column, int role) const;
    void setLook(int row, int column, int role, const QVariant &value);
    void setColumns(int columns);
    QString heading(int column) const;
    void setHeadings(const QStringList &headings);
    void reorder(const QList<int> &order);
    // The drag data of the given rows (in list order).
    QMimeData *encode(const QList<int> &rows) const;

private:
    using Looks = std::map<std::pair<int, int>, QVariant>;   // by column and role
    struct Row {
        QStringList cells;
        QVariant tag;
        std::unique_ptr<Looks> looks;   // most rows have none
    };

    bool isRow(int row) const { return row >= 0 && row < int(rows_.size()); }
    void changed(int row, int column, int role);

    ListBox *view_;
    std::vector<Row> rows_;
    int columns_ = 1;
    QStringList headings_{QStringLiteral("1")};
};

} // namespace platform
