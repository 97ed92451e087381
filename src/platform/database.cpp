#include "platform/database.h"

#include "platform/engine_errors.h"
#include "platform/files.h"
#include "platform/input_limits.h"
#include "platform/outside_fields.h"
#include "platform/sql_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

constexpr int kBusyTimeoutMs = 2000;

// Every value is bound, so a program uses a small, fixed set of statement texts. The limit
// only keeps a caller that builds texts freely from growing the cache without end.
constexpr qsizetype kStatementCacheLimit = 500;

const char kEmpty[] = "";

// Splits (column, value) pairs into quoted column names and the values to bind.
void splitColumns(const Columns &columns, QStringList &names, QVariantList &values)
{
    for (const auto &[name, value] : columns) {
        names << quotedIdentifier(name);
        values << value;
    }
}

bool isMissingOptionalTable(const QString &message)
{
    static const QLatin1String prefix("no such table: ");
    if (!message.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    QString table = message.mid(prefix.size());
    table = table.mid(table.lastIndexOf(QLatin1Char('.')) + 1);   // "main.NotenSch"
    return Database::optionalForeignTables().contains(table, Qt::CaseInsensitive);
}

int bindValue(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // A non-null pointer keeps an empty byte array an empty blob rather than NULL.
        return sqlite3_bind_blob64(stmt, index, bytes.isEmpty() ? kEmpty : bytes.constData(),
                                   sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, utf8.isEmpty() ? kEmpty : utf8.constData(),
                                   sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Database: opening and closing

Database::Database() = default;

Database::~Database()
{
    close();
}

const QStringList &Database::optionalForeignTables()
{
    static const QStringList tables{QStringLiteral("NotenSch"), QStringLiteral("NeigungSch"),
                                    QStringLiteral("FoerdernSch")};
    return tables;
}

bool Database::create(const QString &path, const QString &key)
{
    close();
    clearError();
    if (QFileInfo::exists(path)) {
        fail(SQLITE_CANTOPEN, QStringLiteral("Die Datei \"%1\" gibt es bereits.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (!openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key))
        return false;
    // Writing the header now makes the new file a database of its own (bound to its key)
    // even before its first table; an empty file would open with any key.
    if (execute(QStringLiteral("PRAGMA user_version = 0")))
        return true;
    close();
    QFile::remove(path);
    return false;
}

bool Database::open(const QString &path, Mode mode, const QString &key)
{
    close();
    clearError();
    return openFile(path, mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, key);
}

bool Database::openFile(const QString &path, int flags, const QString &key)
{
    if (isNoOrdinaryFile(path)) {
        fail(SQLITE_CANTOPEN, noOrdinaryFileMessage(path));
        return false;
    }
    sqlite3 *db = nullptr;
    // A connection belongs to the one thread that opened it, so the engine need not lock it
    // around every call (each field read of a row would take and release that lock).
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (!key.isEmpty()) {
            const QByteArray keyBytes = key.toUtf8();
            rc = sqlite3_key(db, keyBytes.constData(), int(keyBytes.size()));
        }
    }
    // The key is only tried on the first read: a wrong or missing key shows here.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const QString engineMessage = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        const QString german = engineErrorText(rc, engineMessage);
        const QString reason = rc == SQLITE_NOTADB
            ? QStringLiteral("falscher oder fehlender Schlüssel, oder die Datei ist keine Datenbank.")
            : !german.isEmpty() ? german
                                : engineMessage + QLatin1Char('.');
        sqlite3_close_v2(db);
        fail(rc, QStringLiteral("Die Datenbank \"%1\" kann nicht geöffnet werden: %2")
                     .arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    db_ = db;
    path_ = path;
    static quint64 openings = 0;
    opening_ = ++openings;
    // A file without write permission opens read-only even when writing was asked for.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    return true;
}

void Database::close()
{
    clearStatements();
    if (db_)
        sqlite3_close_v2(db_);   // an open transaction is rolled back
    db_ = nullptr;
    path_.clear();
    readOnly_ = false;
    inTransaction_ = false;
}

Database::ContentVersion Database::contentVersion()
{
    if (!db_)
        return {};
    // The data version tells of commits through other connections, the change count of this one's.
    auto version = select(QStringLiteral("PRAGMA data_version"));
    return {opening_, sqlite3_total_changes(db_), version && !version->eof() ? version->integer(1) : -1};
}

void Database::clearStatements()
{
    for (sqlite3_stmt *stmt : std::as_const(statements_))
        sqlite3_finalize(stmt);
    statements_.clear();
}

// ---------------------------------------------------------------------------------------------
// Database: statements

std::optional<RecordSet> Database::select(const QString &sql, const QVariantList &params)
{
    RecordSet result;
    if (run(sql, params, &result) == Outcome::Failed)
        return std::nullopt;
    return result;
}

bool Database::execute(const QString &sql, const QVariantList &params)
{
    return run(sql, params, nullptr) != Outcome::Failed;
}

bool Database::insertRecord(const QString &table, const Columns &columns)
{
    QStringList names;
    QVariantList values;
    splitColumns(columns, names, values);
    if (names.isEmpty())
        return execute(QStringLiteral("INSERT INTO ") + quotedIdentifier(table) + QStringLiteral(" DEFAULT VALUES"));
    const QStringList placeholders(names.size(), QStringLiteral("?"));
    return execute(QStringLiteral("INSERT INTO ") + quotedIdentifier(table) + QStringLiteral(" (")
                       + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                       + placeholders.join(QLatin1Char(',')) + QLatin1Char(')'),
                   values);
}

bool Database::updateRecord(const QString &table, qint64 rowid, const Columns &columns)
{
    QStringList names;
    QVariantList values;
    splitColumns(columns, names, values);
    if (names.isEmpty()) {   // nothing to change
        beginStatement();
        return true;
    }
    for (QString &name : names)
        name += QStringLiteral(" = ?");
    values << rowid;
    return execute(QStringLiteral("UPDATE ") + quotedIdentifier(table) + QStringLiteral(" SET ")
                       + names.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                   values);
}

bool Database::deleteRecord(const QString &table, qint64 rowid)
{
    return execute(QStringLiteral("DELETE FROM ") + quotedIdentifier(table) + QStringLiteral(" WHERE rowid = ?"),
                   {rowid});
}

qint64 Database::lastInsertRowId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

bool Database::hasTable(const QString &table)
{
    const auto rows = select(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                             {table});
    return rows && rows->rowCount() > 0;
}

QString Database::objectType(const QString &name)
{
    const auto rows = select(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {name});
    return rows && !rows->eof() ? rows->text(1) : QString();
}

Database::Outcome Database::run(const QString &sql, const QVariantList &params, RecordSet *result)
{
    beginStatement();
    if (!db_) {
        fail(SQLITE_MISUSE, QStringLiteral("Es ist keine Datenbank geöffnet."));
        return Outcome::Failed;
    }
    // After a severe error the engine may have undone the whole transaction by itself; a later
    // statement of the block would then be written at once, outside any transaction.
    if (inTransaction_ && sqlite3_get_autocommit(db_)) {
        fail(SQLITE_ABORT, QStringLiteral("Die Transaktion wurde nach einem Fehler abgebrochen."));
        return Outcome::Failed;
    }
    sqlite3_stmt *stmt = nullptr;
    if (const Outcome prepared = prepare(sql, &stmt); prepared != Outcome::Done)
        return prepared;
    Outcome outcome = bindAll(stmt, params);
    if (outcome == Outcome::Done) {
        RecordSet rows;
        if (result)
            rows.startReading(stmt);
        const auto texts = outsideData_ ? RecordSet::Texts::WithoutControls : RecordSet::Texts::AsStored;
        int rc;
        qint64 read = 0;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (outsideData_ && outsideLimitPassed(stmt, ++read))
                break;
            if (result)
                rows.appendRow(stmt, texts);
        }
        if (rc == SQLITE_ROW) {
            sqlite3_reset(stmt);
            outcome = Outcome::Failed;
        } else if (rc != SQLITE_DONE) {
            outcome = engineFailure(rc);
        } else if (result) {
            *result = std::move(rows);
        }
    }
    return outcome;
}

Database::Outcome Database::prepare(const QString &sql, sqlite3_stmt **stmt)
{
    if (sqlite3_stmt *cached = statements_.value(sql)) {
        sqlite3_reset(cached);   // after its last use it ran to the end or stopped at an error
        sqlite3_clear_bindings(cached);
        *stmt = cached;
        return Outcome::Done;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), stmt, &tail);
    if (rc != SQLITE_OK)
        return engineFailure(rc);
    if (!*stmt) {
        fail(SQLITE_MISUSE, QStringLiteral("Die SQL-Anweisung ist leer."));
        return Outcome::Failed;
    }
    // Only the first statement of a text would run; the rest must not be dropped silently.
    if (hasMoreStatements(tail)) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        fail(SQLITE_MISUSE, QStringLiteral("Nur eine SQL-Anweisung je Aufruf: %1").arg(sql));
        return Outcome::Failed;
    }
    if (statements_.size() >= kStatementCacheLimit)
        clearStatements();
    statements_.insert(sql, *stmt);
    return Outcome::Done;
}

bool Database::hasMoreStatements(const char *tail)
{
    sqlite3_stmt *next = nullptr;
    const int rc = sqlite3_prepare_v2(db_, tail, -1, &next, nullptr);
    sqlite3_finalize(next);
    return rc != SQLITE_OK || next != nullptr;   // blanks and comments make no statement
}

Database::Outcome Database::bindAll(sqlite3_stmt *stmt, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        fail(SQLITE_RANGE, QStringLiteral("Die SQL-Anweisung erwartet %1 Werte, nicht %2: %3")
                               .arg(expected)
                               .arg(params.size())
                               .arg(QString::fromUtf8(sqlite3_sql(stmt))));
        return Outcome::Failed;
    }
    for (int i = 0; i < expected; ++i) {
        if (const int rc = bindValue(stmt, i + 1, params[i]); rc != SQLITE_OK)
            return engineFailure(rc);
    }
    return Outcome::Done;
}

// Fails the statement at a row past the row limit or at a field past the field limit, its
// characters counted as stored.
bool Database::outsideLimitPassed(sqlite3_stmt *stmt, qint64 rowsRead)
{
    if (rowsRead > limits::SiblingRows) {
        fail(SQLITE_TOOBIG, QStringLiteral("Die Datenbank liefert mehr als %1 Zeilen auf einmal; so viele liest das "
                                           "Programm nicht ein.")
                                .arg(limits::SiblingRows));
        return true;
    }
    // A UTF-8 character of up to three bytes is one UTF-16 unit, one of four bytes two.
    constexpr int mostBytesPerUnit = 3;
    const int columns = sqlite3_column_count(stmt);
    for (int column = 0; column < columns; ++column) {
        const int type = sqlite3_column_type(stmt, column);
        if (type != SQLITE_TEXT && type != SQLITE_BLOB)
            continue;
        const char *data = type == SQLITE_TEXT ? reinterpret_cast<const char *>(sqlite3_column_text(stmt, column))
                                               : static_cast<const char *>(sqlite3_column_blob(stmt, column));
        const qint64 bytes = sqlite3_column_bytes(stmt, column);
        if (bytes <= limits::FieldCharacters)
            continue;
        if (bytes <= mostBytesPerUnit * limits::FieldCharacters
            && QString::fromUtf8(data, bytes).size() <= limits::FieldCharacters)
            continue;
        fail(SQLITE_TOOBIG, fieldTooLongText(QLatin1Char('\'') + QString::fromUtf8(sqlite3_column_name(stmt, column))
                                             + QLatin1Char('\''))
                                + QLatin1Char('.'));
        return true;
    }
    return false;
}

// A missing table of a sibling program reads as zero rows and leaves the flag alone;
// anything else is a failure with the engine's message.
Database::Outcome Database::engineFailure(int code)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    if (isMissingOptionalTable(message))
        return Outcome::SkippedMissingTable;
    const QString german = engineErrorText(code, message);
    fail(code, german.isEmpty() ? message : german);
    return Outcome::Failed;
}

// ---------------------------------------------------------------------------------------------
// Database: transactions and the error flag

bool Database::begin()
{
    if (inTransaction_) {
        fail(SQLITE_MISUSE, QStringLiteral("Es ist bereits eine Transaktion offen."));
        return false;
    }
    // A writer takes the file's write lock at once: when another connection holds it, the
    // block waits (the busy timeout) before its first statement, instead of failing halfway.
    if (!execute(QStringLiteral("BEGIN IMMEDIATE TRANSACTION")))
        return false;
    inTransaction_ = true;
    return true;
}

bool Database::commit()
{
    inTransaction_ = false;   // the commit stands alone and sets the flag from its own result
    if (execute(QStringLiteral("COMMIT TRANSACTION")))
        return true;
    // A commit that failed (the file locked by another program) leaves the transaction open;
    // undo it, keeping the commit's message, so nothing stays half written.
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    return false;
}

bool Database::rollback()
{
    inTransaction_ = false;
    clearError();
    if (db_ && sqlite3_get_autocommit(db_))
        return true;   // the engine has undone the transaction already
    return execute(QStringLiteral("ROLLBACK TRANSACTION"));
}

void Database::beginStatement()
{
    if (!inTransaction_)
        clearError();
}

void Database::clearError()
{
    error_ = false;
    errorCode_ = 0;
    errorMessage_.clear();
}

void Database::fail(int code, const QString &message)
{
    if (inTransaction_ && error_)
        return;   // the first failure of a block is the one reported
    error_ = true;
    errorCode_ = code;
    errorMessage_ = message;
}

} // namespace platform
