// The year-group window's import of blocked courses from Brenvik and Morsand.

#include "support/course_choice_fixture.h"

#include "support/failing_changes.h"

#include "core/globals.h"
#include "imports/blocked_course_import.h"

using namespace coursechoice;

namespace {

// One line for each course, its fields joined by "|". The last column tells old from new: the
// fixture's courses carry a string of zeros there, imported ones NULL.
const QString BlockedCourses = "SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel, KursArt, Stufe, Jahrgang, KursKlass "
                        "FROM Kurse ORDER BY KursNummer";
// Sorted by course and then student, so a line such as "1|41" reads as student 1 in course 41.
const QString BlockedMembers = "SELECT SchNummer, KursNummer FROM KurseSch ORDER BY KursNummer, SchNummer";

class BlockedImportTest : public CourseChoiceTest {
protected:
    // Sets up a school in which courses 10 and 11 are the ones a Brenvik import has to replace.
    // Each other course differs from them in one respect that must protect it: kind, half-year,
    // subject or year group.
    BlockedImportTest()
    {
        add.student(1, "Adler", "Anna", "9a");
        add.student(2, "Berg", "Ben", "9a");
        add.student(3, "Adler", "Anna", "9b");   // a second student of the same name
        add.student(4, "Clau", "Carl", "10a", "Jg 10");
        add.course(10, "Bio", "1");
        add.course(11, "bio", "2");                       // another spelling of the same subject
        add.course(12, "Bio", "1", "F");                  // support course: stays
        add.course(13, "Bio", "1", "N", "", "2016-2");    // other half-year: stays
        add.course(14, "Mus", "1");                       // subject not imported: stays
        // Its subject is imported, but for another year group, so it stays. As the highest number
        // in the table it also makes the first imported course 41, which the queries for
        // "KursNummer > 40" rely on.
        add.course(40, "Kun", "1", "N", "", "2016-1", "Jg 10");
        add.assignment(1, 10);
        // The first two go with their courses; the other three belong to courses that stay and
        // must survive.
        add.assignment(2, 11);
        add.assignment(2, 12, "F");
        add.assignment(1, 14);
        add.assignment(1, 13, "N", "2016-2");
        // Mus is asked for here but missing from the subject list that fillBrenvik writes, so a
        // Brenvik import leaves course 14 alone, while the Morsand test, whose source lists Mus,
        // replaces it.
        request = {{"Jg 9", "2016-1"}, {"Bio", "Kun", "Mus"}, "Jg 9"};
    }

    void fillBrenvik(Source &source)
    {
        // The list holds another spelling, a repeated subject and an empty last entry. The import
        // must still take Bio once, and write it as the request spells it.
        source.insert("Jahrgaenge", {{"Jahrgang", "Jg 9"}, {"JahrgWP14", "bio, Kun, BIO, "}});
        // The numbers differ from the school's, so students are matched by name: 100 is the
        // school's student 1 and 101 its student 2. Zorn has no counterpart in the school, and 103
        // shares a name with 101 but is in another year group.
        for (const auto &[number, name, first, group] :
             std::initializer_list<std::tuple<int, QString, QString, QString>>{
                 {100, "Adler", "Anna", "Jg 9"}, {101, "Berg", "Ben", "Jg 9"}, {102, "Zorn", "Zoe", "Jg 9"},
                 {103, "Berg", "Ben", "Jg 8"}})
            source.insert("Schueler", {{"SchNummer", number}, {"SchName", name}, {"SchVorname", first}, {"Jahrgang", group}});
        for (const auto &[kind, kursNr, code, number, teacher] :
             std::initializer_list<std::tuple<QString, QString, QString, int, QString>>{
                 {"WP14", "1", "bio", 500, "MEI"},
                 {"WP14", "2", "bio", 501, "KRA"},
                 {"WP14", "0", "bio", 502, "NUL"},    // below '1': not selected
                 {"WP14", "1", "Kun", 503, "LOR"},
                 {"WP12", "1", "bio", 504, "AND"},    // another choice area
                 {"WP14", "x1", "Kun", 505, "XXX"}})  // selected as text, but no positive number
            source.insert("Kurse", {{"Jahrgang", "Jg 9"}, {"KursArt", kind}, {"Blocknummer", "1"}, {"KursNr", kursNr},
                                    {"Fachkuerzel", code}, {"Kursnummer", number}, {"LehrerKuerzel", teacher}});
        // Three of these six choices count: 100 in 500 and 503, and 101 in 501. The others fail on
        // a course of another area, a student the school does not have, and another year group.
        for (const auto &[group, student, course] : std::initializer_list<std::tuple<QString, int, int>>{
                 {"Jg 9", 100, 500}, {"Jg 9", 100, 503}, {"Jg 9", 101, 501}, {"Jg 9", 101, 504}, {"Jg 9", 102, 500},
                 {"Jg 8", 100, 501}})
            source.insert("SchKurse", {{"Jahrgang", group}, {"SchNummer", student}, {"KursNummer", course}});
    }

