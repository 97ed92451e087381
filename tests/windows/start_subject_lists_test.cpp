/*
 * Runs saveSubjectLists directly, with no window, against a school database holding two year
 * groups. Each test prepares stored lists, courses or grade rows, queues the dialog answers the
 * save will ask for, calls the save, and then compares the stored row, the messages shown and the
 * transaction state. The return value separates two outcomes: a list refused by a check or by the
 * user still gives true, while a failing statement or a missing year group gives false. The
 * elective list is handled before the support list, so a refusal of the first also stops the
 * second.
 */
#include "start_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "windows/start/start_subject_lists.h"

namespace g = globalsModule;
using startwindow::saveSubjectLists;

namespace {

// %1 takes the code whose courses block its removal; both lists use the same wording.
const QString CourseMessage = QStringLiteral("Es gibt Kurse in %1. Zuerst die Kurse löschen!");
const QString LengthMessage = QStringLiteral("Fehler: Fachkürzel müssen 3-stellig sein.");

} // namespace

// The courses are laid out so that removing a code from 9a is blocked in one half-year or list and
// free in another. In 2016-2 Mat is blocked in both lists, in 2016-1 only the elective Deu is, and
// Eng has no course of 9a at all.
class StartSubjectListsTest : public StartSchoolTest {
protected:
    StartSubjectListsTest()
    {
        // Courses of 9a in the school year 2016/2017.
        addCourse(QStringLiteral("9a"), QStringLiteral("2016-2"), QStringLiteral("N"), QStringLiteral("Mat"));
        addCourse(QStringLiteral("9a"), QStringLiteral("2016-2"), QStringLiteral("F"), QStringLiteral("Mat"));
        addCourse(QStringLiteral("9a"), QStringLiteral("2016-1"), QStringLiteral("N"), QStringLiteral("Deu"));
        // Same half-year key as 9a's courses but another year group: removing Eng from 9a must
        // still pass, which shows that the course check filters by year group and not only by key.
        addCourse(QStringLiteral("10b"), QStringLiteral("2016-2"), QStringLiteral("N"), QStringLiteral("Eng"));
        addCourse(QStringLiteral("10b"), QStringLiteral("2015-2"), QStringLiteral("N"), QStringLiteral("Bio"));
    }

