/*
 * Checks what happens when the list of subject codes of a year group is replaced. Codes missing
 * from the new list count as removed: courses in them refuse the change, and grades in them may go
 * only after a confirmation. The fixture holds the old list, its count and the accepted flag,
 * which the function under test receives together with the new text and updates. Courses and
 * grades count only within one year group, one half-year and one kind of list. The tests read the
 * outcome from the flag, the recorded dialogs and the rows left in the database.
 */
#include "core/subject_codes.h"

#include "core/context_rules.h"
#include "core/current_database.h"
#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

namespace {

const QString LengthMessage = QStringLiteral("Fehler: Fachkürzel müssen 3-stellig sein.");

class SubjectCodes : public ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        // Sets the context, Jg 9 and 2016-1, that is checked when a call names no year group of
        // its own.
        globalsModule::selectYearGroup(QStringLiteral("Jg 9"), 2016, 1);
        // Codes are counted from 1, so entry 0 stays empty and 141 entries hold up to 140 codes.
        current = QStringList(141);
        current[1] = QStringLiteral("Mat");
        current[2] = QStringLiteral("Deu");
        current[3] = QStringLiteral("Mus");
        count = 3;
        rows.student(1, QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("9a"));
        rows.student(2, QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("9a"));
        // The only student outside Jg 9; grades given to student 3 show whether the year group is
        // respected.
        rows.student(3, QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("8a"), QStringLiteral("Jg 8"));
    }

    void change(const QString &newList, const QString &kind = QStringLiteral("N"))
    {
        globalsModule::FachKzlListeAendern(kind, current, count, newList, accepted);
    }

    // Not part of SetUp, because the code must also work on a database without this table. The
    // table has no year group column, so a grade's year group can only come from its student.
    void createGradeTable()
    {
        ASSERT_TRUE(school.db().execute(QStringLiteral(
            "CREATE TABLE NotenSch (SchNummer Integer, stufe VarChar, FachKuerzel VarChar, KursArt VarChar, Note VarChar)")));
    }
    void grade(int student, const QString &code, const QString &halfYear = QStringLiteral("2016-1"))
    {
        school.insert(QStringLiteral("NotenSch"), {{QStringLiteral("SchNummer"), student},
                                                   {QStringLiteral("stufe"), halfYear},
                                                   {QStringLiteral("FachKuerzel"), code},
                                                   {QStringLiteral("KursArt"), QStringLiteral("N")},
                                                   {QStringLiteral("Note"), QStringLiteral("2")}});
    }
    // Returns -1 when the select fails, so a missing table cannot be mistaken for one without
    // grades.
    int grades()
    {
        auto r = globalsModule::selectCurrent(QStringLiteral("SELECT rowid FROM NotenSch"));
        return r ? r->rowCount() : -1;
    }

    SchoolDatabase school;
    SchoolRows rows{school};
    QStringList current;
    int count = 0;
    // Starts as true because the function only withdraws it; a refusal from an earlier call must
    // survive the next one.
    bool accepted = true;
};

TEST_F(SubjectCodes, RemovedCodeWithCoursesRefusesTheChange)
{
    rows.course(1, QStringLiteral("Mat"), QStringLiteral("1"));
    change(QStringLiteral("Deu, Mus"));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(dialogs.messages(), QStringList({"Es gibt Kurse in Mat. Zuerst die Kurse löschen!"}));
    // The old list is used up during the comparison: codes found again are blanked, and what
    // remains is the removed code, at its old position. The count is left alone.
    EXPECT_EQ(current.mid(1, 3), QStringList({"Mat", "", ""}));
    EXPECT_EQ(count, 3);
}