    // The tests may change it before the import, since GoogleTest builds a new fixture for each
    // test.
    BlockedImport request;
};

TEST_F(BlockedImportTest, BrenvikCoursesReplaceTheElectiveCoursesOfTheirSubjects)
{
    Source source;
    createBrenvik(source);
    fillBrenvik(source);

    EXPECT_TRUE(importBlockedCourses(school.db(), source.db, BlockedArea::BrenvikWP14, request));

    // Courses 10 and 11 are gone, and source courses 500, 501 and 503 have become 41, 42 and 43
    // with their teachers. The new numbers follow the highest one in the whole table, 40, although
    // that course belongs to another year group.
    EXPECT_EQ(rows(BlockedCourses), QStringList({"12|Bio|1||F|2016-1|Jg 9|00000000000000000000000000",
                                          "13|Bio|1||N|2016-2|Jg 9|00000000000000000000000000",
                                          "14|Mus|1||N|2016-1|Jg 9|00000000000000000000000000",
                                          "40|Kun|1||N|2016-1|Jg 10|00000000000000000000000000",
                                          "41|Bio|1|MEI|N|2016-1|Jg 9|NULL", "42|Bio|2|KRA|N|2016-1|Jg 9|NULL",
                                          "43|Kun|1|LOR|N|2016-1|Jg 9|NULL"}));
    // Adler's choices went to student 1 and not to student 3, who has the same name but is in
    // another class.
    EXPECT_EQ(rows(BlockedMembers), QStringList({"2|12", "1|13", "1|14", "1|41", "2|42", "1|43"}));
    // Member rows repeat the kind, half-year and year group of their course; one distinct line
    // shows that all the new rows agree.
    EXPECT_EQ(rows("SELECT DISTINCT Kursart, Stufe, Jahrgang FROM KurseSch WHERE KursNummer > 40"),
              QStringList({"N|2016-1|Jg 9"}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Die Kurse wurden übernommen."}));
}

TEST_F(BlockedImportTest, ASecondRunReplacesTheFirstRunsCourses)
{
    Source source;
    createBrenvik(source);
    fillBrenvik(source);
    ASSERT_TRUE(importBlockedCourses(school.db(), source.db, BlockedArea::BrenvikWP14, request));
    ASSERT_TRUE(importBlockedCourses(school.db(), source.db, BlockedArea::BrenvikWP14, request));

    // Three rows, not six: the first run's courses 41 to 43 were removed. Their numbers are not
    // given out again; counting on from 40, the highest number left, would have started at 41.
    EXPECT_EQ(rows("SELECT KursNummer, FachKuerzel, KursNr FROM Kurse WHERE KursNummer > 40 ORDER BY KursNummer"),
              QStringList({"44|Bio|1", "45|Bio|2", "46|Kun|1"}));
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer FROM KurseSch WHERE KursNummer > 40 ORDER BY KursNummer"),
              QStringList({"1|44", "2|45", "1|46"}));
}

TEST_F(BlockedImportTest, EachMorsandAreaReadsItsOwnCoursesAndChoices)
{
    Source source;
    createMorsand(source);
    // One subject list serves all three areas here. It names only Mus, so the Bio courses are not
    // touched although the request asks for them.
    source.insert("Jahrgaenge", {{"Jahrgang", "Jg 9"}, {"JahrgFaecher", "Mus"}});
    source.insert("Schueler", {{"SchNummer", 200}, {"Name", "Adler"}, {"Vorname", "Anna"}, {"Jahrgang", "Jg 9"}});
    // Each area has one valid course under its own KursArt. "03" must arrive as 3, and course 603
    // with number "0" must be left out.
    for (const auto &[kind, kursNr, number, teacher] : std::initializer_list<std::tuple<QString, QString, int, QString>>{
             {"K", "1", 600, "KKK"}, {"WP12", "03", 601, "EIN"}, {"WP12", "0", 603, "NUL"}, {"WP34", "1", 602, "DRE"}})
        source.insert("Kurse", {{"Jahrgang", "Jg 9"}, {"KursArt", kind}, {"KursNr", kursNr}, {"Fachkuerzel", "Mus"},
                                {"KursNummer", number}, {"LehrerKuerzel", teacher}});
    // Course 602 is chosen twice, under Art 2 and Art 6, yet must give the student a single member
    // row.
    for (const auto &[course, art] : std::initializer_list<std::pair<int, QString>>{
             {600, "6"}, {601, "1"}, {602, "2"}, {602, "6"}})
        source.insert("SchKurse", {{"Jahrgang", "Jg 9"}, {"SchNummer", 200}, {"KursNummer", course}, {"Art", art}});

    const struct {
        BlockedArea area;
        QString course;
    } cases[] = {{BlockedArea::MorsandK, "Mus|1|KKK"}, {BlockedArea::MorsandWP12, "Mus|3|EIN"},
                 {BlockedArea::MorsandWP34, "Mus|1|DRE"}};
    // The cases share one school database, so each run also has to replace the Mus course of the
    // run before it; the first replaces course 14.
    for (const auto &c : cases) {
        ASSERT_TRUE(importBlockedCourses(school.db(), source.db, c.area, request));
        const QStringList imported =
            rows("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse WHERE Jahrgang = 'Jg 9' "
                 "AND Stufe = '2016-1' AND KursArt = 'N' AND FachKuerzel = 'Mus'");
        // Asserted, because first() below needs an entry. More than one would mean that an earlier
        // area's course was left behind or that another area's was read.
        ASSERT_EQ(imported.size(), 1) << c.course.toStdString();
        EXPECT_TRUE(imported.first().endsWith(c.course)) << imported.first().toStdString();
        // The new number depends on the runs before, so it is read from the result instead of
        // being written into the cases.
        const QString number = imported.first().section('|', 0, 0);
        // Looks at course 14 and all the imported ones together, so members left over from a
        // replaced course would show up as extra lines.
        EXPECT_EQ(rows("SELECT SchNummer, KursNummer FROM KurseSch WHERE KursNummer > 40 OR KursNummer = 14"),
                  QStringList({"1|" + number}))
            << c.course.toStdString();
    }
}

// Each course column the import takes is one it needs: without it the import is refused, be the
// column compared or only read.
TEST_F(BlockedImportTest, ASourceLackingAColumnChangesNothingAndSaysSo)
{
    // `skipped` is the column as the source table spells it, `named` as the error message does.
    // The two differ in case for the course number, which SQLite does not distinguish in column
    // names.
    const struct {
        QString skipped;
        QString named;
    } cases[] = {{"KursNr", "KursNr"}, {"Kursnummer", "KursNummer"}, {"LehrerKuerzel", "LehrerKuerzel"}};
    const QStringList before = rows(BlockedCourses) + rows(BlockedMembers);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.skipped.toStdString());
        // The previous round's file has to go, so that the tables are created anew with a
        // different column missing.
        QFile::remove(brenvikPath());
        Source source;
        createBrenvik(source, c.skipped);
        source.insert("Jahrgaenge", {{"Jahrgang", "Jg 9"}, {"JahrgWP14", "Bio"}});
        source.insert("Schueler", {{"SchNummer", 100}, {"SchName", "Adler"}, {"SchVorname", "Anna"}, {"Jahrgang", "Jg 9"}});
        platform::Columns course{{"Jahrgang", "Jg 9"}, {"KursArt", "WP14"}, {"Fachkuerzel", "Bio"}, {"KursNr", "1"},
                                 {"Kursnummer", 500}, {"LehrerKuerzel", "MEI"}};
        // The row must not name the missing column, or the insert into the source would fail
        // before the import is even tried.
        course.removeIf([&](const auto &column) { return column.first == c.skipped; });
        source.insert("Kurse", course);

        EXPECT_FALSE(importBlockedCourses(school.db(), source.db, BlockedArea::BrenvikWP14, request));

        EXPECT_EQ(rows(BlockedCourses) + rows(BlockedMembers), before);
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last(), "Die Datenbank 'BrenvikNeu.rbd' enthält nicht die erwarteten Daten: "
                                             "no such column: " + c.named
                                                 + " | Der Import wurde abgebrochen; es wurde nichts geändert.");
        // The refusal must not leave a transaction open on the school's database, where later
        // changes would end up in it.
        EXPECT_FALSE(school.db().inTransaction());
    }
    // The loop looks only at the last message; this makes sure that each of the three refusals
    // gave exactly one.
    EXPECT_EQ(dialogs.messages().size(), 3);
}

