/*
 * Checks the mask a course row stores in KursKlass, one '0' or '1' per class letter from a to z,
 * and the teacher table made from such masks. Most tests write students, courses and assignments,
 * have globalsModule rebuild the mask, and compare the column read back by storedMask with one
 * spelled out by maskWithOnes. The year group, the half-year and the subject lists are
 * program-wide globals, so SetUp selects a context first. The last two tests start from given
 * masks instead and look at the cells UntVertDat fills.
 */
#include "core/class_mask.h"

#include "core/context_rules.h"
#include "core/current_database.h"
#include "core/globals.h"
#include "support/school_rows.h"
#include "support/scripted_dialogs.h"

#include <array>

namespace {

// Positions count from 1, so {1, 3} gives "101" followed by 23 zeros. A position outside 1 to 26
// would index past the string.
QString maskWithOnes(std::initializer_list<int> positions)
{
    QString mask(26, QLatin1Char('0'));
    for (int position : positions)
        mask[position - 1] = QLatin1Char('1');
    return mask;
}

class ClassMask : public ScriptedDialogsTest {
protected:
    void SetUp() override
    {
        globalsModule::selectYearGroup(QStringLiteral("Jg 9"), 2016, 1);
        rows.schoolClass(QStringLiteral("9a"), QStringLiteral("a"));
        rows.schoolClass(QStringLiteral("9b"), QStringLiteral("b"));
        rows.schoolClass(QStringLiteral("9c"), QStringLiteral("c"));
        rows.schoolClass(QStringLiteral("9z"), QStringLiteral("z"));
        // The capital letter has no place among a to z; student 5 sits in this class to show that
        // such a class is passed over.
        rows.schoolClass(QStringLiteral("9X"), QStringLiteral("X"));
        rows.student(1, QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("9a"));
        rows.student(2, QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("9c"));
        rows.student(3, QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("9c"));
        rows.student(4, QStringLiteral("D"), QStringLiteral("d"), QStringLiteral("9z"));
        rows.student(5, QStringLiteral("E"), QStringLiteral("e"), QStringLiteral("9X"));
        // Neither this student's year group nor the class 8a belongs to the selected context, and
        // 8a has no class row.
        rows.student(6, QStringLiteral("F"), QStringLiteral("f"), QStringLiteral("8a"), QStringLiteral("Jg 8"));
    }

    QString storedMask(int course)
    {
        return globalsModule::firstText(QStringLiteral("SELECT KursKlass FROM Kurse WHERE KursNummer = ?"), {course},
                                        QStringLiteral("KursKlass"));
    }

