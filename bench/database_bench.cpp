// Course assignments at school scale: 2,000 students with 10 courses each.

#include "platform/database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kStudents = 2000;
constexpr int kCoursesPerStudent = 10;
constexpr int kCourses = 300;

// Answers false when the tables, an insert or the commit fails. The index exists before the rows,
// so its upkeep is part of the insert time.
bool createCourseChoices(platform::Database &db, const QString &path)
{
    if (!db.create(path)
        || !db.execute("CREATE TABLE KurseSch (Jahrgang, SchNummer INTEGER, KursNummer INTEGER, Kursart, Stufe)")
        || !db.execute("CREATE INDEX KurseSchindex ON KurseSch(SchNummer)"))
        return false;
    db.begin();
    for (int student = 1; student <= kStudents; ++student) {
        for (int i = 0; i < kCoursesPerStudent; ++i) {
            // Student 1 gets courses 8, 39, 70 and so on to 287; the modulo keeps numbers within 1
            // to 300. The steps 31 * i stay below 300, so a student's ten courses differ. The
            // first eight are of kind "N", the last two "F".
            db.insertRecord("KurseSch", {{"Jahrgang", "Jg 2016"},
                                         {"SchNummer", student},
                                         {"KursNummer", (student * 7 + i * 31) % kCourses + 1},
                                         {"Kursart", i < 8 ? "N" : "F"},
                                         {"Stufe", "2016-1"}});
        }
    }
    // The inserts are not checked one by one; the error state after the loop decides between
    // rollback and commit.
    if (db.error()) {
        db.rollback();
        return false;
    }
    return db.commit();
}

void BM_InsertCourseChoicesInOneTransaction(benchmark::State &state)
{
    for (auto _ : state) {
        // Making the directory and the database object is not timed; creating the tables, the
        // inserts and the commit are.
        state.PauseTiming();
        QTemporaryDir dir;
        platform::Database db;
        state.ResumeTiming();
        if (!createCourseChoices(db, dir.filePath("Kurse.db")))
            state.SkipWithError(db.errorMessage().toUtf8().constData());
        state.PauseTiming();
        db.close();
        state.ResumeTiming();
    }
    // Counts rows, 20,000 per iteration, so the rate reads as inserts per second.
    state.SetItemsProcessed(state.iterations() * kStudents * kCoursesPerStudent);
}
BENCHMARK(BM_InsertCourseChoicesInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_SelectCourseChoicesOfStudent(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::Database db;
    if (!createCourseChoices(db, dir.filePath("Kurse.db"))) {
        state.SkipWithError(db.errorMessage().toUtf8().constData());
        return;
    }
    int student = 0;
    for (auto _ : state) {
        // Walks through students 1 to 2,000 and then starts again at 1, so successive selects ask
        // for different students.
        student = student % kStudents + 1;
        auto rows = db.select("SELECT rowid, KursNummer, Kursart FROM KurseSch WHERE SchNummer = ? AND Stufe = ?",
                              {student, "2016-1"});
        // Every row has Stufe "2016-1", so exactly ten must come back. SkipWithError does not
        // leave the loop by itself, hence the break.
        if (!rows || rows->rowCount() != kCoursesPerStudent) {
            state.SkipWithError("unexpected result");
            break;
        }
        benchmark::DoNotOptimize(rows->integer("KursNummer"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectCourseChoicesOfStudent)->Unit(benchmark::kMicrosecond);

void BM_SelectAllCourseChoices(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::Database db;
    if (!createCourseChoices(db, dir.filePath("Kurse.db"))) {
        state.SkipWithError(db.errorMessage().toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        // The condition holds for all 20,000 rows and Stufe has no index, so this reads the whole
        // table. The rowid is named because * leaves it out.
        auto rows = db.select("SELECT rowid, * FROM KurseSch WHERE Stufe = ?", {"2016-1"});
        if (!rows || rows->rowCount() != kStudents * kCoursesPerStudent) {
            state.SkipWithError("unexpected result");
            break;
        }
        benchmark::DoNotOptimize(rows->rowCount());
    }
}
BENCHMARK(BM_SelectAllCourseChoices)->Unit(benchmark::kMillisecond);

} // namespace