// Course-choice files keep remarks of any length beside what the import takes; only the columns
// taken count against the field limit.
TEST_F(BlockedImportTest, LongColumnsThatAreNotTakenLeaveTheImportAlone)
{
    Source source;
    createBrenvik(source);
    fillBrenvik(source);
    for (const char *table : {"Jahrgaenge", "Schueler", "Kurse", "SchKurse"}) {
        source.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN Bemerkung").arg(table));
        // hex writes two digits for each byte, so every row gets a remark of 5000 characters.
        source.exec(QStringLiteral("UPDATE %1 SET Bemerkung = hex(zeroblob(2500))").arg(table));
    }
    // Called once the source has been altered and filled, on the same connection that the import
    // then reads from.
    source.db.readAsOutsideData();

    EXPECT_TRUE(importBlockedCourses(school.db(), source.db, BlockedArea::BrenvikWP14, request));

    EXPECT_EQ(dialogs.messages(), QStringList({"Die Kurse wurden übernommen."}));
    EXPECT_EQ(rows("SELECT KursNummer, FachKuerzel, KursNr, LehrerKuerzel FROM Kurse WHERE KursNummer > 40"),
              QStringList({"41|Bio|1|MEI", "42|Bio|2|KRA", "43|Kun|1|LOR"}));
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer FROM KurseSch WHERE KursNummer > 40 ORDER BY KursNummer"),
              QStringList({"1|41", "2|42", "1|43"}));
}

