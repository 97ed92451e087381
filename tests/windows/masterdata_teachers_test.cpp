// The teachers tab: the teacher list and form, saving and deleting, the teacher file in its
// encodings and the change of a teacher code throughout the data.

#include "masterdata_school.h"

#include "platform/input_limits.h"
#include "platform/text_files.h"
#include "support/hostile_files.h"
#include "windows/masterdata/catalogue_files.h"
#include "windows/masterdata/code_changes.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/masterdata/teacher_records.h"

#include <QTemporaryDir>

using namespace masterdata;

// Gives the tests two independent views of the teachers, the rows the window displays and the rows
// the Lehrer table holds. A list that was not refilled after a change therefore differs from the
// database instead of hiding the mistake.
class MasterDataTeachersTest : public MasterDataTest {
protected:
    // Reads column 1, the teacher code, from top to bottom, so a comparison with the result checks
    // the sort order as well as the selection of rows.
    QStringList codes()
    {
        QStringList rows;
        for (int row = 0; row < window->LehrerList()->listCount(); ++row)
            rows << window->LehrerList()->cell(row, 1);
        return rows;
    }

    // Selects by code, so a test does not depend on the sort order. Setting the list index also
    // loads the form. With no match the failure is recorded but the test runs on with the previous
    // selection; with duplicate codes the first row wins.
    void choose(const QString &code)
    {
        for (int row = 0; row < window->LehrerList()->listCount(); ++row) {
            if (window->LehrerList()->cell(row, 1) == code) {
                window->LehrerList()->setListIndex(row);
                return;
            }
        }
        ADD_FAILURE() << "no teacher " << code.toStdString();
    }

    QString teachers()
    {
        return column("SELECT LehrerNummer || ':' || LehrerKuerzel || '/' || LehrerAnrede || '/' || LehrerTitel || '/' || "
                      "LehrerName || '/' || LehrerVorName FROM Lehrer ORDER BY LehrerNummer");
    }

    // Each test gets its own directory, which is removed together with the fixture, so no file of
    // one test is found by another.
    QTemporaryDir folder;
};

// A code counts as archived when "(a)" stands after its start, in either case: x(a)y is left out
// just like ALT(A). The expected order at the end follows the names, since by number or by code
// ALT(A) would come before x(a)y.
TEST_F(MasterDataTeachersTest, TheListLeavesOutArchivedTeachers)
{
    add.teacher({.number = 4, .code = "x(a)y", .surname = "Adam"});
    open(LeFaKlaKu::TeachersTab);
    EXPECT_EQ(codes(), QStringList({"MEI", "SCH"}));
    // Setting the flag alone does not change the list. The delete action is called directly, so
    // its disabled button does not stop it, and with no teacher chosen it removes neither archived
    // row but still refills the list.
    window->Archiv = true;
    window->LehrerEinfuegen_Action();
    dialogs.answer("Löschen");
    window->LehrerLoeschen_Action();   // refills the list with what Archiv asks for
    EXPECT_EQ(codes(), QStringList({"x(a)y", "ALT(A)"}));
}

TEST_F(MasterDataTeachersTest, ChoosingATeacherLoadsItAndTheButtonsFollow)
{
    open(LeFaKlaKu::TeachersTab);
    choose("MEI");
    EXPECT_EQ(window->LehrerNummer()->text(), "1");
    EXPECT_EQ(window->LehrerAnrede()->text(), "Frau");
    EXPECT_EQ(window->LehrerTitel()->text(), "Dr.");
    EXPECT_EQ(window->LehrerVorname()->text(), "Anna");
    EXPECT_TRUE(window->LehrerLoeschen()->isEnabled());
    // Starting a new teacher drops the choice: there is nothing to delete, so that button goes
    // off, while saving stays possible. The number stays empty because it is assigned only on
    // saving.
    window->LehrerEinfuegen_Action();
    EXPECT_EQ(window->LehrerNummer()->text(), "");
    EXPECT_EQ(window->LehrerName()->text(), "");
    EXPECT_FALSE(window->LehrerLoeschen()->isEnabled());
    EXPECT_TRUE(window->LehrerSpeichern()->isEnabled());
}

