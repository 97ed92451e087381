// The subjects tab: the subject list and form, saving and deleting, the year group's subject
// list, duplicate codes, the subject file and the change of a subject code.

#include "masterdata_school.h"

#include "core/working_context.h"

#include "core/globals.h"
#include "platform/input_limits.h"
#include "platform/text_files.h"
#include "settings/subject_lists.h"
#include "support/hostile_files.h"
#include "windows/masterdata/catalogue_files.h"
#include "windows/masterdata/code_changes.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/masterdata/subject_records.h"

#include <QMenu>
#include <QTemporaryDir>

namespace g = globalsModule;
using namespace masterdata;

class MasterDataSubjectsTest : public MasterDataTest {
protected:
    // The codes in the order of the rows, so comparing them checks the sorting as well as the
    // contents.
    QStringList codes()
    {
        QStringList rows;
        for (int row = 0; row < window->FaecherList()->listCount(); ++row)
            rows << window->FaecherList()->cell(row, 1);
        return rows;
    }

    // Picks the first row with this code. If there is none, the failure is recorded but the test
    // runs on with the choice it had before.
    void choose(const QString &code)
    {
        for (int row = 0; row < window->FaecherList()->listCount(); ++row) {
            if (window->FaecherList()->cell(row, 1) == code) {
                window->FaecherList()->setListIndex(row);
                return;
            }
        }
        ADD_FAILURE() << "no subject " << code.toStdString();
    }

    // Starts a new subject and sets only code and name. The other fields are left as
    // FachNeu_Action leaves them, which lets a test fill in the place beforehand.
    void fillNew(const QString &code, const QString &name)
    {
        window->FachNeu_Action();
        window->FachKuerzel()->setText(code);
        window->FachName()->setText(name);
    }

    QTemporaryDir folder;
};

TEST_F(MasterDataSubjectsTest, TheListShowsTheSubjectsOfTheWorkingAreaByName)
{
    open();
    EXPECT_EQ(codes(), QStringList({"Deu", "Eng", "Fkr", "Mat"}));
    // The first entry lifts the limit to the working area's kind, so the support subject Les joins
    // the four electives.
    window->PopupWahl()->setCurrentIndex(0);
    EXPECT_EQ(codes(), QStringList({"Deu", "Eng", "Fkr", "Les", "Mat"}));
    useContext(2);
    // The open window was built for working area 1; a new one is needed to see the list for area
    // 2.
    delete window.data();
    open();
    EXPECT_EQ(codes(), QStringList({"Les"}));
    EXPECT_EQ(window->Fachart()->text(), "Fach mit Förderbedarf");
}

TEST_F(MasterDataSubjectsTest, ChoosingASubjectLoadsItAndNoChoiceEmptiesTheForm)
{
    open();
    // Typed before the choice to show that loading Fkr, which has no place, clears what was left
    // in the field.
    window->FachOrt()->setText("Aula");
    choose("Fkr");
    EXPECT_EQ(window->FachNummer()->text(), "4");
    EXPECT_EQ(window->FachName()->text(), "Fk: Robotik");
    EXPECT_EQ(window->FachOrt()->text(), "");
    EXPECT_TRUE(window->FachSpeichern()->isEnabled());
    EXPECT_TRUE(window->FachLoeschen()->isEnabled());
    window->FaecherList()->setListIndex(-1);
    EXPECT_EQ(window->FachNummer()->text(), "");
    EXPECT_EQ(window->FachKuerzel()->text(), "");
    EXPECT_TRUE(window->FachLoeschen()->isEnabled());
}

TEST_F(MasterDataSubjectsTest, SavingChecksCodeAndKind)
{
    struct Case {
        const char *code;
        const char *message;
    };
    // The order of the checks shows in "Ab/x": it has four characters, yet the slash is reported
    // and not the length. "mat" clashes with the stored Mat, so upper and lower case count as
    // equal when saving.
    const Case cases[] = {
        {"a/b", "Das Zeichen '/' darf nicht im Kürzel benutzt werden."},
        {"Ab/x", "Das Zeichen '/' darf nicht im Kürzel benutzt werden."},
        {"Kuns", "Das Fachkürzel Kuns ist ungültig; es muss 3-stellig sein."},
        {"ma", "Das Fachkürzel ma ist ungültig; es muss 3-stellig sein."},
        {"mat", "Die Buchstabenfolge des Fachkürzels existiert schon. Bitte wählen Sie ein anderes Kürzel."},
    };
    open();
    for (const Case &c : cases) {
        fillNew(c.code, "Neu");
        window->FachSpeichern_Action();
        EXPECT_EQ(dialogs.messages().last(), c.message) << c.code;
    }
    // Still the five subjects of the fixture: no refused code was stored.
    EXPECT_EQ(rowCount("SELECT * FROM Faecher"), 5);
}

