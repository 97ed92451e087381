// The course-assignment windows at school scale: 2,000 students in five year groups, 300
// courses per year group and half-year, 20,000 course assignments; the windows work on a year
// group of 400 students. Each benchmark also runs raw SQLite statements that return the same
// rows (or make the same writes) on a connection of its own, and reports the window's time
// over theirs as `floor_ratio`.

#include "core/globals.h"
#include "platform/database.h"
#include "support/bench_main.h"
#include "support/school_fixture.h"
#include "support/window_opening.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "windows/courses/assignment_list.h"
#include "windows/courses/kurseschueler.h"
#include "windows/courses/schuelerkurse.h"
#include "windows/menu/menu.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

fixture::School &school()
{
    static fixture::School instance({.courseListContext = true});
    return instance;
}

// False while a window opens on the empty file that times its widgets alone.
bool opensOnTheSchool()
{
    return globalsModule::KurseDB == &school().db();
}

const bool menuReleased = bench::runAfterBenchmarks(&Menu::releaseInstance);

// A plain SQLite connection to the benchmark's database: the floor the windows are measured
// against. Every row is stepped through and every column read as text.
class RawSql {
public:
    RawSql()
    {
        if (sqlite3_open_v2(globalsModule::KurseDB->path().toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK)
            std::abort();
    }
    ~RawSql() { sqlite3_close(db_); }

    // Runs the statement with its text and integer values; answers the rows read.
    int run(const char *sql, std::initializer_list<QVariant> values = {})
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            std::abort();
        int i = 0;
        for (const QVariant &value : values) {
            ++i;
            if (value.typeId() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(statement, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(statement, i, value.toLongLong());
            }
        }
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3 *db_ = nullptr;
};

// Times `window` and `floor` in turn each iteration; the benchmark's time is the window's.
void againstFloor(benchmark::State &state, const std::function<void()> &window, const std::function<void()> &floor)
{
    double windowSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        window();
        const auto middle = Clock::now();
        floor();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(middle - start).count();
        windowSeconds += seconds;
        floorSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(seconds);
    }
    state.counters["floor_ratio"] = floorSeconds > 0 ? windowSeconds / floorSeconds : 0;
}

QString yearGroup() { return globalsModule::Jhrg; }
QString halfYear() { return globalsModule::stufe; }

// The courses of the year group, half-year and kind and the subject names, as the course lists
// read them.
void courseListFloor(RawSql &raw)
{
    raw.run("SELECT rowid, KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse WHERE Jahrgang = ? AND "
            "Stufe = ? AND KursArt = ?",
            {yearGroup(), halfYear(), "N"});
    raw.run("SELECT rowid, FachKuerzel, FachName FROM Faecher ORDER BY rowid");
}

// The rows a course-to-students window reads: the courses, the subject names, the students.
void courseStudentsFloor(RawSql &raw)
{
    courseListFloor(raw);
    raw.run("SELECT SchNummer, Name, Vorname, Klasse FROM Schueler WHERE Jahrgang = ? ORDER BY Name, Vorname", {yearGroup()});
}

void BM_OpenCourseStudentsWindow(benchmark::State &state)
{
    school();
    RawSql raw;
    bench::timeOpeningAgainstFloor(
        state,
        [&state] {
            KurseSchueler *window = KurseSchueler::instance();
            if (opensOnTheSchool() && window->ListBox(4)->listCount() != fixture::StudentsPerYearGroup - 105)
                state.SkipWithError("the lists do not hold the year group");
            delete window;
        },
        [&raw] { courseStudentsFloor(raw); });
}
BENCHMARK(BM_OpenCourseStudentsWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Filling the open window's course list and student lists again.
void BM_FillCourseStudentsWindow(benchmark::State &state)
{
    school();
    RawSql raw;
    KurseSchueler *window = KurseSchueler::instance();
    againstFloor(
        state,
        [window] {
            window->KursListBox_Open();
            window->Klasscheck_Action();
        },
        [&raw] { courseStudentsFloor(raw); });
    delete window;
}
BENCHMARK(BM_FillCourseStudentsWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Choosing course after course: the members are read and selected.
void BM_SwitchCourses(benchmark::State &state)
{
    school();
    RawSql raw;
    KurseSchueler *window = KurseSchueler::instance();
    AssignmentList *courses = window->KursListBox();
    int row = 0;
    againstFloor(
        state,
        [&] {
            row = (row + 7) % courses->listCount();
            courses->setListIndex(row);
        },
        [&] { raw.run("SELECT SchNummer FROM KurseSch WHERE KursNummer = ? ORDER BY rowid", {courses->cell(row, 0).toLongLong()}); });
    delete window;
}
BENCHMARK(BM_SwitchCourses)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Saving a course of 30 members (the same 30 each time) against the same writes made raw.
void BM_SaveCourseOf30(benchmark::State &state)
{
    school();
    RawSql raw;
    KurseSchueler *window = KurseSchueler::instance();
    window->zuerst = true;   // asked once already
    window->KursListBox()->setListIndex(0);
    const qint64 course = window->KursListBox()->cell(0, 0).toLongLong();
    const QString code = window->KursListBox()->cell(0, 2).left(3);
    QList<qint64> members;
    for (int row = 0; row < 30; ++row) {
        window->ListBox(1)->setRowSelected(row, true);
        members.append(window->ListBox(1)->cell(row, 0).toLongLong());
    }
    againstFloor(
        state,
        [&] {
            window->Speichern()->Action();
            for (int row = 0; row < 30; ++row)
                window->ListBox(1)->setRowSelected(row, true);
        },
        [&] {
            raw.run("BEGIN");
            raw.run("DELETE FROM KurseSch WHERE KursNummer = ? AND SchNummer IN (SELECT SchNummer FROM Schueler WHERE Jahrgang = ?)",
                    {course, yearGroup()});
            for (qint64 member : members) {
                raw.run("DELETE FROM KurseSch WHERE KursNummer IN (SELECT KursNummer FROM Kurse WHERE FachKuerzel = ? AND "
                        "KursArt = 'N' AND Jahrgang = ? AND Stufe = ?) AND SchNummer = ?",
                        {code, yearGroup(), halfYear(), member});
                raw.run("INSERT INTO KurseSch (Stufe, Jahrgang, KursNummer, SchNummer, Kursart) VALUES (?, ?, ?, ?, 'N')",
                        {halfYear(), yearGroup(), course, member});
            }
            raw.run("COMMIT");
        });
    delete window;
}
BENCHMARK(BM_SaveCourseOf30)->UseManualTime()->Unit(benchmark::kMillisecond);

// The rows a student-to-courses window reads: the students (for the list and for the popup's
// first entry), the year labels and classes of the popup, the courses, the subject names and
// the member counts.
void studentCoursesFloor(RawSql &raw)
{
    for (int i = 0; i < 2; ++i)
        raw.run("SELECT rowid, SchNummer, Name, Vorname, SchJahrgang, Klasse FROM Schueler WHERE Jahrgang = ? ORDER BY Name",
                {yearGroup()});
    raw.run("SELECT DISTINCT SchJahrgang FROM Schueler WHERE Jahrgang = ?", {yearGroup()});
    raw.run("SELECT DISTINCT KlasseKurz FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseID", {yearGroup()});
    courseListFloor(raw);
    raw.run("SELECT KursNummer, COUNT(*) FROM KurseSch WHERE Stufe = ? AND KursNummer IN (SELECT KursNummer FROM Kurse "
            "WHERE Jahrgang = ? AND Stufe = ? AND KursArt = 'N') GROUP BY KursNummer",
            {halfYear(), yearGroup(), halfYear()});
}

void BM_OpenStudentCoursesWindow(benchmark::State &state)
{
    school();
    RawSql raw;
    bench::timeOpeningAgainstFloor(
        state,
        [&state] {
            SchuelerKurse *window = SchuelerKurse::instance();
            if (opensOnTheSchool() && window->KursListBox2()->listCount() != fixture::SubjectCount * fixture::CoursesPerSubject - 35)
                state.SkipWithError("the course lists do not hold the courses");
            delete window;
        },
        [&raw] { studentCoursesFloor(raw); });
}
BENCHMARK(BM_OpenStudentCoursesWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// Choosing student after student: his courses are read and selected.
void BM_SwitchStudents(benchmark::State &state)
{
    school();
    RawSql raw;
    SchuelerKurse *window = SchuelerKurse::instance();
    Autolistbox *students = window->SchListbox();
    int row = 0;
    againstFloor(
        state,
        [&] {
            row = (row + 37) % students->listCount();
            students->setListIndex(row);
        },
        [&] {
            raw.run("SELECT KursNummer FROM KurseSch WHERE SchNummer = ? AND Stufe = ? AND Kursart = 'N' ORDER BY rowid",
                    {students->cell(row, 0).toLongLong(), halfYear()});
        });
    delete window;
}
BENCHMARK(BM_SwitchStudents)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