TEST_F(SubjectCodes, CoursesElsewhereDoNotRefuse)
{
    // Each of the three courses misses the check in one respect only: the half-year, the year
    // group or the kind of list.
    rows.course(1, QStringLiteral("Mat"), QStringLiteral("1"), QStringLiteral("N"), QString(), QStringLiteral("2016-2"));
    rows.course(2, QStringLiteral("Mat"), QStringLiteral("1"), QStringLiteral("N"), QString(), QStringLiteral("2016-1"),
                QStringLiteral("Jg 8"));
    rows.course(3, QStringLiteral("Mat"), QStringLiteral("1"), QStringLiteral("F"));
    change(QStringLiteral("Deu,Mus"));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(SubjectCodes, OrderAndLetterCaseRemoveNothing)
{
    rows.course(1, QStringLiteral("Mat"), QStringLiteral("1"));
    change(QStringLiteral("mus,DEU,mat"));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // All three entries are blanked although order and case differ, so nothing counts as removed
    // and the course in Mat does not matter.
    EXPECT_EQ(current.mid(1, 3), QStringList({"", "", ""}));
}

TEST_F(SubjectCodes, WrongLengthIsReportedPerCodeWithoutRefusing)
{
    // With a count of 0 there are no old codes, so only the check of the new ones can speak up.
    count = 0;
    change(QStringLiteral("Ma,Deut,Mus"));
    EXPECT_TRUE(accepted);
    // "Ma" and "Deut" each bring one message, "Mus" none, and the change still goes through.
    EXPECT_EQ(dialogs.messages(), QStringList({LengthMessage, LengthMessage}));
}

TEST_F(SubjectCodes, EveryRemovedCodeIsCheckedAndARefusalStands)
{
    rows.course(1, QStringLiteral("Mat"), QStringLiteral("1"));
    rows.course(2, QStringLiteral("Mus"), QStringLiteral("1"));
    // An empty text removes all three codes. Deu has no course, which leaves two messages, and the
    // first refusal does not end the check.
    change(QString());
    EXPECT_FALSE(accepted);
    EXPECT_EQ(dialogs.messages(), QStringList({"Es gibt Kurse in Mat. Zuerst die Kurse löschen!",
                                               "Es gibt Kurse in Mus. Zuerst die Kurse löschen!"}));

    // The following call for the support list keeps the refusal.
    current = QStringList(61);
    // No old codes means this call has nothing to object to; accepted stays false only because the
    // function never sets it back to true.
    count = 0;
    change(QStringLiteral("Eng"), QStringLiteral("F"));
    EXPECT_FALSE(accepted);
}

TEST_F(SubjectCodes, WithoutGradeTableNoQuestionIsAsked)
{
    change(QStringLiteral("Deu"));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(dialogs.questions().isEmpty());
}

TEST_F(SubjectCodes, GradesOfEveryStudentAreDeletedAfterOneConfirmation)
{
    createGradeTable();
    grade(1, QStringLiteral("Mat"));
    grade(2, QStringLiteral("Mat"));
    grade(3, QStringLiteral("Mat"));                            // another year group
    grade(1, QStringLiteral("Mat"), QStringLiteral("2016-2"));   // another half-year
    grade(1, QStringLiteral("Deu"));
    dialogs.answer(QStringLiteral("Löschen"));
    change(QStringLiteral("Deu,Mus"));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(dialogs.questions().size(), 1);
    // Of five grades two go: Mat of students 1 and 2 in 2016-1. The other year group, the other
    // half-year and Deu remain.
    EXPECT_EQ(grades(), 3);
}

TEST_F(SubjectCodes, CancelledGradeQuestionRefusesAndDeletesNothing)
{
    createGradeTable();
    grade(1, QStringLiteral("Mat"));
    grade(2, QStringLiteral("Mus"));
    // Two removed codes have grades, so two questions follow. The first is confirmed and the
    // second cancelled, yet both grades must survive: a confirmed deletion may not take effect
    // while a later answer can still refuse the change.
    dialogs.answer(QStringLiteral("Löschen"));
    dialogs.answer(QStringLiteral("Abbruch"));
    change(QStringLiteral("Deu"));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(grades(), 2);
}

TEST_F(SubjectCodes, NoGradeIsDeletedWhenACourseRefusesTheChange)
{
    createGradeTable();
    grade(1, QStringLiteral("Mat"));
    rows.course(1, QStringLiteral("Mus"), QStringLiteral("1"));
    change(QStringLiteral("Deu"));
    EXPECT_FALSE(accepted);
    // Courses are checked for all removed codes before any question about grades, so the user is
    // not asked about a change that cannot happen.
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_EQ(grades(), 1);
}

TEST_F(SubjectCodes, TheNamedYearGroupAndHalfYearAreCheckedInsteadOfTheContext)
{
    createGradeTable();
    rows.course(1, QStringLiteral("Mus"), QStringLiteral("1"), QStringLiteral("N"), QString(), QStringLiteral("2016-2"),
                QStringLiteral("Jg 8"));
    struct Case {
        const char *what;
        QString yearGroup;   // empty: the context's (Jg 9, 2016-1)
        QString halfYearKey;
        QString newList;
        bool accepted;
        bool deleted;
        QStringList messages;
    };
    // The only course, in Mus, and the only grade, in Mat, belong to Jg 8 in 2016-2. The context
    // and the wrong half-year therefore find nothing. Removing both codes fails on the course, and
    // only the last list, which keeps Mus, gets as far as deleting the grade.
    const std::vector<Case> cases{
        {"context", "", "", "Deu", true, false, {}},
        {"other half-year", "Jg 8", "2016-1", "Deu", true, false, {}},
        {"named year group with courses", "Jg 8", "2016-2", "Deu", false, false,
         {"Es gibt Kurse in Mus. Zuerst die Kurse löschen!"}},
        {"named year group's grades", "Jg 8", "2016-2", "Deu,Mus", true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        grade(3, QStringLiteral("Mat"), QStringLiteral("2016-2"));   // a student of Jg 8
        // The previous row has blanked entries in the list and may have left a refusal, so list,
        // count and flag are set anew for every row.
        current = QStringList{QString(), QStringLiteral("Mat"), QStringLiteral("Deu"), QStringLiteral("Mus")};
        count = 3;
        accepted = true;
        const qsizetype before = dialogs.messages().size();
        if (c.deleted)
            dialogs.answer(QStringLiteral("Löschen"));

        if (c.yearGroup.isEmpty())
            change(c.newList);
        else
            globalsModule::FachKzlListeAendern(QStringLiteral("N"), current, count, c.newList, accepted, c.yearGroup,
                                               c.halfYearKey);

        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(grades(), c.deleted ? 0 : 1);
        EXPECT_EQ(dialogs.messages().mid(before), c.messages);
        // Naming another year group must not switch the global context as a side effect.
        EXPECT_EQ(globalsModule::Jhrg, "Jg 9");
        EXPECT_EQ(globalsModule::stufe, "2016-1");
        ASSERT_TRUE(school.db().execute(QStringLiteral("DELETE FROM NotenSch")));
    }
}

TEST_F(SubjectCodes, TooLongListIsRefused)
{
    QStringList codes;
    // Builds F00 to F60, which is 61 codes of valid length, so the only possible complaint is the
    // one about the size of the list.
    for (int i = 0; i < 61; ++i)
        codes.append(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')));
    current = QStringList(61);
    count = 0;
    change(codes.join(QLatin1Char(',')), QStringLiteral("F"));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(dialogs.messages(), QStringList({"Fehler: Die Liste darf höchstens 60 Fachkürzel enthalten."}));
}

TEST_F(SubjectCodes, ConfirmationAnswersTheDeleteButton)
{
    dialogs.answer(QStringLiteral("Löschen"));
    dialogs.answer(QStringLiteral("Abbruch"));
    EXPECT_TRUE(globalsModule::ConfirmLoesch());
    EXPECT_FALSE(globalsModule::ConfirmLoesch());
    EXPECT_EQ(dialogs.questions().size(), 2);
}

} // namespace