    // The row writer is built from the school, and members are built in the order of their
    // declaration, so school has to stand first.
    SchoolDatabase school;
    SchoolRows rows{school};
};

TEST_F(ClassMask, RebuiltFromTheClassesOfTheAssignedStudents)
{
    rows.course(1, QStringLiteral("Mus"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("MEY"),
                QStringLiteral("2016-1"), QStringLiteral("Jg 9"), maskWithOnes({2}));   // opened by hand for 9b
    // Students 2 and 3 share class 9c and set the same position once. Position 2 was set before
    // and no student of 9b is assigned, so it must fall: the mask is built anew, not merged.
    for (int student : {1, 2, 3})
        rows.assignment(student, 1);
    globalsModule::KlassEintragen(1);
    EXPECT_EQ(storedMask(1), maskWithOnes({1, 3}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ClassMask, LastLetterAndStudentsWithoutAPositionOrRow)
{
    rows.course(2, QStringLiteral("Mus"), QStringLiteral("2"));
    rows.assignment(5, 2);    // class letter "X": no position, skipped
    rows.assignment(4, 2);    // class letter "z"
    rows.assignment(6, 2);    // class of another year group
    rows.assignment(77, 2);   // no student row
    globalsModule::KlassEintragen(2);
    EXPECT_EQ(storedMask(2), maskWithOnes({26}));
}

TEST_F(ClassMask, CourseWithoutAssignmentsIsClosedToEveryClass)
{
    rows.course(3, QStringLiteral("Mus"), QStringLiteral("3"), QStringLiteral("N"), QString(), QStringLiteral("2016-1"),
                QStringLiteral("Jg 9"), maskWithOnes({1, 2}));
    globalsModule::KlassEintragen(3);
    // A closed course keeps a full-length mask of zeros rather than an empty text.
    EXPECT_EQ(storedMask(3), QString(26, QLatin1Char('0')));
    globalsModule::KlassEintragen(404);   // no course row: nothing written, nothing reported
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Student numbers close together and far apart (beyond 32 bits), each with a second row of
// another class behind its first, over two courses rebuilt together.
TEST_F(ClassMask, StudentNumbersCloseTogetherAndFarApart)
{
    using Numbers = std::array<qint64, 3>;
    rows.course(7, QStringLiteral("Mus"), QStringLiteral("7"));
    rows.course(8, QStringLiteral("Kun"), QStringLiteral("8"));
    // 4'000'000'000 is above the signed 32-bit limit of 2'147'483'647, and the last number still
    // fits a qint64, which ends near 9.22 times 10 to the 18th.
    for (const Numbers &numbers : {Numbers{100, 101, 102}, Numbers{200, 4'000'000'000LL, 9'000'000'000'000'000'000LL}}) {
        SCOPED_TRACE(numbers[1]);
        const QString classes[] = {QStringLiteral("9a"), QStringLiteral("9b"), QStringLiteral("9z")};
        for (size_t i = 0; i < numbers.size(); ++i)
            rows.student({.number = numbers[i], .surname = QStringLiteral("S"), .yearGroup = QStringLiteral("Jg 9"),
                          .schoolClass = classes[i]});
        for (size_t i = 0; i < numbers.size(); ++i)   // second rows: never read
            rows.student({.number = numbers[i], .surname = QStringLiteral("T"), .yearGroup = QStringLiteral("Jg 9"),
                          .schoolClass = QStringLiteral("9c")});
        // Only the assignments are cleared between the rounds. The students of the first round
        // stay, which does no harm because the second round uses other numbers.
        school.db().execute(QStringLiteral("DELETE FROM KurseSch"));
        // Course 7 gets the students of 9a and 9b, hence positions 1 and 2. If a second student
        // row were read, position 3 for 9c would show up.
        for (const qint64 number : {numbers[0], numbers[1]})
            rows.assignment({.yearGroup = QStringLiteral("Jg 9"), .student = number, .course = 7, .kind = QStringLiteral("N")});
        // Classes 9b and 9z give positions 2 and 26. In the first round numbers[2] - 1 is 101, the
        // same student assigned twice; in the second round that number has no student row.
        for (const qint64 number : {numbers[1], numbers[2], qint64(numbers[2] - 1)})   // the last: no row
            rows.assignment({.yearGroup = QStringLiteral("Jg 9"), .student = number, .course = 8, .kind = QStringLiteral("N")});
        ASSERT_TRUE(globalsModule::rebuildClassMasks(school.db(), {7, 8}, QStringLiteral("Jg 9")));
        EXPECT_EQ(storedMask(7), maskWithOnes({1, 2}));
        EXPECT_EQ(storedMask(8), maskWithOnes({2, 26}));
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ClassMask, InsideAnOpenTransactionTheCallerCommits)
{
    rows.course(4, QStringLiteral("Mus"), QStringLiteral("4"));
    rows.assignment(1, 4);
    // The rebuild must join the transaction already open and neither commit nor end it. Only then
    // can the rollback bring back the zeros the course row was created with.
    ASSERT_TRUE(school.db().begin());
    globalsModule::KlassEintragen(4);
    EXPECT_TRUE(school.db().inTransaction());
    EXPECT_FALSE(school.db().error());
    ASSERT_TRUE(school.db().rollback());
    EXPECT_EQ(storedMask(4), QString(26, QLatin1Char('0')));
}

TEST_F(ClassMask, TeacherTableHasOneColumnPerSubjectWithCourses)
{
    // Subject lists are filled from index 1, and the count says how far they are valid.
    globalsModule::faechernamNgk[1] = QStringLiteral("Mus");
    globalsModule::faechernamNgk[2] = QStringLiteral("Kun");   // no courses: no column
    globalsModule::faechernamNgk[3] = QStringLiteral("Spo");
    globalsModule::FachanzahlNgk = 3;
    rows.course(1, QStringLiteral("Mus"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("MEY"),
                QStringLiteral("2016-1"), QStringLiteral("Jg 9"), maskWithOnes({1, 2}));
    rows.course(2, QStringLiteral("Mus"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("MEY"),
                QStringLiteral("2016-1"), QStringLiteral("Jg 9"), maskWithOnes({2}));
    rows.course(3, QStringLiteral("Spo"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("SCH"),
                QStringLiteral("2016-1"), QStringLiteral("Jg 9"), maskWithOnes({26}));
    rows.course(4, QStringLiteral("Kun"), QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("ABE"),
                QStringLiteral("2016-1"), QStringLiteral("Jg 9"), maskWithOnes({1}));
    // Kun has one course of the other kind and one of the other half-year; neither earns it a
    // column among the courses of kind N in 2016-1.
    rows.course(5, QStringLiteral("Kun"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("ABE"),
                QStringLiteral("2016-2"), QStringLiteral("Jg 9"), maskWithOnes({1}));

    // Row 0 takes the subject codes and rows 1 to 26 the classes by mask position. The counter
    // goes up by one for a subject, which then stands in column counter + 2, so Mus lands in
    // column 3 and Spo in column 4.
    globalsModule::TeacherTable table(27, QStringList(5));
    int counter = 0;
    globalsModule::UntVertDat(QStringLiteral("n"), counter, table, QStringLiteral("Jg 9"));
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(table[0][3], QStringLiteral("Mus"));
    EXPECT_EQ(table[0][4], QStringLiteral("Spo"));
    // A single teacher keeps a leading blank. Class b is open to both Mus courses, and there the
    // second entry leaves one blank between the two codes and none in front.
    EXPECT_EQ(table[1][3], QStringLiteral(" MEY"));
    EXPECT_EQ(table[2][3], QStringLiteral("MEY MEY"));
    EXPECT_EQ(table[3][3], QString());
    EXPECT_EQ(table[26][4], QStringLiteral(" SCH"));
}

TEST_F(ClassMask, SupportKindWalksTheSupportListAndTheTableGrows)
{
    globalsModule::faechernamFoe[1] = QStringLiteral("Deu");
    globalsModule::FachanzahlFoe = 1;
    rows.course(1, QStringLiteral("Deu"), QStringLiteral("1"), QStringLiteral("F"), QStringLiteral("MEY"),
                QStringLiteral("2016-1"), QStringLiteral("Jg 9"), maskWithOnes({3}));
    // The table starts without rows, so writing class position 3 has to make it at least four rows
    // long. The counter goes from 5 to 6, which puts Deu into column 8.
    globalsModule::TeacherTable table;
    int counter = 5;
    // The kind "X" is not N and is therefore served from the support list.
    globalsModule::UntVertDat(QStringLiteral("X"), counter, table, QStringLiteral("Jg 9"));
    EXPECT_EQ(counter, 6);
    ASSERT_GE(table.size(), 4);
    EXPECT_EQ(table[0][8], QStringLiteral("Deu"));
    EXPECT_EQ(table[3][8], QStringLiteral(" MEY"));
}

} // namespace
