// Participant lists for all 300 courses of a half-year drawn into preview pages, at realistic
// scale: 2,000 students, 300 courses per half-year, 20,000 assignments. The counter
// `floor_ratio` compares the time with raw SQLite statements returning the same rows
// (each course's row, its subject's name, its teacher and its members with their names),
// measured in the same run.

#include "core/globals.h"
#include "core/working_context.h"
#include "printing/page_layer.h"
#include "printing/participant_list.h"
#include "printing/print_data.h"
#include "support/school_fixture.h"
#include "widgets/preview_pages.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The fixture is a function-local static, built by the first call and kept until the program ends,
// so repeated runs of the benchmark function work on the same school and don't pay for building it
// again.
void school()
{
    static const bench::School instance({.courseListContext = true});
}

// The numbers keep the order in which printdata::courses gives them; the drawing and the raw
// statements both walk this one list, so they handle the same courses.
QList<int> courseNumbers(const WorkingContext &context)
{
    QList<int> numbers;
    for (const printdata::Course &course : printdata::courses(*globalsModule::KurseDB, context))
        numbers.append(course.number);
    return numbers;
}

// The same rows through the bare SQLite interface, in nanoseconds.
double rawNanoseconds(const QList<int> &numbers)
{
    sqlite3 *db = nullptr;
    // A second, read-only connection to the same database file, so these reads bypass the
    // program's own database layer.
    sqlite3_open_v2(globalsModule::KurseDB->path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char *courseSql = "SELECT rowid, * FROM Kurse WHERE KursNummer = ?";
    // The LEFT JOIN keeps an assignment whose student is absent, with null names. MIN(rowid) picks
    // one student when a number occurs twice, so two Schueler rows with the same SchNummer still
    // give one row per assignment.
    const char *memberSql =
        "SELECT k.KursNummer, k.SchNummer, s.Name, s.Vorname, s.Klasse, s.Telefon FROM KurseSch k "
        "LEFT JOIN Schueler s ON s.rowid = (SELECT MIN(rowid) FROM Schueler WHERE SchNummer = k.SchNummer) "
        "WHERE k.KursNummer = ? ORDER BY k.rowid";
    const char *subjectSql = "SELECT rowid, FachName FROM Faecher WHERE FachKuerzel = ?";
    const char *teacherSql = "SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel = ?";
    sqlite3_stmt *course = nullptr;
    sqlite3_stmt *members = nullptr;
    sqlite3_stmt *subject = nullptr;
    sqlite3_stmt *teacher = nullptr;
    // Opening and preparing happen before the timer starts; only binding, stepping and reading
    // columns count as the floor.
    sqlite3_prepare_v2(db, courseSql, -1, &course, nullptr);
    sqlite3_prepare_v2(db, memberSql, -1, &members, nullptr);
    sqlite3_prepare_v2(db, subjectSql, -1, &subject, nullptr);
    sqlite3_prepare_v2(db, teacherSql, -1, &teacher, nullptr);
    const int subjectColumn = 6;   // FachKuerzel (rowid, KursNummer, Jahrgang, Stufe, KursKlass, KursArt first)
    const int teacherColumn = 8;   // LehrerKuerzel (after FachKuerzel and KursNr)
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    // Touches each column so that SQLite really produces its value, then resets the statement,
    // because a new value can't be bound while it is still in the middle of a result.
    const auto readAll = [&bytes](sqlite3_stmt *statement) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                bytes += sqlite3_column_bytes(statement, column) + (sqlite3_column_text(statement, column) ? 1 : 0);
        sqlite3_reset(statement);
    };
    for (int number : numbers) {
        sqlite3_bind_int(course, 1, number);
        // The first step only fetches the two keys that the subject and teacher lookups need.
        // SQLITE_TRANSIENT makes SQLite copy them, as the column pointers hold only until the
        // course statement moves on.
        if (sqlite3_step(course) == SQLITE_ROW) {
            sqlite3_bind_text(subject, 1, reinterpret_cast<const char *>(sqlite3_column_text(course, subjectColumn)), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(teacher, 1, reinterpret_cast<const char *>(sqlite3_column_text(course, teacherColumn)), -1, SQLITE_TRANSIENT);
            readAll(subject);
            readAll(teacher);
        }
        // Continues after the row already fetched, normally straight to the end, and resets the
        // statement for the next number.
        readAll(course);
        sqlite3_bind_int(members, 1, number);
        readAll(members);
    }
    const double elapsed = double(timer.nsecsElapsed());
    benchmark::DoNotOptimize(bytes);
    for (sqlite3_stmt *statement : {course, members, subject, teacher})
        sqlite3_finalize(statement);
    sqlite3_close(db);
    return elapsed;
}

void BM_ParticipantListsOfAllCoursesIntoPreview(benchmark::State &state)
{
    // Must come first: the lines below dereference KurseDB and read the current context.
    school();
    globalsModule::FontName = QStringLiteral("Arial");
    globalsModule::FontSize = 10;
    globalsModule::ArbBer = 1;
    globalsModule::KuA = QStringLiteral("N");
    const PrintRun run{*globalsModule::KurseDB, WorkingContext::current()};
    const QList<int> numbers = courseNumbers(run.context);
    globalsModule::gPrintOkay = false;
    Drucken1::factor = 2.0;
    double drawn = 0;
    double raw = 0;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Set back in each iteration, so the counter reports the pages of one pass over the
        // courses, not the sum of all passes.
        pages = 0;
        for (int number : numbers) {
            Drucken1::PageSurface g;
            // Each course gets a surface of its own, 595 x 842 being A4 in points; its pages are
            // counted after finish().
            Ausdrucke::Teilnehmer(g, run, 595, 842, number, 0, QString());
            g.finish();
            pages += preview::pageCount(globalsModule::p);
        }
        drawn += double(timer.nsecsElapsed());
        // Runs after the drawing time is taken, so `drawn` excludes it, while the benchmark's own
        // reported time covers both.
        raw += rawNanoseconds(numbers);
    }
    state.counters["courses"] = double(numbers.size());
    state.counters["pages"] = pages;
    // Both sums cover the same iterations: 900 ms drawn over 300 ms raw gives 3.
    state.counters["floor_ratio"] = raw > 0 ? drawn / raw : 0;
}
BENCHMARK(BM_ParticipantListsOfAllCoursesIntoPreview)->Unit(benchmark::kMillisecond);

} // namespace
