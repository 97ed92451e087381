#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The result of a select: every row read at once, walked forward.
// Fields are found by 1-based position or by name, ignoring case.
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
    bool isNull(const QString &name) const;

    QString text(int position) const;
    QString text(const QString &name) const;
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
    // The current row's field at a 1-based position; nullptr past the end.
    const QVariant *field(int position) const;

    QStringList columns_;
    QVector<QVariant> fields_;
    int rowCount_ = 0;
    int current_ = 0;
};

// Leading-digit integer reading shared by record sets and callers that parse texts:
// leading blanks are skipped, an optional sign is read, then digits up to the first other character.
qint64 leadingInteger(const QString &text);

using Columns = QList<QPair<QString, QVariant>>;   // (column, value); a null QVariant writes NULL

// One SQLite connection (SQLCipher build). Every value is bound as a parameter.
//
// The error flag is sticky inside a transaction: the first failing statement after
// begin() keeps its message until commit() or rollback(), so a block of statements
// can be tested once at its end. Outside a transaction each statement sets the flag anew.
//
// commit() and rollback() both clear the flag; a commit that fails rolls the transaction back
// and leaves its own message. A text holding more than one statement is refused.
//
// Statements on the tables of the sibling programs that may be missing from a shared
// file ("NotenSch", "NeigungSch", "FoerdernSch") read as zero rows and change nothing
// when the table is missing; any other missing table is an error.
class Database {
public:
    enum class Mode { ReadWrite, ReadOnly };

    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Creates a new empty file (fails when it exists) and opens it read-write.
    bool create(const QString &path, const QString &key = QString());
    // Opens an existing file; with a key for a key-protected file. A wrong or missing key
    // makes it fail with a clear message and leaves the connection closed.
    bool open(const QString &path, Mode mode = Mode::ReadWrite, const QString &key = QString());
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString path() const { return path_; }
    bool readOnly() const { return readOnly_; }

    // Returns no record set (nullopt) on failure, an empty one for zero rows.
    std::optional<RecordSet> select(const QString &sql, const QVariantList &params = {});
    bool execute(const QString &sql, const QVariantList &params = {});

    bool insertRecord(const QString &table, const Columns &columns);
    bool updateRecord(const QString &table, qint64 rowid, const Columns &columns);
    bool deleteRecord(const QString &table, qint64 rowid);
    qint64 lastInsertRowId() const;

    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const { return inTransaction_; }

    bool error() const { return error_; }
    int errorCode() const { return errorCode_; }
    QString errorMessage() const { return errorMessage_; }

    // True when the table exists in the open file.
    bool hasTable(const QString &table);

    // Tables of other programs whose absence is not an error.
    static const QStringList &optionalForeignTables();

private:
    enum class Outcome { Done, Failed, SkippedMissingTable };

    bool openFile(const QString &path, int flags, const QString &key);
    Outcome run(const QString &sql, const QVariantList &params, RecordSet *result);
    Outcome prepare(const QString &sql, sqlite3_stmt **stmt);
    Outcome bindAll(sqlite3_stmt *stmt, const QVariantList &params);
    Outcome engineFailure(int code);
    bool hasMoreStatements(const char *tail);
    void clearStatements();
    void beginStatement();
    void clearError();
    void fail(int code, const QString &message);

    sqlite3 *db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    bool inTransaction_ = false;
    bool error_ = false;
    int errorCode_ = 0;
    QString errorMessage_;
    QHash<QString, sqlite3_stmt *> statements_;
};

} // namespace platform
