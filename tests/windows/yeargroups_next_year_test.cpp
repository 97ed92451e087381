// Carrying a year group into the next school year.

#include "yeargroups_school.h"

#include "windows/yeargroups/next_school_year.h"

using namespace yeargroups;

TEST(RaisedClassNames, TheGradeGoesUpByOne)
{
    // The whole leading number is raised and the rest kept: "9b" gives 9 + 1 and "b", and "5/6"
    // becomes "6/6" as the second number is not touched. In "Ga" the first letter gives way to 1,
    // and an empty name becomes "1".
    const struct {
        QString name, raised;
    } cases[] = {{"9b", "10b"}, {"10b", "11b"}, {"9", "10"}, {"10", "11"}, {"Ga", "1a"}, {"", "1"}, {"5/6", "6/6"}};
    for (const auto &c : cases)
        EXPECT_EQ(raisedClassName(c.name), c.raised) << c.name.toStdString();
}

// Carries "Jg 9" over through carry(), so that the tests differ just in the courses, students and
// assignments they add before it.
class NextSchoolYearTest : public YearGroupSchoolTest {
protected:
    bool carry(const QString &newName = QStringLiteral("Jg 10 neu"))
    {
        // The subject lists are those of the new year group: "Deu,Mat,Bio" differs from the
        // "Deu,Mat" stored with "Jg 9", which shows which of the two is written.
        return carryIntoNextSchoolYear(school.db(), {"Jg 9", 2016, newName, "Deu,Mat,Bio", "Eng"});
    }
};

TEST_F(NextSchoolYearTest, CopiesTheYearGroupWithNewNumbersAndRaisedClasses)
{
    // The two courses take the numbers 1 and 2, so the copy of the first one becomes number 3.
    const int first = addCourse("Jg 9", "2016-1", "N", "Deu");
    addCourse("Jg 10", "2015-1", "N", "Deu");
    addStudent(1, "Jg 9", "Adler", "9a");
    addStudent(2, "Jg 9", "Berg", "9b");
    addStudent(3, "Jg 10", "Cohn", "10a");
    assign(1, first, "Jg 9", "2016-1");
    assign(2, first, "Jg 9", "2016-1");
    addSupportNeed(2, "Jg 9", "2016-1", "Mat");

    ASSERT_TRUE(carry());

    // The next free number after 1 and 2, and the start year 2016 raised by one.
    EXPECT_EQ(rows("SELECT JahrgNummer, Jahr, JahrgFaecherN, JahrgFaecherF FROM Jahrgaenge WHERE Jahrgang = 'Jg 10 neu'"),
              "3|2017|Deu,Mat,Bio|Eng");
    // The base school has three classes, so the copies are numbered 4 and 5. Letter and tutor are
    // taken over as they are.
    EXPECT_EQ(rows("SELECT KlassNummer, KlasseKurz, KlasseID, Tutor FROM Klassen WHERE Jahrgang = 'Jg 10 neu' ORDER BY KlassNummer"),
              "4|10a|a|MEI / 5|10b|b|");
    // KursNummer is new, while the label KursNr stays "1" as in the source.
    EXPECT_EQ(rows("SELECT KursNummer, Stufe, KursArt, FachKuerzel, KursNr FROM Kurse WHERE Jahrgang = 'Jg 10 neu'"),
              "3|2017-1|N|Deu|1");
    EXPECT_EQ(rows("SELECT SchNummer, Name, Klasse, Gebtag, SchJahrgang FROM Schueler WHERE Jahrgang = 'Jg 10 neu' ORDER BY SchNummer"),
              "4|Adler|10a|03.04.2002|Lomar 9 / 5|Berg|10b|03.04.2002|Lomar 9");
    // Both numbers are translated: students 1 and 2 became 4 and 5, course 1 became 3. An old
    // number here would tie the copy to the source's rows.
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer, Kursart, Stufe FROM KurseSch WHERE Jahrgang = 'Jg 10 neu' ORDER BY SchNummer"),
              "4|3|N|2017-1 / 5|3|N|2017-1");
    // The support need follows student 2 to number 5, but its teacher is not carried over.
    EXPECT_EQ(rows("SELECT SchNummer, Stufe, Fach, Lehrer IS NULL FROM Foerdern WHERE Jahrgang = 'Jg 10 neu'"), "5|2017-1|Mat|1");
    // The source stays as it was.
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler WHERE Jahrgang = 'Jg 9'"), 2);
    EXPECT_EQ(rowCount("SELECT rowid FROM KurseSch WHERE Jahrgang = 'Jg 9'"), 2);
}