// Only the first letter's meaning survives in the stored salutation: "herr" becomes "Herr" and "f"
// becomes "Frau", while "Dr.", which is neither, is stored as an empty text.
TEST_F(MasterDataTeachersTest, ANewTeacherGetsTheNextNumberAndAStoredSalutation)
{
    struct Case {
        const char *typed, *stored;
    };
    open(LeFaKlaKu::TeachersTab);
    // The school starts with three teachers, so the first new one must become 4. The counter also
    // makes the codes K4 to K7 distinct, and the query below finds a row only if the save assigned
    // exactly this number.
    int number = 4;
    for (const Case &c : {Case{"herr", "Herr"}, Case{"f", "Frau"}, Case{"Dr.", ""}, Case{"", ""}}) {
        window->LehrerEinfuegen_Action();
        window->LehrerKuerzel()->setText("K" + QString::number(number));
        window->LehrerAnrede()->setText(c.typed);
        window->LehrerName()->setText("Name");
        window->LehrerSpeichern_Action();
        EXPECT_EQ(storedText("SELECT LehrerAnrede FROM Lehrer WHERE LehrerNummer = ?", {number}), c.stored) << c.typed;
        EXPECT_EQ(window->LehrerName()->text(), "");   // the save empties the form
        ++number;
    }
}

// Saving an existing teacher takes another path than saving a new one: "herr" stays as typed
// instead of becoming "Herr".
TEST_F(MasterDataTeachersTest, AChangedTeacherKeepsWhatWasTypedAndAVanishedOneIsReported)
{
    // This course names SCH and must still do so after the teacher is renamed to SCZ. Saving the
    // form changes the Lehrer row alone; carrying a code through the other tables is the job of
    // LehrerAendern_Action.
    addCourse(1, "N", "Deu", "SCH");
    open(LeFaKlaKu::TeachersTab);
    choose("SCH");
    window->LehrerKuerzel()->setText("SCZ");
    window->LehrerAnrede()->setText("herr");
    window->LehrerSpeichern_Action();
    EXPECT_EQ(storedText("SELECT LehrerKuerzel || LehrerAnrede FROM Lehrer WHERE LehrerNummer = 2"), "SCZherr");
    EXPECT_EQ(storedText("SELECT LehrerKuerzel FROM Kurse"), "SCH");

    choose("MEI");
    // The row goes after it was loaded, so the form still holds number 1 and the update meets no
    // record. The save must report that and end its transaction.
    school.db().execute("DELETE FROM Lehrer WHERE LehrerNummer = 1");
    window->LehrerName()->setText("Neu");
    window->LehrerSpeichern_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Database Error\n\nCould not find the selected record in the database."}));
    EXPECT_EQ(window->LehrerName()->text(), "Neu");   // list and form stay as they are
    EXPECT_FALSE(school.db().inTransaction());
}

TEST_F(MasterDataTeachersTest, DeletingRemovesTheChosenTeachersInOneTransaction)
{
    open(LeFaKlaKu::TeachersTab);
    window->LehrerList()->setRowSelected(0, true);
    window->LehrerList()->setRowSelected(1, true);
    // The trigger refuses only SCH, the second of the two chosen rows. MEI could be deleted by
    // itself, so the count of three below shows that its deletion was undone along with the
    // refused one.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE DELETE ON Lehrer WHEN OLD.LehrerKuerzel = 'SCH' "
                                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    dialogs.answer("Löschen");
    window->LehrerLoeschen_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
    EXPECT_EQ(rowCount("SELECT * FROM Lehrer"), 3);
    school.db().execute("DROP TRIGGER refuse");
    // Both rows are marked again, so the second attempt does not depend on whether the selection
    // outlived the first. One question covers both teachers.
    window->LehrerList()->setRowSelected(0, true);
    window->LehrerList()->setRowSelected(1, true);
    dialogs.answer("Löschen");
    window->LehrerLoeschen_Action();
    EXPECT_EQ(dialogs.questions().last(), "Soll der Lehrer wirklich gelöscht werden?");
    EXPECT_EQ(column("SELECT LehrerKuerzel FROM Lehrer"), "ALT(A)");
}

