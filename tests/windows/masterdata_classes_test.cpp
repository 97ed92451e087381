// The classes tab: the class list and form, saving and deleting, the classes from the
// students' data, the order letters, the new school year and the class-name change.

#include "masterdata_school.h"

#include "windows/masterdata/class_records.h"
#include "windows/masterdata/code_changes.h"
#include "windows/masterdata/lefaklaku.h"

using namespace masterdata;

// Adds helpers to the shared school fixture that read the classes once as the window lists them
// and once as the table stores them, so that a test can tell a display error from a storage error.
class MasterDataClassesTest : public MasterDataTest {
protected:
    // Gives short name and tutor of each row in list order, for example "9a/MEI". Column 0 is left
    // out because the window hides it.
    QStringList listed()
    {
        QStringList rows;
        for (int row = 0; row < window->KlassLibo()->listCount(); ++row)
            rows << window->KlassLibo()->cell(row, 1) + "/" + window->KlassLibo()->cell(row, 2);
        return rows;
    }

    // Selecting the row makes the window load the class into its form. An unknown name is a
    // non-fatal failure: the test goes on with the form as it was.
    void choose(const QString &shortName)
    {
        for (int row = 0; row < window->KlassLibo()->listCount(); ++row) {
            if (window->KlassLibo()->cell(row, 1) == shortName) {
                window->KlassLibo()->setListIndex(row);
                return;
            }
        }
        ADD_FAILURE() << "no class " << shortName.toStdString();
    }

    // Joining with || gives NULL as soon as one part is NULL, so a result such as "42:9e//" also
    // shows that letter and tutor were stored as empty strings.
    QString classes()
    {
        return column("SELECT KlassNummer || ':' || KlasseKurz || '/' || KlasseID || '/' || Tutor FROM Klassen "
                      "WHERE Jahrgang = '9a' ORDER BY KlassNummer");
    }
};

TEST_F(MasterDataClassesTest, TheListShowsTheYearGroupsClassesInTextOrder)
{
    // Text order puts 10a before 9a, because "1" sorts before "9". 5a belongs to another year
    // group and must not be listed.
    add.schoolClass({.number = 4, .shortName = "10a", .yearGroup = "9a", .tutor = "SCH"});
    add.schoolClass({.number = 5, .shortName = "5a", .yearGroup = "10b"});
    open(LeFaKlaKu::ClassesTab);
    EXPECT_EQ(listed(), QStringList({"10a/SCH", "9a/MEI", "9b/MEI", "9c/MEI"}));
    EXPECT_TRUE(window->KlassLibo()->isColumnHidden(0));
}

TEST_F(MasterDataClassesTest, ChoosingAClassShowsItsLetterAndTutor)
{
    // "Ä" is not among the 27 fixed entries of the letter box, and XYZ is no known tutor code. The
    // box takes the letter in as an extra entry, and the tutor field shows the code in place of a
    // name.
    add.schoolClass({.number = 4, .shortName = "9d", .letter = "Ä", .yearGroup = "9a", .tutor = "XYZ"});
    open(LeFaKlaKu::ClassesTab);
    choose("9c");
    EXPECT_EQ(window->KlasID()->text(), "3");
    EXPECT_EQ(window->KlasNam()->text(), "9c");
    // Entry 0 comes before the letters, so index 3 is "c" and index 4 is "d".
    EXPECT_EQ(window->PopupID()->currentIndex(), 3);
    EXPECT_EQ(window->Tut1Lang()->text(), "Frau Dr.Meier");
    choose("9d");
    EXPECT_EQ(window->PopupID()->currentText(), "Ä");   // kept, so saving does not lose it
    EXPECT_EQ(window->Tut1Lang()->text(), "XYZ");
    window->KlasSpeichern_Action();
    EXPECT_EQ(storedText("SELECT KlasseID FROM Klassen WHERE KlassNummer = 4"), "Ä");
    choose("9a");
    // Choosing a class with an ordinary letter takes the extra "Ä" out again, which brings the box
    // back to 27 entries.
    EXPECT_EQ(window->PopupID()->count(), 27);
}