    // Grade rows belong to a sibling program's table that a shared file may hold.
    void addGrade(int student, const QString &halfYearKey, const QString &code, const QString &kind)
    {
        // The table is created on first use, so a test that adds no grades does not create it
        // here. The assertion leaves only this helper when it fails, not the calling test.
        ASSERT_TRUE(school.db().execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS NotenSch (SchNummer Integer, stufe VarChar, FachKuerzel VarChar, KursArt VarChar)")));
        school.insert(QStringLiteral("NotenSch"), {{QStringLiteral("SchNummer"), student},
                                                   {QStringLiteral("stufe"), halfYearKey},
                                                   {QStringLiteral("FachKuerzel"), code},
                                                   {QStringLiteral("KursArt"), kind}});
    }

    int gradeCount()
    {
        // -1 stands for a query that failed or gave no row, so that a missing table cannot pass
        // for an empty one. Record set columns count from 1.
        std::optional<platform::RecordSet> rs = school.db().select(QStringLiteral("SELECT COUNT(*) FROM NotenSch"));
        return rs && !rs->eof() ? int(rs->integer(1)) : -1;
    }

    // Checked after refused and failed saves as well as successful ones, because each of these
    // ways out has to end the transaction it began.
    void expectNoTransactionOpen() { EXPECT_FALSE(school.db().inTransaction()); }
};

TEST_F(StartSubjectListsTest, ListsAreCheckedAndStoredAsTyped)
{
    struct Case {
        const char *what;
        QString elective;
        QString support;
        int halfYear;
        QString storedElective;   // what the row holds afterwards
        QString storedSupport;
        QStringList messages;
    };
    const QString oldN = QStringLiteral("Deu,Mat,Eng");
    const QString oldF = QStringLiteral("Deu,Mat");
    // A code counts as removed when the stored list has it and the new one lacks it, ignoring
    // blanks and letter case. With an exact comparison "deu,MAT,eng" would seem to drop Mat and be
    // refused for its courses. Wrong code lengths only bring one message per piece, and the list
    // is stored all the same; a trailing comma brings none.
    const std::vector<Case> cases{
        {"unchanged", oldN, oldF, 2, oldN, oldF, {}},
        {"blanks kept as typed", "Deu, Mat, Eng", "Deu, Mat", 2, "Deu, Mat, Eng", "Deu, Mat", {}},
        {"letter case ignored", "deu,MAT,eng", "DEU,mat", 2, "deu,MAT,eng", "DEU,mat", {}},
        {"code appended", "Deu,Mat,Eng,Kun", "Deu,Mat,Eng", 2, "Deu,Mat,Eng,Kun", "Deu,Mat,Eng", {}},
        {"trailing comma", "Deu,Mat,Eng,", oldF, 2, "Deu,Mat,Eng,", oldF, {}},
        {"short and long codes", "Deu,Mat,Eng,Ku,Kuns", oldF, 2, "Deu,Mat,Eng,Ku,Kuns", oldF,
         {LengthMessage, LengthMessage}},
        {"empty piece between commas", "Deu,,Mat,Eng", oldF, 2, "Deu,,Mat,Eng", oldF, {LengthMessage}},
        {"elective code with courses", "Deu,Eng", "Deu,Mat,Eng", 2, oldN, oldF, {CourseMessage.arg("Mat")}},
        {"support code with courses", "Deu,Mat", "Deu", 2, "Deu,Mat", oldF, {CourseMessage.arg("Mat")}},
        {"both codes with courses only in the other half-year", "Deu,Eng", "Deu", 1, "Deu,Eng", "Deu", {}},
        {"courses only in the other half-year", "Mat,Eng", oldF, 2, "Mat,Eng", oldF, {}},
        {"courses in this half-year", "Mat,Eng", oldF, 1, oldN, oldF, {CourseMessage.arg("Deu")}},
        {"courses of another year group", "Deu,Mat", oldF, 2, "Deu,Mat", oldF, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the old lists back before each case, since removed codes are found by comparison
        // with the stored row and the previous case may have changed it.
        ASSERT_TRUE(school.db().execute(QStringLiteral("UPDATE Jahrgaenge SET JahrgFaecherN = ?, JahrgFaecherF = ? "
                                                       "WHERE JahrgNummer = 1"),
                                        {oldN, oldF}));
        // Messages pile up over the whole test, so each case looks only at those added after this
        // count.
        const qsizetype before = dialogs.messages().size();

        EXPECT_TRUE(saveSubjectLists(1, c.elective, c.support, c.halfYear));

        EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), c.storedElective);
        EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherF")), c.storedSupport);
        EXPECT_EQ(dialogs.messages().mid(before), c.messages);
        expectNoTransactionOpen();
    }
    // The other year group's row is never touched.
    EXPECT_EQ(stored(2, QStringLiteral("JahrgFaecherN")), "Bio,Che");
}

