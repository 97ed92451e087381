// The print window's student lists at realistic scale (2,000 students, 400 in the year group
// "Jg 9", 300 courses, 20,000 assignments): the spreadsheet export and the student filters of
// a whole year group, each timed against raw SQLite statements returning the same rows
// (counter `floor_ratio`), and the one-column list of the year group into preview pages.

#include "core/globals.h"
#include "core/working_context.h"
#include "printing/page_layer.h"
#include "printing/print_data.h"
#include "printing/student_export.h"
#include "printing/student_list.h"
#include "support/floor.h"
#include "support/school_fixture.h"
#include "windows/print/student_filters.h"

#include <benchmark/benchmark.h>

namespace {

// The function-local static builds the fixture on the first call and keeps it until the program
// ends, so the benchmarks here share one database. Each of them calls this before it reads the
// globals or asks for the students.
void school()
{
    static const fixture::School instance({.courseListContext = true});
}

// Returns the student numbers in the order of `Name`. It runs before the timed part in each
// benchmark, so this query is not measured.
QList<int> yearGroupStudents()
{
    QList<int> numbers;
    const std::optional<platform::RecordSet> rows = globalsModule::KurseDB->select(
        QStringLiteral("SELECT rowid, SchNummer FROM Schueler WHERE Jahrgang = ? ORDER BY Name"), {globalsModule::Jhrg});
    // Record set columns count from 1: `rowid` is column 1 and `SchNummer` column 2, so a change
    // to the selected columns has to move this index too.
    for (platform::RecordSet set = *rows; !set.eof(); set.moveNext())
        numbers << int(set.integer(2));
    return numbers;
}

void BM_ExportOfTheYearGroup(benchmark::State &state)
{
    school();
    const QList<int> students = yearGroupStudents();
    // Every column is switched on, so the export has the widest row to write.
    studentlists::DataColumns all{};
    all.fill(true);
    bench::RawStatements floor(globalsModule::KurseDB->path());
    floor.add("SELECT rowid, SchNummer, Name, Vorname, Klasse, Gebtag, email, Telefon, Geschl FROM Schueler "
              "WHERE Jahrgang = ?",
              {globalsModule::Jhrg});
    qsizetype bytes = 0;
    // Each run overwrites `bytes`, so the counter below shows the size of the last export, not a
    // sum.
    bench::timeAgainstFloor(
        state,
        [&] { bytes = studentlists::exportBytes(*globalsModule::KurseDB, students, all, platform::Encoding::WindowsLatin2).size(); },
        floor);
    state.counters["students"] = double(students.size());
    state.counters["bytes"] = double(bytes);
}
// With manual time the library reports the times handed to it per iteration; its own clock around
// the loop would also count the raw statements.
BENCHMARK(BM_ExportOfTheYearGroup)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GenderAndCourseFiltersOfTheYearGroup(benchmark::State &state)
{
    school();
    const QList<int> students = yearGroupStudents();
    const WorkingContext context = WorkingContext::current();
    studentfilters::Choice choice;
    choice.male = true;
    choice.byCourse = true;
    // `mid(0, 5)` takes the first five courses, or fewer if the list is shorter.
    for (const printdata::Course &course : printdata::courses(*globalsModule::KurseDB, context).mid(0, 5))
        choice.courses << course.number;
    bench::RawStatements floor(globalsModule::KurseDB->path());
    floor.add("SELECT rowid, SchNummer, Geschl FROM Schueler WHERE Jahrgang = ?", {globalsModule::Jhrg});
    QVariantList courses;
    QString placeholders;
    // Builds one placeholder per course and the values in the same order: three courses give
    // "?,?,?" and three bound numbers.
    for (int course : choice.courses) {
        courses << course;
        placeholders += placeholders.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    }
    const QByteArray memberSql =
        QStringLiteral("SELECT rowid, SchNummer, KursNummer FROM KurseSch WHERE KursNummer IN (%1)").arg(placeholders).toUtf8();
    floor.add(memberSql.constData(), courses);
    qsizetype kept = 0;
    // The filter answers with flags, and counting the true ones gives the number of students kept.
    bench::timeAgainstFloor(
        state, [&] { kept = studentfilters::kept(*globalsModule::KurseDB, students, choice).count(true); }, floor);
    state.counters["students"] = double(students.size());
    state.counters["kept"] = double(kept);
}
BENCHMARK(BM_GenderAndCourseFiltersOfTheYearGroup)->UseManualTime()->Unit(benchmark::kMillisecond);

// There is no floor here, so the library's own clock times the loop; the setup above the loop
// stays outside it.
void BM_OneColumnListOfTheYearGroupIntoPreview(benchmark::State &state)
{
    school();
    globalsModule::FontName = QStringLiteral("Arial");
    globalsModule::FontSize = 10;
    const QList<int> students = yearGroupStudents();
    const PrintRun run{*globalsModule::KurseDB, WorkingContext::current()};
    studentlists::OneColumnLayout layout;
    layout.data[studentlists::ClassColumn] = true;
    layout.data[studentlists::BirthdayColumn] = true;
    // Widths and headings belong together by position: two blank columns, "Mo" and "Di", of 30 mm
    // each.
    layout.blankWidthsMm = {30, 30};
    layout.blankHeadings = {QStringLiteral("Mo"), QStringLiteral("Di")};
    globalsModule::gPrintOkay = false;
    Drucken1::factor = 2.0;
    for (auto _ : state) {
        // A new surface per iteration keeps pages from piling up across runs; creating and
        // destroying it is part of the measured time.
        Drucken1::PageSurface g;
        studentlists::Liste(g, run, 595, 842, students, layout);
        g.finish();
    }
    state.counters["students"] = double(students.size());
    // Read after the loop, so it is the value standing after the last iteration.
    state.counters["pages"] = double(globalsModule::Seitenzahl);
}
BENCHMARK(BM_OneColumnListOfTheYearGroupIntoPreview)->Unit(benchmark::kMillisecond);

} // namespace
