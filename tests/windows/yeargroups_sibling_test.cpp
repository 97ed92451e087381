// Filling a year group from a sibling program's database (Lomar and Quendar layouts).

#include "yeargroups_school.h"

#include "platform/database.h"
#include "platform/input_limits.h"
#include "support/failing_changes.h"
#include "support/without_rowid.h"
#include "settings/preferences.h"
#include "windows/yeargroups/sibling_import.h"

#include <QTemporaryDir>

using namespace yeargroups;

namespace {

// Both layouts share these tables; the students' table differs and is added by makeSibling().
// Their names for things are not all the program's: Tutor1, for one, arrives as Tutor.
const QStringList SharedTables{
    "CREATE TABLE Schule (Schule VarChar, SchuleStrasse VarChar, SchuleOrt VarChar, SchuleTelefon VarChar, Extra VarChar)",
    "CREATE TABLE Klassen (Jahrgang VarChar, KlasseKurz VarChar, KlasseID VarChar, Tutor1 VarChar)",
    "CREATE TABLE Lehrer (LehrerKuerzel VarChar, LehrerAnrede VarChar, LehrerTitel VarChar, LehrerName VarChar, "
    "LehrerVorName VarChar)"};
const QString LomarStudents = "CREATE TABLE Schueler (Jahrgang VarChar, Vorname VarChar, Name VarChar, Geschl VarChar, "
                              "Klasse VarChar, Gebtag Date, Email VarChar, Telefon VarChar)";
// Holds the same facts as the Lomar table under names that begin with "Sch", and also a tutor for
// each student, which the import uses when the class is empty.
const QString QuendarStudents = "CREATE TABLE Schueler (SchJahrg VarChar, SchVorname VarChar, SchName VarChar, "
                                "SchGeschl VarChar, SchKlasse VarChar, SchTutor VarChar, SchGebtag Date, SchEmail VarChar, "
                                "SchTelefon VarChar)";

} // namespace

// Builds sibling files in a temporary directory and runs the import on them. A test makes the
// file, adds students over a connection it closes again, scripts the path as the answer to the
// file choice and calls runSiblingImport; then it reads the school's own database.
class SiblingImportTest : public YearGroupSchoolTest {
protected:
    // The key is a setting shared by the whole process, so the destructor has to set it again for
    // the tests that follow.
    SiblingImportTest() { DateiverwaltungUa::setLomarKey(QStringLiteral("geheim")); }
    ~SiblingImportTest() override { DateiverwaltungUa::setLomarKey(QStringLiteral("qimbo")); }

