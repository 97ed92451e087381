/*
 * Runs program::start and program::end on real SQLite files in temporary folders and checks what
 * they leave behind: the globals, the recorded dialogs, the settings file and the tables. Answers
 * are queued before the call that needs them and used up in the order the dialogs appear, so each
 * script has to follow the path the start takes. The state of a run lives in globalsModule and the
 * Menu instance, outside the App, so tests that start again reset the globals first, and several
 * release the menu as well. The lock tests put a holder or a leftover beside the database file
 * before starting.
 */
#include "app_fixture.h"
#include "core/schema.h"
#include "support/file_size_limit.h"
#include "support/other_program.h"

#include "app/program.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/text_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <stdexcept>

#include <unistd.h>

namespace {

// These texts are compared whole with the recorded titles and questions, so a change of wording in
// the program has to be made here too.
const QString kOpenDialogTitle = QStringLiteral("Wählen Sie die Datenbank - Velorin.rbd");
const QString kCreateQuestion = QStringLiteral("Soll eine neue Datenbank eingerichtet werden?");
const QString kBackupQuestion = QStringLiteral("Soll eine Sicherungskopie der Datenbank gespeichert werden?");

// Gives the settings as lines in file order. A missing file gives an empty list, and the line
// break at the end adds no empty entry. Blanks are kept, so a directive without a value still
// reads "#Code " with its trailing blank.
QStringList prefsLines(const TemporaryProgramFolder &folder)
{
    QFile file(folder.file(QStringLiteral("Velorin.pref")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every table and index of a database file as (type, name, sql), in creation order.
QStringList schemaOf(const QString &path)
{
    platform::Database db;
    // A failure to open becomes the only entry of the list, so a failed comparison prints the
    // reason instead of just an empty schema.
    if (!db.open(path, platform::Database::Mode::ReadOnly))
        return {QStringLiteral("cannot open: ") + db.errorMessage()};
    QStringList objects;
    auto rows = db.select(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY rowid"));
    // The result may be null, which the loop condition checks before each use. Columns count from
    // 1: text(1) is the type, text(2) the name, text(3) the statement.
    for (; rows && !rows->eof(); rows->moveNext())
        objects << rows->text(1) + QLatin1Char('|') + rows->text(2) + QLatin1Char('|') + rows->text(3);
    return objects;
}

// Scripted dialogs whose open-file dialog and questions throw, standing for any step of the
// start-up or the shutdown that fails with an exception.
class ThrowingDialogs : public platform::ScriptedDialogService {
public:
    // The two overrides throw different types because the program's report names the type and not
    // the text. "std::runtime_error" in a message therefore points to the file dialog,
    // "std::logic_error" to a question.
    QString openFile(const platform::FileRequest &) override { throw std::runtime_error("Dateidialog"); }
    QString ask(const platform::Question &) override { throw std::logic_error("Frage"); }
};

// Adds to the base fixture a second folder and the script of a first start. Tests that want a
// database found without any dialog put it as Velorin.rbd into the program folder `folder`; tests
// that want it chosen or created use `dataFolder`.
class StartupTest : public AppTest {
protected:
    // Answers the dialogs of a first start that creates a database in `dataFolder`.
    void scriptNewDatabase()
    {
        // The order is fixed by the start: only a cancelled open dialog leads to the question, and
        // only "Einrichten" leads to the folder dialog. A test that also quits normally must queue
        // one more answer for the backup question.
        dialogs.answer(QString());                     // open dialog: cancelled
        dialogs.answer(QStringLiteral("Einrichten"));  // create a new one?
        dialogs.answer(dataFolder.path());             // its folder
    }

    QString newDatabasePath() const { return QDir(dataFolder.path()).absoluteFilePath(QStringLiteral("Velorin.rbd")); }

    // Kept apart from the program folder, so that a path stored from here cannot be mistaken for
    // the default path there. It is deleted with the fixture, after the test body has ended.
    QTemporaryDir dataFolder;
};

TEST_F(StartupTest, FirstStartCreatesTheDatabaseWithTheSchemaAndStoresItsPath)
{
    scriptNewDatabase();
    ASSERT_TRUE(program::start(app));

    // The folder dialog is recorded in the same list, with an empty title, so a first start counts
    // as two file dialogs.
    EXPECT_EQ(dialogs.fileDialogs(), (QStringList{kOpenDialogTitle, QString()}));   // then the folder dialog
    EXPECT_EQ(dialogs.questions(), QStringList{kCreateQuestion});
    EXPECT_EQ(globalsModule::DBPfad, newDatabasePath());
    ASSERT_NE(globalsModule::KurseDB, nullptr);
    EXPECT_TRUE(globalsModule::KurseDB->isOpen());
    EXPECT_TRUE(globalsModule::start);
    EXPECT_TRUE(globalsModule::schuleOk);
    // Still false after a good start: program::end reads this as "the backup question is yet to be
    // asked".
    EXPECT_FALSE(globalsModule::ok_ende);
    EXPECT_FALSE(globalsModule::abbruchende);

    // SQLite keeps each statement as written, with the blanks after "CREATE" made one.
    const QStringList expected = {
        "table|Schule|CREATE TABLE Schule (SchuleNummer Integer,Schule VarChar,SchuleKurz VarChar, SchuleStrasse VarChar, SchuleOrt VarChar,SchuleTelefon VarChar,SchuleLtng1 VarChar, SchuleLtngGeschl1 VarChar, LtngVon1 VarChar, LtngBis1 VarChar,  LtngVon2 VarChar, LtngBis2 VarChar, SchuleLtng2 VarChar, SchuleLtngGeschl2 VarChar)",
        "table|Schueler|CREATE TABLE Schueler (SchNummer Integer,Vorname VarChar,Name VarChar,Geschl VarChar,Gebtag Date, SchJahrgang VarChar, Jahrgang VarChar, Klasse VarChar,Telefon VarChar, Notiz VarChar, email VarChar)",
        "table|Foerdern|CREATE TABLE Foerdern(SchNummer Integer, Jahrgang VarChar, Stufe VarChar, Fach VarChar, Lehrer VarChar)",
        "table|Faecher|CREATE TABLE Faecher (FachNummer Integer, FachName VarChar, FachKuerzel VarChar, Fachart VarChar, FachZusatz VarChar, FachOrt VarChar)",
        "table|Lehrer|CREATE TABLE Lehrer (LehrerNummer Integer,LehrerKuerzel VarChar, LehrerAnrede VarChar, LehrerTitel VarChar, LehrerName VarChar, LehrerVorName VarChar)",
        "table|Jahrgaenge|CREATE TABLE Jahrgaenge (JahrgNummer Integer, Jahrgang VarChar, Jahr VarChar, JahrgFaecherF VarChar, JahrgFaecherN VarChar)",
        "table|Klassen|CREATE TABLE Klassen (KlassNummer Integer, KlasseKurz VarChar,KlasseID VarChar, Jahrgang VarChar,Tutor VarChar)",
        "table|Kurse|CREATE TABLE Kurse (KursNummer Integer,Jahrgang VarChar, Stufe VarChar, KursKlass VarChar, KursArt VarChar,FachKuerzel VarChar,KursNr VarChar,LehrerKuerzel VarChar,KursOrt VarChar, KursZusatz VarChar, KursZeit VarChar, KursTag VarChar)",
        "table|KurseSch|CREATE TABLE KurseSch (Jahrgang VarChar, SchNummer Integer,KursNummer Integer, Kursart VarChar, Stufe VarChar)",
        "index|Schuelerindex|CREATE INDEX Schuelerindex ON Schueler(SchNummer)",
        "index|Kurseindex|CREATE INDEX Kurseindex ON Kurse(KursNummer,Jahrgang)",
        "index|KurseSchindex|CREATE INDEX KurseSchindex ON KurseSch(SchNummer)",
        "index|KurseSchKursindex|CREATE INDEX KurseSchKursindex ON KurseSch(KursNummer, SchNummer)",
    };
    // Both lists are compared in order, so moving a statement in the schema fails here just as
    // changing one does.
    EXPECT_EQ(schemaOf(newDatabasePath()), expected);

    // The default lies beside the program folder, not in it: absolutePath() of the folder's
    // QFileInfo is its parent. For a program folder /tmp/abc the result is /tmp/Sicherungskopien.
    const QString backupFolder = QDir(QFileInfo(folder.path()).absolutePath()).absoluteFilePath("Sicherungskopien");
    const QStringList expectedPrefs = {
        "#Update nein", "#Code ", "#DB " + newDatabasePath(), "#Sichern " + backupFolder,
        "#Font Arial", "#Size 10", "#RandOben 0", "#RandLinks 0", "#Vorschau Nein",
    };
    // The whole file is compared, so a new, missing or reordered directive shows up, as does a
    // changed default.
    EXPECT_EQ(prefsLines(folder), expectedPrefs);
    // The backup folder is named, and made at the first backup.
    EXPECT_FALSE(QFileInfo::exists(backupFolder));
}

TEST_F(StartupTest, SecondStartOpensTheStoredDatabaseWithoutQuestions)
{
    scriptNewDatabase();
    ASSERT_TRUE(program::start(app));
    // Queued before program::end, which asks the question at once. "Ende" quits without making a
    // copy.
    dialogs.answer(QStringLiteral("Ende"));
    program::end(app);   // ok_ende is false: the backup question comes
    EXPECT_EQ(dialogs.questions().count(kBackupQuestion), 1);

    // A later start: the stored path leads straight to the file.
    globalsModule::resetToDefaults();
    // The menu outlives the App that filled it, so it is released before another App starts;
    // otherwise the second start would meet the items of the first.
    Menu::releaseInstance();
    // The same scripted service goes on recording through both starts. Its lists are never
    // emptied, so the second start is judged by what it adds: the number of questions must stay as
    // it was.
    const int questionsBefore = int(dialogs.questions().size());
    App second;
    // Hooks belong to one App object, so the second App needs a font list of its own.
    second.platformHooks().fontFamilies = [] { return QStringList{QStringLiteral("Alpha")}; };
    ASSERT_TRUE(program::start(second));
    EXPECT_EQ(dialogs.questions().size(), questionsBefore);
    EXPECT_EQ(dialogs.fileDialogs().size(), 2);   // only the first start's
    EXPECT_EQ(globalsModule::DBPfad, newDatabasePath());
    ASSERT_NE(globalsModule::KurseDB, nullptr);
    EXPECT_TRUE(globalsModule::KurseDB->isOpen());
    // A stored file without page setup asks for one.
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Bitte Seitenformat und Zeichensatz wählen\nund die Einstellungen sichern.")));
}

TEST_F(StartupTest, AChosenDatabaseIsUsedAndItsPathStored)
{
    // A database elsewhere, chosen in the open dialog.
    {
        // A name other than Velorin.rbd shows that the chosen file itself is stored, and not the
        // default name put into the chosen folder.
        const QString path = QDir(dataFolder.path()).filePath(QStringLiteral("Schule.rbd"));
        platform::Database db;
        ASSERT_TRUE(db.create(path));
        // Closed before the start, so that the program is the only one with the file open.
        db.close();
        dialogs.answer(path);
    }
    ASSERT_TRUE(program::start(app));
    EXPECT_TRUE(dialogs.questions().isEmpty());
    // DBPfad holds the absolute path, and the "#DB" line checked next is the same string.
    EXPECT_EQ(globalsModule::DBPfad, QDir(dataFolder.path()).absoluteFilePath(QStringLiteral("Schule.rbd")));
    EXPECT_TRUE(prefsLines(folder).contains("#DB " + globalsModule::DBPfad));
}

TEST_F(StartupTest, ChoosingAMissingFileCountsAsNoChoice)
{
    // No such file is ever made. The start treats the choice like a cancelled dialog and goes on
    // to the create question, which the second answer refuses.
    dialogs.answer(QDir(dataFolder.path()).filePath(QStringLiteral("weg.rbd")));
    dialogs.answer(QStringLiteral("Abbruch"));
    EXPECT_FALSE(program::start(app));
    EXPECT_EQ(dialogs.questions(), QStringList{kCreateQuestion});
}

// Refusing to create a database ends the program: nothing more is asked, not even at quit.
TEST_F(StartupTest, RefusedCreationEndsTheStartSilently)
{
    // Each case lists one answer for each dialog the start is to show: two when the question is
    // refused, three when the user agrees and then cancels the folder dialog.
    struct Case {
        const char *what;
        QStringList answers;
    };
    const Case cases[] = {
        {"Abbruch", {QString(), QStringLiteral("Abbruch")}},
        {"folder dialog cancelled", {QString(), QStringLiteral("Einrichten"), QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves abbruchende and ok_ende set. Without the reset the checks below
        // would pass in the second case whatever the start did.
        globalsModule::resetToDefaults();
        for (const QString &answer : c.answers)
            dialogs.answer(answer);
        EXPECT_FALSE(program::start(app));
        EXPECT_TRUE(globalsModule::abbruchende);
        EXPECT_TRUE(globalsModule::ok_ende);
        EXPECT_EQ(globalsModule::KurseDB, nullptr);
        // No answer is queued for a backup question here; the flags set by the failed start keep
        // program::end from asking it.
        program::end(app);
        EXPECT_FALSE(dialogs.questions().contains(kBackupQuestion));
        // Zero answers left proves that the start went through every scripted dialog and did not
        // stop earlier for another reason.
        EXPECT_EQ(dialogs.answersLeft(), 0);
        // Nothing was decided, so nothing is left in the program folder.
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Velorin.pref"))));
    }
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Datenbankfehler")).isEmpty());
}

TEST_F(StartupTest, AFileThatCannotBeCreatedEndsTheStart)
{
    // The start joins the chosen folder and Velorin.rbd, finds a folder of that name and cannot
    // create a file there.
    QDir(dataFolder.path()).mkdir(QStringLiteral("Velorin.rbd"));   // a folder stands in the way
    scriptNewDatabase();
    EXPECT_FALSE(program::start(app));
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Datenbankfehler\n\nFehler beim Einrichten der Datenbank.")));
    EXPECT_TRUE(globalsModule::abbruchende);
    program::end(app);
    EXPECT_FALSE(dialogs.questions().contains(kBackupQuestion));
}

// A new file whose tables cannot be made is removed, and its path is not kept.
TEST_F(StartupTest, AFailedSchemaRemovesTheNewFileAndForgetsItsPath)
{
    scriptNewDatabase();
    // Declared outside the block so the result survives it. The limit is to hold for the start
    // alone; the checks and program::end run after it is lifted.
    bool started = true;
    {
        // The limit in bytes leaves room for the new file to appear but not for its tables. The
        // messages checked below tell the two failures apart: a file that cannot be created gives
        // "Fehler beim Einrichten", a failing statement gives "Datenbankfehler: " with the error
        // behind it.
        FileSizeLimit limit(6000);
        started = program::start(app);
    }
    EXPECT_FALSE(started);
    EXPECT_FALSE(dialogs.messages().filter(QStringLiteral("Datenbankfehler: ")).isEmpty());
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Fehler beim Einrichten")).isEmpty());
    EXPECT_FALSE(QFile::exists(newDatabasePath()));
    EXPECT_FALSE(prefsLines(folder).contains("#DB " + newDatabasePath()));
    // The settings fall back to the default path in the program folder. A later start therefore
    // does not look for the removed file.
    EXPECT_TRUE(prefsLines(folder).contains("#DB " + folder.file(QStringLiteral("Velorin.rbd"))));
    EXPECT_TRUE(globalsModule::abbruchende);
    program::end(app);
    EXPECT_FALSE(dialogs.questions().contains(kBackupQuestion));
}

TEST_F(StartupTest, AFileThatIsNoDatabaseShowsTheDatabaseErrorAndEndsTheStart)
{
    // With no settings file the start looks for this default path, so the damaged file is found
    // without a dialog and no answer needs to be queued.
    const QString path = folder.file(QStringLiteral("Velorin.rbd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An SQLite file begins with a fixed header text, which a run of "x" lacks, so SQLite rejects
    // the content once it reads the file.
    file.write(QByteArray(4096, 'x'));
    // Closing flushes the buffered bytes; before that the start could find the file empty, and
    // SQLite takes an empty file for a new database.
    file.close();
    EXPECT_FALSE(program::start(app));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Datenbankfehler: ")));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("\n\n")));
    EXPECT_TRUE(globalsModule::abbruchende);
}

TEST_F(StartupTest, StartUpCleansCourseAssignmentsAndOldSupportSubjects)
{
    const QString path = folder.file(QStringLiteral("Velorin.rbd"));
    {
        platform::Database db;
        ASSERT_TRUE(db.create(path));
        // Only three tables of the schema are made, those this test reads or the menus need. The
        // start is expected to report no database error even though the others are absent.
        db.execute(QStringLiteral("CREATE TABLE KurseSch (Jahrgang VarChar, SchNummer Integer,KursNummer Integer, Kursart VarChar, Stufe VarChar)"));
        db.execute(QStringLiteral("CREATE TABLE Foerdern(SchNummer Integer, Jahrgang VarChar, Stufe VarChar, Fach VarChar, Lehrer VarChar)"));
        db.execute(QStringLiteral("CREATE TABLE Jahrgaenge (JahrgNummer Integer, Jahrgang VarChar, Jahr VarChar, JahrgFaecherF VarChar, JahrgFaecherN VarChar)"));
        // Five rows with an empty, a null, two usual and one unfamiliar kind. The start deletes
        // the first two and keeps the rest, "X" included: only a missing kind makes a row go.
        for (const QVariant &kind : {QVariant(QString()), QVariant(), QVariant(QStringLiteral("N")),
                                     QVariant(QStringLiteral("F")), QVariant(QStringLiteral("X"))})
            ASSERT_TRUE(db.insertRecord(QStringLiteral("KurseSch"), {{QStringLiteral("SchNummer"), 1}, {QStringLiteral("Kursart"), kind}}));
        int student = 0;
        // The numbers 1 to 6 give the rows a fixed order for the later query. "D", "M" and "E"
        // become "Deu", "Mat" and "Eng". The match is on the whole value and on its case, so "d"
        // stays, and "Mathe" is not cut to "Mat".
        for (const char *code : {"D", "M", "E", "d", "Deu", "Mathe"})
            ASSERT_TRUE(db.insertRecord(QStringLiteral("Foerdern"), {{QStringLiteral("SchNummer"), ++student},
                                                                    {QStringLiteral("Fach"), QString::fromLatin1(code)}}));
    }
    ASSERT_TRUE(program::start(app));
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Datenbankfehler")).isEmpty());

    QStringList kinds;
    auto rows = globalsModule::KurseDB->select(QStringLiteral("SELECT Kursart FROM KurseSch ORDER BY rowid"));
    for (; rows && !rows->eof(); rows->moveNext())
        kinds << rows->text(1);
    EXPECT_EQ(kinds, (QStringList{"N", "F", "X"}));

    QStringList codes;
    rows = globalsModule::KurseDB->select(QStringLiteral("SELECT Fach FROM Foerdern ORDER BY SchNummer"));
    for (; rows && !rows->eof(); rows->moveNext())
        codes << rows->text(1);
    EXPECT_EQ(codes, (QStringList{"Deu", "Mat", "Eng", "d", "Deu", "Mathe"}));
}

// An older file: without the index, or with its earlier form on the course alone.
class OlderFileStartupTest : public StartupTest, public ::testing::WithParamInterface<const char *> {};

// Starts on a file built by hand as an older program would have left it, and expects the index in
// its present form, on course and student, whichever state it began in.
TEST_P(OlderFileStartupTest, StartUpIndexesTheCourseAssignmentsByCourseAndStudent)
{
    const QString path = folder.file(QStringLiteral("Velorin.rbd"));
    {
        platform::Database db;
        ASSERT_TRUE(db.create(path));
        // These statements do not include KurseSchKursindex. If they did, creating the earlier
        // form below would fail, because SQLite allows an index name only once.
        for (const QString &statement : schema::creationStatements())
            ASSERT_TRUE(db.execute(statement));
        // Looks at the first character of the parameter: the empty string starts with the
        // terminating zero, so that case adds no index.
        if (*GetParam()) {
            ASSERT_TRUE(db.execute(QString::fromLatin1(GetParam())));
        }
        ASSERT_TRUE(db.insertRecord(QStringLiteral("KurseSch"), {{"SchNummer", 7}, {"KursNummer", 3}, {"Kursart", "N"}}));
    }
    ASSERT_TRUE(program::start(app));
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("Datenbankfehler")).isEmpty());
    // Exactly one entry is expected, so the earlier form has to be dropped and made again. An
    // index that is merely created if missing would leave the old one, on the course alone, in
    // place.
    EXPECT_EQ(schemaOf(path).filter(QStringLiteral("KurseSchKursindex")),
              QStringList{"index|KurseSchKursindex|CREATE INDEX KurseSchKursindex ON KurseSch(KursNummer, SchNummer)"});
    // INDEXED BY makes SQLite refuse the statement if the named index is absent or cannot serve
    // the query, so getting a row back shows that the index is usable and not only listed.
    const auto rows = globalsModule::KurseDB->select(
        QStringLiteral("SELECT SchNummer FROM KurseSch INDEXED BY KurseSchKursindex WHERE KursNummer = 3"));
    ASSERT_TRUE(rows && !rows->eof());
    EXPECT_EQ(rows->integer(1), 7);
}

// The first value stands for a file without the index, the second for one with the index on the
// course alone.
INSTANTIATE_TEST_SUITE_P(EarlierIndexes, OlderFileStartupTest,
                         ::testing::Values("", "CREATE INDEX KurseSchKursindex ON KurseSch(KursNummer)"));

TEST_F(StartupTest, StartUpFillsTheYearGroupFontAndSizeMenus)
{
    scriptNewDatabase();
    ASSERT_TRUE(program::start(app));
    // The new database has no row in Jahrgaenge, so the item has an empty caption.
    EXPECT_EQ(caption("jahrgang"), QString());   // no year group yet

    // With a recent year group the item names it (today is 15 March 2017: half-year 2).
    globalsModule::KurseDB->insertRecord(QStringLiteral("Jahrgaenge"),
                                         {{QStringLiteral("Jahrgang"), QStringLiteral("Jg (A) 9")}, {QStringLiteral("Jahr"), 2016}});
    // The database file and its settings stay; only the state in memory is dropped, so that the
    // next start reads the new year group from the file.
    globalsModule::resetToDefaults();
    Menu::releaseInstance();
    App second;
    second.platformHooks().fontFamilies = [] { return QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}; };
    ASSERT_TRUE(program::start(second));
    // Jahr is the year in which the school year begins. March 2017 lies in the second half of the
    // one begun in 2016, which gives "2016-2. Hj".
    EXPECT_EQ(caption("jahrgang"), QStringLiteral("Jg (A) 9 (2016-2. Hj)"));
    // The item carries the bare name and the half-year as data, so code using the choice need not
    // take the caption apart.
    const QVariantMap data = menu().item(QStringLiteral("jahrgang"))->data().toMap();
    EXPECT_EQ(data.value(QStringLiteral("Jahrgang")).toString(), QStringLiteral("Jg (A) 9"));
    EXPECT_EQ(data.value(QStringLiteral("Hj")).toInt(), 2);

    // The font items are a numbered family counted from 0, in the order the hook returned the
    // names.
    ASSERT_EQ(menu().familySize(QStringLiteral("FontsFont")), 2);
    EXPECT_EQ(caption("FontsFont", 0), QStringLiteral("Alpha"));
    EXPECT_EQ(caption("FontsFont", 1), QStringLiteral("Beta"));
    QStringList sizes;
    for (int i = 0; i < menu().familySize(QStringLiteral("FSize")); ++i)
        sizes << caption("FSize", i);
    EXPECT_EQ(sizes, (QStringList{"7", "8", "9", "10", "11", "12", "14"}));
    EXPECT_EQ(caption("UpdateSuche"), QStringLiteral("keine Updatesuche"));
}

TEST_F(StartupTest, StoredSettingsNameTheirMenuItems)
{
    // The "#DB" line names a file that does not exist. The start therefore still goes through the
    // dialogs of a new database, and the test shows that the other stored settings survive this
    // path.
    ASSERT_TRUE(platform::writeTextFile(folder.file(QStringLiteral("Velorin.pref")),
                                                  "#DB " + folder.file(QStringLiteral("Velorin.rbd"))
                                            + "\n#Font Liberation Serif\n#Size 12\n#Vorschau Ja\n"));
    scriptNewDatabase();
    ASSERT_TRUE(program::start(app));
    // Each caption comes from one stored line: the font name as it stands, "#Size 12" as "Größe
    // 12", and "#Vorschau Ja" as printing with a preview.
    EXPECT_EQ(caption("SchriftFonts"), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(caption("Fontgroesse"), QStringLiteral("Größe 12"));
    EXPECT_EQ(caption("VorschauMenu"), QStringLiteral("Druck mit Voransicht"));
    EXPECT_EQ(caption("DruckPageSetup"), QStringLiteral("Seitenformat"));
}

// The quit item runs the shutdown and then the platform's quit, whose two events run it again:
// the backup question comes once.
TEST_F(StartupTest, QuittingAsksTheBackupQuestionOnce)
{
    scriptNewDatabase();
    ASSERT_TRUE(program::start(app));
    // One answer is enough for all the shutdown runs that follow, since only the first may ask.
    dialogs.answer(QStringLiteral("Ende"));
    EXPECT_FALSE(menu().choose(QStringLiteral("FileQuit")));
    EXPECT_EQ(quits, 1);
    // Stands for a further quit event. By now ok_ende is true, so this run passes over the
    // question.
    program::end(app);
    EXPECT_EQ(dialogs.questions().count(kBackupQuestion), 1);
    EXPECT_TRUE(globalsModule::ok_ende);
}

TEST_F(StartupTest, LeavingThroughEndeAsksNoBackupQuestion)
{
    scriptNewDatabase();
    ASSERT_TRUE(program::start(app));
    // Set by hand in place of the window. No answer is queued, because program::end must not ask
    // for one.
    globalsModule::ok_ende = true;   // the start window's "Ende"
    program::end(app);
    EXPECT_FALSE(dialogs.questions().contains(kBackupQuestion));
}

// The start-up runs outside the event loop, inside the same guard: an exception is reported
// as in any event. Before the database is connected the program ends as after a fatal
// failure, asking nothing at quit.
TEST_F(StartupTest, AnExceptionBeforeTheDatabaseIsReportedAndEndsTheStart)
{
    // While this object lives it takes the place of the fixture's dialogs, so the program's
    // messages have to be read from it and not from `dialogs`.
    ThrowingDialogs throwing;
    EXPECT_FALSE(program::start(app));
    // The program folder holds no database, so the open dialog is the first thing the start shows,
    // and its exception is the one reported.
    EXPECT_EQ(throwing.messages(), QStringList{QStringLiteral("std::runtime_error in Hauptprogramm")});
    EXPECT_TRUE(globalsModule::abbruchende);
    EXPECT_TRUE(globalsModule::ok_ende);
    EXPECT_EQ(globalsModule::KurseDB, nullptr);
    program::end(app);   // would throw at the backup question
    // Still the one message from the start: the shutdown has added no second report.
    EXPECT_EQ(throwing.messages().size(), 1);
}

// With the database connected, the program goes on with what the start-up has done.
TEST_F(StartupTest, AnExceptionAfterTheDatabaseIsReportedAndTheProgramGoesOn)
{
    scriptNewDatabase();
    // The fonts are asked for only after the database is connected, which places the failure in
    // the later half of the start. std::out_of_range derives from std::logic_error, and the report
    // has to name the actual type, not the base.
    app.platformHooks().fontFamilies = []() -> QStringList { throw std::out_of_range("Schriften"); };
    // True although something failed: with a connected database the result says that the program
    // can go on.
    EXPECT_TRUE(program::start(app));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("std::out_of_range in Hauptprogramm")});
    ASSERT_NE(globalsModule::KurseDB, nullptr);
    EXPECT_TRUE(globalsModule::KurseDB->isOpen());
    EXPECT_FALSE(globalsModule::abbruchende);
}

// An exception in a quit event is reported and goes no further: the program ends with its
// database closed.
TEST_F(StartupTest, AnExceptionAtQuitIsReportedAndTheProgramEnds)
{
    scriptNewDatabase();
    ASSERT_TRUE(program::start(app));
    // Made only after the start, which needs the fixture's scripted answers. From here on the
    // backup question throws.
    ThrowingDialogs throwing;
    program::end(app);
    EXPECT_EQ(throwing.messages(), QStringList{QStringLiteral("std::logic_error in Hauptprogramm")});
    EXPECT_TRUE(globalsModule::ok_ende);
    // Shutdown closes the connection but keeps the object, so the pointer stays valid and isOpen()
    // can be asked.
    ASSERT_NE(globalsModule::KurseDB, nullptr);
    EXPECT_FALSE(globalsModule::KurseDB->isOpen());
}

// One program per database: while another running program holds the lock beside the file, the
// start ends with a German message and touches nothing; a lock left by a dead program is taken over.
TEST_F(StartupTest, ASecondCopyOnTheSameDatabaseIsRefusedAndAStaleLockTakenOver)
{
    const QString path = folder.file(QStringLiteral("Velorin.rbd"));
    {
        platform::Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(schema::createSchema(db));
    }
    {
        // The lock is taken by this very process, so the message below names its own process
        // number. QLockFile refuses a second lock on the same file even within one process, which
        // is why no other program is needed here.
        QLockFile running(path + QStringLiteral(".lock"));
        // A waiting time of 0 makes the attempt return at once, whether or not it gets the lock.
        ASSERT_TRUE(running.tryLock(0));
        EXPECT_FALSE(program::start(app));
        ASSERT_FALSE(dialogs.messages().isEmpty());
        // The holder's computer and process come from the lock file, and "seit" from the time the
        // file was last changed, shown to the minute.
        EXPECT_EQ(dialogs.messages().last(),
                  "Die Datenbank „" + path + "“ wird schon von einem anderen laufenden Velorin benutzt. | Gesperrt vom "
                  "Computer „" + QSysInfo::machineHostName() + "“, Prozess " + QString::number(QCoreApplication::applicationPid())
                      + ", seit " + QFileInfo(path + ".lock").lastModified().toString("dd.MM.yyyy hh:mm") + "; Sperrdatei „"
                      + path + ".lock“. Es kann immer nur ein Programm mit einer Datenbank arbeiten. Bitte im schon "
                      "geöffneten Programm weiterarbeiten oder es zuerst beenden.");
        EXPECT_EQ(globalsModule::KurseDB, nullptr);
        EXPECT_TRUE(globalsModule::abbruchende);
        program::end(app);
    }
    // Clears abbruchende and the other flags of the refused start, which would otherwise carry
    // over into the next one.
    globalsModule::resetToDefaults();
    // QLockFile writes the process number, the program name and the computer name on a line each.
    // The computer has to be this one: only then can the process be looked up and found dead, so
    // that the lock is taken over without a question.
    QFile stale(path + QStringLiteral(".lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // A process number far above any the system hands out.
    stale.write("2147483600\nvelorin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    App second;
    ASSERT_TRUE(program::start(second));
    ASSERT_NE(globalsModule::KurseDB, nullptr);
    EXPECT_TRUE(globalsModule::KurseDB->isOpen());
    // The attempt fails because the running program now holds the lock.
    EXPECT_FALSE(QLockFile(path + QStringLiteral(".lock")).tryLock(0));
    dialogs.answer(QStringLiteral("Ende"));
    program::end(second);
    // The temporary lock object gives the lock up again at the end of the statement, so nothing is
    // left behind.
    EXPECT_TRUE(QLockFile(path + QStringLiteral(".lock")).tryLock(0));   // free again after the end
}

// A lock that no program running on this computer holds: one written on another computer (a
// database on a network share after that computer crashed) or a folder of the lock's name. The
// start names the holder and the lock file and asks: "Beenden" and Escape end the start and
// leave the lock alone, "Trotzdem öffnen" opens the database and takes the lock where it can.
TEST_F(StartupTest, ALockThatNoProgramHereHoldsLetsTheUserOpenAnywayAfterAWarning)
{
    const QString path = folder.file(QStringLiteral("Velorin.rbd"));
    const QString lock = path + QStringLiteral(".lock");
    {
        platform::Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(schema::createSchema(db));
    }
    // `text` is the whole question and `holder` the beginning of its explanation. `takenOver`
    // tells whether opening anyway leaves the program with a lock: a file can be replaced, a
    // folder of that name stays and the program works without one.
    const struct {
        const char *name;
        bool folder;
        QString text;
        QString holder;
        bool takenOver;
    } cases[] = {
        {"another computer", false, "Die Datenbank „" + path + "“ ist von einem Velorin auf dem Computer „schulserver-7“ gesperrt.",
         "Gesperrt vom Computer „schulserver-7“, Prozess 4711, seit ", true},
        {"a folder", true, "Die Sperre der Datenbank „" + path + "“ lässt sich nicht aufheben.",
         "Die Sperrdatei „" + lock + "“ (seit ", false},
    };
    for (const auto &c : cases) {
        // Two cases with three answers make six starts. Escape has to act exactly like "Beenden".
        for (const QString &answer : {QStringLiteral("Beenden"), platform::ScriptedDialogService::escape(),
                                      QStringLiteral("Trotzdem öffnen")}) {
            SCOPED_TRACE(std::string(c.name) + " / " + answer.toStdString());
            // An earlier round may have left a file or a folder. Both removals are tried and their
            // results ignored, since the one that does not fit simply fails.
            QFile::remove(lock);
            QDir().rmdir(lock);
            if (c.folder) {
                ASSERT_TRUE(QDir().mkdir(lock));
            } else {
                QFile file(lock);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                // The other computer's name keeps the start from looking up process 4711 here, so
                // it can only name the holder and ask.
                file.write("4711\nvelorin\nschulserver-7\n");
            }
            globalsModule::resetToDefaults();
            Menu::releaseInstance();
            // A new script for each round, so that its lists hold the dialogs of this start alone
            // and can be compared whole.
            platform::ScriptedDialogService script;
            script.answer(answer);
            App starting;
            const bool opened = answer == QStringLiteral("Trotzdem öffnen");
            EXPECT_EQ(program::start(starting), opened);
            ASSERT_EQ(script.questions(), QStringList{c.text});
            EXPECT_TRUE(script.explanations().first().startsWith(c.holder)) << script.explanations().first().toStdString();
            EXPECT_TRUE(script.explanations().first().contains(lock));
            EXPECT_TRUE(script.explanations().first().contains(QStringLiteral("Nur „Trotzdem öffnen“ wählen, wenn sicher ist")));
            EXPECT_EQ(globalsModule::KurseDB != nullptr && globalsModule::KurseDB->isOpen(), opened);
            EXPECT_EQ(QFileInfo(lock).isDir(), c.folder);
            if (!opened) {
                // After a refusal the lock has to be as it was: the text file can still be read as
                // lock information, while the folder never could.
                EXPECT_EQ(QLockFile(lock).getLockInfo(nullptr, nullptr, nullptr), !c.folder);
            } else if (c.takenOver) {
                // Trying the lock anew shows who holds it: before the start the foreign entry
                // stood there, now the attempt fails because of this program.
                EXPECT_FALSE(QLockFile(lock).tryLock(0));   // held by this program now
            }
            // Only an opened database leads to the backup question; after a refused start this
            // answer would have no taker.
            if (opened)
                script.answer(QStringLiteral("Ende"));   // no backup copy
            program::end(starting);
        }
    }
    // The last round leaves the folder standing, so it is removed here.
    QDir().rmdir(lock);
}

// A program running on this computer on the same database file is never opened anyway, whatever
// its lock file says and whatever path leads to the file: the start ends with the message for a
// running holder and asks nothing.
TEST_F(StartupTest, ADatabaseARunningProgramHereHoldsIsNeverOpenedAnyway)
{
    const QString path = QDir(dataFolder.path()).absoluteFilePath(QStringLiteral("Velorin.rbd"));
    const QString lock = path + QStringLiteral(".lock");
    {
        platform::Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(schema::createSchema(db));
    }
    // A hard link is a second name for the same file, and nothing in its path leads to the first.
    // The lock file beside `path` is therefore not found from here, and the start has to recognise
    // the file itself.
    const QString hardLink = folder.file(QStringLiteral("Velorin.rbd"));
    // Hard links work only within one file system, so both temporary folders have to lie on the
    // same one; otherwise the test stops here.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()), 0);
    // True only if the file opened and every byte was taken. Empty content counts as success too:
    // 0 bytes written equals size 0.
    const auto writeLock = [&lock](const QByteArray &content) {
        QFile file(lock);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    };
    // `path` is the name under which the start meets the database. `prepare` runs once the other
    // program holds its lock and changes what the lock file shows, so that the file alone no
    // longer gives the holder away.
    const struct {
        const char *name;
        QString path;
        std::function<bool(const OtherProgram &)> prepare;
    } cases[] = {
        {"a hard link in another folder", hardLink, [](const OtherProgram &) { return true; }},
        {"a folder for a lock file", path, [&lock](const OtherProgram &) { return QFile::remove(lock) && QDir().mkdir(lock); }},
        {"a holder under another computer name", path,
         [&writeLock](const OtherProgram &other) {
             // The process number is right and the computer name wrong. Going by the name alone,
             // the start would take the holder for a foreign one and offer to open anyway.
             return writeLock(QByteArray::number(other.processId()) + "\nvelorin\nanderer-name\n");
         }},
        {"a lock file being written", path, [&writeLock](const OtherProgram &) { return writeLock(QByteArray()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The second case leaves a folder of the lock's name, which would keep the next holder
        // from taking its lock.
        QDir().rmdir(lock);
        OtherProgram other(path);
        // The holder must have its lock before `prepare` alters the file; otherwise the round
        // would test a database that nobody uses.
        ASSERT_EQ(other.outcome(), QStringLiteral("Taken hält"));
        ASSERT_TRUE(c.prepare(other));
        // Leads the start to the path of this case, so that no dialog is needed to find the file.
        ASSERT_TRUE(platform::writeTextFile(folder.file(QStringLiteral("Velorin.pref")), "#DB " + c.path + "\n"));
        globalsModule::resetToDefaults();
        Menu::releaseInstance();
        platform::ScriptedDialogService script;
        // Queued although no question may come: if the start did ask, it would be told to open,
        // and the expectations below would fail.
        script.answer(QStringLiteral("Trotzdem öffnen"));
        App starting;
        EXPECT_FALSE(program::start(starting));
        EXPECT_EQ(script.questions(), QStringList());
        ASSERT_FALSE(script.messages().isEmpty());
        // The message names the path from the settings, for the hard link too, and not the path
        // the other program opened.
        EXPECT_TRUE(script.messages().last().startsWith(
            "Die Datenbank „" + c.path + "“ wird schon von einem anderen laufenden Velorin benutzt."))
            << script.messages().last().toStdString();
        EXPECT_EQ(globalsModule::KurseDB, nullptr);
        program::end(starting);
    }
    QDir().rmdir(lock);
}

// A second path to the same file through a symbolic link locks the same lock file.
TEST_F(StartupTest, ADatabaseReachedThroughALinkIsLockedAsTheFileItStandsFor)
{
    const QString path = QDir(dataFolder.path()).absoluteFilePath(QStringLiteral("Velorin.rbd"));
    {
        platform::Database db;
        ASSERT_TRUE(db.create(path));
        ASSERT_TRUE(schema::createSchema(db));
    }
    // The link differs from its target in both folder and name, so a lock file made from the
    // link's own path could not be confused with the right one.
    const QString link = folder.file(QStringLiteral("Verknuepfung.rbd"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(platform::writeTextFile(folder.file(QStringLiteral("Velorin.pref")), "#DB " + link + "\n"));
    // Held beside the target. The start meets this lock only if it resolves the link before it
    // forms the name of the lock file.
    QLockFile running(path + QStringLiteral(".lock"));
    ASSERT_TRUE(running.tryLock(0));

    EXPECT_FALSE(program::start(app));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    // The database is named as the settings have it, while the lock file is given by its real
    // place, where the user can find it.
    EXPECT_TRUE(dialogs.messages().last().startsWith("Die Datenbank „" + link + "“ wird schon von einem anderen laufenden "
                                                     "Velorin benutzt."))
        << dialogs.messages().last().toStdString();
    EXPECT_TRUE(dialogs.messages().last().contains("Sperrdatei „" + path + ".lock“"));
    // Nothing may appear beside the link: a second lock file there would let two programs work on
    // one database.
    EXPECT_FALSE(QFile::exists(link + QStringLiteral(".lock")));
    EXPECT_EQ(globalsModule::KurseDB, nullptr);
    program::end(app);
}

} // namespace
