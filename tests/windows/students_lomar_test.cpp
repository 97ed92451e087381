// The support-needs import from the sibling program's database "Lomar.rbd".

#include "students_school.h"
#include "support/failing_changes.h"
#include "support/without_rowid.h"

#include "platform/database.h"
#include "platform/files.h"
#include "settings/preferences.h"
#include "windows/students/lomar_import.h"

#include <QDir>
#include <QTemporaryDir>

using namespace studentrecords;

// The letters D, M and E are translated in either case; longer codes and the empty text pass
// through unchanged.
TEST(LomarSubjects, OneLetterCodesBecomeTheProgramsCodes)
{
    const struct {
        QString lomar, stored;
    } cases[] = {{"D", "Deu"}, {"d", "Deu"}, {"M", "Mat"}, {"e", "Eng"}, {"Deu", "Deu"}, {"Mus", "Mus"}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(lomarSubjectCode(c.lomar), c.stored) << c.lomar.toStdString();
}

// A program folder beside a "Lomar" folder, whose key-protected "Lomar.rbd" holds the
// year group "Klasse 9" of the sibling program.
class LomarImportTest : public StudentSchoolTest {
protected:
    // Sets up both folders but no Lomar file; each test creates the variant it needs with
    // createLomar.
    LomarImportTest()
        : programFolder(root.filePath("Velorin")), lomarPath(root.filePath("Lomar/Lomar.rbd"))
    {
        QDir(root.path()).mkpath("Velorin");
        QDir(root.path()).mkpath("Lomar");
        platform::setProgramFolderForTests(programFolder);
        // The key and the program folder are static settings that outlive the test object, so the
        // destructor sets both again.
        DateiverwaltungUa::setLomarKey(QStringLiteral("qimbo"));
        // The first two values select what is read from Lomar, the grade code of the courses and
        // the year group of the students. The last two name the year group and half-year whose
        // support subjects are replaced.
        request = {"091", "Klasse 9", "9a", "2016-1"};
    }

    ~LomarImportTest() override
    {
        platform::setProgramFolderForTests(QString());
        DateiverwaltungUa::setLomarKey(QStringLiteral("qimbo"));
    }

    // The sibling program's tables; `skip` names one to leave out.
    void createLomar(const QString &key = QStringLiteral("qimbo"), const QString &skip = QString())
    {
        // The connection is local, so it is gone before the import opens the file. An empty key
        // creates a file that opens without one.
        platform::Database lomar;
        ASSERT_TRUE(lomar.create(lomarPath, key)) << lomar.errorMessage().toStdString();
        const QStringList tables{"CREATE TABLE Schueler (SchNummer Integer, Jahrgang VarChar, Name VarChar, Vorname VarChar)",
                                 "CREATE TABLE Foerdern (SchNummer Integer, Fach VarChar, Bemerkung VarChar)",
                                 "CREATE TABLE Kurse (KursNummer Integer, LehrerKuerzel VarChar, Jahrgang VarChar, "
                                 "Stufe VarChar, FachKuerzel VarChar)",
                                 "CREATE TABLE KurseSch (SchNummer Integer, KursNummer Integer)"};
        for (const QString &table : tables) {
            // The space after the name matters: without it, leaving out "Kurse" would leave out
            // "KurseSch" as well.
            if (skip.isEmpty() || !table.startsWith("CREATE TABLE " + skip + " ")) {
                ASSERT_TRUE(lomar.execute(table)) << lomar.errorMessage().toStdString();
            }
        }
        // An ASSERT inside the lambda leaves only the lambda, so a failed insert is reported but
        // the remaining rows are still tried.
        auto add = [&lomar](const QString &table, const platform::Columns &columns) {
            ASSERT_TRUE(lomar.insertRecord(table, columns)) << lomar.errorMessage().toStdString();
        };
        // The quote in the name checks that the students are matched correctly even with a
        // character that has a meaning in SQL.
        add("Schueler", {{"SchNummer", 501}, {"Jahrgang", "Klasse 9"}, {"Name", "O'Brien"}, {"Vorname", "Kim"}});
        add("Schueler", {{"SchNummer", 502}, {"Jahrgang", "Klasse 9"}, {"Name", "Berg"}, {"Vorname", "Ida"}});
        // This student is in "Klasse 8", outside the requested year group, so the needs of 503
        // must not be imported.
        add("Schueler", {{"SchNummer", 503}, {"Jahrgang", "Klasse 8"}, {"Name", "Adler"}, {"Vorname", "Tom"}});
        // Rows can only be added to tables that exist, so the rows of a skipped table are left out
        // too.
        if (skip != "Foerdern") {
            add("Foerdern", {{"SchNummer", 501}, {"Fach", "d"}});
            add("Foerdern", {{"SchNummer", 501}, {"Fach", "M"}});
            add("Foerdern", {{"SchNummer", 502}, {"Fach", "Eng"}});
            add("Foerdern", {{"SchNummer", 503}, {"Fach", "M"}});
        }
        if (skip != "Kurse") {
            // Two German courses for the year label and grade: only the first gives teachers.
            add("Kurse", {{"KursNummer", 11}, {"LehrerKuerzel", "MEI"}, {"Jahrgang", "Lomar 9"}, {"Stufe", "091"}, {"FachKuerzel", "Deu"}});
            add("Kurse", {{"KursNummer", 12}, {"LehrerKuerzel", "SCH"}, {"Jahrgang", "Lomar 9"}, {"Stufe", "091"}, {"FachKuerzel", "Deu"}});
            add("Kurse", {{"KursNummer", 13}, {"LehrerKuerzel", "KRA"}, {"Jahrgang", "Lomar 9"}, {"Stufe", "092"}, {"FachKuerzel", "Mat"}});
        }
        if (skip != "KurseSch") {
            // Kim attends one course of grade "091" and one of "092"; Ida attends none. Together
            // they cover a teacher found, a course of the wrong grade and no course at all.
            add("KurseSch", {{"SchNummer", 501}, {"KursNummer", 11}});
            add("KurseSch", {{"SchNummer", 501}, {"KursNummer", 13}});
        }
    }

    // Kim O'Brien (number 1) and Ida Berg (number 2) of year group 9a with the year label
    // "Lomar 9", and Tom Adler of another year group.
    void addStudents()
    {
        // The student numbers differ between the databases, 1 here and 501 in Lomar, so a match
        // has to go by name and first name. The year label equals the Jahrgang of the Lomar
        // courses, through which the teacher is found.
        addStudent({.number = 1, .name = "O'Brien", .firstName = "Kim", .yearLabel = "Lomar 9"});
        addStudent({.number = 2, .name = "Berg", .firstName = "Ida", .yearLabel = "Lomar 9"});
        addStudent({.number = 3, .name = "Adler", .firstName = "Tom", .yearGroup = "8c", .yearLabel = "Lomar 9"});
        // Of the three old rows only this one lies in the half-year and year group to be replaced.
        // The next two differ in one of them each and have to survive.
        addSupportSubject(1, "Kun", "OLD");
        addSupportSubject(1, "Kun", "OLD", "2015-2");
        addSupportSubject(3, "Kun", "OLD");
    }

    // Returns whether the import went through. On success `lomar` holds the connection that the
    // import opened.
    bool run() { return runSupportImport(school.db(), lomar, request); }

    // Members are initialised in the order of declaration, and both paths are built from `root`,
    // so it has to stay first. Destruction runs backwards: `lomar` lets go of its database before
    // the temporary folder is removed.
    QTemporaryDir root;
    QString programFolder;
    QString lomarPath;
    SupportImport request;
    std::unique_ptr<platform::Database> lomar;
};

TEST_F(LomarImportTest, ReplacesTheHalfYearsSupportSubjectsByTheLomarNeeds)
{
    createLomar();
    addStudents();
    // Answers are queued before the run and used up in order; this one confirms the question
    // checked below.
    dialogs.answer("Import");
    EXPECT_TRUE(run());
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll die Blockung wirklich importiert werden?"}));
    EXPECT_EQ(dialogs.explanations(), QStringList({"Die Kurse geblockter Fächer der Klassenstufe 091 werden dabei ersetzt. "}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
    // "d" becomes "Deu" with the teacher of the first German course, which Kim attends;
    // Kim's Maths course is one of another grade code, so no teacher.
    EXPECT_EQ(supportSubjects(1), "Deu/MEI,Mat/-");
    // Ida has a need but attends no course, so the subject is stored without a teacher.
    EXPECT_EQ(supportSubjects(2), "Eng/-");
    EXPECT_EQ(supportSubjects(1, "2015-2"), "Kun/OLD");   // other half-years stay
    EXPECT_EQ(supportSubjects(3), "Kun/OLD");             // other year groups stay
    EXPECT_EQ(storedText("SELECT Jahrgang FROM Foerdern WHERE SchNummer = 2"), "9a");
    ASSERT_TRUE(lomar);
    // The import only reads from Lomar, so its connection is opened read-only.
    EXPECT_TRUE(lomar->readOnly());

    // The old rows of the half-year are deleted before the new ones are inserted, so a second run
    // replaces the subjects instead of doubling them.
    dialogs.answer("Import");
    EXPECT_TRUE(run());   // twice leaves the same rows
    EXPECT_EQ(supportSubjects(1), "Deu/MEI,Mat/-");
}

// Lomar keeps remarks of any length beside what the program takes; only the columns taken count
// against the field limit.
TEST_F(LomarImportTest, LongColumnsThatAreNotTakenLeaveTheImportAlone)
{
    createLomar();
    addStudents();
    {
        platform::Database file;
        // The connection for these changes lives only in this block, so it is gone when the import
        // opens the file.
        ASSERT_TRUE(file.open(lomarPath, platform::Database::Mode::ReadWrite, "qimbo"));
        // Foerdern has its Bemerkung column from createLomar, so only the other three tables get
        // one.
        for (const char *table : {"Schueler", "Kurse", "KurseSch"})
            ASSERT_TRUE(file.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN Bemerkung VarChar").arg(table)));
        // hex() writes two characters per byte, so each remark is 5000 characters long, well past
        // the limit of 1000 for a field that is read.
        for (const char *table : {"Schueler", "Foerdern", "Kurse", "KurseSch"})
            ASSERT_TRUE(file.execute(QStringLiteral("UPDATE %1 SET Bemerkung = hex(zeroblob(2500))").arg(table)));
    }
    dialogs.answer("Import");
    EXPECT_TRUE(run());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
    EXPECT_EQ(supportSubjects(1), "Deu/MEI,Mat/-");
    EXPECT_EQ(supportSubjects(2), "Eng/-");
}

// Tables without a rowid are read in the order of their key, as the others in the order of their
// rows: the import takes what it would take from the same rows in tables with one.
TEST_F(LomarImportTest, TablesWithoutARowidAreReadInTheirKeyOrder)
{
    createLomar();
    addStudents();
    {
        platform::Database file;
        ASSERT_TRUE(file.open(lomarPath, platform::Database::Mode::ReadWrite, "qimbo"));
        // The order decides the teacher: course 11 has to be read before course 12, otherwise Kim
        // would get SCH instead of MEI.
        for (const char *table : {"Schueler", "Foerdern", "Kurse", "KurseSch"})
            ASSERT_TRUE(remakeWithoutRowid(file, table));
    }
    dialogs.answer("Import");
    EXPECT_TRUE(run());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
    EXPECT_EQ(supportSubjects(1), "Deu/MEI,Mat/-");
    EXPECT_EQ(supportSubjects(2), "Eng/-");
}

// A Lomar file whose needs have no subject column is read no further, as one lacking a table.
TEST_F(LomarImportTest, NeedsWithoutTheirSubjectColumnStopTheImport)
{
    // The table is left out at first so that it can be created below without the column Fach.
    createLomar("qimbo", "Foerdern");
    addStudents();
    {
        platform::Database file;
        ASSERT_TRUE(file.open(lomarPath, platform::Database::Mode::ReadWrite, "qimbo"));
        ASSERT_TRUE(file.execute("CREATE TABLE Foerdern (SchNummer Integer, Bemerkung VarChar)"));
        ASSERT_TRUE(file.execute("INSERT INTO Foerdern (SchNummer, Bemerkung) VALUES (501, 'D')"));
    }
    dialogs.answer("Import");
    EXPECT_FALSE(run());
    // The message joins the engine's reason and the note that nothing was changed with " | ".
    EXPECT_EQ(dialogs.messages(), QStringList({"Die Datenbank 'Lomar.rbd' kann nicht gelesen werden: no such column: Fach | "
                                               "Der Import wurde abgebrochen; es wurde nichts geändert."}));
    // The old subject is still there and no transaction is left open, so the failed run was undone
    // completely.
    EXPECT_EQ(supportSubjects(1), "Kun/OLD");
    EXPECT_FALSE(school.db().inTransaction());
}

TEST_F(LomarImportTest, StudentsNotFoundInLomarLoseTheHalfYearsSubjects)
{
    createLomar();
    addStudents();
    // No Lomar student is in "Klasse 7", so nobody in 9a finds a match. The deletion still takes
    // place and nothing is inserted; Tom in 8c is not affected.
    request.lomarYearGroup = "Klasse 7";
    dialogs.answer("Import");
    EXPECT_TRUE(run());
    EXPECT_EQ(supportSubjects(1), "");
    EXPECT_EQ(supportSubjects(2), "");
    EXPECT_EQ(supportSubjects(3), "Kun/OLD");
}

TEST_F(LomarImportTest, NoGradeCodeOrNoConfirmationDoesNothing)
{
    createLomar();
    addStudents();
    // Without a grade code the import returns before it asks anything, so no answer is queued
    // here.
    request.gradeCode = QString();
    EXPECT_FALSE(run());
    EXPECT_TRUE(dialogs.questions().isEmpty());
    request.gradeCode = "091";
    dialogs.answer("Abbruch");
    EXPECT_FALSE(run());
    // The file is opened only after the confirmation, so a refusal leaves the pointer empty.
    EXPECT_FALSE(lomar);
    EXPECT_EQ(supportSubjects(1), "Kun/OLD");
}

TEST_F(LomarImportTest, AMissingTableStopsTheImportWithAClearMessage)
{
    addStudents();
    for (const QString table : {"Foerdern", "Kurse", "KurseSch"}) {
        SCOPED_TRACE(table.toStdString());
        // Each round needs a new file that lacks a different table.
        QFile::remove(lomarPath);
        createLomar("qimbo", table);
        // A dialog service of its own for each round starts with no messages, so the count of 1
        // below refers to this run alone.
        platform::ScriptedDialogService script;
        script.answer("Import");
        EXPECT_FALSE(run());
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.messages()[0], "In der Datenbank 'Lomar.rbd' fehlt die Tabelle '" + table
                                            + "'. | Der Import wurde abgebrochen; es wurde nichts geändert.");
        EXPECT_EQ(supportSubjects(1), "Kun/OLD");   // the deletion of the run is rolled back too
        EXPECT_FALSE(school.db().inTransaction());
    }
}

// A view in place of a table, or a table of more rows than the program reads, stops the import.
TEST_F(LomarImportTest, AViewOrTooManyRowsStopTheImportAndNothingChanges)
{
    addStudents();
    // Each case spoils Foerdern differently. The view is an endless recursion, so it has to be
    // refused for not being a table, before any of its rows are fetched. The second adds 100001
    // rows to the four present, past the limit of 100000. The third stores 501 bytes as 1002 hex
    // characters, just over the 1000 allowed for a field.
    const struct {
        const char *name;
        const char *change;
        const char *message;
    } cases[] = {
        {"view", "CREATE VIEW Foerdern AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                 "SELECT 501 AS SchNummer, 'M' AS Fach FROM n",
         "“ ist 'Foerdern' keine Tabelle. | Der Import wurde abgebrochen; es wurde nichts geändert."},
        {"rows", "INSERT INTO Foerdern (SchNummer, Fach) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                 "LIMIT 100001) SELECT 501, 'M' FROM n",
         "Die Datenbank 'Lomar.rbd' kann nicht gelesen werden: Die Datenbank liefert mehr als 100000 Zeilen"},
        {"subject past the field limit", "INSERT INTO Foerdern (SchNummer, Fach) VALUES (501, hex(zeroblob(501)))",
         "Die Datenbank 'Lomar.rbd' kann nicht gelesen werden: Feld 'Fach' ist länger als 1000 Zeichen."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(lomarPath);
        // A view cannot take the name of an existing table, so Foerdern is left out for that case
        // only.
        createLomar("qimbo", QStringLiteral("view") == QLatin1String(c.name) ? QStringLiteral("Foerdern") : QString());
        {
            platform::Database file;
            ASSERT_TRUE(file.open(lomarPath, platform::Database::Mode::ReadWrite, "qimbo"));
            ASSERT_TRUE(file.execute(QLatin1String(c.change))) << file.errorMessage().toStdString();
        }
        platform::ScriptedDialogService script;
        script.answer("Import");
        EXPECT_FALSE(run());
        ASSERT_EQ(script.messages().size(), 1);
        // The texts of the cases are only parts of the messages, so they are searched for rather
        // than compared.
        EXPECT_TRUE(script.messages()[0].contains(QString::fromUtf8(c.message))) << script.messages()[0].toStdString();
        EXPECT_EQ(supportSubjects(1), "Kun/OLD");
        EXPECT_FALSE(school.db().inTransaction());
    }
}

TEST_F(LomarImportTest, TheFileIsChosenWhenItIsNotBesideTheProgramFolder)
{
    createLomar();
    addStudents();
    const QString elsewhere = root.filePath("Archiv.rbd");
    // With the file moved away from the expected path, the import has to ask for it. The second
    // answer below goes to that file dialog.
    ASSERT_TRUE(QFile::rename(lomarPath, elsewhere));
    dialogs.answer("Import");
    dialogs.answer(elsewhere);
    EXPECT_TRUE(run());
    EXPECT_EQ(dialogs.fileDialogs(), QStringList({"Wählen Sie die Datenbank: Lomar.rbd"}));
    EXPECT_EQ(supportSubjects(2), "Eng/-");

    // The connection left by the first run does not replace the choice: the second run asks for
    // the file again, and cancelling ends it with a message.
    dialogs.answer("Import");
    dialogs.answer("");   // cancelled
    EXPECT_FALSE(run());
    EXPECT_EQ(dialogs.messages(), QStringList({"Konnte Datenbank Lomar.rbd nicht öffnen."}));
}

TEST_F(LomarImportTest, AFileThatOpensWithNeitherWayIsReported)
{
    // The file has a key other than the one in the settings, so it opens neither with that key nor
    // without one.
    createLomar("anderer Schlüssel");
    addStudents();
    dialogs.answer("Import");
    EXPECT_FALSE(run());
    EXPECT_EQ(dialogs.messages(), QStringList({"Keine Verbindung zur Datenbank 'Lomar.rbd'"}));
    EXPECT_EQ(supportSubjects(1), "Kun/OLD");

    // The file itself stays the same; only the setting changes, which shows that the key is looked
    // up anew for each run.
    DateiverwaltungUa::setLomarKey("anderer Schlüssel");   // the key of the settings opens it
    dialogs.answer("Import");
    EXPECT_TRUE(run());
    EXPECT_EQ(supportSubjects(1), "Deu/MEI,Mat/-");
}

TEST_F(LomarImportTest, APlainLomarFileOpensWithoutKey)
{
    // An empty key makes a file without protection, although the settings still hold one. The
    // import has to open it without the key.
    createLomar(QString());
    addStudents();
    dialogs.answer("Import");
    EXPECT_TRUE(run());
    EXPECT_EQ(supportSubjects(2), "Eng/-");
}

TEST_F(LomarImportTest, EachRowChangeOfTheImportFailsInTurnAndNothingRemains)
{
    createLomar();
    addStudents();
    // The function is called once for every change that is made to fail, and each run asks for
    // confirmation, so the answer is queued inside it.
    const int changes = failEachChangeInTurn(school.db(), dialogs, [this] {
        dialogs.answer("Import");
        return run();
    });
    // Ida has no old subject, so she adds no deletion to the count. Rows of other half-years and
    // year groups are not touched and do not count either.
    EXPECT_EQ(changes, 4);   // Kim's old subject goes, her two and Ida's one come
}
