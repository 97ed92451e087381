// Filling the course and student lists of one year group at realistic scale: a database
// of 2,000 students in five year groups and 20,000 course assignments; the year group
// measured has 400 students in 10 classes and 300 courses in the current half-year.

#include "core/class_mask.h"
#include "core/course_lists.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "core/list_fillers.h"
#include "core/student_sorting.h"
#include "platform/list_box.h"
#include "support/school_fixture.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

void school()
{
    static const bench::School instance({.courseListContext = true});
}

// The course list with the course naming `naming` (2 subject names, 4 subject codes).
void courseList(benchmark::State &state, int naming)
{
    school();
    platform::ListBox list;
    for (auto _ : state)
        globalsModule::OrdneKurse(list, naming);
    state.counters["courses"] = list.listCount();
}
const bool courseListsRegistered = [] {
    benchmark::RegisterBenchmark("BM_CourseListWithSubjectNames", courseList, 2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CourseListWithCodes", courseList, 4)->Unit(benchmark::kMillisecond);
    return true;
}();

void BM_MemberCountPerCourse(benchmark::State &state)
{
    school();
    QStringList numbers, kinds, names, teachers;
    globalsModule::OrdneKurse2(4, numbers, kinds, names, teachers);
    for (auto _ : state) {
        int total = 0;
        for (const QString &number : numbers)
            total += globalsModule::schuelerZahl(number.toInt());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MemberCountPerCourse)->Unit(benchmark::kMillisecond);

void BM_MemberCountsInOneQuery(benchmark::State &state)
{
    school();
    for (auto _ : state)
        benchmark::DoNotOptimize(globalsModule::schuelerZahlen());
}
BENCHMARK(BM_MemberCountsInOneQuery)->Unit(benchmark::kMillisecond);

void BM_StudentFilterPopupAndList(benchmark::State &state)
{
    school();
    platform::ListBox list;
    for (auto _ : state) {
        QComboBox popup;
        MenueListboxPopup::PopFuellSch(popup);
        MenueListboxPopup::PopSchAuswahl(popup, list);
    }
    state.counters["students"] = list.listCount();
}
BENCHMARK(BM_StudentFilterPopupAndList)->Unit(benchmark::kMillisecond);

void BM_FullStudentList(benchmark::State &state)
{
    school();
    platform::ListBox list;
    for (auto _ : state)
        MenueListboxPopup::ListFuellSch(list);
    state.counters["students"] = list.listCount();
}
BENCHMARK(BM_FullStudentList)->Unit(benchmark::kMillisecond);

void BM_FourColumnsByName(benchmark::State &state)
{
    school();
    platform::ListBox lists[4];
    for (auto _ : state) {
        QStringList names;
        QList<int> numbers;
        globalsModule::SortiereSchueler(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"),
                                        {globalsModule::Jhrg}, names, numbers);
        int index = -1;
        int column = 0;
        for (int limit : {34, 69, 104, 400})
            MenueListboxPopup::eintrag2(limit, numbers, lists[column++], index);
    }
}
BENCHMARK(BM_FourColumnsByName)->Unit(benchmark::kMillisecond);

void BM_FourColumnsByClass(benchmark::State &state)
{
    school();
    platform::ListBox lists[4];
    for (auto _ : state) {
        auto students = globalsModule::selectCurrent(
            QStringLiteral("SELECT rowid, * FROM Schueler WHERE Jahrgang = ? ORDER BY Klasse, Name, Vorname"),
            {globalsModule::Jhrg});
        int index = -1;
        int column = 0;
        for (int limit : {34, 69, 104, 400})
            MenueListboxPopup::eintrag(limit, *students, lists[column++], index);
    }
}
BENCHMARK(BM_FourColumnsByClass)->Unit(benchmark::kMillisecond);

void BM_SubjectList(benchmark::State &state)
{
    school();
    QComboBox popup;
    popup.addItem(QStringLiteral("alle"));
    platform::ListBox list;
    for (auto _ : state)
        MenueListboxPopup::PopFachAuswahl(popup, list);
}
BENCHMARK(BM_SubjectList)->Unit(benchmark::kMillisecond);

void BM_CoursesOfEveryStudent(benchmark::State &state)
{
    school();
    auto students = globalsModule::selectCurrent(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"),
                                                 {globalsModule::Jhrg});
    for (auto _ : state) {
        QStringList numbers, kinds, names, teachers, unused;
        for (students->moveFirst(); !students->eof(); students->moveNext())
            globalsModule::KurseSch(int(students->integer(1)), numbers, kinds, names, teachers, unused);
    }
}
BENCHMARK(BM_CoursesOfEveryStudent)->Unit(benchmark::kMillisecond);

void BM_ClassMaskOfEveryCourse(benchmark::State &state)
{
    school();
    QStringList numbers, kinds, names, teachers;
    globalsModule::OrdneKurse2(4, numbers, kinds, names, teachers);
    for (auto _ : state) {
        for (const QString &number : numbers)
            globalsModule::KlassEintragen(number.toInt());
    }
}
BENCHMARK(BM_ClassMaskOfEveryCourse)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