TEST_F(MasterDataSubjectsTest, ANewSubjectGetsTheNextNumberAndTheKindOfTheCaption)
{
    open();
    window->FachOrt()->setText("Aula");
    // The leading blank counts as one of the three characters and is stored with the code. The
    // file import differs here and trims its fields.
    fillNew(" Ku", "Kunst");
    window->FachSpeichern_Action();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(storedText("SELECT FachKuerzel || '|' || Fachart || '|' || FachOrt FROM Faecher WHERE FachNummer = 6"),
              " Ku|N|Aula");
    EXPECT_TRUE(codes().contains(" Ku"));
    // A code the list does not show (another kind) is accepted, which makes a duplicate.
    fillNew("Les", "Lesen 2");
    window->FachSpeichern_Action();
    EXPECT_EQ(rowCount("SELECT * FROM Faecher WHERE FachKuerzel = 'Les'"), 2);
}

TEST_F(MasterDataSubjectsTest, InWorkingAreaZeroANewSubjectHasNoKind)
{
    // Area 0 offers no kind to choose from, so a new subject cannot be completed. A stored one
    // keeps its own kind: Les is saved with its new name and still has F.
    useContext(0);
    open();
    EXPECT_TRUE(window->Fachart()->menu()->actions().isEmpty());
    fillNew("Kun", "Kunst");
    window->FachSpeichern_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Bitte die Fachart angeben."}));
    choose("Les");
    window->FachName()->setText("Lesen und Schreiben");
    window->FachSpeichern_Action();
    EXPECT_EQ(storedText("SELECT FachName || Fachart FROM Faecher WHERE FachNummer = 5"), "Lesen und SchreibenF");
}

TEST_F(MasterDataSubjectsTest, AChangedSubjectIsWrittenAndAVanishedOneIsReported)
{
    open();
    choose("Mat");
    window->FachZusatz()->setText("Zusatz");
    window->FachSpeichern_Action();
    EXPECT_EQ(storedText("SELECT FachZusatz FROM Faecher WHERE FachNummer = 2"), "Zusatz");
    // Removes the row behind the window's back. The form still holds subject 2, so the next save
    // finds no record to update.
    school.db().execute("DELETE FROM Faecher WHERE FachNummer = 2");
    window->FachSpeichern_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Database Error\n\nCould not find the selected record in the database."}));
    // The failed save must not leave a transaction open, or later writes would end up inside it.
    EXPECT_FALSE(school.db().inTransaction());
}

TEST_F(MasterDataSubjectsTest, DeletingRemovesTheChosenSubjectsOnly)
{
    addCourse(1, "N", "Eng");
    open();
    choose("Eng");
    // Adds Deu, the first row, to the chosen Eng, so two subjects are deleted after a single
    // question.
    window->FaecherList()->setRowSelected(0, true);
    dialogs.answer("Löschen");
    window->FachLoeschen_Action();
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll Fächer wirklich gelöscht werden?"}));
    EXPECT_EQ(codes(), QStringList({"Fkr", "Mat"}));
    EXPECT_EQ(window->FachNummer()->text(), "");
    // The course that uses Eng stays, although its subject is gone from the catalogue.
    EXPECT_EQ(rowCount("SELECT * FROM Kurse"), 1);
}

TEST_F(MasterDataSubjectsTest, ChosenCodesJoinTheYearGroupsList)
{
    open();
    choose("Eng");
    window->FaecherList()->setRowSelected(0, true);   // Deu: already in the list
    window->BevelButton1_Action();
    // Only Eng is appended, at the end; Deu is passed over without a message because the list has
    // it already.
    EXPECT_EQ(storedText("SELECT JahrgFaecherN FROM Jahrgaenge"), "Deu, Mat, Fkr, Eng");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    useContext(2);
    delete window.data();
    open();
    choose("Les");
    window->BevelButton1_Action();
    // The code is added to the stored list "Deu", not to the global support list, which useContext
    // had set to "Les".
    EXPECT_EQ(storedText("SELECT JahrgFaecherF FROM Jahrgaenge"), "Deu, Les");
}