// The save is told the year group by number, and the current year group in the globals may be a
// different one. Both the old lists and the half-year key of the course check must come from the
// row being saved: 2016-2 for 9a, not the 2015-2 of the context.
TEST_F(StartSubjectListsTest, ChecksLookAtTheYearGroupOfTheRowWritten)
{
    // The context holds 10b, whose elective code Bio has courses; 9a is saved.
    g::selectYearGroup(QStringLiteral("10b"), 2015, 2);
    // These lists are filled from index 1. Were they taken as the old lists, saving 9a unchanged
    // would look like the removal of Bio and Che.
    g::faechernamNgk[1] = QStringLiteral("Bio");
    g::faechernamNgk[2] = QStringLiteral("Che");
    g::FachanzahlNgk = 2;

    // Removing 9a's Mat, which has courses in 2016-2: refused, although 10b has none.
    EXPECT_TRUE(saveSubjectLists(1, QStringLiteral("Deu,Eng"), QStringLiteral("Deu,Mat"), 2));
    EXPECT_EQ(dialogs.messages(), QStringList{CourseMessage.arg("Mat")});
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng");

    // Unchanged lists of 9a remove nothing, whatever lists the context holds.
    EXPECT_TRUE(saveSubjectLists(1, QStringLiteral("Deu,Mat,Eng"), QStringLiteral("Deu,Mat"), 2));
    // Still the one message of the first save; the second added none.
    EXPECT_EQ(dialogs.messages().size(), 1);

    // The context is left as it was.
    EXPECT_EQ(g::Jhrg, "10b");
    EXPECT_EQ(g::stufe, "2015-2");
    EXPECT_EQ(g::faechernamNgk.mid(1, 2), QStringList({"Bio", "Che"}));
}

TEST_F(StartSubjectListsTest, GradesOfARemovedCodeAreDeletedOnlyOnTheUsersWord)
{
    // A grade row carries a student number but no year group, so this student row is what ties the
    // grade to 9a.
    addStudent(7, QStringLiteral("9a"));
    addGrade(7, QStringLiteral("2016-2"), QStringLiteral("Eng"), QStringLiteral("N"));

    // Answers are queued before the call because the question is asked in the middle of the save.
    dialogs.answer(QStringLiteral("Abbruch"));
    EXPECT_TRUE(saveSubjectLists(1, QStringLiteral("Deu,Mat"), QStringLiteral("Deu,Mat,Eng"), 2));
    EXPECT_EQ(dialogs.explanations(), QStringList{"Sollen die Daten gelöscht werden?"});
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng");
    // The support list would only have gained Eng, but it stays unwritten too once the user
    // declines the elective change.
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherF")), "Deu,Mat");
    EXPECT_EQ(gradeCount(), 1);

    dialogs.answer(QStringLiteral("Löschen"));
    EXPECT_TRUE(saveSubjectLists(1, QStringLiteral("Deu,Mat"), QStringLiteral("Deu,Mat,Eng"), 2));
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat");
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherF")), "Deu,Mat,Eng");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(gradeCount(), 0);
    expectNoTransactionOpen();
}

