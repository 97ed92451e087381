/*
 * Table model behind the list box: each row holds its texts, a tag and, only once one is set, a
 * map of looks keyed by column and role. Reads and writes coming through Qt's model interface end
 * in the same row functions the list box calls directly, and those writes announce themselves
 * through one helper. Changes of structure are bracketed by Qt's begin and end calls, so views and
 * persistent indexes stay in step. Drags serialise whole rows into a private format, which the
 * drop reads back in the same order.
 */
#include "list_box_rows.h"

#include "list_box.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>
#include <set>

namespace platform {

namespace {

const QString ListBoxRowsType = QStringLiteral("application/x-velorin-list-rows");

} // namespace

ListBoxRows::ListBoxRows(ListBox *view)
    : QAbstractTableModel(view)
    , view_(view)
{
}

int ListBoxRows::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none; the same holds for columns.
    return parent.isValid() ? 0 : int(rows_.size());
}

int ListBoxRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant ListBoxRows::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    if (!index.isValid() || !isRow(row))
        return QVariant();
    const Row &entry = rows_[size_t(row)];
    // A row may hold fewer texts than there are columns; the missing ones read as an invalid
    // value.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return column < entry.cells.size() ? QVariant(entry.cells.at(column)) : QVariant();
    // The tag is reached as UserRole of the first column; in other columns UserRole is an ordinary
    // look.
    if (role == Qt::UserRole && column == 0)
        return entry.tag;
    return look(row, column, role);
}

bool ListBoxRows::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !isRow(index.row()))
        return false;
    // Mirrors the role split in data(). Each setter emits dataChanged itself, so nothing is
    // emitted here.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        setText(index.row(), index.column(), value.toString());
    else if (role == Qt::UserRole && index.column() == 0)
        setTag(index.row(), value);
    else
        setLook(index.row(), index.column(), role, value);
    return true;
}

// As a list box row always was: selectable, draggable, with a check box where one is set;
// rows are dropped between, never onto, other rows.
Qt::ItemFlags ListBoxRows::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled
           | Qt::ItemNeverHasChildren;
}

QVariant ListBoxRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    return heading(section);
}

bool ListBoxRows::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > int(rows_.size()))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

Qt::DropActions ListBoxRows::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QStringList ListBoxRows::mimeTypes() const
{
    return {ListBoxRowsType};
}

QMimeData *ListBoxRows::mimeData(const QModelIndexList &indexes) const
{
    // A selected row arrives with one index per column; the set keeps it once and puts the rows in
    // list order, whatever the order of selection.
    std::set<int> rows;
    for (const QModelIndex &index : indexes) {
        if (index.isValid())
            rows.insert(index.row());
    }
    return view_->rowsMimeData(QList<int>(rows.begin(), rows.end()));
}

// Layout: the row count, then for each row its texts, tag, number of looks, and each look as
// column, role and value. dropMimeData reads exactly this sequence, so both must change together.
// The caller owns the returned object.
QMimeData *ListBoxRows::encode(const QList<int> &rows) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(rows.size());
    for (int row : rows) {
        const Row &entry = rows_.at(size_t(row));
        out << entry.cells << entry.tag << qint32(entry.looks ? entry.looks->size() : 0);
        if (entry.looks) {
            for (const auto &[key, value] : *entry.looks)
                out << qint32(key.first) << qint32(key.second) << value;
        }
    }
    auto *data = new QMimeData;
    data->setData(ListBoxRowsType, bytes);
    return data;
}

bool ListBoxRows::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || !data->hasFormat(ListBoxRowsType))
        return false;
    QDataStream in(data->data(ListBoxRowsType));
    qint32 count = 0;
    in >> count;
    // Everything is read into a separate list first, so data that breaks off midway leaves the
    // table untouched.
    std::vector<Row> dropped;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Row entry;
        qint32 looks = 0;
        in >> entry.cells >> entry.tag >> looks;
        for (qint32 j = 0; j < looks && in.status() == QDataStream::Ok; ++j) {
            qint32 column = 0, role = 0;
            QVariant value;
            in >> column >> role >> value;
            if (!entry.looks)
                entry.looks = std::make_unique<Looks>();
            (*entry.looks)[{column, role}] = value;
        }
        dropped.push_back(std::move(entry));
    }
    if (in.status() != QDataStream::Ok || dropped.empty())
        return false;
    // Between rows, `row` is the insertion point. With -1, a valid parent puts the rows before
    // that row, and empty space puts them at the end.
    int at = row >= 0 ? row : (parent.isValid() ? parent.row() : int(rows_.size()));
    at = std::clamp(at, 0, int(rows_.size()));
    beginInsertRows(QModelIndex(), at, at + int(dropped.size()) - 1);
    // Rows are moved, not copied: each owns its looks through a unique_ptr.
    rows_.insert(rows_.begin() + at, std::make_move_iterator(dropped.begin()), std::make_move_iterator(dropped.end()));
    endInsertRows();
    return true;
}

