// The course-import window's import of one Brenvik choice area and block.

#include "support/course_choice_fixture.h"

#include "support/failing_changes.h"

#include "imports/choice_area_import.h"

using namespace coursechoice;

namespace {

// Sorted by course number, so expected rows can be compared as one whole list, with the courses a
// run adds after those already there.
const QString ChoiceCourses = "SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel, KursKlass, KursOrt, KursTag, Stufe, "
                        "Jahrgang FROM Kurse ORDER BY KursNummer";
// Sorted by course before student, so the last row belongs to the highest-numbered course that has
// members. That is how the member added by a second run is picked out.
const QString ChoiceMembers = "SELECT SchNummer, KursNummer, Kursart FROM KurseSch ORDER BY KursNummer, SchNummer";

// Buttons 1 and 2 give only the ticked blocks, in rising order. Button 3 gives all six blocks
// though nothing is ticked. Buttons 4 and 5 give one entry with block 0, which stands for an area
// without blocks; ticks do not matter there.
TEST(ChoiceAreaTransfers, EachButtonTakesItsAreaAndBlocks)
{
    using B = ChoiceBlock;
    const struct {
        int index;
        bool one, two;
        QVector<ChoiceBlock> transfers;
    } cases[] = {
        {1, false, false, {}},
        {1, true, true, {B{"WP12", 1}, B{"WP12", 2}}},
        {2, false, true, {B{"WP34", 2}}},
        {3, false, false, {B{"WP14", 1}, B{"WP14", 2}, B{"WP14", 3}, B{"WP14", 4}, B{"WP14", 5}, B{"WP14", 6}}},
        {4, true, true, {B{"WPA1", 0}}},
        {5, false, false, {B{"WPA2", 0}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(transfersOfButton(c.index, c.one, c.two), c.transfers) << c.index;
}

class ChoiceImportTest : public CourseChoiceTest {
protected:
    // The own students have the numbers 1 and 2, while fillSource() stores the same names under
    // 100 and 101. A member row with 1 or 2 therefore shows a match by name, not by number. Course
    // 7 is the highest number in use, so the first course added becomes 8.
    ChoiceImportTest()
    {
        add.student(1, "Adler", "Anna", "9a");
        add.student(2, "Berg", "Ben", "9a");
        add.course(7, "Bio", "1");
    }

    // For 'Jg 9' and WP12 these rows leave one course to take in each block: Bio in block 1 and
    // Kun in block 2. Course 504 would fit block 1 but for its year group. The choice of 503 by
    // student 100 gives the blockless area WPA1 a member as well.
    void fillSource(Source &source)
    {
        for (const auto &[number, name, first] : std::initializer_list<std::tuple<int, QString, QString>>{
                 {100, "Adler", "Anna"}, {101, "Berg", "Ben"}, {102, "Zorn", "Zoe"}})
            source.insert("Schueler", {{"SchNummer", number}, {"SchName", name}, {"SchVorname", first}, {"Jahrgang", "Jg 9"}});
        for (const auto &[group, kind, block, kursNr, code, number, teacher] :
             std::initializer_list<std::tuple<QString, QString, QString, QString, QString, int, QString>>{
                 {"Jg 9", "WP12", "1", "03", "Bio", 500, "MEI"},
                 {"Jg 9", "WP12", "2", "1", "Kun", 501, "LOR"},
                 {"Jg 9", "WP12", "1", "0", "Mus", 502, "NUL"},   // number '0': not selected
                 {"Jg 9", "WPA1", "", "0", "Spa", 503, "SPA"},    // no conditions for this area
                 {"Jg 8", "WP12", "1", "1", "Bio", 504, "AND"}})
            source.insert("Kurse", {{"Jahrgang", group}, {"KursArt", kind}, {"Blocknummer", block}, {"KursNr", kursNr},
                                    {"Fachkuerzel", code}, {"Kursnummer", number}, {"LehrerKuerzel", teacher}});
        for (const auto &[student, course] : std::initializer_list<std::pair<int, int>>{
                 {100, 500}, {100, 500}, {101, 501}, {102, 500}, {100, 503}})
            source.insert("SchKurse", {{"Jahrgang", "Jg 9"}, {"SchNummer", student}, {"KursNummer", course}});
    }

    // Runs the whole import, with its question and messages, into 'Jg 9' of 2016-1. Without a
    // source name the rows of 'Jg 9' are read from the source too.
    void run(const QVector<ChoiceBlock> &transfers, const QString &sourceName = QString())
    {
        // The slot is empty at the start of each run and goes away at its end, so a test can
        // change or replace the source file between runs.
        std::unique_ptr<platform::Database> slot;
        // Laid ready before the call, because the import asks its question while it runs.
        dialogs.answer("Richtig");
        runChoiceImport(school.db(), slot, transfers, {{"Jg 9", "2016-1"}, sourceName});
    }
};

TEST_F(ChoiceImportTest, BlocksAreAddedOneAfterAnotherWithTheirStudents)
{
    {
        // The inner block ends this Source before the import starts. The file it filled stays
        // behind for the run to open.
        Source source;
        createBrenvik(source);
        fillSource(source);
    }
    run(transfersOfButton(1, true, true));

    EXPECT_EQ(dialogs.questions(), QStringList({"Sollen die Kurse aus 'Brenvik' übernommen werden?"}));
    // Source courses 500 and 501 become 8 and 9, counting on from 7, and number '03' is stored as
    // 3. Mus and the course of 'Jg 8' are missing, and the own course 7 is as it was.
    EXPECT_EQ(rows(ChoiceCourses), QStringList({"7|Bio|1||00000000000000000000000000|NULL|NULL|2016-1|Jg 9", "8|Bio|3|MEI|0|||2016-1|Jg 9",
                                          "9|Kun|1|LOR|0|||2016-1|Jg 9"}));
    // An empty place in the joined row does not tell an empty text from NULL, so the database is
    // asked: both fields hold a value.
    EXPECT_EQ(rows("SELECT KursOrt IS NULL, KursZeit IS NULL FROM Kurse WHERE KursNummer = 8"), QStringList({"0|0"}));
    // One member row however often the choice is stored; the student without an own record gets none.
    EXPECT_EQ(rows(ChoiceMembers), QStringList({"1|8|N", "2|9|N"}));

    // A second run on the same school counts on from 9. Spa is taken although its number is '0',
    // which kept Mus out of WP12.
    run(transfersOfButton(4, false, false));
    EXPECT_EQ(rows("SELECT KursNummer, FachKuerzel, KursNr FROM Kurse WHERE KursNummer = 10"), QStringList({"10|Spa|0"}));
    EXPECT_EQ(rows(ChoiceMembers).last(), "1|10|N");
}

// The run ends with one message: what each block (or blockless area) took.
TEST_F(ChoiceImportTest, TheRunEndsWithWhatEachBlockTook)
{
    {
        Source source;
        createBrenvik(source);
        fillSource(source);
        // A second course for block 1, so that the plural forms appear in the summary. Its count
        // of 2 assignments is Adler in Bio and Berg in Che: Adler's doubled choice counts once and
        // Zorn's not at all.
        source.insert("Kurse", {{"Jahrgang", "Jg 9"}, {"KursArt", "WP12"}, {"Blocknummer", "1"}, {"KursNr", "2"},
                                {"Fachkuerzel", "Che"}, {"Kursnummer", 505}, {"LehrerKuerzel", "HUB"}});
        source.insert("SchKurse", {{"Jahrgang", "Jg 9"}, {"SchNummer", 101}, {"KursNummer", 505}});
    }
    const QString backup = "Eine Sicherungskopie von Velorin.rbd wurde gespeichert.";
    const struct {
        const char *what;
        QVector<ChoiceBlock> transfers;
        QString summary;
    } cases[] = {
        {"two blocks", transfersOfButton(1, true, true),
         "Die Kurse wurden übernommen. | Block 1: 2 Kurse, 2 Zuordnungen\nBlock 2: 1 Kurs, 1 Zuordnung"},
        {"an empty block", transfersOfButton(2, true, false),
         "Die Kurse wurden übernommen. | Block 1: 0 Kurse, 0 Zuordnungen"},
        {"an area without blocks", transfersOfButton(4, false, false),
         "Die Kurse wurden übernommen. | Wahl A1: 1 Kurs, 1 Zuordnung"},
        {"no block ticked", transfersOfButton(1, false, false), "Es war kein Block angekreuzt: es wurde nichts übernommen."},
    };
    // The cases share one school and one source file, so courses of earlier cases are already
    // there. The counts expected are those of the single run.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The messages pile up over all cases; remembering how many there were leaves only those
        // of this run to compare. The backup message comes first even when no block is ticked.
        const qsizetype shown = dialogs.messages().size();
        run(c.transfers);
        EXPECT_EQ(dialogs.messages().mid(shown), QStringList({backup, c.summary}));
    }
}

TEST_F(ChoiceImportTest, NoTickedBlockAddsNothing)
{
    {
        Source source;
        createBrenvik(source);
        fillSource(source);
    }
    const QStringList before = rows(ChoiceCourses);
    // The source does hold courses for WP12, so the unchanged table is due to the empty list of
    // transfers.
    run(transfersOfButton(1, false, false));
    EXPECT_EQ(rows(ChoiceCourses), before);
}

// Brenvik keeps remarks of any length beside what the import takes; only the columns taken count
// against the field limit.
TEST_F(ChoiceImportTest, LongColumnsThatAreNotTakenLeaveTheImportAlone)
{
    {
        Source source;
        createBrenvik(source);
        fillSource(source);
        for (const char *table : {"Schueler", "Kurse", "SchKurse"}) {
            source.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN Bemerkung").arg(table));
            // 2500 zero bytes give 5000 hex digits, five times the limit of 1000 characters for a
            // field that is taken.
            source.exec(QStringLiteral("UPDATE %1 SET Bemerkung = hex(zeroblob(2500))").arg(table));
        }
    }
    run(transfersOfButton(1, true, true));

    EXPECT_EQ(dialogs.messages(), QStringList({"Eine Sicherungskopie von Velorin.rbd wurde gespeichert.",
                                               "Die Kurse wurden übernommen. | Block 1: 1 Kurs, 1 Zuordnung\n"
                                               "Block 2: 1 Kurs, 1 Zuordnung"}));
    EXPECT_EQ(rows("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse WHERE KursNummer > 7"),
              QStringList({"8|Bio|3|MEI", "9|Kun|1|LOR"}));
    EXPECT_EQ(rows(ChoiceMembers), QStringList({"1|8|N", "2|9|N"}));
}

TEST_F(ChoiceImportTest, ADifferentSourceNameReadsThatYearGroupAndWritesTheOwn)
{
    Source source;
    createBrenvik(source);
    source.insert("Schueler", {{"SchNummer", 100}, {"SchName", "Adler"}, {"SchVorname", "Anna"}, {"Jahrgang", "9er"}});
    source.insert("Kurse", {{"Jahrgang", "9er"}, {"KursArt", "WPA2"}, {"KursNr", "2"}, {"Fachkuerzel", "Ita"},
                            {"Kursnummer", 1}, {"LehrerKuerzel", "ITA"}});
    source.insert("SchKurse", {{"Jahrgang", "9er"}, {"SchNummer", 100}, {"KursNummer", 1}});
    // This Source lives until the end of the test, so its connection is closed by hand before the
    // import opens the file.
    source.db.close();

    run(transfersOfButton(5, false, false), "9er");

    // Source course 1 gets the next own number, 8, and its member row follows it there. Both rows
    // carry the own year group 'Jg 9', not the '9er' they were read from.
    EXPECT_EQ(rows("SELECT KursNummer, FachKuerzel, Jahrgang FROM Kurse WHERE KursNummer > 7"), QStringList({"8|Ita|Jg 9"}));
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer, Jahrgang FROM KurseSch"), QStringList({"1|8|Jg 9"}));
}

TEST_F(ChoiceImportTest, TheFirstCourseOfAnEmptyTableIsNumberOne)
{
    // Removes course 7 from the fixture, so there is no highest number to count on from.
    ASSERT_TRUE(school.db().execute("DELETE FROM Kurse"));
    Source source;
    createBrenvik(source);
    fillSource(source);
    // Calls the step for a single block directly, without question or messages, on two databases
    // that are both open.
    EXPECT_TRUE(importChoiceBlock(school.db(), source.db, {{"Jg 9", "2016-1"}, "Jg 9"}, {"WPA1", 0}, {}, {}));
    EXPECT_EQ(rows("SELECT KursNummer, FachKuerzel FROM Kurse"), QStringList({"1|Spa"}));
}

TEST_F(ChoiceImportTest, ASourceWithoutStudentsOrColumnsChangesNothing)
{
    const QStringList before = rows(ChoiceCourses) + rows(ChoiceMembers);
    {
        Source source;
        createBrenvik(source);
        fillSource(source);
        // The same courses in a table without the block column.
        source.exec("CREATE TABLE Kurse2 AS SELECT Jahrgang, KursArt, KursNr, Fachkuerzel, Kursnummer, LehrerKuerzel "
                    "FROM Kurse");
        // The old table has to go before the copy can take over its name.
        source.exec("DROP TABLE Kurse");
        source.exec("ALTER TABLE Kurse2 RENAME TO Kurse");
    }
    run(transfersOfButton(1, true, true));
    EXPECT_EQ(rows(ChoiceCourses) + rows(ChoiceMembers), before);
    // Only the start is compared, up to the reason SQLite gives.
    EXPECT_TRUE(dialogs.messages().last().startsWith(
        "Die Datenbank 'BrenvikNeu.rbd' enthält nicht die erwarteten Daten: no such column: Blocknummer"))
        << dialogs.messages().last().toStdString();

    {
        Source source;
        // Opens the file left by the first half again, so its course table still lacks the block
        // column when the students' table goes too.
        ASSERT_TRUE(source.db.open(brenvikPath()));
        source.exec("DROP TABLE Schueler");
    }
    run(transfersOfButton(4, false, false));
    EXPECT_EQ(rows(ChoiceCourses) + rows(ChoiceMembers), before);
    EXPECT_TRUE(dialogs.messages().last().contains("no such table: Schueler")) << dialogs.messages().last().toStdString();
}

TEST_F(ChoiceImportTest, AViewOrRowsPastTheLimitStopTheImportAndNothingChanges)
{
    // Each change touches what button 4 reads: the view and the long teacher code belong to WPA1,
    // and the surplus rows choose its course 503. The view has every column the import takes but
    // never runs out of rows, so it must be refused before it is read. For the teacher code, 501
    // zero bytes give 1002 hex digits, just over the limit of 1000.
    const struct {
        const char *name;
        QStringList changes;
        QString message;
    } cases[] = {
        {"endless view",
         {"DROP TABLE Kurse",
          "CREATE VIEW Kurse AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
          "SELECT 'Jg 9' AS Jahrgang, 'WPA1' AS KursArt, '' AS Blocknummer, '1' AS KursNr, 'Spa' AS Fachkuerzel, "
          "i AS Kursnummer, 'SPA' AS LehrerKuerzel FROM n"},
         "“ ist 'Kurse' keine Tabelle. | Der Import wurde abgebrochen; es wurde nichts geändert."},
        {"rows past the limit",
         {rowsPastTheLimit("SchKurse", "Jahrgang, SchNummer, KursNummer", "'Jg 9', 100, 503")},
         tooManyRowsMessage("BrenvikNeu.rbd")},
        {"teacher code past the field limit",
         {"UPDATE Kurse SET LehrerKuerzel = hex(zeroblob(501)) WHERE KursArt = 'WPA1'"},
         "Die Datenbank 'BrenvikNeu.rbd' enthält nicht die erwarteten Daten: Feld 'LehrerKuerzel' ist länger als 1000 "
         "Zeichen. | Der Import wurde abgebrochen; es wurde nichts geändert."},
    };
    // Taken once for all cases, so anything a stopped run left behind would show in the later ones
    // too.
    const QString before = contentsOf(school.db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new file; otherwise the view or the surplus rows of the case before
        // would still be in it.
        QFile::remove(brenvikPath());
        {
            Source source;
            createBrenvik(source);
            fillSource(source);
            for (const QString &change : c.changes)
                source.exec(change);
        }
        run(transfersOfButton(4, false, false));
        expectStoppedWithNothingChanged(before, c.message);
    }
}

} // namespace