// A refusal is no rollback: what was done for the elective list before the support list is refused
// stays in the database.
TEST_F(StartSubjectListsTest, RefusedSupportListKeepsTheElectiveListAndTheGradesDeletedForIt)
{
    addStudent(7, QStringLiteral("9a"));
    struct Case {
        const char *what;
        QString support;
        QStringList answers;
        QStringList messages;
    };
    // The first case needs one answer, for the elective Eng, because the support code Mat is then
    // stopped by its course without a question. The second removes Deu, which has support grades
    // but no support course, so a second question comes and is declined.
    const std::vector<Case> cases{
        {"support code with courses", "Deu", {"Löschen"}, {CourseMessage.arg("Mat")}},
        {"support grades kept", "Mat", {"Löschen", "Abbruch"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(school.db().execute(QStringLiteral("UPDATE Jahrgaenge SET JahrgFaecherN = ?, JahrgFaecherF = ? "
                                                       "WHERE JahrgNummer = 1"),
                                        {QStringLiteral("Deu,Mat,Eng"), QStringLiteral("Deu,Mat")}));
        addGrade(7, QStringLiteral("2016-2"), QStringLiteral("Eng"), QStringLiteral("N"));
        addGrade(7, QStringLiteral("2016-2"), QStringLiteral("Deu"), QStringLiteral("F"));
        for (const QString &answer : c.answers)
            dialogs.answer(answer);
        const qsizetype before = dialogs.messages().size();

        // Removing Eng from the elective list deletes its grade row before the support check refuses.
        EXPECT_TRUE(saveSubjectLists(1, QStringLiteral("Deu,Mat"), c.support, 2));

        EXPECT_EQ(dialogs.messages().mid(before), c.messages);
        EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat");
        EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherF")), "Deu,Mat");
        std::optional<platform::RecordSet> left =
            school.db().select(QStringLiteral("SELECT FachKuerzel, KursArt FROM NotenSch"));
        ASSERT_TRUE(left);
        // Only the elective Eng row is gone. The support row of Deu survives in both cases, either
        // because Deu stays in the list or because its deletion was declined.
        ASSERT_EQ(left->rowCount(), 1);
        EXPECT_EQ(left->text(1), "Deu");
        EXPECT_EQ(left->text(2), "F");
        expectNoTransactionOpen();
        // Without this the next case would add its two rows to the leftover one and the row count
        // would no longer be 1.
        ASSERT_TRUE(school.db().execute(QStringLiteral("DELETE FROM NotenSch")));
    }
}

// Unlike a refusal, a database error undoes everything: the elective list already written and the
// grade row already deleted both come back.
TEST_F(StartSubjectListsTest, FailingStatementRollsBackTheWholeSave)
{
    addStudent(7, QStringLiteral("9a"));
    addGrade(7, QStringLiteral("2016-2"), QStringLiteral("Eng"), QStringLiteral("N"));
    // The trigger fires only for an update that names the support column, so the elective list can
    // be written first. RAISE(ABORT) undoes just the failing statement and leaves the transaction
    // open, so the earlier changes vanish only if the save itself rolls back.
    ASSERT_TRUE(school.db().execute(QStringLiteral(
        "CREATE TRIGGER FoerderlisteGesperrt BEFORE UPDATE OF JahrgFaecherF ON Jahrgaenge "
        "BEGIN SELECT RAISE(ABORT, 'Förderliste gesperrt'); END")));

    // The elective list is written and a grade row deleted before the support list fails.
    dialogs.answer(QStringLiteral("Löschen"));
    EXPECT_FALSE(saveSubjectLists(1, QStringLiteral("Deu,Mat"), QStringLiteral("Deu,Mat,Eng"), 2));

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Datenbankfehler: "));
    EXPECT_TRUE(dialogs.messages()[0].contains("Förderliste gesperrt"));
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng");
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherF")), "Deu,Mat");
    EXPECT_EQ(gradeCount(), 1);
    expectNoTransactionOpen();
}

// No row has the number 99. The result is false, as after a database error, and not the true of a
// refused list.
TEST_F(StartSubjectListsTest, YearGroupDeletedMeanwhileWritesNothing)
{
    EXPECT_FALSE(saveSubjectLists(99, QStringLiteral("Deu"), QStringLiteral("Mat"), 2));
    EXPECT_EQ(dialogs.messages(), QStringList{"Fehler: Der Jahrgang ist nicht mehr in der Datenbank vorhanden. "
                                              "Die Fächerlisten wurden nicht gespeichert."});
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng");
    expectNoTransactionOpen();
}

TEST_F(StartSubjectListsTest, TooManyCodesAreRefusedWithoutAnOpenTransaction)
{
    QStringList many;
    // Builds one code more than allowed, each three characters long so that no length message
    // joins in: 7 gives K07, and from 100 on the codes repeat.
    for (int i = 0; i < g::MaxFaecherNgk + 1; ++i)
        many.append(QStringLiteral("K%1").arg(i % 100, 2, 10, QLatin1Char('0')));
    EXPECT_TRUE(saveSubjectLists(1, many.join(','), QStringLiteral("Deu,Mat,Eng"), 2));
    // One message only, although the list also lacks Mat, which has courses in 2016-2.
    EXPECT_EQ(dialogs.messages().size(), 1);
    // A refused elective list keeps the support list from being written too.
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherN")), "Deu,Mat,Eng");
    EXPECT_EQ(stored(1, QStringLiteral("JahrgFaecherF")), "Deu,Mat");
    expectNoTransactionOpen();
}
