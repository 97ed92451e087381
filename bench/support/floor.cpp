/*
 * Runs prepared SQLite statements on a connection of their own and times them beside the program's
 * path. Statements are prepared once, as they are added, and each run binds and steps them again
 * in that order. The benchmark loop sums the seconds of both sides and reports their ratio. An
 * open, a prepare or a step that fails aborts the process, so no ratio comes from a run cut short.
 */
#include "floor.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>

namespace bench {

namespace {

void bind(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    // Int and LongLong variants are bound as integers, other types as their text: a double 1.5
    // arrives as "1.5".
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    }
    const QByteArray text = value.toString().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since `text` is gone before the statement is
    // stepped.
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

double secondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

RawStatements::RawStatements(const QString &path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        std::abort();
    // Waits up to 2 s for a lock another connection holds; a busy step would otherwise abort the
    // run at once.
    sqlite3_busy_timeout(db_, 2000);
}

RawStatements::~RawStatements()
{
    for (const Statement &statement : statements_)
        sqlite3_finalize(statement.stmt);
    sqlite3_close_v2(db_);
}

void RawStatements::add(const char *sql, const QVariantList &params)
{
    Statement statement{nullptr, params};
    if (sqlite3_prepare_v2(db_, sql, -1, &statement.stmt, nullptr) != SQLITE_OK)
        std::abort();
    statements_.push_back(statement);
}

void RawStatements::add(const QString &sql, const QVariantList &params)
{
    add(sql.toUtf8().constData(), params);   // the engine keeps its own copy of the text
}

int RawStatements::run()
{
    int rows = 0;
    for (const Statement &statement : statements_) {
        sqlite3_stmt *stmt = statement.stmt;
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        sqlite3_reset(stmt);
        for (int i = 0; i < statement.params.size(); ++i)
            bind(stmt, i + 1, statement.params[i]);
        const int columns = sqlite3_column_count(stmt);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < columns; ++column) {
                if (sqlite3_column_type(stmt, column) == SQLITE_INTEGER)
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, column));
                else
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, column));
            }
        }
        if (rc != SQLITE_DONE)
            std::abort();
    }
    return rows;
}

void timeAgainstFloor(benchmark::State &state, const std::function<void()> &project,
                      const std::function<void()> &floor, const std::function<void()> &untimed)
{
    double projectSeconds = 0;
    double floorSeconds = 0;
    bool projectFirst = true;
    for (auto _ : state) {
        // The order swaps each iteration, so what the first side leaves warm does not favour the
        // same side throughout.
        if (!projectFirst)
            floorSeconds += secondsOf(floor);
        const double seconds = secondsOf(project);
        projectSeconds += seconds;
        state.SetIterationTime(seconds);
        if (projectFirst)
            floorSeconds += secondsOf(floor);
        if (untimed)
            untimed();
        projectFirst = !projectFirst;
    }
    // Over 4 iterations, 0.2 s of project and 0.1 s of floor give a ratio of 2 and a `floor_ms` of
    // 25.
    if (floorSeconds > 0) {
        state.counters["floor_ratio"] = projectSeconds / floorSeconds;
        state.counters["floor_ms"] = floorSeconds * 1000.0 / double(state.iterations());
    }
}

void timeAgainstFloor(benchmark::State &state, const std::function<void()> &project, RawStatements &floor,
                      const std::function<void()> &untimed)
{
    timeAgainstFloor(state, project, [&floor] { benchmark::DoNotOptimize(floor.run()); }, untimed);
}

} // namespace bench