// The course windows read the current context: a code that joins the current year group's list
// is in it at once, in either working area.
TEST_F(MasterDataSubjectsTest, CodesJoiningTheListReachTheCurrentContextAtOnce)
{
    const struct {
        int area;
        const char *code;
        QStringList elective, support;
    } cases[] = {
        {1, "Eng", {"Deu", "Mat", "Fkr", "Eng"}, {}},
        {2, "Les", {"Deu", "Mat", "Fkr"}, {"Les"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // The first case appends Eng to the row, so both stored lists are set back before each
        // case.
        ASSERT_TRUE(school.db().execute("UPDATE Jahrgaenge SET JahrgFaecherN = 'Deu, Mat, Fkr', JahrgFaecherF = ''"));
        useContext(c.area);
        // useContext has just put Les into the global support list. It is taken out again, as
        // otherwise the second case would find Les there without the button having done anything.
        g::FachfolgeFoe = DateiverwaltungUa::splitStoredList(QString(), g::faechernamFoe, g::FachanzahlFoe);
        delete window.data();
        open();
        choose(QString::fromLatin1(c.code));
        window->BevelButton1_Action();
        // Read only after the click, so it shows what the button left in the globals.
        const WorkingContext context = WorkingContext::current();
        EXPECT_EQ(context.electiveCodes, c.elective);
        EXPECT_EQ(context.supportCodes, c.support);
    }
}

TEST_F(MasterDataSubjectsTest, DuplicateCodesKeepTheSubjectStoredFirst)
{
    // Five rows probe what counts as a duplicate. 6 repeats Deu with another kind and goes. 7
    // differs from Mat only in case and stays, although saving by hand would refuse it. Of the two
    // O'N, 8 stays and 9 goes, which also proves that an apostrophe does not break the statement.
    // 10 goes because it has no code, even though no other row lacks one. That leaves 1 to 5, 7
    // and 8.
    add.subject({.number = 6, .name = "Deutsch F", .code = "Deu", .kind = "F"});
    add.subject({.number = 7, .name = "mat", .code = "mat", .kind = "N"});
    add.subject({.number = 8, .name = "O'Neil", .code = "O'N", .kind = "N"});
    add.subject({.number = 9, .name = "O'Neil 2", .code = "O'N", .kind = "N"});
    add.subject({.number = 10, .name = "ohne", .code = "", .kind = "F"});
    open();
    dialogs.answer("Löschen");
    window->PushButton4_Action();
    EXPECT_EQ(column("SELECT FachNummer FROM Faecher ORDER BY FachNummer"), "1,2,3,4,5,7,8");
}

TEST_F(MasterDataSubjectsTest, TheSubjectFileRoundTripsIntoAnEmptyCatalogue)
{
    school.db().execute("UPDATE Faecher SET FachOrt = 'Raum 1', FachZusatz = 'mit Ü' WHERE FachNummer = 1");
    const QString path = folder.filePath("Fachkürzel.txt");
    open();
    dialogs.answer(path);
    window->Fachexport_Action();
    const auto text = platform::readTextFile(path);
    ASSERT_TRUE(text);
    // One line per subject, sorted by name, with the fields name, code, place, addition and kind.
    // Les is in it too, so the export is not limited to the kind shown in the list.
    EXPECT_EQ(*text, "Deutsch;Deu;Raum 1;mit Ü;N\nEnglisch;Eng;;;N\nFk: Robotik;Fkr;;;N\nLesen;Les;;;N\nMathematik;Mat;;;N\n");

    school.db().execute("DELETE FROM Faecher");
    // With the box unticked the subjects come in as F. The kind at the end of each line is not
    // used: Deutsch was written with N and returns with F.
    window->CheckBox1(0)->setChecked(false);
    // Answers are used up in the order they are queued: first the question, then the file name.
    dialogs.answer("Import");
    dialogs.answer(path);
    window->Fachimport_Action();
    // The numbers are given out afresh in the order of the file, so Englisch, which was 3, is now
    // 2.
    EXPECT_EQ(column("SELECT FachNummer || FachName || FachKuerzel || FachOrt || FachZusatz || Fachart FROM Faecher "
                     "ORDER BY FachNummer"),
              "1DeutschDeuRaum 1mit ÜF,2EnglischEngF,3Fk: RobotikFkrF,4LesenLesF,5MathematikMatF");
}

TEST_F(MasterDataSubjectsTest, ImportedLinesWithAWrongCodeAreReportedAndSkipped)
{
    const QString path = folder.filePath("f.txt");
    // Covers blanks around fields, an empty line, a code that is too long, an apostrophe and a
    // last line without a line break. The empty line is counted and reported like a wrong code, so
    // the numbers in the message match those an editor shows.
    ASSERT_TRUE(platform::writeTextFile(path, "Kunst ; Kun ;Aula\r\n\r\nZu lang;Kunst\r\nO'Brien;O'B"));
    open();
    dialogs.answer("Import");
    dialogs.answer(path);
    window->Fachimport_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Es wurden 2 Fächer eingelesen.\nÜbersprungen: 2 Zeilen\n"
                                               "Zeile 2: Das Fachkürzel  ist ungültig; es muss 3-stellig sein.\n"
                                               "Zeile 3: Das Fachkürzel Kunst ist ungültig; es muss 3-stellig sein."}));
    // Skipped lines use up no number: the two good subjects get 6 and 7.
    EXPECT_EQ(column("SELECT FachNummer || FachName || FachKuerzel || FachOrt || Fachart FROM Faecher WHERE FachNummer > 5"),
              "6KunstKunAulaN,7O'BrienO'BN");
}

