// How the paths that once grew with the square of the data grow now: the member count of every
// course, the class masks of every course and the support-needs import from Lomar, at 500, 2,000
// and 8,000 students (the argument: students per year group, five year groups, 300 courses each).
// Each reports `floor_ratio` against the raw statements for the same rows; a path grows no
// faster than its floor when the ratio stays level across the sizes.

#include "core/class_mask.h"
#include "core/course_lists.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "support/class_mask_floor.h"
#include "support/floor.h"
#include "support/school_fixture.h"
#include "windows/students/lomar_import.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using globalsModule::Jhrg;
using globalsModule::KuA;
using globalsModule::stufe;

// One school per size, kept for the whole program; the current database is the last one asked.
fixture::School &school(int studentsPerYearGroup)
{
    static std::map<int, std::unique_ptr<fixture::School>> schools;
    auto &made = schools[studentsPerYearGroup];
    if (!made)
        made = std::make_unique<fixture::School>(
            fixture::SchoolOptions{.courseListContext = true, .studentsPerYearGroup = studentsPerYearGroup});
    globalsModule::KurseDB = &made->db();
    return *made;
}

QList<int> coursesOfList()
{
    QStringList numbers, kinds, names, teachers;
    globalsModule::OrdneKurse2(4, numbers, kinds, names, teachers);
    QList<int> courses;
    for (const QString &number : numbers)
        courses.append(number.toInt());
    return courses;
}

void BM_GrowthMemberCountPerCourse(benchmark::State &state)
{
    fixture::School &s = school(int(state.range(0)));
    const QList<int> courses = coursesOfList();
    bench::RawStatements floor(s.path());
    floor.add("SELECT KursNummer, COUNT(*) FROM KurseSch WHERE Stufe = ? GROUP BY KursNummer", {stufe});
    bench::timeAgainstFloor(state, [&] {
        const QHash<int, int> counts = globalsModule::schuelerZahlen();
        int total = 0;
        for (int course : courses)
            total += counts.value(course);
        benchmark::DoNotOptimize(total);
    }, floor);
}
BENCHMARK(BM_GrowthMemberCountPerCourse)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->UseManualTime();

// The rebuild must read every assignment of the courses, so its floor holds those reads beside
// the one transaction of its updates; `writes_ratio` is the ratio to the updates alone.
void BM_GrowthClassMasks(benchmark::State &state)
{
    fixture::School &s = school(int(state.range(0)));
    const QList<int> courses = coursesOfList();
    const auto rebuild = [&] { globalsModule::rebuildClassMasks(s.db(), courses, Jhrg); };
    rebuild();   // the floors write the masks the program writes
    bench::RawStatements floor(s.path());
    bench::addClassMaskReads(floor, courses);
    bench::addClassMaskWrites(floor);
    bench::RawStatements writes(s.path());
    bench::addClassMaskWrites(writes);
    double rebuildSeconds = 0;
    double writeSeconds = 0;
    bench::timeAgainstFloor(state, [&] { rebuildSeconds += bench::secondsOf(rebuild); }, floor,
                            [&] { writeSeconds += bench::secondsOf([&] { writes.run(); }); });
    if (writeSeconds > 0)
        state.counters["writes_ratio"] = rebuildSeconds / writeSeconds;
}
BENCHMARK(BM_GrowthClassMasks)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor: reading the rows the import reads and one transaction of its deletion and inserts.
void BM_GrowthLomarImport(benchmark::State &state)
{
    const int students = int(state.range(0));
    fixture::School &s = school(students);
    QTemporaryDir dir;
    const QString lomarPath = dir.filePath(QStringLiteral("Lomar.rbd"));
    s.writeLomar(lomarPath, students);
    platform::Database lomar;
    if (!studentrecords::connectLomar(lomar, lomarPath)) {
        state.SkipWithError("no Lomar file");
        return;
    }
    const studentrecords::SupportImport request{QStringLiteral("091"), Jhrg, Jhrg, stufe};
    bench::RawStatements lomarFloor(lomarPath);
    lomarFloor.add("SELECT SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ?", {Jhrg});
    lomarFloor.add("SELECT SchNummer, Fach FROM Foerdern");
    lomarFloor.add("SELECT KursNummer, FachKuerzel, LehrerKuerzel FROM Kurse WHERE Stufe = ?", {"091"});
    lomarFloor.add("SELECT KursNummer, SchNummer FROM KurseSch");
    bench::RawStatements schoolFloor(s.path());
    schoolFloor.add("SELECT SchNummer, Name, Vorname, SchJahrgang FROM Schueler WHERE Jahrgang = ?", {Jhrg});
    schoolFloor.add("BEGIN");
    schoolFloor.add("DELETE FROM Foerdern WHERE Stufe = ? AND SchNummer IN (SELECT SchNummer FROM Schueler WHERE Jahrgang = ?)",
                    {stufe, Jhrg});
    if (!studentrecords::importSupportNeeds(s.db(), lomar, request)) {
        state.SkipWithError("the import failed");
        return;
    }
    auto rows = s.db().select(QStringLiteral("SELECT Lehrer, Jahrgang, Stufe, Fach, SchNummer FROM Foerdern WHERE Stufe = ? "
                                             "AND Jahrgang = ?"),
                              {stufe, Jhrg});
    for (; rows && !rows->eof(); rows->moveNext())
        schoolFloor.add("INSERT INTO Foerdern (Lehrer, Jahrgang, Stufe, Fach, SchNummer) VALUES (?, ?, ?, ?, ?)",
                        {rows->text(1), rows->text(2), rows->text(3), rows->text(4), rows->integer(5)});
    schoolFloor.add("COMMIT");
    bench::timeAgainstFloor(state, [&] { studentrecords::importSupportNeeds(s.db(), lomar, request); }, [&] {
        benchmark::DoNotOptimize(lomarFloor.run());
        benchmark::DoNotOptimize(schoolFloor.run());
    });
    state.counters["needs"] = double(rows ? rows->rowCount() : 0);
}
BENCHMARK(BM_GrowthLomarImport)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