TEST_F(BlockedImportTest, NoSourceStudentsIsReportedAndNothingChanges)
{
    Source source;
    createBrenvik(source);
    fillBrenvik(source);
    request.sourceYearGroup = "Jg 7";
    // Jg 7 gets a subject list but no students, so it is the lack of students that stops the
    // import and not a lack of subjects.
    source.insert("Jahrgaenge", {{"Jahrgang", "Jg 7"}, {"JahrgWP14", "Bio"}});
    const QStringList before = rows(BlockedCourses) + rows(BlockedMembers);

    EXPECT_FALSE(importBlockedCourses(school.db(), source.db, BlockedArea::BrenvikWP14, request));

    EXPECT_EQ(rows(BlockedCourses) + rows(BlockedMembers), before);
    EXPECT_EQ(dialogs.messages(), QStringList({"Keine Schüler für Jahrgang Jg 9 vorhanden"}));
}

TEST_F(BlockedImportTest, ADatabaseErrorRollsTheWholeImportBack)
{
    Source source;
    createBrenvik(source);
    fillBrenvik(source);
    // Refuses the first member row. RAISE(ABORT) undoes only the statement that failed and leaves
    // the transaction open, so changes made earlier in the import disappear only if the import
    // itself rolls back.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON KurseSch "
                                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    const QStringList before = rows(BlockedCourses) + rows(BlockedMembers);

    EXPECT_FALSE(importBlockedCourses(school.db(), source.db, BlockedArea::BrenvikWP14, request));

    EXPECT_EQ(rows(BlockedCourses) + rows(BlockedMembers), before);
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
}

