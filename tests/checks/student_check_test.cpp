// The student data check: genders reported, empty records deleted, one-letter prefixes
// dropped, all in one transaction.

#include "support/checks_school.h"

#include "checks/student_check.h"
#include "support/qt_printing.h"

namespace {

// Tests store their rows, run check, and then compare the findings with what is left in the tables
// and what the dialogs were shown.
class StudentCheckTest : public ChecksSchoolTest {
protected:
    // The year group is fixed to 9a, so students a test puts into 10a lie outside the check. The
    // result is empty when the students cannot be read.
    std::optional<studentcheck::Findings> check() { return studentcheck::checkStudents(school.db(), "9a"); }
};

TEST_F(StudentCheckTest, AYearGroupWithoutStudentsHasNoFindings)
{
    const auto findings = check();
    ASSERT_TRUE(findings);
    EXPECT_TRUE(findings->missingGender.isEmpty());
    EXPECT_EQ(findings->deletedRecords, 0);
}

TEST_F(StudentCheckTest, GendersOtherThanWOrM)
{
    int number = 1;
    // W and M count in either letter case. A leading blank is not trimmed away, so " W" is
    // reported as S5.
    for (const char *gender : {"W", "m", "w", "", " W", "X", "weiblich"}) {
        addStudent({.number = number, .name = QStringLiteral("S%1").arg(number), .gender = gender});
        ++number;
    }
    addStudent({.number = number, .name = "Null", .gender = QVariant()});
    addStudent({.number = 99, .name = "Fremd", .gender = "", .yearGroup = "10a"});
    EXPECT_EQ(check()->missingGender, QStringList({"S4", "S5", "S6", "S7", "Null"}));
}

TEST_F(StudentCheckTest, SurnamesWithAOneLetterPrefixAreRepaired)
{
    // Exactly one character before the hyphen makes a prefix: "A-Meier" becomes "Meier", while
    // none or two leave the name alone. "A-" shrinks to an empty surname, yet its record is still
    // there afterwards, so the repair does not feed the deletion of the same run.
    const char *names[] = {"A-Meier", "-Meier", "AB-Meier", "A", "A-"};
    for (int i = 0; i < 5; ++i)
        addStudent({.number = i + 1, .name = names[i], .gender = "M"});
    const auto findings = check();
    EXPECT_TRUE(findings->missingGender.isEmpty());
    EXPECT_EQ(rows("SELECT Name FROM Schueler ORDER BY rowid"), QStringList({"Meier", "-Meier", "AB-Meier", "A", ""}));
}

// A record without surname goes by its rowid; the assignments of its number go only when no
// other record keeps the number.
TEST_F(StudentCheckTest, EmptyRecordsAreDeletedWithTheirAssignments)
{
    // Blanks alone count as no surname. The missing gender is still reported, under the name as
    // stored, although the record goes in the same run.
    addStudent({.number = 1, .name = "   ", .gender = ""});
    addStudent({.number = 2, .name = QVariant(), .gender = "W"});
    addStudent({.number = 3, .name = "", .gender = "W"});
    addStudent({.number = 3, .name = "Berg", .gender = "W", .yearGroup = "10a"});   // same number elsewhere
    addStudent({.number = 4, .name = "Ott", .gender = "M"});
    for (int student : {1, 2, 3, 4})
        assign(student, 7);
    // Year group and half-year do not limit the deletion: number 1 loses this assignment too.
    assign(1, 8, "N", "2015-2", "8a");
    const auto findings = check();
    EXPECT_EQ(findings->missingGender, QStringList({"   "}));
    EXPECT_EQ(findings->deletedRecords, 3);
    EXPECT_EQ(rows("SELECT SchNummer, Name FROM Schueler ORDER BY rowid"), QStringList({"3|Berg", "4|Ott"}));
    EXPECT_EQ(rows("SELECT SchNummer FROM KurseSch ORDER BY rowid"), QStringList({"3", "4"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StudentCheckTest, ADatabaseErrorRollsBackAndKeepsTheFindings)
{
    addStudent({.number = 1, .name = "", .gender = "W"});
    addStudent({.number = 2, .name = "A-Meier", .gender = "W"});
    // The trigger refuses updates only, so the deletion of record 1 succeeds and the prefix repair
    // of record 2 fails after it. Both rows must be back, while the findings still count the one
    // deletion.
    ASSERT_TRUE(school.db().execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Schueler BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    const auto findings = check();
    EXPECT_EQ(findings->deletedRecords, 1);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Datenbankfehler: "));
    EXPECT_EQ(rows("SELECT Name FROM Schueler ORDER BY rowid"), QStringList({"", "A-Meier"}));
}

TEST_F(StudentCheckTest, UnreadableStudentsAreReported)
{
    // With the table gone the read of the students fails, which must leave no transaction open.
    ASSERT_TRUE(school.db().execute("ALTER TABLE Schueler RENAME TO Weg"));
    EXPECT_FALSE(check());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Datenbankfehler: "));
    EXPECT_FALSE(school.db().inTransaction());
}

} // namespace
