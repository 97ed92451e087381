// The master-data window at school scale: 2,000 students in five year groups, 300 courses per
// year group and half-year, 20,000 course assignments, 150 teachers. The list fills report
// `floor_ratio`: their time over the time of the raw SQLite statements that return the same
// rows, measured in the same run.

#include "core/globals.h"
#include "core/working_context.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "support/bench_main.h"
#include "support/floor.h"
#include "support/school_fixture.h"
#include "support/window_opening.h"
#include "widgets/autolistbox.h"
#include "windows/masterdata/class_records.h"
#include "windows/masterdata/code_changes.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/masterdata/subject_records.h"
#include "windows/masterdata/teacher_records.h"
#include "windows/menu/menu.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int Teachers = 150;

platform::Database &db()
{
    return *globalsModule::KurseDB;
}

void school()
{
    static const bool ready = [] {
        static const fixture::School instance({.courseListContext = true});
        db().begin();
        for (int t = 0; t < Teachers; ++t)
            db().insertRecord("Lehrer", {{"LehrerNummer", t + 1}, {"LehrerKuerzel", QStringLiteral("L%1").arg(t)},
                                         {"LehrerAnrede", "Frau"}, {"LehrerName", QStringLiteral("Name %1").arg(t)},
                                         {"LehrerVorName", "Eva"}});
        db().execute("UPDATE Klassen SET Tutor = 'L' || (rowid % 5)");
        db().commit();
        return true;
    }();
    (void)ready;
}

const bool menuReleased = bench::runAfterBenchmarks(&Menu::releaseInstance);

// The raw statements: each one prepared once, then per round bound, stepped to its end and
// every column of every row read as text.
struct RawStatement {
    const char *sql;
    QVariantList params;
};

qint64 rawNanoseconds(const std::vector<RawStatement> &statements, qint64 rounds)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(db().path().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::vector<sqlite3_stmt *> prepared;
    for (const RawStatement &statement : statements) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(raw, statement.sql, -1, &stmt, nullptr);
        prepared.push_back(stmt);
    }
    QElapsedTimer timer;
    timer.start();
    for (qint64 round = 0; round < rounds; ++round) {
        for (size_t s = 0; s < prepared.size(); ++s) {
            sqlite3_stmt *stmt = prepared[s];
            sqlite3_reset(stmt);
            for (int p = 0; p < statements[s].params.size(); ++p) {
                const QByteArray text = statements[s].params.at(p).toString().toUtf8();
                sqlite3_bind_text(stmt, p + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            }
        }
    }
    const qint64 elapsed = timer.nsecsElapsed();
    for (sqlite3_stmt *stmt : prepared)
        sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return elapsed;
}

void measureFill(benchmark::State &state, const std::function<int()> &fill, const std::vector<RawStatement> &raw)
{
    qint64 fillNs = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        rows = fill();
        fillNs += timer.nsecsElapsed();
    }
    state.counters["rows"] = rows;
    state.counters["floor_ratio"] = double(fillNs) / double(rawNanoseconds(raw, state.iterations()));
}

const QString YearGroup = QStringLiteral("Jg 9");
const QString HalfYear = QStringLiteral("2016-1");

const RawStatement SubjectRows{"SELECT rowid, * FROM Faecher WHERE FachArt = ? ORDER BY FachName", {"N"}};
const RawStatement TeacherRows{"SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel NOT LIKE '%(A)%' ORDER BY LehrerName", {}};
const RawStatement ClassRows{"SELECT rowid, * FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseKurz", {YearGroup}};
const RawStatement CourseRows{"SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND KursArt = ?",
                              {YearGroup, HalfYear, "N"}};
const RawStatement SubjectNames{"SELECT rowid, FachKuerzel, FachName FROM Faecher ORDER BY rowid", {}};

void BM_SubjectListFill(benchmark::State &state)
{
    school();
    Autolistbox list;
    measureFill(state, [&list] { masterdata::fillSubjectList(db(), list, "N"); return list.listCount(); }, {SubjectRows});
}
BENCHMARK(BM_SubjectListFill)->Unit(benchmark::kMicrosecond);

void BM_TeacherListFill(benchmark::State &state)
{
    school();
    Autolistbox list;
    measureFill(state, [&list] { masterdata::fillTeacherList(db(), list, false); return list.listCount(); }, {TeacherRows});
}
BENCHMARK(BM_TeacherListFill)->Unit(benchmark::kMicrosecond);

void BM_ClassListFill(benchmark::State &state)
{
    school();
    Autolistbox list;
    measureFill(state, [&list] {
        list.deleteAllRows();
        QList<QStringList> rows;
        for (const masterdata::StoredClass &stored : masterdata::classesOfYearGroup(db(), YearGroup))
            rows.append({QString::number(stored.number), stored.shortName, stored.tutor});
        list.addRows(rows);
        return list.listCount();
    }, {ClassRows});
}
BENCHMARK(BM_ClassListFill)->Unit(benchmark::kMicrosecond);

// The courses tab's list: the year group's courses of the half-year in subject-list order,
// named by subject name and course number.
void BM_CourseListFill(benchmark::State &state)
{
    school();
    LeFaKlaKu *window = LeFaKlaKu::instance();
    Autolistbox *list = window->KurseList();
    measureFill(state, [window, list] {
        // The list's refill, as a save or delete runs it.
        window->KurseList_Open();
        return list->listCount();
    }, {CourseRows, SubjectNames});
    delete window;
}
BENCHMARK(BM_CourseListFill)->Unit(benchmark::kMillisecond);

// Opening the window fills its four lists, the subject filter and the subject menu.
void BM_OpenMasterDataWindow(benchmark::State &state)
{
    school();
    bench::RawStatements floor(db().path());
    for (const RawStatement &statement : {SubjectRows, SubjectRows, TeacherRows, ClassRows, CourseRows, SubjectNames})
        floor.add(statement.sql, statement.params);
    int rows = 0;
    bench::timeOpeningAgainstFloor(state, [&rows] {
        LeFaKlaKu *window = LeFaKlaKu::instance();
        rows = std::max(rows, window->KurseList()->listCount());
        delete window;
    }, [&floor] { benchmark::DoNotOptimize(floor.run()); });
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenMasterDataWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

// A teacher code changed across all tables and back: the teacher, the class tutors and the
// courses of every year group and half-year (75 courses and 10 classes hold "L1").
void BM_TeacherCodeChange(benchmark::State &state)
{
    school();
    platform::ScriptedDialogService answers;
    for (auto _ : state) {
        answers.answer("Ändern");
        answers.answer("Ändern");
        if (masterdata::changeTeacherCode(db(), "L1", "LX") != masterdata::Outcome::Committed
            || masterdata::changeTeacherCode(db(), "LX", "L1") != masterdata::Outcome::Committed)
            state.SkipWithError("the change was not committed");
    }
    auto courses = db().select("SELECT COUNT(*) FROM Kurse WHERE LehrerKuerzel = 'L1'");
    state.counters["courses"] = double(courses ? courses->integer(1) : 0);
}
BENCHMARK(BM_TeacherCodeChange)->Unit(benchmark::kMillisecond);

} // namespace
