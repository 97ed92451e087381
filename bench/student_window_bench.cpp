// The student window at school scale: 2,000 students in five year groups, 300 courses per
// year group and half-year, 10 course assignments and 2 support subjects per student. The
// window works on a year group of 400 students.

#include "support/bench_main.h"
#include "support/school_fixture.h"
#include "widgets/autolistbox.h"
#include "windows/menu/menu.h"
#include "windows/students/schuelerdaten.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

void school()
{
    static const bench::School instance({.studentRecords = true});
}

// The benchmarks open the student window, which brings up the menu window with it.
const bool menuReleased = bench::runAfterBenchmarks(&Menu::releaseInstance);

// Creating the window fills the student list twice (the list's and the popup's opening),
// the filter popup and the letter grid.
void BM_OpenStudentWindow(benchmark::State &state)
{
    school();
    for (auto _ : state) {
        Schuelerdaten *window = Schuelerdaten::instance();
        if (window->SchuelerList()->listCount() != bench::StudentsPerYearGroup)
            state.SkipWithError("the list does not hold the year group");
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStudentWindow)->Unit(benchmark::kMillisecond);

// Choosing a class in the filter popup and back to every student.
void BM_FilterStudentList(benchmark::State &state)
{
    school();
    Schuelerdaten *window = Schuelerdaten::instance();
    QComboBox *popup = window->PopupWahl();
    for (auto _ : state) {
        popup->setCurrentIndex(popup->count() - 1);
        popup->setCurrentIndex(1);
    }
    delete window;
}
BENCHMARK(BM_FilterStudentList)->Unit(benchmark::kMillisecond);

// Choosing a row: the student with ten course assignments and two support subjects is read
// into the three tabs.
void BM_ShowStudent(benchmark::State &state)
{
    school();
    Schuelerdaten *window = Schuelerdaten::instance();
    Autolistbox *list = window->SchuelerList();
    int row = 0;
    for (auto _ : state) {
        list->setListIndex(row);
        row = (row + 37) % list->listCount();
    }
    delete window;
}
BENCHMARK(BM_ShowStudent)->Unit(benchmark::kMicrosecond);

} // namespace