void ListBoxRows::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void ListBoxRows::append(QList<QStringList> rows)
{
    // An empty batch would announce a range whose last row lies before its first.
    if (rows.isEmpty())
        return;
    const int first = int(rows_.size());
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    // Room for the batch, growing as push_back would: rows added one at a time stay cheap.
    const size_t needed = rows_.size() + size_t(rows.size());
    // With 100 rows and no spare room, adding one reserves 200 places, not 101; reserving only
    // what is needed could reallocate on each single add.
    if (needed > rows_.capacity())
        rows_.reserve(std::max(needed, 2 * rows_.size()));
    for (QStringList &cells : rows)
        rows_.push_back({std::move(cells), QVariant(), nullptr});
    endInsertRows();
}

QString ListBoxRows::text(int row, int column) const
{
    return isRow(row) ? rows_[size_t(row)].cells.value(column) : QString();
}

void ListBoxRows::setText(int row, int column, const QString &text)
{
    if (!isRow(row) || column < 0)
        return;
    QStringList &cells = rows_[size_t(row)].cells;
    // Fills the gap with empty texts: setting column 3 of a row with one text first adds three.
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    changed(row, column, Qt::DisplayRole);
}

QVariant ListBoxRows::tag(int row) const
{
    return isRow(row) ? rows_[size_t(row)].tag : QVariant();
}

void ListBoxRows::setTag(int row, const QVariant &tag)
{
    if (!isRow(row))
        return;
    rows_[size_t(row)].tag = tag;
    changed(row, 0, Qt::UserRole);
}

QVariant ListBoxRows::look(int row, int column, int role) const
{
    if (!isRow(row) || !rows_[size_t(row)].looks)
        return QVariant();
    const Looks &looks = *rows_[size_t(row)].looks;
    const auto found = looks.find({column, role});
    return found == looks.end() ? QVariant() : found->second;
}

void ListBoxRows::setLook(int row, int column, int role, const QVariant &value)
{
    if (!isRow(row) || column < 0)
        return;
    // A reference to the row's own pointer, so the map created below stays with the row.
    std::unique_ptr<Looks> &looks = rows_[size_t(row)].looks;
    if (value.isValid()) {
        if (!looks)
            looks = std::make_unique<Looks>();
        (*looks)[{column, role}] = value;
    } else if (looks) {
        // The invalid value is not stored: the entry goes, and look() finds none again.
        looks->erase({column, role});
    }
    changed(row, column, role);
}

void ListBoxRows::changed(int row, int column, int role)
{
    // Texts and looks may be stored beyond the present columns; no valid index exists there, so
    // there is nothing to announce.
    if (column >= columns_)
        return;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at, {role});
}

void ListBoxRows::setColumns(int columns)
{
    columns = std::max(columns, 0);
    // New columns are headed by their number counted from 1: going from 2 to 4 adds "3" and "4".
    // Shrinking drops headings but leaves the rows' texts, which show again once the columns
    // return.
    if (columns > columns_) {
        beginInsertColumns(QModelIndex(), columns_, columns - 1);
        for (int column = columns_; column < columns; ++column)
            headings_.append(QString::number(column + 1));
        columns_ = columns;
        endInsertColumns();
    } else if (columns < columns_) {
        beginRemoveColumns(QModelIndex(), columns, columns_ - 1);
        headings_ = headings_.mid(0, columns);
        columns_ = columns;
        endRemoveColumns();
    }
}

QString ListBoxRows::heading(int column) const
{
    return headings_.value(column);
}

void ListBoxRows::setHeadings(const QStringList &headings)
{
    // Only ever widens: two headings for three columns replace the first two and leave the third
    // as it was.
    setColumns(std::max(columns_, int(headings.size())));
    for (int column = 0; column < headings.size(); ++column)
        headings_[column] = headings.at(column);
    if (columns_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void ListBoxRows::reorder(const QList<int> &order)
{
    // `order` must name every row exactly once, because each row is moved out of its old place.
    if (order.size() != qsizetype(rows_.size()))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(rows_.size());
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (int i = 0; i < order.size(); ++i) {
        // The inverse of `order`: {2, 0, 1} gives newRowOf {1, 2, 0}, so what was row 0 is now row
        // 1.
        newRowOf[size_t(order[i])] = i;
        sorted.push_back(std::move(rows_[size_t(order[i])]));
    }
    rows_ = std::move(sorted);
    // The selection and current row are held as persistent indexes; without this remapping they
    // would stay at the old positions and point to other rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.isValid() ? this->index(newRowOf[size_t(index.row())], index.column()) : index);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace platform