    // A sibling file with the school, the classes of "Kl. 9" and "Kl. 8", two teachers
    // (one the program knows) and the students table of `studentsTable`.
    QString makeSibling(const QString &studentsTable, const QString &key = QString())
    {
        // The counter gives each file a name of its own, so a test can make several in one
        // directory.
        const QString path = dir.filePath(QStringLiteral("sibling%1.rbd").arg(++files));
        platform::Database sibling;
        EXPECT_TRUE(sibling.create(path, key)) << sibling.errorMessage().toStdString();
        for (const QString &table : SharedTables + QStringList{studentsTable})
            EXPECT_TRUE(sibling.execute(table)) << sibling.errorMessage().toStdString();
        // This local name hides the fixture's add, so the rows below go into the sibling file and
        // not into the school's database.
        auto add = [&sibling](const QString &table, const platform::Columns &columns) {
            EXPECT_TRUE(sibling.insertRecord(table, columns)) << sibling.errorMessage().toStdString();
        };
        add("Schule", {{"Schule", "Gesamtschule Nord"}, {"SchuleStrasse", "Weg 1"}, {"SchuleOrt", "Au"}, {"SchuleTelefon", "12"}});
        add("Klassen", {{"Jahrgang", "Kl. 9"}, {"KlasseKurz", "9c"}, {"KlasseID", "c"}, {"Tutor1", "KRA"}});
        add("Klassen", {{"Jahrgang", "Kl. 8"}, {"KlasseKurz", "8a"}, {"KlasseID", "a"}, {"Tutor1", "SCH"}});
        add("Lehrer", {{"LehrerKuerzel", "KRA"}, {"LehrerAnrede", "Frau"}, {"LehrerName", "Kramer"}});
        add("Lehrer", {{"LehrerKuerzel", "MEI"}, {"LehrerAnrede", "Herr"}, {"LehrerName", "Anders"}});
        // A second row with the code KRA: the import must take the first, "Kramer", and not enter
        // the code twice.
        add("Lehrer", {{"LehrerKuerzel", "KRA"}, {"LehrerAnrede", "Frau"}, {"LehrerName", "Doppelt"}});
        return path;
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(SiblingImportTest, LomarYearGroupArrivesWithSchoolClassesNewTeachersAndStudents)
{
    // The program already knows MEI, under another surname than the sibling file. Its own row must
    // stay as it is, and the next new teacher gets number 5.
    add.teacher({.number = 4, .code = "MEI", .surname = "Meier"});
    const QString path = makeSibling(LomarStudents);
    {
        // The block closes the file before the import opens it.
        platform::Database sibling;
        ASSERT_TRUE(sibling.open(path));
        // This birth date is in ISO form and the next student's in German form; both have to
        // arrive as day.month.year. The apostrophe in the surname checks that values are not
        // pasted into the statement.
        sibling.insertRecord("Schueler", {{"Jahrgang", "Kl. 9"}, {"Vorname", "Kim"}, {"Name", "O'Brien"}, {"Geschl", "w"},
                                          {"Klasse", ""}, {"Gebtag", "2002-04-03"}, {"Email", "k@x.de"}, {"Telefon", "7"}});
        sibling.insertRecord("Schueler", {{"Jahrgang", "Kl. 9"}, {"Vorname", "Ida"}, {"Name", "Berg"}, {"Klasse", "9c"},
                                          {"Gebtag", "05.06.2002"}});
        // A student of another year group of the same file, who must not arrive.
        sibling.insertRecord("Schueler", {{"Jahrgang", "Kl. 8"}, {"Vorname", "Tom"}, {"Name", "Adler"}});
    }
    dialogs.answer(path);

    // The values are the year group to fill in the program, the one to read in the sibling file
    // and the layout of that file.
    ASSERT_TRUE(runSiblingImport(school.db(), {"Jg 9", "Kl. 9", SiblingLayout::Lomar}));

    EXPECT_EQ(rows("SELECT SchuleNummer, Schule, SchuleStrasse, SchuleOrt, SchuleTelefon FROM Schule"),
              "1|Gesamtschule Nord|Weg 1|Au|12");
    // Number 4 follows the three classes of the base school.
    EXPECT_EQ(rows("SELECT KlassNummer, KlasseKurz, KlasseID, Tutor FROM Klassen WHERE KlasseKurz = '9c'"), "4|9c|c|KRA");
    // The class is filed under the program's name for the year group, not under "Kl. 9".
    EXPECT_EQ(rows("SELECT Jahrgang FROM Klassen WHERE KlasseKurz = '9c'"), "Jg 9");
    EXPECT_EQ(rows("SELECT LehrerNummer, LehrerKuerzel, LehrerName FROM Lehrer ORDER BY LehrerNummer"),
              "4|MEI|Meier / 5|KRA|Kramer");
    // The name used in the sibling file is kept in SchJahrgang, while Jahrgang gets the program's.
    // Columns the second student leaves out arrive as empty text, and Notiz, which the import does
    // not fill, stays NULL.
    EXPECT_EQ(rows("SELECT SchNummer, Jahrgang, SchJahrgang, Vorname, Name, Geschl, Klasse, Gebtag, email, Telefon, "
                   "Notiz IS NULL FROM Schueler ORDER BY SchNummer"),
              "1|Jg 9|Kl. 9|Kim|O'Brien|w||03.04.2002|k@x.de|7|1 / 2|Jg 9|Kl. 9|Ida|Berg||9c|05.06.2002|||1");
}

// A sibling file whose tables have no rowid is read in the order of their keys, as one with
// rowids in the order of its rows.
TEST_F(SiblingImportTest, TablesWithoutARowidAreReadInTheirKeyOrder)
{
    add.teacher({.number = 4, .code = "MEI", .surname = "Meier"});
    const QString path = makeSibling(LomarStudents);
    {
        platform::Database sibling;
        ASSERT_TRUE(sibling.open(path));
        sibling.insertRecord("Schueler", {{"Jahrgang", "Kl. 9"}, {"Vorname", "Kim"}, {"Name", "O'Brien"}});
        sibling.insertRecord("Schueler", {{"Jahrgang", "Kl. 9"}, {"Vorname", "Ida"}, {"Name", "Berg"}});
        // In SQLite a table made WITHOUT ROWID has no such column, and a select that sorts by it
        // fails. All four tables the import reads are remade, so each of its selects is put to the
        // test.
        for (const char *table : {"Schule", "Klassen", "Lehrer", "Schueler"})
            ASSERT_TRUE(remakeWithoutRowid(sibling, table));
    }
    dialogs.answer(path);

    ASSERT_TRUE(runSiblingImport(school.db(), {"Jg 9", "Kl. 9", SiblingLayout::Lomar}));

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
    EXPECT_EQ(rows("SELECT Schule FROM Schule"), "Gesamtschule Nord");
    EXPECT_EQ(rows("SELECT Jahrgang, Tutor FROM Klassen WHERE KlasseKurz = '9c'"), "Jg 9|KRA");
    // The order decides which KRA is taken: "Kramer" comes before "Doppelt" here too.
    EXPECT_EQ(rows("SELECT LehrerNummer, LehrerKuerzel, LehrerName FROM Lehrer ORDER BY LehrerNummer"),
              "4|MEI|Meier / 5|KRA|Kramer");
    // Kim was inserted before Ida and is still numbered first.
    EXPECT_EQ(rows("SELECT SchNummer, Vorname, Name FROM Schueler ORDER BY SchNummer"), "1|Kim|O'Brien / 2|Ida|Berg");
}

// Real sibling files keep long remarks beside what the program takes; only the columns taken
// count against the field limit.
TEST_F(SiblingImportTest, LongColumnsThatAreNotTakenLeaveTheImportAlone)
{
    // The order of the columns in student matters: the check below takes the entries 1 and 2 as
    // first name and surname.
    const struct {
        SiblingLayout layout;
        QString studentsTable;
        platform::Columns student;
        QString target;
    } cases[] = {
        {SiblingLayout::Lomar, LomarStudents, {{"Jahrgang", "Kl. 9"}, {"Vorname", "Kim"}, {"Name", "Roth"}}, "Jg 9"},
        {SiblingLayout::Quendar, QuendarStudents, {{"SchJahrg", "Kl. 9"}, {"SchVorname", "Ida"}, {"SchName", "Berg"}},
         "Oberstufe"},
    };
    // Both cases import into the same school database, so the rows of Schule add up: one is
    // expected after the first run and two after the second.
    int runs = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const QString path = makeSibling(c.studentsTable);
        {
            platform::Database sibling;
            ASSERT_TRUE(sibling.open(path));
            ASSERT_TRUE(sibling.insertRecord("Schueler", c.student));
            for (const char *table : {"Schule", "Klassen", "Lehrer", "Schueler"}) {
                ASSERT_TRUE(sibling.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN Bemerkung VarChar").arg(table)));
                // hex() writes two digits per byte, so each remark is 5000 characters long, well
                // past the limit of 1000 that applies to the columns taken.
                ASSERT_TRUE(sibling.execute(QStringLiteral("UPDATE %1 SET Bemerkung = hex(zeroblob(2500))").arg(table)));
            }
        }
        dialogs.answer(path);

        EXPECT_TRUE(runSiblingImport(school.db(), {c.target, "Kl. 9", c.layout}));

        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
        EXPECT_EQ(rowCount("SELECT rowid FROM Schule WHERE Schule = 'Gesamtschule Nord'"), ++runs);
        // Asked for by the year group of this case, because the classes of the run before are
        // still there.
        EXPECT_EQ(rows("SELECT KlasseID, Tutor FROM Klassen WHERE Jahrgang = ? AND KlasseKurz = '9c'", {c.target}), "c|KRA");
        EXPECT_EQ(rows("SELECT Vorname || ' ' || Name FROM Schueler WHERE Jahrgang = ?", {c.target}),
                  c.student[1].second.toString() + ' ' + c.student[2].second.toString());
    }
    // The first run enters both teachers and the second finds their codes known, so there are
    // still two. MEI is "Anders" here, as this test adds no teacher of its own beforehand.
    EXPECT_EQ(rows("SELECT LehrerKuerzel, LehrerName FROM Lehrer ORDER BY LehrerNummer"), "KRA|Kramer / MEI|Anders");
}

TEST_F(SiblingImportTest, KeyProtectedQuendarFileOpensWithTheKeyOfTheSettings)
{
    // The import is not given a key, so it has to find the one the fixture put into the settings.
    const QString path = makeSibling(QuendarStudents, QStringLiteral("geheim"));
    {
        platform::Database sibling;
        ASSERT_TRUE(sibling.open(path, platform::Database::Mode::ReadWrite, QStringLiteral("geheim")));
        // Without a class the tutor's code takes its place, so Klasse is expected to be KRA. The
        // next student has both, and there the class 9c wins.
        sibling.insertRecord("Schueler", {{"SchJahrg", "Kl. 9"}, {"SchVorname", "Kim"}, {"SchName", "Roth"},
                                          {"SchKlasse", ""}, {"SchTutor", "KRA"}, {"SchGebtag", "03.04.2002"}});
        sibling.insertRecord("Schueler", {{"SchJahrg", "Kl. 9"}, {"SchVorname", "Ida"}, {"SchName", "Berg"},
                                          {"SchKlasse", "9c"}, {"SchTutor", "KRA"}, {"SchEmail", "i@x.de"}});
    }
    dialogs.answer(path);

    ASSERT_TRUE(runSiblingImport(school.db(), {"Oberstufe", "Kl. 9", SiblingLayout::Quendar}));

    // The second student has no birth date and gets 01.01.1900 in its place. The year group
    // "Oberstufe" has no row in Jahrgaenge, and the students are written under that name all the
    // same.
    EXPECT_EQ(rows("SELECT Jahrgang, SchJahrgang, Vorname, Name, Klasse, Gebtag, email FROM Schueler ORDER BY SchNummer"),
              "Oberstufe|Kl. 9|Kim|Roth|KRA|03.04.2002| / Oberstufe|Kl. 9|Ida|Berg|9c|01.01.1900|i@x.de");
}

TEST_F(SiblingImportTest, FileThatOpensNeitherWayIsReported)
{
    // This key is neither the one in the settings nor none at all, so both ways of opening the
    // file fail.
    const QString path = makeSibling(LomarStudents, QStringLiteral("anders"));
    dialogs.answer(path);
    EXPECT_FALSE(runSiblingImport(school.db(), {"Jg 9", "Kl. 9", SiblingLayout::Lomar}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the beginning is compared, because the text after the colon is the reason why opening
    // failed and not part of the import's own wording.
    EXPECT_TRUE(dialogs.messages().first().startsWith("Konnte Datenbank nicht öffnen. | Die Datenbank \"" + path
                                                      + "\" kann nicht geöffnet werden: "))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(rowCount("SELECT rowid FROM Schule"), 0);
}

TEST_F(SiblingImportTest, MissingColumnIsNamedAndNothingChanges)
{
    // The Lomar table without its Gebtag column. The message has to name both table and column, so
    // that the user can tell what the file lacks.
    const QString path = makeSibling("CREATE TABLE Schueler (Jahrgang VarChar, Vorname VarChar, Name VarChar, "
                                     "Geschl VarChar, Klasse VarChar, Email VarChar, Telefon VarChar)");
    {
        platform::Database sibling;
        ASSERT_TRUE(sibling.open(path));
        sibling.insertRecord("Schueler", {{"Jahrgang", "Kl. 9"}, {"Name", "Berg"}});
    }
    dialogs.answer(path);

    EXPECT_FALSE(runSiblingImport(school.db(), {"Jg 9", "Kl. 9", SiblingLayout::Lomar}));

    EXPECT_EQ(dialogs.messages(), QStringList{"In der Datenbank fehlt in der Tabelle 'Schueler' die Spalte 'Gebtag'. | "
                                              "Der Import wurde abgebrochen; es wurde nichts geändert."});
    // Schule and Lehrer are complete in the file and could have been imported, but one missing
    // column stops the whole import.
    for (const char *table : {"Schule", "Lehrer", "Schueler"})
        EXPECT_EQ(rowCount(QStringLiteral("SELECT rowid FROM %1").arg(table)), 0) << table;
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen"), 3);
}

TEST_F(SiblingImportTest, YearGroupWithoutStudentsIsReportedAndTheRestKept)
{
    const QString path = makeSibling(LomarStudents);
    dialogs.answer(path);
    // "Kl. 7" does not occur in the file. That is told to the user but is no failure: the answer
    // is true and what was imported besides the students stays.
    EXPECT_TRUE(runSiblingImport(school.db(), {"Jg 9", "Kl. 7", SiblingLayout::Lomar}));
    EXPECT_EQ(dialogs.messages(), QStringList{"Es gibt den Jahrgang nicht oder es sind keine Schüler im Jahrgang"});
    EXPECT_EQ(rowCount("SELECT rowid FROM Schule"), 1);
    // Teachers are taken whatever the year group: KRA and MEI arrive, the repeated KRA does not.
    EXPECT_EQ(rowCount("SELECT rowid FROM Lehrer"), 2);
    // The classes in the file belong to "Kl. 9" and "Kl. 8", so none is added to the three of the
    // base school.
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen"), 3);
}

TEST_F(SiblingImportTest, CancelledChoiceReadsNothing)
{
    dialogs.answer("");
    // No sibling file is made in this test: the import has to end at the choice. It answers false
    // but without a message, since cancelling is no error.
    EXPECT_FALSE(runSiblingImport(school.db(), {"Jg 9", "Kl. 9", SiblingLayout::Lomar}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SiblingImportTest, FailedWriteRollsBackTheWholeImport)
{
    const QString path = makeSibling(LomarStudents);
    {
        platform::Database sibling;
        ASSERT_TRUE(sibling.open(path));
        // One student is needed for the trigger below to fire; with none the import would succeed.
        sibling.insertRecord("Schueler", {{"Jahrgang", "Kl. 9"}, {"Name", "Berg"}});
    }
    school.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON Schueler BEGIN SELECT RAISE(ABORT, 'voll'); END");
    dialogs.answer(path);

    EXPECT_FALSE(runSiblingImport(school.db(), {"Jg 9", "Kl. 9", SiblingLayout::Lomar}));

    EXPECT_EQ(dialogs.messages(), QStringList{"Datenbankfehler: voll"});
    // The school and the teachers belong to the same transaction as the students, so none of them
    // may remain after the refused insert.
    EXPECT_EQ(rowCount("SELECT rowid FROM Schule"), 0);
    EXPECT_EQ(rowCount("SELECT rowid FROM Lehrer"), 0);
}

// What the sibling's file holds under a table's name must be a table, and no select reads
// more rows than far above a school's size: the import stops with a message and writes nothing.
TEST_F(SiblingImportTest, ViewsAndEndlessRowsAreRefusedAndNothingChanges)
{
    // The view has the column names of the Lomar table, so a check of the columns alone would
    // accept it. Its recursion has no LIMIT, and reading it to the end would never finish; it has
    // to be refused for being a view.
    const QString endless = "CREATE VIEW Schueler AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                            "SELECT 'Kl. 9' AS Jahrgang, 'V' AS Vorname, 'N' || i AS Name, 'w' AS Geschl, '9c' AS Klasse, "
                            "'' AS Gebtag, '' AS Email, '' AS Telefon FROM n";
    // One row more than allowed, taken from the program's own constant, so the filling follows if
    // the limit is changed. The expected message, however, spells out 100000.
    const QString rowsPastTheLimit = QStringLiteral("INSERT INTO Schueler (Jahrgang, Name) WITH RECURSIVE n(i) AS "
                                                    "(SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT %1) "
                                                    "SELECT 'Kl. 9', 'N' || i FROM n")
                                         .arg(platform::limits::SiblingRows + 1);
    // The first argument is the number of rows and the second the number of zero bytes. hex()
    // makes two digits of each byte, so 30'000'000 bytes give a name of sixty million characters
    // from a very short statement.
    const QString namesOf = QStringLiteral("INSERT INTO Schueler (Jahrgang, Name) WITH RECURSIVE n(i) AS "
                                           "(SELECT 1 UNION ALL SELECT i + 1 FROM n LIMIT %1) "
                                           "SELECT 'Kl. 9', replace(hex(zeroblob(%2)), '0', 'x') FROM n");
    // In each case message is a part of the text expected, as the full message also holds the path
    // of the file, which differs from run to run.
    const struct {
        const char *name;
        QString studentsTable;
        QString filling;
        const char *message;
    } cases[] = {
        {"endless view", endless, QString(), "“ ist 'Schueler' keine Tabelle."},
        {"rows past the limit", LomarStudents, rowsPastTheLimit, "liefert mehr als 100000 Zeilen"},
        {"names one character past the field limit", LomarStudents, namesOf.arg(3).arg(502),
         "Feld 'Name' ist länger als 1000 Zeichen."},
        {"names of sixty million characters", LomarStudents, namesOf.arg(2).arg(30'000'000),
         "Feld 'Name' ist länger als 1000 Zeichen."},
    };
    // Taken once for all cases: since none of them may write, the same contents are expected after
    // each.
    const QString before = contentsOf(school.db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeSibling(c.studentsTable);
        // The view brings its own rows and has nothing to fill in.
        if (!c.filling.isEmpty()) {
            platform::Database sibling;
            ASSERT_TRUE(sibling.open(path));
            ASSERT_TRUE(sibling.execute(c.filling)) << sibling.errorMessage().toStdString();
        }
        dialogs.answer(path);
        EXPECT_FALSE(runSiblingImport(school.db(), {"Jg 9", "Kl. 9", SiblingLayout::Lomar}));
        // Asserted and not just expected, because last() may not be called on an empty list.
        ASSERT_FALSE(dialogs.messages().isEmpty());
        // Messages of the earlier cases stay in the list, so the last one belongs to this case.
        // The path in it tells the user which file was refused.
        EXPECT_TRUE(dialogs.messages().last().contains(path));
        // The expected texts hold quotation marks and umlauts outside ASCII, so their bytes are
        // decoded explicitly as UTF-8.
        EXPECT_TRUE(dialogs.messages().last().contains(QString::fromUtf8(c.message))) << dialogs.messages().last().toStdString();
        EXPECT_EQ(contentsOf(school.db()), before);
    }
}
