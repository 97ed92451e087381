// The student window at school scale: 2,000 students in five year groups, 300 courses per
// year group and half-year, 10 course assignments and 2 support subjects per student. The
// window works on a year group of 400 students. Every benchmark times, in the same
// iterations, the raw SQLite statements that return the same rows (`floor_ratio`).

#include "core/globals.h"
#include "support/bench_main.h"
#include "support/floor.h"
#include "support/school_fixture.h"
#include "support/window_opening.h"
#include "widgets/autolistbox.h"
#include "windows/menu/menu.h"
#include "windows/students/schuelerdaten.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

using globalsModule::Jhrg;
using globalsModule::stufe;

fixture::School &school()
{
    static fixture::School instance({.studentRecords = true});
    return instance;
}

// The list shows students in their name order, whose ties keep the order of `Name`.
constexpr char StudentsOfYearGroup[] = "SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY Name";

// The benchmarks open the student window, which brings up the menu window with it.
const bool menuReleased = bench::runAfterBenchmarks(&Menu::releaseInstance);

// Creating the window fills the student list, the filter popup and the letter grid.
void BM_OpenStudentWindow(benchmark::State &state)
{
    bench::RawStatements floor(school().path());
    floor.add("SELECT DISTINCT SchJahrgang FROM Schueler WHERE Jahrgang = ?", {Jhrg});
    floor.add("SELECT DISTINCT KlasseKurz FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseID", {Jhrg});
    floor.add(StudentsOfYearGroup, {Jhrg});
    bench::timeOpeningAgainstFloor(state, [&] {
        Schuelerdaten *window = Schuelerdaten::instance();
        if (globalsModule::KurseDB == &school().db()
            && window->SchuelerList()->listCount() != fixture::StudentsPerYearGroup)
            state.SkipWithError("the list does not hold the year group");
        delete window;
    }, [&] { benchmark::DoNotOptimize(floor.run()); });
}
BENCHMARK(BM_OpenStudentWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

// Choosing a class in the filter popup and back to every student.
void BM_FilterStudentList(benchmark::State &state)
{
    bench::RawStatements floor(school().path());
    floor.add(StudentsOfYearGroup, {Jhrg});
    floor.add(StudentsOfYearGroup, {Jhrg});
    Schuelerdaten *window = Schuelerdaten::instance();
    QComboBox *popup = window->PopupWahl();
    bench::timeAgainstFloor(state, [&] {
        popup->setCurrentIndex(popup->count() - 1);
        popup->setCurrentIndex(1);
    }, floor);
    delete window;
}
BENCHMARK(BM_FilterStudentList)->Unit(benchmark::kMillisecond)->UseManualTime();

// Choosing a row: the student with ten course assignments and two support subjects is read
// into the three tabs.
void BM_ShowStudent(benchmark::State &state)
{
    // A student in the middle of the year group, with courses of both kinds.
    const int student = (fixture::YearGroups - 1) * fixture::StudentsPerYearGroup + 200;
    const char *const coursesOfKind =
        "SELECT k.FachKuerzel, f.FachName, k.LehrerKuerzel, k.KursOrt, k.KursZeit, k.KursTag FROM KurseSch a "
        "JOIN Kurse k ON k.KursNummer = a.KursNummer LEFT JOIN Faecher f ON f.FachKuerzel = k.FachKuerzel "
        "WHERE a.SchNummer = ? AND a.Kursart = ? AND a.Stufe = ?";
    bench::RawStatements floor(school().path());
    floor.add("SELECT * FROM Schueler WHERE SchNummer = ?", {student});
    floor.add(coursesOfKind, {student, "N", stufe});
    floor.add("SELECT Fach, Lehrer FROM Foerdern WHERE SchNummer = ? AND Stufe = ?", {student, stufe});
    floor.add(coursesOfKind, {student, "F", stufe});
    Schuelerdaten *window = Schuelerdaten::instance();
    Autolistbox *list = window->SchuelerList();
    int row = 0;
    bench::timeAgainstFloor(state, [&] { list->setListIndex(row); }, floor,
                            [&] { row = (row + 37) % list->listCount(); });
    delete window;
}
BENCHMARK(BM_ShowStudent)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace
