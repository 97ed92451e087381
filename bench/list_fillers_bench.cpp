// Filling the course and student lists of one year group at realistic scale: a database
// of 2,000 students in five year groups and 20,000 course assignments; the year group
// measured has 400 students in 10 classes and 300 courses in the current half-year.
// Every benchmark times, in the same iterations, the raw SQLite statements that return the
// same rows and reports the ratio as `floor_ratio`.

#include "core/class_mask.h"
#include "core/course_lists.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "core/student_sorting.h"
#include "platform/list_box.h"
#include "support/class_mask_floor.h"
#include "support/floor.h"
#include "support/school_fixture.h"
#include "widgets/course_list_filler.h"
#include "widgets/list_fillers.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

using globalsModule::Jhrg;
using globalsModule::KuA;
using globalsModule::stufe;

fixture::School &school()
{
    static fixture::School instance({.courseListContext = true});
    return instance;
}

constexpr char CoursesOfYearGroup[] =
    "SELECT KursNummer, KursArt, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse "
    "WHERE Jahrgang = ? AND Stufe = ? AND KursArt = ?";
constexpr char SubjectNamesOfAll[] = "SELECT FachKuerzel, FachName FROM Faecher";
// The list shows students in their name order, whose ties keep the order of `Name`.
constexpr char StudentsByName[] = "SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY Name";
// The four columns show number, names and class in name order.
constexpr char StudentsWithClassByName[] =
    "SELECT SchNummer, Name, Vorname, Klasse FROM Schueler WHERE Jahrgang = ? ORDER BY Name, Vorname";

QStringList courseNumbersOfList()
{
    QStringList numbers, kinds, names, teachers;
    globalsModule::OrdneKurse2(4, numbers, kinds, names, teachers);
    return numbers;
}

// The course list with the course naming `naming` (2 subject names, 4 subject codes).
void courseList(benchmark::State &state, int naming)
{
    bench::RawStatements floor(school().path());
    floor.add(CoursesOfYearGroup, {Jhrg, stufe, KuA});
    if (naming == 2)
        floor.add(SubjectNamesOfAll);
    platform::ListBox list;
    bench::timeAgainstFloor(state, [&] { globalsModule::OrdneKurse(list, naming); }, floor);
    state.counters["courses"] = list.listCount();
}
const bool courseListsRegistered = [] {
    benchmark::RegisterBenchmark("BM_CourseListWithSubjectNames", courseList, 2)->Unit(benchmark::kMillisecond)->UseManualTime();
    benchmark::RegisterBenchmark("BM_CourseListWithCodes", courseList, 4)->Unit(benchmark::kMillisecond)->UseManualTime();
    return true;
}();

// The member counts of the courses of the list, as the program reads them: the counts of the
// half-year in one query, looked up per course. The floor reads the same rows.
void BM_MemberCountPerCourse(benchmark::State &state)
{
    school();
    const QStringList numbers = courseNumbersOfList();
    bench::RawStatements floor(school().path());
    floor.add("SELECT KursNummer, COUNT(*) FROM KurseSch WHERE Stufe = ? GROUP BY KursNummer", {stufe});
    bench::timeAgainstFloor(state, [&] {
        const QHash<int, int> counts = globalsModule::schuelerZahlen();
        int total = 0;
        for (const QString &number : numbers)
            total += counts.value(number.toInt());
        benchmark::DoNotOptimize(total);
    }, floor);
}
BENCHMARK(BM_MemberCountPerCourse)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StudentFilterPopupAndList(benchmark::State &state)
{
    bench::RawStatements floor(school().path());
    floor.add("SELECT DISTINCT SchJahrgang FROM Schueler WHERE Jahrgang = ?", {Jhrg});
    floor.add("SELECT DISTINCT KlasseKurz FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseID", {Jhrg});
    floor.add(StudentsByName, {Jhrg});
    platform::ListBox list;
    bench::timeAgainstFloor(state, [&] {
        QComboBox popup;
        MenueListboxPopup::PopFuellSch(popup);
        MenueListboxPopup::PopSchAuswahl(popup, list);
    }, floor);
    state.counters["students"] = list.listCount();
}
BENCHMARK(BM_StudentFilterPopupAndList)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FullStudentList(benchmark::State &state)
{
    bench::RawStatements floor(school().path());
    floor.add(StudentsByName, {Jhrg});
    platform::ListBox list;
    bench::timeAgainstFloor(state, [&] { MenueListboxPopup::ListFuellSch(list); }, floor);
    state.counters["students"] = list.listCount();
}
BENCHMARK(BM_FullStudentList)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FourColumnsByName(benchmark::State &state)
{
    bench::RawStatements floor(school().path());
    floor.add(StudentsWithClassByName, {Jhrg});
    platform::ListBox lists[4];
    bench::timeAgainstFloor(state, [&] {
        QStringList names;
        QList<int> numbers;
        QList<globalsModule::StudentRow> students;
        globalsModule::SortiereSchueler(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"), {Jhrg},
                                        names, numbers, students);
        int index = -1;
        int column = 0;
        for (int limit : {34, 69, 104, 400})
            MenueListboxPopup::eintrag2(limit, numbers, students, lists[column++], index);
    }, floor);
}
BENCHMARK(BM_FourColumnsByName)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FourColumnsByClass(benchmark::State &state)
{
    bench::RawStatements floor(school().path());
    floor.add("SELECT SchNummer, Name, Vorname, Klasse FROM Schueler WHERE Jahrgang = ? ORDER BY Klasse, Name, Vorname",
              {Jhrg});
    platform::ListBox lists[4];
    bench::timeAgainstFloor(state, [&] {
        auto students = globalsModule::selectCurrent(
            QStringLiteral("SELECT rowid, * FROM Schueler WHERE Jahrgang = ? ORDER BY Klasse, Name, Vorname"), {Jhrg});
        int index = -1;
        int column = 0;
        for (int limit : {34, 69, 104, 400})
            MenueListboxPopup::eintrag(limit, *students, lists[column++], index);
    }, floor);
}
BENCHMARK(BM_FourColumnsByClass)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SubjectList(benchmark::State &state)
{
    bench::RawStatements floor(school().path());
    floor.add("SELECT FachNummer, FachKuerzel, FachName, Fachart FROM Faecher ORDER BY Fachname");
    QComboBox popup;
    popup.addItem(QStringLiteral("alle"));
    platform::ListBox list;
    bench::timeAgainstFloor(state, [&] { MenueListboxPopup::PopFachAuswahl(popup, list); }, floor);
}
BENCHMARK(BM_SubjectList)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_CoursesOfEveryStudent(benchmark::State &state)
{
    school();
    auto students = globalsModule::selectCurrent(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?"),
                                                 {Jhrg});
    bench::RawStatements floor(school().path());
    floor.add("SELECT SchNummer FROM Schueler WHERE Jahrgang = ?", {Jhrg});
    floor.add("SELECT a.SchNummer, k.KursNummer, k.KursArt, k.FachKuerzel, k.KursNr, k.LehrerKuerzel "
              "FROM KurseSch a JOIN Kurse k ON k.KursNummer = a.KursNummer WHERE a.Jahrgang = ? AND a.Stufe = ?",
              {Jhrg, stufe});
    floor.add(SubjectNamesOfAll);
    QList<int> numbers;
    for (; !students->eof(); students->moveNext())
        numbers.append(int(students->integer(1)));
    bench::timeAgainstFloor(state, [&] { benchmark::DoNotOptimize(globalsModule::coursesOfStudents(numbers)); }, floor);
}
BENCHMARK(BM_CoursesOfEveryStudent)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor: one transaction of the same updates.
void BM_ClassMaskOfEveryCourse(benchmark::State &state)
{
    school();
    QList<int> numbers;
    for (const QString &number : courseNumbersOfList())
        numbers.append(number.toInt());
    const auto rebuild = [&] { globalsModule::rebuildClassMasks(school().db(), numbers, Jhrg); };
    rebuild();   // the floor writes the masks the program writes
    bench::RawStatements floor(school().path());
    bench::addClassMaskWrites(floor);
    bench::timeAgainstFloor(state, rebuild, floor);
}
BENCHMARK(BM_ClassMaskOfEveryCourse)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