// Exports once, then writes the same text in each encoding and imports it into an emptied table,
// so the stored rows can be compared field by field.
TEST_F(MasterDataTeachersTest, TheTeacherFileRoundTripsInEveryEncoding)
{
    school.db().execute("UPDATE Lehrer SET LehrerName = 'Müßig' WHERE LehrerNummer = 2");
    // The code begins with "(A)", and such a teacher is exported, whereas ALT(A), with the mark
    // after its start, is missing from the expected file.
    add.teacher(
        {.number = 4, .code = "(A)X", .salutation = "Herr", .title = "", .surname = "Zander", .firstName = "Zoë"});
    const QString exported = folder.filePath("Lehrer.txt");
    open(LeFaKlaKu::TeachersTab);
    dialogs.answer(exported);
    window->Lehrerexport_Action();
    const auto text = platform::readTextFile(exported);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "MEI;Frau;Dr.;Meier;Anna\nSCH;;;Müßig;Ben\n(A)X;Herr;;Zander;Zoë\n");

    struct Case {
        const char *popup;
        platform::Encoding encoding;
    };
    for (const Case &c : {Case{"UTF-8", platform::Encoding::Utf8}, Case{"WindowsLatin2", platform::Encoding::WindowsLatin2},
                          Case{"ANSI", platform::Encoding::WindowsAnsi}}) {
        SCOPED_TRACE(c.popup);
        EXPECT_EQ(teacherFileEncoding(c.popup), c.encoding);
        const QString path = folder.filePath(QStringLiteral("%1.txt").arg(QLatin1String(c.popup)));
        QString lines = *text;
        if (c.encoding == platform::Encoding::WindowsLatin2)
            lines.replace("ë", "e");   // not in the Central European code page
        // The file gets Windows line ends, although the export was compared with plain line feeds.
        // A carriage return left by the import would show up behind the first name.
        ASSERT_TRUE(platform::writeTextFile(path, QString(lines).replace("\n", "\r\n"), c.encoding));
        // Without the emptied table the imported teachers would not be numbered from 1.
        school.db().execute("DELETE FROM Lehrer");
        window->PopCode()->setCurrentText(c.popup);
        // The answers are used up in order: the first confirms the question, the second is the
        // path chosen in the file dialog.
        dialogs.answer("Import");
        dialogs.answer(path);
        window->LehrerImport_Action();
        EXPECT_EQ(teachers(), QStringList({"1:MEI/Frau/Dr./Meier/Anna", "2:SCH///Müßig/Ben",
                                           QString("3:(A)X/Herr//Zander/") + (c.encoding == platform::Encoding::WindowsLatin2
                                                                                  ? "Zoe" : "Zoë")})
                                  .join(","));
    }
}

// The first line lacks two fields, which become empty. The empty line and the one of blanks are
// skipped without using a number, but ";" counts as a teacher with empty fields and gets 2. Of the
// twelve fields in the last line the first five are used.
TEST_F(MasterDataTeachersTest, ImportedLinesAreTrimmedAndShortOrEmptyLinesHandled)
{
    const QString path = folder.filePath("l.txt");
    ASSERT_TRUE(platform::writeTextFile(path, " KOC ; h ;Dr.\n\n   \n;\nA;F;T;N;V;6;7;8;9;10;11;12\n"));
    school.db().execute("DELETE FROM Lehrer");
    EXPECT_TRUE(importTeacherFile(school.db(), path, platform::Encoding::Utf8));
    EXPECT_EQ(teachers(), "1:KOC/Herr/Dr.//,2:////,3:A/Frau/T/N/V");
}