TEST_F(MasterDataClassesTest, SavingChecksTheNameAndTheLimitOfClasses)
{
    struct Case {
        const char *name, *message;
    };
    open(LeFaKlaKu::ClassesTab);
    // "9:a/" holds both forbidden characters and gets the message for "/", so that check comes
    // before the one for ":".
    for (const Case &c : {Case{"9/a", "Das Zeichen '/' darf in der Klassenbezeichnung nicht benutzt werden; es führt zu "
                                      "Problemen bei den Dateinamen"},
                          Case{"9:a/", "Das Zeichen '/' darf in der Klassenbezeichnung nicht benutzt werden; es führt zu "
                                       "Problemen bei den Dateinamen"},
                          Case{"9:a", "Das Zeichen ':' darf in der Klassenbezeichnung nicht benutzt werden; es führt zu "
                                      "Problemen bei den Dateinamen"}}) {
        window->KlasNeu_Action();
        window->KlasNam()->setText(c.name);
        window->KlasSpeichern_Action();
        EXPECT_EQ(dialogs.messages().last(), c.message) << c.name;
    }
    window->KlasNeu_Action();
    window->KlasSpeichern_Action();
    EXPECT_TRUE(dialogs.messages().last().endsWith("- Klassenbezeichnung"));
    EXPECT_EQ(rowCount("SELECT * FROM Klassen"), 3);
}

TEST_F(MasterDataClassesTest, ANewClassGetsTheNextNumberUpToTwentySix)
{
    // New numbers follow the highest one in the whole table, not in the year group: 40 belongs to
    // 10b, yet the next class of 9a becomes 41.
    add.schoolClass({.number = 40, .shortName = "5a", .yearGroup = "10b"});
    open(LeFaKlaKu::ClassesTab);
    window->KlasNeu_Action();
    window->KlasNam()->setText("9d");
    window->PopupID()->setCurrentIndex(4);
    window->Tut1()->setText("SCH");
    window->KlasSpeichern_Action();
    EXPECT_EQ(storedText("SELECT KlasseKurz || KlasseID || Tutor FROM Klassen WHERE KlassNummer = 41"), "9ddSCH");
    EXPECT_EQ(window->KlasID()->text(), "");   // the form stays new
    EXPECT_TRUE(listed().contains("9d/SCH"));

    // The last argument is the number of classes there are already, and the limit is checked
    // against it and not against the table. With 26 a new class is refused; with 25 it becomes the
    // 26th and is saved.
    EXPECT_FALSE(saveClass(school.db(), {QString(), "9e", QString(), QString()}, "9a", 26));
    EXPECT_EQ(dialogs.messages(), QStringList({"Es können nur 26 Klassen eingerichtet werden."}));
    EXPECT_TRUE(saveClass(school.db(), {"2", "9B", "b", "MEI"}, "9a", 26));   // a change is no new class
    EXPECT_TRUE(saveClass(school.db(), {QString(), "9e", QString(), QString()}, "9a", 25));
    EXPECT_EQ(classes(), "1:9a/a/MEI,2:9B/b/MEI,3:9c/c/MEI,41:9d/d/SCH,42:9e//");
}

TEST_F(MasterDataClassesTest, DeletingRemovesTheChosenClassesOnly)
{
    addStudent(1, "9b");
    open(LeFaKlaKu::ClassesTab);
    // Rows 0 and 1 are 9a and 9b. One question covers both, and its answer has to be set before
    // the action because the question comes up inside it.
    window->KlassLibo()->setRowSelected(0, true);
    window->KlassLibo()->setRowSelected(1, true);
    dialogs.answer("Löschen");
    window->KlasLoesch_Action();
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll die Klasse  wirklich gelöscht werden?"}));
    EXPECT_EQ(listed(), QStringList({"9c/MEI"}));
    // Deleting a class leaves its students alone: the student keeps 9b although that class is
    // gone.
    EXPECT_EQ(storedText("SELECT Klasse FROM Schueler"), "9b");
}

TEST_F(MasterDataClassesTest, ClassesFromTheStudentsDataAreCreatedOnce)
{
    addStudent(1, "9a");
    // Names are compared with upper and lower case apart, so 9A is new beside 9a. The apostrophe
    // in O'Neil must not end an SQL string, and the empty class gives a class with an empty name.
    // The second run finds all three and adds nothing: 3 + 3 = 6 rows.
    addStudent(2, "9A");
    addStudent(3, "O'Neil");
    addStudent(4, "");
    addStudent(5, "7z", "10b");
    open(LeFaKlaKu::ClassesTab);
    window->KlLesen_Action();
    window->KlLesen_Action();
    EXPECT_EQ(column("SELECT KlasseKurz || '/' || KlasseID || '/' || Tutor FROM Klassen WHERE KlassNummer > 3 "
                     "ORDER BY KlassNummer"),
              "9A//,O'Neil//,//");
    EXPECT_EQ(window->KlassLibo()->listCount(), 6);
}