TEST_F(BlockedImportTest, TheButtonAsksMakesABackupAndFindsTheSourceBesideTheProgram)
{
    {
        // The inner block closes the source before the run opens the same file for itself.
        Source source;
        createBrenvik(source);
        fillBrenvik(source);
    }
    std::unique_ptr<platform::Database> slot;
    // Answers are queued before the call, because the question is asked and answered while it
    // runs.
    dialogs.answer("Import");

    // The last field is left empty here, and the import still finds the source's rows for Jg 9.
    EXPECT_TRUE(runBlockedCourseImport(school.db(), slot, BlockedArea::BrenvikWP14, {{"Jg 9", "2016-1"}, {"Bio", "Kun"}, ""}));

    EXPECT_EQ(dialogs.questions(), QStringList({"Soll die WP-Blockung wirklich importiert werden?"}));
    EXPECT_EQ(dialogs.explanations(), QStringList({"Bitte zuvor eine Sicherungskopie der Datenbank erzeugen.\n"
                                                   "Der Import ersetzt die Kurse der Neigungskurs-Fächer des "
                                                   "2016-1.Halbjahres. "}));
    EXPECT_TRUE(dialogs.fileDialogs().isEmpty());
    EXPECT_EQ(QDir(globalsModule::SicherungsPfad).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(dialogs.messages().last(), "Die Kurse wurden übernommen.");
    // The source stays open in the caller's slot after the import, and only for reading.
    ASSERT_TRUE(slot && slot->isOpen());
    EXPECT_TRUE(slot->readOnly());
    EXPECT_EQ(rows("SELECT count(*) FROM Kurse WHERE KursNummer > 40"), QStringList({"3"}));
}

TEST_F(BlockedImportTest, RefusalsEndTheRunBeforeAnythingIsWritten)
{
    std::unique_ptr<platform::Database> slot;
    const QStringList before = rows(BlockedCourses) + rows(BlockedMembers);

    // No year group chosen.
    EXPECT_FALSE(runBlockedCourseImport(school.db(), slot, BlockedArea::MorsandK, {{"", ""}, {}, ""}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Bitte zuerst einen Jahrgang auswählen."}));

    // The question answered "Abbruch": not even a backup copy.
    dialogs.answer("Abbruch");
    EXPECT_FALSE(runBlockedCourseImport(school.db(), slot, BlockedArea::MorsandK, request));
    EXPECT_TRUE(QDir(globalsModule::SicherungsPfad).entryList(QDir::Files).isEmpty());

    // No file beside the program and none chosen.
    dialogs.answer("Import");
    // The first answer is for the question, the empty one for the file dialog, where it stands for
    // choosing no file.
    dialogs.answer("");
    EXPECT_FALSE(runBlockedCourseImport(school.db(), slot, BlockedArea::MorsandK, request));
    EXPECT_EQ(dialogs.fileDialogs(), QStringList({"Wählen Sie die Datenbank: Morsand.rbd"}));
    EXPECT_EQ(dialogs.messages().last(), "Konnte Datenbank Morsand.rbd nicht öffnen.");

    // Compared once at the end, so it covers all three refused runs.
    EXPECT_EQ(rows(BlockedCourses) + rows(BlockedMembers), before);
}

TEST_F(BlockedImportTest, AViewOrRowsPastTheLimitStopTheImportAndNothingChanges)
{
    // The view offers every column expected of Schueler but has no last row, so reading it would
    // not end: it has to be refused for being a view. Its message text begins in mid-sentence, as
    // it is only part of what is shown.
    const struct {
        const char *name;
        BlockedArea area;
        QStringList changes;
        QString message;
    } cases[] = {
        {"endless view in Brenvik", BlockedArea::BrenvikWP14,
         {"DROP TABLE Schueler",
          "CREATE VIEW Schueler AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
          "SELECT i AS SchNummer, 'Adler' AS SchName, 'Anna' AS SchVorname, 'Jg 9' AS Jahrgang FROM n"},
         "“ ist 'Schueler' keine Tabelle. | Der Import wurde abgebrochen; es wurde nichts geändert."},
        {"rows past the limit in Morsand", BlockedArea::MorsandK,
         {"INSERT INTO Jahrgaenge (Jahrgang, JahrgFaecher) VALUES ('Jg 9', 'Bio')",
          "INSERT INTO Schueler (SchNummer, Name, Vorname, Jahrgang) VALUES (200, 'Adler', 'Anna', 'Jg 9')",
          rowsPastTheLimit("Kurse", "Jahrgang, KursArt, KursNr, Fachkuerzel, KursNummer, LehrerKuerzel",
                           "'Jg 9', 'K', '1', 'Bio', 600 + i, 'KKK'")},
         tooManyRowsMessage("Morsand.rbd")},
    };
    // Takes in the school's whole database, not just courses and members, and is read once, as
    // neither case may change it.
    const QString before = contentsOf(school.db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            Source source;
            if (c.area == BlockedArea::BrenvikWP14) {
                createBrenvik(source);
                fillBrenvik(source);
            } else {
                createMorsand(source);
            }
            // Run in the order listed: the table must be dropped before a view can take its name.
            // For Morsand these statements supply all the rows.
            for (const QString &change : c.changes)
                source.exec(change);
        }
        std::unique_ptr<platform::Database> slot;
        dialogs.answer("Import");
        EXPECT_FALSE(runBlockedCourseImport(school.db(), slot, c.area, request));
        expectStoppedWithNothingChanged(before, c.message);
    }
}

} // namespace
