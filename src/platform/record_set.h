#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace platform {

// The result of a select: every row read at once, walked forward.
// Fields are found by 1-based position or by name, ignoring case.
//
// The rows keep SQLite's own values: integers and reals as numbers, texts and blobs as their
// bytes in one buffer. A field becomes a QString or QVariant only when it is read, so a fill
// pays for the fields it shows and not for one allocation per cell of the query.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QStringList columns, const QVector<QVector<QVariant>> &rows);
    // The rows' fields one after another, row by row.
    RecordSet(QStringList columns, QVector<QVariant> fields);

    int rowCount() const { return rowCount_; }
    int fieldCount() const { return int(columns_.size()); }
    bool eof() const { return current_ >= rowCount_; }
    void moveNext() { ++current_; }
    void moveFirst() { current_ = 0; }

    QString columnName(int position) const;        // 1-based
    // 1-based, 0 when missing. A caller reading many rows finds its columns once, before the
    // rows, and reads the fields by position.
    int columnIndex(const QString &name) const;

    QVariant value(int position) const;            // 1-based; invalid past the end
    QVariant value(const QString &name) const;
    bool isNull(int position) const;
    bool isNull(const QString &name) const;
    // True when the field holds a text (not a number, blob or NULL).
    bool isText(int position) const;
    // True when the field holds an integer.
    bool isInteger(int position) const;

    QString text(int position) const;
    QString text(const QString &name) const;
    // The stored UTF-8 bytes of a text field, valid while the record set lives; nothing for a
    // field that holds no text.
    std::optional<QByteArrayView> textBytes(int position) const;
    // An INTEGER value is taken as it is; anything else is read from its leading digits only:
    // "03" -> 3, "3a" -> 3, "x" -> 0, "-4" -> -4, NULL -> 0.
    qint64 integer(int position) const;
    qint64 integer(const QString &name) const;
    double real(const QString &name) const;
    QByteArray blob(const QString &name) const;
    // The row's column named "rowid" (selected first by convention), 0 without one. Note that
    // SQLite names a selected rowid after the table's INTEGER PRIMARY KEY column if it has one.
    qint64 rowid() const;

private:
    friend class Database;

    enum class Kind : quint8 { Null, Integer, Real, Text, Blob, Variant };
    // One field: a number, or where its bytes lie in `bytes_`, or which of `variants_` it is.
    struct Cell {
        qint64 data = 0;   // the integer, the real's bits, the offset in bytes_ or variants_
        qint32 size = 0;   // the length of a text or blob
        Kind kind = Kind::Null;
    };

    // Reading a statement's rows: the column names once, then each stepped row, its texts as
    // stored or without control characters and controls and marks of the writing direction.
    enum class Texts { AsStored, WithoutControls };
    void startReading(sqlite3_stmt *stmt);
    void appendRow(sqlite3_stmt *stmt, Texts texts);

    void appendVariant(const QVariant &value);
    // The current row's field at a 1-based position; nullptr past the end.
    const Cell *field(int position) const;
    QVariant variantOf(const Cell &cell) const;
    QString textOf(const Cell &cell) const;

    QStringList columns_;
    // Plain containers: a fill appends thousands of fields, each without a sharing check.
    std::vector<Cell> cells_;
    std::string bytes_;
    QVector<QVariant> variants_;
    int rowCount_ = 0;
    int current_ = 0;
};

// The text of one column over the rows as they are walked, made into a QString again only when
// the field's stored bytes differ from the row before: for columns whose values come in runs.
class RunOfTexts {
public:
    explicit RunOfTexts(int position) : position_(position) {}
    const QString &of(const RecordSet &rows);

private:
    int position_;
    std::optional<QByteArrayView> last_;
    QString text_;
};

// The text of one column over the rows as they are walked, made into a QString once per distinct
// stored text: for columns with a few values that recur out of order (teacher codes, kinds). The
// answer stays valid while this object lives.
class SharedTexts {
public:
    explicit SharedTexts(int position) : position_(position) {}
    const QString &of(const RecordSet &rows);

private:
    int position_;
    std::unordered_map<std::string, QString> texts_;
    QString other_;   // the last field that held no text
};

// Leading-digit integer reading shared by record sets and callers that parse texts:
// leading blanks are skipped, an optional sign is read, then digits up to the first other character.
qint64 leadingInteger(const QString &text);

} // namespace platform