TEST_F(MasterDataClassesTest, OrderLettersRunFromAInShortNameOrder)
{
    // The letters are dealt out afresh, whatever was stored: in the order 10a, 9a, 9b, 9c the
    // classes get a, b, c, d, so class 4 comes first.
    school.db().execute("UPDATE Klassen SET KlasseID = 'd' WHERE KlassNummer = 3");
    add.schoolClass({.number = 4, .shortName = "10a", .yearGroup = "9a", .tutor = ""});
    open(LeFaKlaKu::ClassesTab);
    dialogs.answer("Abbruch");
    window->PushButton3_Action();
    EXPECT_EQ(storedText("SELECT KlasseID FROM Klassen WHERE KlassNummer = 3"), "d");
    dialogs.answer("Eintragen");
    window->PushButton3_Action();
    EXPECT_EQ(classes(), "1:9a/b/MEI,2:9b/c/MEI,3:9c/d/MEI,4:10a/a/");
    // A year group without classes has nothing to number, which is reported as false.
    EXPECT_FALSE(numberClassLetters(school.db(), "leer"));
}

TEST_F(MasterDataClassesTest, TheClassLevelRisesInNamesOfClassesAndStudents)
{
    struct Case {
        const char *name, *raised;
    };
    // The number is read at the start, or after the first character if that is no digit, and
    // missing digits count as 0. So "K10b" gives K11b, while "EF" and "Kl5a" get a 1 behind their
    // first letter. Later digits stay, as in 9b1, and a leading zero is lost: 09a becomes 10a.
    for (const Case &c : {Case{"9b", "10b"}, Case{"10a", "11a"}, Case{"09a", "10a"}, Case{"5", "6"}, Case{"K5", "K6"},
                          Case{"K10b", "K11b"}, Case{"9b1", "10b1"}, Case{"EF", "E1F"}, Case{"Kl5a", "K1l5a"},
                          Case{"", "1"}})
        EXPECT_EQ(raisedClassLevel(c.name), c.raised) << c.name;

    addStudent(1, "9a");
    addStudent(2, "");
    addStudent(3, "9a", "10b");
    open(LeFaKlaKu::ClassesTab);
    // Had the cancelled run written anything, the second would end at 11a instead of 10a.
    dialogs.answer("Abbruch");
    window->KlasPlus1_Action();
    dialogs.answer("Ändern");
    window->KlasPlus1_Action();
    EXPECT_EQ(dialogs.explanations().last(), "Dieser Vorgang kann nicht rückgängig gemacht werden.");
    EXPECT_EQ(listed(), QStringList({"10a/MEI", "10b/MEI", "10c/MEI"}));
    EXPECT_EQ(column("SELECT Klasse FROM Schueler ORDER BY SchNummer"), "10a,1,9a");
}

TEST_F(MasterDataClassesTest, AFailedClassPassLeavesTheStudentsPassAlone)
{
    addStudent(1, "9a");
    // The trigger makes SQLite refuse each update of Klassen, while Schueler stays writable. The
    // students' level still rises to 10a, so the two passes are not undone together.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON Klassen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    raiseClassLevels(school.db(), "9a");
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
    EXPECT_EQ(column("SELECT KlasseKurz FROM Klassen ORDER BY KlassNummer"), "9a,9b,9c");
    EXPECT_EQ(storedText("SELECT Klasse FROM Schueler"), "10a");
}

TEST_F(MasterDataClassesTest, TheClassNameChangesForTheYearGroupsStudentsWithExactlyThatClass)
{
    // The percent sign is a wildcard in LIKE, so a comparison by pattern would also change 11a.
    // Student 3 has the same class but another year group and must keep it.
    addStudent(1, "11%");
    addStudent(2, "11a");
    addStudent(3, "11%", "10b");
    open(LeFaKlaKu::ClassesTab);
    window->klasse1()->setText("11%");
    window->klasse2()->setText("12");
    dialogs.answer("Ändern");
    window->aendern_Action();
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll die Klasse 11% in 12 geändert werden?"}));
    EXPECT_EQ(column("SELECT Klasse FROM Schueler ORDER BY SchNummer"), "12,11a,11%");

    // The answer is set to agree, so the false results below come from the missing students and
    // the empty old name, not from a refusal.
    dialogs.answer("Ändern");
    EXPECT_FALSE(changeClassName(school.db(), "9a", "7x", "8x"));   // nobody has it: no message
    EXPECT_FALSE(changeClassName(school.db(), "9a", "", "8x"));      // nothing asked
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Leaving early must still end the transaction, or the next write on this connection would run
    // inside it.
    EXPECT_FALSE(school.db().inTransaction());
}