TEST_F(MasterDataSubjectsTest, AFailedImportStoresNoLine)
{
    const QString path = folder.filePath("f.txt");
    ASSERT_TRUE(platform::writeTextFile(path, "Kunst;Kun\nMusik;Mus\n"));
    // Refuses the second line only. Kunst is valid and comes first, so a count of five afterwards
    // shows that the whole file is stored in one transaction.
    ASSERT_TRUE(school.db().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON Faecher WHEN NEW.FachKuerzel = 'Mus' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_FALSE(importSubjectFile(school.db(), path, "N"));
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
    EXPECT_EQ(rowCount("SELECT * FROM Faecher"), 5);
    // A file that does not exist also ends in false and a message.
    EXPECT_FALSE(importSubjectFile(school.db(), folder.filePath("fehlt.txt"), "N"));
    EXPECT_TRUE(dialogs.messages().last().startsWith("Die Datei „"));
}

// A code is three characters, whatever their UTF-16 length; a replacement character is none.
TEST_F(MasterDataSubjectsTest, ACodeIsThreeCharactersAndNoReplacementCharacter)
{
    const QString path = folder.filePath("f.txt");
    // The first code has three characters but four UTF-16 units and is accepted; the second has
    // four units too, but only two characters, and is skipped. The third contains the replacement
    // character. In the fourth the control character is dropped, which leaves the valid code Kun.
    // The literal is split before "ab" because a and b are hex digits and would otherwise be read
    // as part of the escape.
    ASSERT_TRUE(platform::writeTextFile(path, QString::fromUtf8("Noten;\xF0\x9D\x84\x9E" "ab\nKreuz;\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\n"
                                                                "Ersatz;K\xEF\xBF\xBDn\nSteuer;K\x01un\n")));
    EXPECT_TRUE(importSubjectFile(school.db(), path, "N"));
    EXPECT_EQ(column("SELECT FachKuerzel FROM Faecher WHERE FachNummer > 5 ORDER BY FachNummer"),
              QString::fromUtf8("\xF0\x9D\x84\x9E" "ab,Kun"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Es wurden 2 Fächer eingelesen.\nÜbersprungen: 2 Zeilen\nZeile 2: "));
    EXPECT_TRUE(dialogs.messages().first().contains(QString::fromUtf8("\nZeile 3: Das Fachkürzel K\xEF\xBF\xBDn ist ungültig")));
}

// Junk as a subject file: refused whole with one message naming the file; the catalogue stays.
TEST_F(MasterDataSubjectsTest, HostileSubjectFilesAreRefusedWithOneMessage)
{
    // The cases fail at different stages: bytes that are no text, text that is not valid UTF-8,
    // and readable text without a usable line. "M\xC3" ends after the first byte of a two-byte
    // character. The 30000 lines have a code of two characters each and must still end in one
    // message. The long field has 1001 characters, one more than allowed. An import with at least
    // one good line is not refused but skips the bad ones, as the tests above show.
    expectRefusedWhole(
        folder.path(),
        {
            {"random bytes", hostile::randomBytes(1 << 20), "ist keine Textdatei."},
            {"control characters", hostile::controlCharacters(4096), "ist keine Textdatei."},
            {"replacement characters", hostile::highBytes(4096), "ist keine Textdatei."},
            {"Latin-1", "Deutsch;D\xFCt\n", "keine gültige UTF-8-Textdatei"},
            {"cut inside a character", "Kunst;Kun\nMusik;M\xC3", "keine gültige UTF-8-Textdatei"},
            {"empty", "", "enthält keine Zeile, die eingelesen werden kann"},
            {"no valid code", QByteArray("a;bc\n").repeated(30000), "Übersprungen: 30000 Zeilen\nZeile 1: "},
            {"field too long", QByteArray(platform::limits::FieldCharacters + 1, 'x') + ";Kun\n",
             "Zeile 1: Feld 1 ist länger als 1000 Zeichen"},
        },
        [this](const QString &path, platform::Encoding) { return importSubjectFile(school.db(), path, "N"); });
}

// Four courses use Deu, but only 1 and 2 belong to year group 9a in the current half-year: 3 is in
// the second half-year and 4 in year group 10b. The two grades differ only in the student, and
// student 2 is in 10b. A change that reaches too far therefore shows up as an extra number.
class MasterDataSubjectCodeTest : public MasterDataSubjectsTest {
protected:
    MasterDataSubjectCodeTest()
    {
        addStudent(1, "9a");
        addStudent(2, "10a", "10b");
        addCourse(1, "N", "Deu");
        addCourse(2, "F", "Deu");
        addCourse(3, "N", "Deu", QString(), "2016-2");
        addCourse(4, "N", "Deu", QString(), "2016-1", "10b");
        // The grades table is created here, with just the columns these tests fill.
        school.db().execute("CREATE TABLE NotenSch (SchNummer Integer, Stufe VarChar, FachKuerzel VarChar, "
                            "LehrerKuerzel VarChar)");
        for (int student : {1, 2})
            school.insert("NotenSch", {{"SchNummer", student}, {"Stufe", "2016-1"}, {"FachKuerzel", "Deu"},
                                       {"LehrerKuerzel", "MEI"}});
    }
};

TEST_F(MasterDataSubjectCodeTest, TheCodeChangesInTheYearGroupsCoursesGradesAndList)
{
    open();
    choose("Deu");
    window->Fach2()->setText("Ger");
    dialogs.answer("Ändern");
    window->aendern1_Action();
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll das Fach Deu in diesem Jahrgang in Ger geändert werden?"}));
    // Courses 1 and 2 change whatever their kind; 3 and 4 keep Deu.
    EXPECT_EQ(column("SELECT KursNummer FROM Kurse WHERE FachKuerzel = 'Ger' ORDER BY KursNummer"), "1,2");
    EXPECT_EQ(column("SELECT SchNummer FROM NotenSch WHERE FachKuerzel = 'Ger'"), "1");
    EXPECT_EQ(storedText("SELECT JahrgFaecherN FROM Jahrgaenge"), "Ger, Mat, Fkr");
    // The catalogue keeps the old code, as the change concerns one year group and other courses
    // still use Deu.
    EXPECT_EQ(storedText("SELECT FachKuerzel FROM Faecher WHERE FachNummer = 1"), "Deu");
    // The names start at index 1, so mid() leaves out the entry at 0. The globals and the window's
    // own context are two copies, and both must follow the stored list.
    EXPECT_EQ(g::faechernamNgk.mid(1, g::FachanzahlNgk), QStringList({"Ger", "Mat", "Fkr"}));
    EXPECT_EQ(window->context().electiveCodes, QStringList({"Ger", "Mat", "Fkr"}));
}

TEST_F(MasterDataSubjectCodeTest, AWrongNewCodeChangesNothing)
{
    struct Case {
        const char *oldCode, *newCode, *message;
    };
    // An empty old or new code is turned down silently, hence no message for the first two cases.
    // "G/" is also too short, but the slash is checked first.
    const Case cases[] = {{"Deu", "", nullptr}, {"", "Ger", nullptr},
                          {"Deu", "G/", "Das Zeichen '/' darf nicht im Kürzel benutzt werden."},
                          {"Deu", "Ge", "Kürzel muss 3-stellig sein."}};
    WorkingContext context = WorkingContext::current();
    for (const Case &c : cases) {
        EXPECT_FALSE(changeSubjectCode(school.db(), context, c.oldCode, c.newCode));
        if (c.message) {
            EXPECT_EQ(dialogs.messages().last(), c.message);
        }
    }
    // Two of the four cases report something; this proves that the other two stayed silent.
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(rowCount("SELECT * FROM Kurse WHERE FachKuerzel = 'Deu'"), 4);
}

TEST_F(MasterDataSubjectCodeTest, AFailedChangeKeepsListAndContext)
{
    // Blocks the update of the year group's list, while courses and grades could still be written.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON Jahrgaenge BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    WorkingContext context = WorkingContext::current();
    dialogs.answer("Ändern");
    EXPECT_FALSE(changeSubjectCode(school.db(), context, "Deu", "Ger"));
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
    // No course keeps the new code, so a failure at the list leaves the courses unchanged as well.
    EXPECT_EQ(rowCount("SELECT * FROM Kurse WHERE FachKuerzel = 'Deu'"), 4);
    // The globals and the context passed in must still match the database, so neither may hold Ger
    // after a failure.
    EXPECT_EQ(g::faechernamNgk.at(1), "Deu");
    EXPECT_EQ(context.electiveCodes.first(), "Deu");
}
