// The exports of the check and export window at realistic scale: 2,000 students, 300 courses
// per half-year, 20,000 assignments. The counter `floor_ratio` compares each with raw SQLite
// statements returning the same rows, measured in the same run.

#include "checks/course_check.h"
#include "checks/course_export.h"
#include "checks/field_export.h"
#include "core/globals.h"
#include "core/working_context.h"
#include "platform/database.h"
#include "support/class_mask_floor.h"
#include "support/floor.h"
#include "support/school_fixture.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>

namespace {

void school()
{
    static const fixture::School instance({.courseListContext = true});
}

QList<int> halfYearCourses(const WorkingContext &context)
{
    QList<int> numbers;
    auto rows = globalsModule::KurseDB->select(QStringLiteral("SELECT KursNummer FROM Kurse WHERE Jahrgang = ? AND Stufe = ?"),
                                               {context.yearGroup, context.halfYearKey});
    for (; rows && !rows->eof(); rows->moveNext())
        numbers.append(int(rows->integer(1)));
    return numbers;
}

// Runs the statements through the bare SQLite interface, reading every column of every row;
// answers the nanoseconds taken. `run` binds and steps through `step`.
double rawNanoseconds(const QList<const char *> &sql, const std::function<void(QList<sqlite3_stmt *> &, const std::function<void(sqlite3_stmt *)> &)> &run)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(globalsModule::KurseDB->path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QList<sqlite3_stmt *> statements;
    for (const char *text : sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, text, -1, &statement, nullptr);
        statements.append(statement);
    }
    qint64 bytes = 0;
    const auto readAll = [&bytes](sqlite3_stmt *statement) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                bytes += sqlite3_column_bytes(statement, column) + (sqlite3_column_text(statement, column) ? 1 : 0);
        sqlite3_reset(statement);
    };
    QElapsedTimer timer;
    timer.start();
    run(statements, readAll);
    const double elapsed = double(timer.nsecsElapsed());
    benchmark::DoNotOptimize(bytes);
    for (sqlite3_stmt *statement : statements)
        sqlite3_finalize(statement);
    sqlite3_close(db);
    return elapsed;
}

// The student lines of every course of the half-year, as both course exports build them.
void BM_CourseExportStudentLinesOfAllCourses(benchmark::State &state)
{
    school();
    const WorkingContext context = WorkingContext::current();
    const QList<int> numbers = halfYearCourses(context);
    double built = 0;
    double raw = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        lines = 0;
        for (int number : numbers)
            lines += courseexport::studentLines(*globalsModule::KurseDB, number).size();
        built += double(timer.nsecsElapsed());
        raw += rawNanoseconds({"SELECT rowid FROM Kurse WHERE KursNummer = ?",
                               "SELECT k.SchNummer, s.Name, s.Vorname, s.Klasse FROM KurseSch k LEFT JOIN Schueler s ON "
                               "s.rowid = (SELECT MIN(rowid) FROM Schueler WHERE SchNummer = k.SchNummer) "
                               "WHERE k.KursNummer = ? ORDER BY k.rowid"},
                              [&numbers](QList<sqlite3_stmt *> &statements, const auto &readAll) {
                                  for (int number : numbers) {
                                      for (sqlite3_stmt *statement : statements) {
                                          sqlite3_bind_int(statement, 1, number);
                                          readAll(statement);
                                      }
                                  }
                              });
    }
    state.counters["courses"] = double(numbers.size());
    state.counters["lines"] = double(lines);
    state.counters["floor_ratio"] = raw > 0 ? built / raw : 0;
}
BENCHMARK(BM_CourseExportStudentLinesOfAllCourses)->Unit(benchmark::kMillisecond);

// The field export of the course assignments of a half-year key, with the student's and the
// course's columns beside each row.
void BM_FieldExportOfCourseAssignments(benchmark::State &state)
{
    school();
    const WorkingContext context = WorkingContext::current();
    const QByteArray halfYearKey = context.halfYearKey.toUtf8();
    const QByteArray yearGroup = context.yearGroup.toUtf8();
    const fieldexport::Request request{QStringLiteral("KurseSch"), {}, {}, QStringLiteral(";"), QStringLiteral(".txt"), true};
    double built = 0;
    double raw = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        lines = fieldexport::exportLines(*globalsModule::KurseDB, context, request).value_or(QStringList()).size();
        built += double(timer.nsecsElapsed());
        raw += rawNanoseconds({"SELECT k.SchNummer, s.Name, s.Vorname, k.KursNummer, c.KursArt, c.FachKuerzel, "
                               "c.KursNr, k.Stufe FROM KurseSch k "
                               "LEFT JOIN Schueler s ON s.rowid = (SELECT MIN(rowid) FROM Schueler WHERE SchNummer = k.SchNummer) "
                               "LEFT JOIN Kurse c ON c.rowid = (SELECT MIN(rowid) FROM Kurse WHERE KursNummer = k.KursNummer) "
                               "WHERE k.Stufe = ? AND s.Jahrgang = ? COLLATE NOCASE"},
                              [&halfYearKey, &yearGroup](QList<sqlite3_stmt *> &statements, const auto &readAll) {
                                  sqlite3_bind_text(statements.first(), 1, halfYearKey.constData(), -1, SQLITE_STATIC);
                                  sqlite3_bind_text(statements.first(), 2, yearGroup.constData(), -1, SQLITE_STATIC);
                                  readAll(statements.first());
                              });
    }
    state.counters["lines"] = double(lines);
    state.counters["floor_ratio"] = raw > 0 ? built / raw : 0;
}
BENCHMARK(BM_FieldExportOfCourseAssignments)->Unit(benchmark::kMillisecond);

// "Klassen suchen" of the check window: the class masks of every course of the half-year rebuilt
// from the students' classes. The floor: one transaction of the same updates.
void BM_ClassSearchOfTheHalfYear(benchmark::State &state)
{
    school();
    const WorkingContext context = WorkingContext::current();
    const auto search = [&context] { coursecheck::KlassSuch(*globalsModule::KurseDB, context); };
    search();   // the floor writes the masks the search writes
    bench::RawStatements floor(globalsModule::KurseDB->path());
    bench::addHalfYearClassMaskWrites(floor);
    bench::timeAgainstFloor(state, search, floor);
}
BENCHMARK(BM_ClassSearchOfTheHalfYear)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
