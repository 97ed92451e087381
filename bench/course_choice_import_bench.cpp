// The course-import window's "Wahl 1-6": six blocks of 40 Brenvik courses each, chosen by the
// 250 students of a year group, added to the school database of 2,000 students.

#include "core/globals.h"
#include "imports/choice_area_import.h"
#include "platform/database.h"
#include "support/school_fixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// One import thus carries 6 * 40 = 240 courses and 250 * 6 = 1,500 choices.
constexpr int SourceStudents = 250;
constexpr int CoursesPerBlock = 40;

// A Brenvik file whose students are the first 250 students of the year group "Jg 9"; each
// student chooses one course of every block.
struct BrenvikSource {
    // Declared before db, so that db is destroyed first and the directory is removed after it.
    QTemporaryDir dir;
    platform::Database db;

    BrenvikSource()
    {
        db.create(dir.filePath("BrenvikNeu.rbd"));
        db.execute("CREATE TABLE Schueler (SchNummer Integer, SchName, SchVorname, Jahrgang)");
        db.execute("CREATE TABLE Kurse (Jahrgang, KursArt, Blocknummer, KursNr, Fachkuerzel, Kursnummer Integer, "
                   "LehrerKuerzel)");
        db.execute("CREATE TABLE SchKurse (Jahrgang, SchNummer Integer, KursNummer Integer)");
        db.begin();
        auto own = globalsModule::KurseDB->select(
            "SELECT Name, Vorname FROM Schueler WHERE Jahrgang = 'Jg 9' ORDER BY rowid LIMIT ?", {SourceStudents});
        // Students are numbered 1 to 250 by their place in the result, not by their number in the
        // school database; the two databases share only their names and year group.
        for (int student = 1; own && !own->eof(); own->moveNext(), ++student)
            db.insertRecord("Schueler", {{"SchNummer", student}, {"SchName", own->text(1)}, {"SchVorname", own->text(2)},
                                         {"Jahrgang", "Jg 9"}});
        // The number runs on across the blocks, so block 2 holds courses 41 to 80; the choices
        // below rely on this.
        int number = 0;
        for (int block = 1; block <= 6; ++block) {
            for (int course = 1; course <= CoursesPerBlock; ++course) {
                ++number;
                db.insertRecord("Kurse", {{"Jahrgang", "Jg 9"}, {"KursArt", "WP14"}, {"Blocknummer", QString::number(block)},
                                          {"KursNr", QString::number(course % 5 + 1)},
                                          {"Fachkuerzel", QString("F%1").arg(course, 2, 10, QChar('0'))},
                                          {"Kursnummer", number}, {"LehrerKuerzel", "LEH"}});
            }
            // Spreads the students over the 40 courses of the block: in block 1 student 39 gets 0
            // + 39 + 1 = 40 and student 40 gets 1; in block 6 student 250 gets 200 + 10 + 1 = 211.
            // Each course has six or seven students.
            for (int student = 1; student <= SourceStudents; ++student)
                db.insertRecord("SchKurse", {{"Jahrgang", "Jg 9"}, {"SchNummer", student},
                                             {"KursNummer", (block - 1) * CoursesPerBlock + student % CoursesPerBlock + 1}});
        }
        db.commit();
    }
};

void BM_ImportSixBlocks(benchmark::State &state)
{
    // The school must exist before the source, whose constructor reads names from KurseDB. Being
    // static, both are built once however often this function is called.
    static const fixture::School school({});
    static BrenvikSource source;
    platform::Database &own = *globalsModule::KurseDB;
    // The highest course number before the first import; rows above it count as imported.
    const auto highest = own.select("SELECT MAX(KursNummer) FROM Kurse");
    const qint64 base = highest->integer(1);
    const coursechoice::ChoiceImport request{{"Jg 9", "2016-1"}, "Jg 9"};
    qint64 members = 0;
    for (auto _ : state) {
        const auto students =
            coursechoice::mapStudents(own, "Jg 9", source.db, "Jg 9", coursechoice::NameColumns::SchName);
        auto chosen = source.db.select("SELECT SchNummer, KursNummer FROM SchKurse WHERE Jahrgang = ?", {"Jg 9"});
        coursechoice::SourceChoices choices;
        for (; !chosen->eof(); chosen->moveNext())
            choices.add(chosen->integer(1), chosen->integer(2));
        for (const coursechoice::ChoiceBlock &transfer : coursechoice::transfersOfButton(3, false, false))
            coursechoice::importChoiceBlock(own, source.db, request, transfer, *students, choices);

        // Untimed: the members are counted before their rows go, then the rows above base are
        // deleted, so that the next iteration does not add to the courses of this one.
        state.PauseTiming();
        members = own.select("SELECT count(*) FROM KurseSch WHERE KursNummer > ?", {base})->integer(1);
        own.execute("DELETE FROM KurseSch WHERE KursNummer > ?", {base});
        own.execute("DELETE FROM Kurse WHERE KursNummer > ?", {base});
        state.ResumeTiming();
    }
    // Computed from the constants, whereas members is counted in the database.
    state.counters["courses"] = 6 * CoursesPerBlock;
    state.counters["members"] = double(members);
}
BENCHMARK(BM_ImportSixBlocks)->Unit(benchmark::kMillisecond);

} // namespace
