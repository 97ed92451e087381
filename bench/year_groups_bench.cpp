// The year-group window at school scale: a database of 2,000 students in five year groups of
// 400, 300 courses per year group and 20,000 course assignments. Deleting and carrying a
// year group change the database, so each run works on a fresh copy of the school's file.

#include "core/globals.h"
#include "platform/database.h"
#include "platform/list_box.h"
#include "support/school_fixture.h"
#include "windows/start/start_year_group.h"
#include "windows/yeargroups/next_school_year.h"
#include "windows/yeargroups/student_text_import.h"
#include "windows/yeargroups/year_group_editing.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// The school, with the `Jahrgaenge` rows of its five year groups.
platform::Database &school()
{
    static const fixture::School instance({.studentRecords = true});
    static const bool yearGroupsAdded = [] {
        platform::Database &db = *globalsModule::KurseDB;
        db.begin();
        for (int g = 0; g < fixture::YearGroups; ++g)
            db.insertRecord("Jahrgaenge", {{"JahrgNummer", g + 1}, {"Jahrgang", QStringLiteral("Jg %1").arg(5 + g)},
                                           {"Jahr", 2016}, {"JahrgFaecherN", "S00,S01"}, {"JahrgFaecherF", "Deu"}});
        return db.commit();
    }();
    benchmark::DoNotOptimize(yearGroupsAdded);
    return *globalsModule::KurseDB;
}

// A fresh copy of the school's file for one run of a benchmark that changes it.
class SchoolCopy {
public:
    SchoolCopy()
    {
        const QString path = dir_.filePath("Kopie.rbd");
        if (!QFile::copy(school().path(), path) || !db_.open(path))
            std::abort();
    }
    platform::Database &db() { return db_; }

private:
    QTemporaryDir dir_;
    platform::Database db_;
};

QStringList studentLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Müller%1;Jürgen%1;m;01.02.2003;9%2;0421 %1;j%1@schule.de")
                     .arg(i)
                     .arg(QChar('a' + i % 10));
    return lines;
}

void BM_TextImportOf2000Students(benchmark::State &state)
{
    school();
    const QStringList lines = studentLines(2000);
    std::optional<SchoolCopy> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy.reset();   // the last run's copy goes outside the measured time
        copy.emplace();
        state.ResumeTiming();
        const auto report = yeargroups::importStudentLines(copy->db(), "Jg 10", lines);
        if (!report || report->taken != 2000)
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_TextImportOf2000Students)->Unit(benchmark::kMillisecond)->Iterations(10);

// Times `change` on a fresh copy of the school each run; making (and dropping) the copy is
// not measured.
template <typename Change>
void timeOnFreshCopies(benchmark::State &state, Change change, const char *failure)
{
    school();
    std::optional<SchoolCopy> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy.reset();
        copy.emplace();
        state.ResumeTiming();
        if (!change(copy->db()))
            state.SkipWithError(failure);
    }
}

void BM_DeleteYearGroupOf400Students(benchmark::State &state)
{
    timeOnFreshCopies(state, [](platform::Database &db) { return yeargroups::deleteYearGroupRows(db, "Jg 7"); },
                      "delete failed");
}
BENCHMARK(BM_DeleteYearGroupOf400Students)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CarryYearGroupOf400Students(benchmark::State &state)
{
    timeOnFreshCopies(state,
                      [](platform::Database &db) {
                          return bool(yeargroups::carryIntoNextSchoolYear(db, {"Jg 7", 2016, "Jg 8 neu", "S00,S01", "Deu"}));
                      },
                      "carry failed");
}
BENCHMARK(BM_CarryYearGroupOf400Students)->Unit(benchmark::kMillisecond)->Iterations(10);

// The raw statement that gives the list's rows, through the sqlite3 C API on a connection of
// its own; answers the number of rows.
int rawYearGroupRows(sqlite3 *raw)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rowid, * FROM Jahrgaenge ORDER BY Jahrgang", -1, &stmt, nullptr);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 1));
        benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 3));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The year-group window's list, filled as the window fills it.
void BM_YearGroupListFill(benchmark::State &state)
{
    school();
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(school().path().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("raw connection failed");
        return;
    }
    platform::ListBox list;
    Clock::duration filling{}, floor{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto rows = startwindow::yearGroupListRows();
        list.deleteAllRows();
        for (const startwindow::YearGroupListRow &row : *rows)
            list.addRow({row.number, row.name, row.startYear});
        const auto filled = Clock::now();
        benchmark::DoNotOptimize(rawYearGroupRows(raw));
        floor += Clock::now() - filled;
        filling += filled - start;
    }
    sqlite3_close(raw);
    state.counters["rows"] = list.listCount();
    state.counters["floor_ratio"] = floor.count() ? double(filling.count()) / double(floor.count()) : 0.0;
}
BENCHMARK(BM_YearGroupListFill)->Unit(benchmark::kMicrosecond);

} // namespace