TEST_F(MasterDataTeachersTest, TheImportRefusesDocumentFilesAndAsksFirst)
{
    open(LeFaKlaKu::TeachersTab);
    // Declining ends the import before a file is asked for, so no path is prepared here.
    dialogs.answer("Abbruch");
    window->LehrerImport_Action();
    // The name alone decides: neither file exists, yet the message is about the format. "DOC" and
    // the "rtf" inside "Wirtfrau" are found anywhere in the name, whatever the case and despite
    // the ending .txt.
    for (const char *name : {"lehrer.DOC.txt", "Wirtfrau.txt"}) {
        dialogs.answer("Import");
        dialogs.answer(folder.filePath(QLatin1String(name)));
        window->LehrerImport_Action();
    }
    EXPECT_EQ(dialogs.messages(), QStringList(2, "Die Datei hat das falsche Format. Es muss ein reines Text-Format sein."));
    EXPECT_EQ(dialogs.questions().first(), "Sollen Lehrerdaten wirklich importiert werden?");
    EXPECT_EQ(rowCount("SELECT * FROM Lehrer"), 3);
}

// Junk as a teacher file: refused whole with one message naming the file; no teacher is added.
TEST_F(MasterDataTeachersTest, HostileTeacherFilesAreRefusedWithOneMessage)
{
    using platform::Encoding;
    // The third text of a case is the part of the message that tells the reasons apart. In the
    // UTF-8 case the byte DC announces a second byte that "L" cannot be. The long field is one
    // character over the limit and stands fourth, after an empty title.
    expectRefusedWhole(
        folder.path(),
        {
            {"random bytes", hostile::randomBytes(1 << 20), "ist keine Textdatei.", Encoding::WindowsAnsi},
            {"random bytes, Latin-2", hostile::randomBytes(4096), "ist keine Textdatei.", Encoding::WindowsLatin2},
            {"control characters", hostile::controlCharacters(4096), "ist keine Textdatei."},
            {"replacement characters", hostile::highBytes(4096), "ist keine Textdatei."},
            {"Latin-1 read as UTF-8", "M\xDCL;Herr;;M\xFCller\n", "keine gültige UTF-8-Textdatei"},
            {"empty", "", "enthält keine Zeile, die eingelesen werden kann"},
            {"blank lines", "\r\n \r\n", "enthält keine Zeile, die eingelesen werden kann", Encoding::WindowsAnsi},
            {"field too long", "KOC;Herr;;" + QByteArray(platform::limits::FieldCharacters + 1, 'x') + "\n",
             "Zeile 1: Feld 4 ist länger als 1000 Zeichen"},
        },
        [this](const QString &path, Encoding encoding) { return importTeacherFile(school.db(), path, encoding); });
}

// Single control characters are dropped and the line is kept, unlike a file made of them, which is
// refused. The title consists of one such character and so ends up empty.
TEST_F(MasterDataTeachersTest, ControlCharactersAreTakenOutOfImportedTeachers)
{
    const QString path = folder.filePath("l.txt");
    // Written as raw bytes, so that nothing is converted on the way. The literals are split
    // because "C" and "c" are hexadecimal digits and would otherwise be read as part of the escape
    // before them. The bytes C2 9B are one control character in UTF-8.
    ASSERT_TRUE(platform::writeBinaryFile(path, "K\x01O\x7f" "C;Herr;\x1b;Ko\xc2\x9b" "ch;Ina\n"));
    school.db().execute("DELETE FROM Lehrer");
    EXPECT_TRUE(importTeacherFile(school.db(), path, platform::Encoding::Utf8));
    EXPECT_EQ(teachers(), "1:KOC/Herr//Koch/Ina");
}

// Spreads the code MEI over teachers, courses, classes and support subjects before a window opens,
// so that the tests can see which of these rows a code change reaches.
class MasterDataTeacherCodeTest : public MasterDataTeachersTest {
protected:
    MasterDataTeacherCodeTest()
    {
        addCourse(1, "N", "Deu", "MEI");
        // Differs from course 1 in kind, half-year and year group, so a change limited to the
        // current context would miss it.
        addCourse(2, "F", "Deu", "MEI", "2015-2", "10b");
        addCourse(3, "N", "Mat", "SCH");
        // A second teacher with the same code: only the one with the lowest number may be renamed.
        add.teacher({.number = 4, .code = "MEI", .surname = "Zweite"});
        add.schoolClass({.number = 9, .shortName = "10a", .yearGroup = "10b", .tutor = "MEI"});
        add.supportSubject({.student = 1, .subject = "Deu", .teacher = "MEI"});
    }
};