// With courses in both half-years only the second half-year's are carried, so that no
// student ends in two courses of one subject and kind.
TEST_F(NextSchoolYearTest, CarriesTheSecondHalfYearsCoursesWhenThereAreAny)
{
    const int autumn = addCourse("Jg 9", "2016-1", "N", "Deu");
    const int spring = addCourse("Jg 9", "2016-2", "N", "Deu");
    addStudent(1, "Jg 9", "Adler", "9a");
    assign(1, autumn, "Jg 9", "2016-1");
    assign(1, spring, "Jg 9", "2016-2");
    addSupportNeed(1, "Jg 9", "2016-1", "Mat");
    addSupportNeed(1, "Jg 9", "2016-2", "Mat");
    addSupportNeed(1, "Jg 9", "2016-2", "Deu");

    ASSERT_TRUE(carry());

    // Label "2" belongs to the spring course. Its half-year 2016-2 becomes 2017-1, the first of
    // the next school year.
    EXPECT_EQ(rows("SELECT KursNr, Stufe FROM Kurse WHERE Jahrgang = 'Jg 10 neu'"), "2|2017-1");
    EXPECT_EQ(rowCount("SELECT rowid FROM KurseSch WHERE Jahrgang = 'Jg 10 neu'"), 1);
    // "Mat" is noted in both half-years of the source and must arrive once.
    EXPECT_EQ(rows("SELECT Fach FROM Foerdern WHERE Jahrgang = 'Jg 10 neu' ORDER BY Fach"), "Deu / Mat");
}

TEST_F(NextSchoolYearTest, YearGroupWithoutStudentsCarriesClassesAndCourses)
{
    addCourse("Jg 9", "2016-1", "F", "Eng");
    ASSERT_TRUE(carry());
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen WHERE Jahrgang = 'Jg 10 neu'"), 2);
    EXPECT_EQ(rowCount("SELECT rowid FROM Kurse WHERE Jahrgang = 'Jg 10 neu'"), 1);
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler WHERE Jahrgang = 'Jg 10 neu'"), 0);
}

TEST_F(NextSchoolYearTest, AnAssignmentOfAStudentOutsideTheYearGroupIsLeftOut)
{
    const int course = addCourse("Jg 9", "2016-1", "N", "Deu");
    addStudent(1, "Jg 9", "Adler", "9a");
    addStudent(2, "Jg 10", "Berg", "10a");
    assign(1, course, "Jg 9", "2016-1");
    assign(2, course, "Jg 9", "2016-1");
    ASSERT_TRUE(carry());
    // Student 2 is not copied, so there is no new number for that assignment. The one row left
    // belongs to the copy of student 1, numbered 3 after 1 and 2.
    EXPECT_EQ(rows("SELECT SchNummer FROM KurseSch WHERE Jahrgang = 'Jg 10 neu'"), "3");
}

TEST_F(NextSchoolYearTest, AFailureLeavesNothingOfTheCopy)
{
    addStudent(1, "Jg 9", "Adler", "9a");
    // Created after addStudent, whose insert it would refuse too.
    school.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON Schueler BEGIN SELECT RAISE(ABORT, 'voll'); END");
    EXPECT_FALSE(carry());
    EXPECT_EQ(dialogs.messages(), QStringList{"Datenbankfehler: voll"});
    EXPECT_EQ(rowCount("SELECT rowid FROM Jahrgaenge"), 2);
    // No class may be left over from the copy: just the three of the base school are there.
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen"), 3);
}

TEST_F(NextSchoolYearTest, NoStudentNumberLeftWritesNothing)
{
    addStudent(1, "Jg 9", "Adler", "9a");
    // The largest 32-bit signed number is taken, so counting on from the highest number would
    // overflow.
    addStudent(2147483647, "Jg 10", "Cohn", "10a");
    EXPECT_FALSE(carry());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith("Es gibt keine freie Nummer mehr"));
    EXPECT_EQ(rowCount("SELECT rowid FROM Jahrgaenge WHERE Jahrgang = 'Jg 10 neu'"), 0);
    EXPECT_EQ(rowCount("SELECT rowid FROM Klassen WHERE Jahrgang = 'Jg 10 neu'"), 0);
    // An open transaction would swallow whatever the program writes next.
    EXPECT_FALSE(school.db().inTransaction());
}
