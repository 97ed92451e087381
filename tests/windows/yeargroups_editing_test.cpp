// Creating, renaming and deleting year groups, on their own and behind the window's buttons.

#include "yeargroups_school.h"

#include "windows/yeargroups/year_group_editing.h"

using namespace yeargroups;

// Runs the editing functions on the base school without rows of its own. Answers to questions are
// scripted before the call that asks them, and messages and questions are read from dialogs
// afterwards.
class YearGroupEditingTest : public YearGroupSchoolTest {};

TEST(YearGroupNames, NewNamesMustBeFreeAndUsableInFileNames)
{
    // "9A" is listed so that the case "9a" shows the comparison ignoring upper and lower case.
    const QStringList listed{"Jg 9", "9A"};
    // "9:10/x" holds both forbidden characters, and '/' is the one reported although ':' comes
    // first in the name. An empty name is not refused by this function.
    const struct {
        QString name, refusal;
    } cases[] = {
        {"9b", ""},
        {"9a", "Jahrgangsbezeichnung wird schon benutzt!"},
        {"jg 9", "Jahrgangsbezeichnung wird schon benutzt!"},
        {"9/10", "Das Zeichen '/' darf in der Jahrgangsbezeichnung nicht benutzt werden; es führt zu Problemen bei den Dateinamen"},
        {"9:10/x", "Das Zeichen '/' darf in der Jahrgangsbezeichnung nicht benutzt werden; es führt zu Problemen bei den Dateinamen"},
        {"9:10", "Das Zeichen ':' darf in der Jahrgangsbezeichnung nicht benutzt werden; es führt zu Problemen bei den Dateinamen"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(refusalOfNewName(c.name, listed), c.refusal) << c.name.toStdString();
}

TEST_F(YearGroupEditingTest, CreatedYearGroupTakesTheNextNumber)
{
    // The base school uses numbers 1 and 2, so the new year group gets 3. The apostrophes would
    // break a statement that pasted the name between quotes; the elective subjects stay NULL until
    // they are set.
    ASSERT_TRUE(createYearGroup(school.db(), QStringLiteral("O'Neill's 8"), 2017));
    EXPECT_EQ(rows("SELECT JahrgNummer, Jahrgang, Jahr, JahrgFaecherN IS NULL FROM Jahrgaenge WHERE JahrgNummer = 3"),
              "3|O'Neill's 8|2017|1");
}

TEST_F(YearGroupEditingTest, FirstYearGroupOfAnEmptyDatabaseIsNumberOne)
{
    // With no rows left there is no highest number to count on from, and numbering has to begin at
    // 1.
    school.db().execute("DELETE FROM Jahrgaenge");
    ASSERT_TRUE(createYearGroup(school.db(), QStringLiteral("5"), 2020));
    EXPECT_EQ(rows("SELECT JahrgNummer FROM Jahrgaenge"), "1");
}

TEST_F(YearGroupEditingTest, FailedCreateRollsBackWithTheDatabasesMessage)
{
    // RAISE(ABORT, ...) makes its text the error message of SQLite, which is how "voll" reaches
    // the dialog.
    school.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON Jahrgaenge BEGIN SELECT RAISE(ABORT, 'voll'); END");
    EXPECT_FALSE(createYearGroup(school.db(), QStringLiteral("8"), 2017));
    EXPECT_EQ(dialogs.messages(), QStringList{"Datenbankfehler: voll"});
    EXPECT_EQ(rowCount("SELECT rowid FROM Jahrgaenge"), 2);
}

TEST_F(YearGroupEditingTest, ConfirmedRenameReachesEveryRowOfTheYearGroup)
{
    // Course, student and assignment give the rename a row in each table checked below; the
    // classes come from the base school.
    const int course = addCourse("Jg 9", "2016-1", "N", "Deu");
    addStudent(7, "Jg 9", "Berg");
    assign(7, course, "Jg 9", "2016-1");
    addSupportNeed(7, "Jg 9", "2016-1", "Mat");
    dialogs.answer("Ändern");

    // The values are the number, the new name, the start year, the elective subjects and the names
    // already listed. The support subjects are not passed and must keep "Eng".
    const ChangeResult result =
        changeYearGroup(school.db(), {1, QStringLiteral("Jg 9 'neu'"), 2017, QStringLiteral("Bio"), {"Jg 9", "Jg 10"}});

    EXPECT_EQ(result.outcome, ChangeOutcome::Committed);
    EXPECT_EQ(result.oldName, "Jg 9");
    EXPECT_EQ(result.name, "Jg 9 'neu'");
    // The name is put into the question as it is, with its own apostrophes inside the quoting
    // ones.
    EXPECT_EQ(dialogs.questions(), QStringList{"Soll die Jahrgangsbezeichnung wirklich von 'Jg 9' in 'Jg 9 'neu'' geändert werden?"});
    EXPECT_EQ(rows("SELECT Jahrgang, Jahr, JahrgFaecherN, JahrgFaecherF FROM Jahrgaenge WHERE JahrgNummer = 1"),
              "Jg 9 'neu'|2017|Bio|Eng");
    // Counting the new name too matters: zero rows under the old name would also be true of an
    // empty table. The new name is bound as a parameter because of its apostrophes.
    for (const char *table : {"Klassen", "Kurse", "KurseSch", "Schueler"}) {
        EXPECT_EQ(rowCount(QStringLiteral("SELECT rowid FROM %1 WHERE Jahrgang = 'Jg 9'").arg(table)), 0) << table;
        EXPECT_GT(rowCount(QStringLiteral("SELECT rowid FROM %1 WHERE Jahrgang = ?").arg(table), {"Jg 9 'neu'"}), 0) << table;
    }
    // Support needs are found by student number and keep the name they were entered under.
    EXPECT_EQ(rows("SELECT Jahrgang FROM Foerdern"), "Jg 9");
    // A class of the other year group shows that the update was limited to the old name.
    EXPECT_EQ(rows("SELECT Jahrgang FROM Klassen WHERE KlasseKurz = '10a'"), "Jg 10");
}

TEST_F(YearGroupEditingTest, CancelledRenameKeepsTheNameAndStoresTheStartYear)
{
    addStudent(7, "Jg 9", "Berg");
    dialogs.answer("Abbruch");

    // std::nullopt leaves the elective subjects alone, so the stored "Deu,Mat" is still there
    // afterwards.
    const ChangeResult result = changeYearGroup(school.db(), {1, QStringLiteral("Jg 9x"), 2018, std::nullopt, {"Jg 9", "Jg 10"}});

    // Declining the question drops just the new name. The start year is still written, so the
    // outcome is Committed and result.name tells which name is in force.
    EXPECT_EQ(result.outcome, ChangeOutcome::Committed);
    EXPECT_EQ(result.name, "Jg 9");
    EXPECT_EQ(rows("SELECT Jahrgang, Jahr, JahrgFaecherN FROM Jahrgaenge WHERE JahrgNummer = 1"), "Jg 9|2018|Deu,Mat");
    EXPECT_EQ(rows("SELECT Jahrgang FROM Schueler"), "Jg 9");
}

TEST_F(YearGroupEditingTest, RenameToAnotherYearGroupsNameIsRefused)
{
    // "JG 10" differs from the listed "Jg 10" in case alone and still counts as taken.
    const ChangeResult result = changeYearGroup(school.db(), {1, QStringLiteral("JG 10"), 2016, std::nullopt, {"Jg 9", "Jg 10"}});
    EXPECT_EQ(result.outcome, ChangeOutcome::Refused);
    EXPECT_EQ(dialogs.messages(), QStringList{"Jahrgangsbezeichnung wird schon benutzt!"});
    EXPECT_EQ(rows("SELECT Jahrgang FROM Jahrgaenge ORDER BY JahrgNummer"), "Jg 9 / Jg 10");
}

TEST_F(YearGroupEditingTest, ChangeOfAYearGroupNoLongerStoredWritesNothing)
{
    // No row has number 9. The list of names is empty, so the name cannot be refused first and the
    // missing record is what ends the change.
    const ChangeResult result = changeYearGroup(school.db(), {9, QStringLiteral("Jg 9"), 2016, std::nullopt, {}});
    EXPECT_EQ(result.outcome, ChangeOutcome::Missing);
    EXPECT_EQ(dialogs.messages(), QStringList{"Database Error\n\nCould not find the selected record in the database."});
}

TEST_F(YearGroupEditingTest, FailedRenameLeavesEveryRowWithTheOldName)
{
    // The trigger below fires per row; without a student the update of Schueler would touch
    // nothing and the rename would go through.
    addStudent(7, "Jg 9", "Berg");
    school.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON Schueler BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    dialogs.answer("Ändern");

    const ChangeResult result = changeYearGroup(school.db(), {1, QStringLiteral("Jg 9b"), 2016, std::nullopt, {"Jg 9", "Jg 10"}});

    EXPECT_EQ(result.outcome, ChangeOutcome::RolledBack);
    // The answer names what is stored after the rollback, not what was asked for.
    EXPECT_EQ(result.name, "Jg 9");
    EXPECT_EQ(dialogs.messages(), QStringList{"Datenbankfehler: gesperrt"});
    // Both classes of "Jg 9" keep their name although the failure arose in another table.
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen WHERE Jahrgang = 'Jg 9'"), 2);
    EXPECT_EQ(rows("SELECT Jahrgang FROM Jahrgaenge WHERE JahrgNummer = 1"), "Jg 9");
}

// A name with apostrophes deletes exactly that year group, with its students' assignments
// and support needs, and nothing of the others.
TEST_F(YearGroupEditingTest, DeleteTakesEveryRowOfTheYearGroupOnly)
{
    const QString name = QStringLiteral("O'Neill's 9");
    addYearGroup(3, name, 2016);
    addClass("9c", "c", name);
    // The three courses get the numbers 1, 2 and 3 in this order, so the remaining course and
    // assignment are expected with number 3.
    const int own = addCourse(name, "2016-1", "N", "Deu");
    const int ownLater = addCourse(name, "2016-2", "F", "Mat");
    const int other = addCourse("Jg 9", "2016-1", "N", "Deu");
    addStudent(1, name, "Adler");
    addStudent(2, "Jg 9", "Berg");
    assign(1, own, name, "2016-1");
    assign(1, ownLater, name, "2016-2", "F");
    assign(1, other, "Jg 9", "2016-1");   // an assignment of the student under another name
    assign(2, other, "Jg 9", "2016-1");
    addSupportNeed(1, name, "2016-1", "Mat");
    addSupportNeed(2, "Jg 9", "2016-1", "Mat");

    ASSERT_TRUE(deleteYearGroupRows(school.db(), name));

    EXPECT_EQ(rows("SELECT Jahrgang FROM Jahrgaenge ORDER BY JahrgNummer"), "Jg 9 / Jg 10");
    EXPECT_EQ(rows("SELECT SchNummer FROM Schueler"), "2");
    // Student 1's assignment to course 3 is filed under "Jg 9" and goes all the same: assignments
    // are removed by the student, not just by the name in their own row.
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer FROM KurseSch"), "2|3");
    EXPECT_EQ(rows("SELECT SchNummer FROM Foerdern"), "2");
    EXPECT_EQ(rows("SELECT KursNummer FROM Kurse"), "3");
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen WHERE Jahrgang = ?", {name}), 0);
    // The classes 9a, 9b and 10a of the base school remain.
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen"), 3);
}

TEST_F(YearGroupEditingTest, DeleteComparesTheNameExactly)
{
    // Unlike the check of new names, deleting distinguishes case. A name that matches no row is
    // not a failure: the answer is true and nothing is gone.
    ASSERT_TRUE(deleteYearGroupRows(school.db(), QStringLiteral("jg 9")));
    EXPECT_EQ(rowCount("SELECT rowid FROM Jahrgaenge"), 2);
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen"), 3);
}

TEST_F(YearGroupEditingTest, FailedDeleteKeepsTheYearGroupWhole)
{
    addStudent(1, "Jg 9", "Adler");
    addSupportNeed(1, "Jg 9", "2016-1", "Mat");
    // The trigger refuses deletions alone, so the course can still be added after it. That course
    // is needed, since the trigger fires per deleted row.
    school.db().execute("CREATE TRIGGER refuse BEFORE DELETE ON Kurse BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    addCourse("Jg 9", "2016-1", "N", "Deu");

    EXPECT_FALSE(deleteYearGroupRows(school.db(), QStringLiteral("Jg 9")));

    EXPECT_EQ(dialogs.messages(), QStringList{"Datenbankfehler: gesperrt"});
    // Student, support need and classes must all be there again, whichever of them were deleted
    // before the failure.
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 1);
    EXPECT_EQ(rowCount("SELECT rowid FROM Foerdern"), 1);
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen WHERE Jahrgang = 'Jg 9'"), 2);
}

TEST_F(YearGroupEditingTest, DeletionIsAskedWithTheName)
{
    // The same question is asked twice, first declined and then confirmed, and dialogs keeps both
    // in order.
    dialogs.answer("Abbruch");
    EXPECT_FALSE(confirmYearGroupDeletion(QStringLiteral("Jg 9")));
    dialogs.answer("Löschen");
    EXPECT_TRUE(confirmYearGroupDeletion(QStringLiteral("Jg 9")));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dialogs.questions(), (QStringList{"Soll der Jahrgang 'Jg 9' wirklich gelöscht werden?",
                                                "Soll der Jahrgang 'Jg 9' wirklich gelöscht werden?"}));
    EXPECT_EQ(dialogs.explanations().first(), "Sie sind dabei, den Jahrgang komplett zulöschen!");
}