TEST_F(MasterDataTeacherCodeTest, TheCodeChangesInTheFirstTeacherAndEveryRowThatNamesIt)
{
    // The grade table is created here because the change must also work without it, as the next
    // test shows.
    school.db().execute("CREATE TABLE NotenSch (SchNummer Integer, Stufe VarChar, FachKuerzel VarChar, LehrerKuerzel VarChar)");
    school.insert("NotenSch", {{"SchNummer", 1}, {"LehrerKuerzel", "MEI"}});
    // The apostrophe would end a text literal if the code were pasted into a statement unquoted.
    // The row must survive the first change, and the second attempt must report an unknown code,
    // not a database error.
    school.insert("NotenSch", {{"SchNummer", 2}, {"LehrerKuerzel", "O'B"}});
    open(LeFaKlaKu::TeachersTab);
    window->von()->setText("MEI");
    window->nach()->setText("MER");
    dialogs.answer("Ändern");
    window->LehrerAendern_Action();
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll MEI wirklich in MER geändert werden?"}));
    EXPECT_EQ(column("SELECT LehrerKuerzel FROM Lehrer ORDER BY LehrerNummer"), "MER,SCH,ALT(A),MEI");
    EXPECT_EQ(column("SELECT LehrerKuerzel FROM Kurse ORDER BY KursNummer"), "MER,MER,SCH");
    EXPECT_EQ(column("SELECT Tutor FROM Klassen ORDER BY KlassNummer"), "MER,MER,MER,MER");
    EXPECT_EQ(column("SELECT LehrerKuerzel FROM NotenSch ORDER BY SchNummer"), "MER,O'B");
    // Support subjects are not part of the change and keep the old code.
    EXPECT_EQ(storedText("SELECT Lehrer FROM Foerdern"), "MEI");
    EXPECT_TRUE(codes().contains("MER"));

    window->von()->setText("O'B");
    window->nach()->setText("OBR");
    dialogs.answer("Ändern");
    window->LehrerAendern_Action();   // no teacher has it, so nothing changes
    EXPECT_EQ(dialogs.messages(), QStringList({"Lehrerkürzel O'B unbekannt."}));
    EXPECT_EQ(storedText("SELECT LehrerKuerzel FROM NotenSch WHERE SchNummer = 2"), "O'B");
    EXPECT_FALSE(school.db().inTransaction());
}

// Calls the change without a window and goes through its three outcomes: declined, committed and
// rolled back.
TEST_F(MasterDataTeacherCodeTest, WithoutGradeTableTheChangeCommitsAndAFailureRollsBack)
{
    dialogs.answer("Abbruch");
    EXPECT_EQ(changeTeacherCode(school.db(), "SCH", "SCZ"), Outcome::NotRun);
    dialogs.answer("Ändern");
    EXPECT_EQ(changeTeacherCode(school.db(), "SCH", "SCZ"), Outcome::Committed);
    EXPECT_EQ(storedText("SELECT LehrerKuerzel FROM Kurse WHERE KursNummer = 3"), "SCZ");
    // With updates of Kurse refused, the teacher must still be SCZ afterwards, which shows that
    // both tables change together or not at all.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON Kurse BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    dialogs.answer("Ändern");
    EXPECT_EQ(changeTeacherCode(school.db(), "SCZ", "SCH"), Outcome::RolledBack);
    EXPECT_EQ(storedText("SELECT LehrerKuerzel FROM Lehrer WHERE LehrerNummer = 2"), "SCZ");
    EXPECT_EQ(dialogs.messages().last(), "Datenbankfehler: gesperrt");
}
