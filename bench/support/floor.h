#pragma once

// The floor of a school list fill: the raw SQLite statements that return the same rows as the
// program's path, run through the sqlite3 C API on a connection of their own to the same file.
// Every statement is prepared once; each run steps every row and reads every column, as the
// cheapest possible caller would. Benchmarks time the program's path and its floor side by
// side in every iteration and report the ratio as the counter `floor_ratio`.

#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class RawStatements {
public:
    explicit RawStatements(const QString &path);
    ~RawStatements();
    RawStatements(const RawStatements &) = delete;
    RawStatements &operator=(const RawStatements &) = delete;

    // Adds a statement to every run, with its bound values (integers or texts).
    void add(const char *sql, const QVariantList &params = {});
    void add(const QString &sql, const QVariantList &params = {});
    // Runs every statement once; answers the number of rows they returned.
    int run();

private:
    struct Statement {
        sqlite3_stmt *stmt = nullptr;
        QVariantList params;
    };
    sqlite3 *db_ = nullptr;
    std::vector<Statement> statements_;
};

// The seconds `work` takes.
double secondsOf(const std::function<void()> &work);

// The benchmark loop: every iteration times `project` (the time the benchmark reports, so
// register it with UseManualTime()) and `floor`, in turns (the project first in the first
// iteration, the floor first in the next), and `untimed` (when given) runs outside both
// clocks. Reports `floor_ratio` = project time / floor time and `floor_ms`.
void timeAgainstFloor(benchmark::State &state, const std::function<void()> &project,
                      const std::function<void()> &floor, const std::function<void()> &untimed = {});

// The same with the floor given as raw statements.
void timeAgainstFloor(benchmark::State &state, const std::function<void()> &project, RawStatements &floor,
                      const std::function<void()> &untimed = {});

} // namespace bench
