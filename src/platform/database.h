#pragma once

#include "platform/record_set.h"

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

    // Equal answers mean the file's rows have not changed in between: no change through this
    // connection or another, and no other file opened.
    struct ContentVersion {
        quint64 opening = 0;
        qint64 changes = 0;
        qint64 dataVersion = 0;
        bool operator==(const ContentVersion &) const = default;
    };
    ContentVersion contentVersion();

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
    // The kind of the schema object of the name ("table", "view", "index", "trigger"); empty
    // when there is none.
    QString objectType(const QString &name);

    // The connection reads the file of another program, as outside data: a select reads at most
    // `limits::SiblingRows` rows and no field (a text, or a blob, which reads as text as well)
    // longer than `limits::FieldCharacters` characters; it fails at the first one past a limit,
    // with a message, and answers no record set. Texts come without control characters and
    // controls and marks of the writing direction.
    void readAsOutsideData() { outsideData_ = true; }

    // Tables of other programs whose absence is not an error.
    static const QStringList &optionalForeignTables();

private:
    enum class Outcome { Done, Failed, SkippedMissingTable };

    bool openFile(const QString &path, int flags, const QString &key);
    Outcome run(const QString &sql, const QVariantList &params, RecordSet *result);
    Outcome prepare(const QString &sql, sqlite3_stmt **stmt);
    Outcome bindAll(sqlite3_stmt *stmt, const QVariantList &params);
    Outcome engineFailure(int code);
    bool outsideLimitPassed(sqlite3_stmt *stmt, qint64 rowsRead);
    bool hasMoreStatements(const char *tail);
    void clearStatements();
    void beginStatement();
    void clearError();
    void fail(int code, const QString &message);

    sqlite3 *db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    quint64 opening_ = 0;
    bool inTransaction_ = false;
    bool error_ = false;
    int errorCode_ = 0;
    QString errorMessage_;
    QHash<QString, sqlite3_stmt *> statements_;
    bool outsideData_ = false;
};

} // namespace platform
