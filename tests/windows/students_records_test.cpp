// Showing, saving and deleting students without the window.

#include "students_school.h"

#include "windows/students/student_loading.h"
#include "windows/students/student_saving.h"

#include <QDate>

using namespace studentrecords;

namespace {

// The values differ from the fixture's defaults so that a test can tell where a stored value came
// from: class 9b instead of 9a, and a year label "Lomar 9" that is not the year group's name. The
// birth date lacks its leading zeros to show that saving normalises it.
PersonalData form(const QString &name, const QString &firstName)
{
    PersonalData data;
    data.name = name;
    data.firstName = firstName;
    data.sex = QStringLiteral("m");
    data.birthDate = QStringLiteral("3.4.2002");
    data.schoolClass = QStringLiteral("9b");
    data.telephone = QStringLiteral("0815");
    data.email = QStringLiteral("kim@example.org");
    data.yearLabel = QStringLiteral("Lomar 9");
    data.notes = QStringLiteral("Brille");
    return data;
}

} // namespace

using StudentShowingTest = StudentSchoolTest;

// Just the last blank is replaced, so two blanks after "Anna" show as one blank and a hash. The
// mark makes a blank at the end visible in the field.
TEST(StudentShowing, FirstNameShowsAFinalBlankAsHash)
{
    const struct {
        QString stored, shown;
    } cases[] = {{"Anna", "Anna"}, {"Anna ", "Anna#"}, {"Anna  ", "Anna #"}, {"", ""}, {" ", "#"}};
    for (const auto &c : cases)
        EXPECT_EQ(shownFirstName(c.stored), c.shown) << c.stored.toStdString();
}

// 1 January 1900 stands for "no date" in either notation and shows as nothing, like blank text and
// a null value. A time after the date is dropped.
TEST(StudentShowing, BirthDateShowsTheShortDateOrNothing)
{
    const struct {
        QVariant stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("14.03.2005"), "14.03.2005"}, {QStringLiteral("4.3.2005"), "04.03.2005"},
        {QStringLiteral("2005-03-14"), "14.03.2005"}, {QStringLiteral("2005-03-14 00:00:00"), "14.03.2005"},
        {QStringLiteral("01.01.1900"), ""},           {QStringLiteral("1900-01-01"), ""},
        {QStringLiteral("   "), ""},                  {QVariant(), ""},
        {QStringLiteral("im Mai"), "im Mai"},         // no date at all: shown as stored, so it can be corrected
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownBirthDate(c.stored), c.shown) << c.stored.toString().toStdString();
}

TEST_F(StudentShowingTest, ShowsPersonalDataCoursesAndSupportOfTheHalfYear)
{
    addStudent({.number = 7, .name = "O'Brien", .firstName = "Siobhán ", .birthDate = "14.03.2005", .notes = "Allergie"});
    // The first course gets number 1, which the fixture also puts into its place; hence "Raum 1"
    // below.
    const int music = addCourse("N", "Mus");
    const int gone = 99;   // an assignment whose course was deleted keeps its slot empty
    const int art = addCourse("N", "Kun");
    // This course is assigned between music and art. If the half-year were ignored it would take
    // slot 2 and push art into slot 3.
    const int otherHalf = addCourse("N", "Mat", QString(), "2016-2");
    const int german = addCourse("F", "Deu", "MEI");
    // Slots follow the order of these calls: the missing course 99 takes slot 0, music slot 1 and
    // art slot 2.
    assign(7, gone, "N");
    assign(7, music, "N");
    assign(7, otherHalf, "N", "2016-2");
    assign(7, art, "N");
    assign(7, german, "F");
    // These rows feed two places: the support subjects themselves, and the subject code of a
    // support course slot that has no course. The row of 2015-2 must appear in neither.
    addSupportSubject(7, "Eng", "KRA");
    addSupportSubject(7, "Mat", "");
    addSupportSubject(7, "Deu", "ALT", "2015-2");

    const auto view = loadStudent(school.db(), 7, "2016-1");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->number, 7);
    EXPECT_EQ(view->personal.name, "O'Brien");
    // The stored first name ends in a blank, which is shown as a hash.
    EXPECT_EQ(view->personal.firstName, "Siobhán#");
    EXPECT_EQ(view->personal.birthDate, "14.03.2005");
    EXPECT_EQ(view->personal.email, "a@b.de");
    EXPECT_EQ(view->personal.yearLabel, "9a");
    EXPECT_EQ(view->personal.notes, "Allergie");

    EXPECT_EQ(view->electives[0].subjectName, "");
    EXPECT_EQ(view->electives[1].subjectName, "Musik");   // the subject's name, without the course label
    EXPECT_EQ(view->electives[1].place, "Raum 1");
    EXPECT_EQ(view->electives[1].weekday, "Mo");
    EXPECT_EQ(view->electives[1].time, "13:30");
    EXPECT_EQ(view->electives[2].subjectName, "Kunst");
    EXPECT_EQ(view->electives[3].subjectName, "");

    EXPECT_EQ(view->supportSubjects[0].subject, "Eng");
    EXPECT_EQ(view->supportSubjects[0].teacher, "KRA");
    EXPECT_EQ(view->supportSubjects[1].subject, "Mat");
    EXPECT_EQ(view->supportSubjects[2].subject, "");
    // Slot 0 holds the course (replacing the support subject's code), slot 1 only the code.
    EXPECT_EQ(view->supportCourses[0].subjectCode, "Deu");
    EXPECT_EQ(view->supportCourses[0].subjectName, "Deutsch");
    EXPECT_EQ(view->supportCourses[0].teacher, "MEI");
    // No course of kind F fills slot 1, so the code "Mat" comes from support subject 1, while
    // teacher and subject name stay empty.
    EXPECT_EQ(view->supportCourses[1].subjectCode, "Mat");
    EXPECT_EQ(view->supportCourses[1].teacher, "");
    EXPECT_EQ(view->supportCourses[1].subjectName, "");
}

// More rows are stored than there are slots, and loading must stop at the last slot instead of
// writing past it. Electives alternate from Kun at index 0, so index 5 is Mus and shows "Musik".
TEST_F(StudentShowingTest, RowsBeyondTheSlotsAreLeftOut)
{
    addStudent({.number = 3, .name = "Berg", .firstName = "Ida"});
    for (int i = 0; i < 8; ++i)
        assign(3, addCourse("N", i % 2 ? "Mus" : "Kun"), "N");
    for (int i = 0; i < 5; ++i) {
        assign(3, addCourse("F", "Deu"), "F");
        addSupportSubject(3, QStringLiteral("S%1").arg(i), QString());
    }
    const auto view = loadStudent(school.db(), 3, "2016-1");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->electives[5].subjectName, "Musik");
    EXPECT_EQ(view->supportSubjects[2].subject, "S2");
    EXPECT_EQ(view->supportCourses[2].subjectName, "Deutsch");
}

// Two different outcomes: an unknown number gives no view, while a subject code without a stored
// subject still gives a view that shows the code in place of the name. The single message at the
// end belongs to the second case, so the unknown number was silent.
TEST_F(StudentShowingTest, AnUnknownNumberShowsNothingAndAMissingSubjectIsReported)
{
    EXPECT_FALSE(loadStudent(school.db(), 42, "2016-1"));

    addStudent({.number = 1, .name = "Berg", .firstName = "Ida"});
    assign(1, addCourse("N", "Xyz"), "N");
    const auto view = loadStudent(school.db(), 1, "2016-1");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->electives[0].subjectName, "Xyz");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("Konnte den Fachnamen zu 'Xyz' nicht finden."));
}

// The subject names are kept from one student to the next only while the file is unchanged:
// a name changed in between, here or through another connection, shows at once.
TEST_F(StudentShowingTest, ASubjectNameChangedBetweenTwoStudentsShows)
{
    addStudent({.number = 1, .name = "Berg", .firstName = "Ida"});
    assign(1, addCourse("N", "Mus"), "N");
    // Loads the student afresh on every call. The result is used unchecked, so student 1 must
    // exist.
    const auto subjectName = [&] { return loadStudent(school.db(), 1, "2016-1")->electives[0].subjectName; };
    EXPECT_EQ(subjectName(), "Musik");
    ASSERT_TRUE(school.db().execute("UPDATE Faecher SET FachName = 'Tonkunst' WHERE FachKuerzel = 'Mus'"));
    EXPECT_EQ(subjectName(), "Tonkunst");
    // A second connection to the same file makes this change. Watching just the writes of the
    // first connection would miss it and still show "Tonkunst".
    platform::Database other;
    ASSERT_TRUE(other.open(school.db().path()));
    ASSERT_TRUE(other.execute("UPDATE Faecher SET FachName = 'Musik und Tanz' WHERE FachKuerzel = 'Mus'"));
    EXPECT_EQ(subjectName(), "Musik und Tanz");
}

using StudentSavingTest = StudentSchoolTest;

// Student 41 is in another year group and still counts: numbers are unique across the table, so
// the next one is 42, not 1.
TEST_F(StudentSavingTest, ANewStudentGetsTheNextNumberOfTheWholeTable)
{
    addStudent({.number = 41, .name = "Alt", .firstName = "Anna", .yearGroup = "10b"});
    // The empty third argument marks a new student. A change passes the student's number there as
    // text.
    const auto number = saveStudent(school.db(), form("O'Brien", "Kim#"), QString(), "9a");
    ASSERT_TRUE(number);
    EXPECT_EQ(*number, 42);
    const QString where = QStringLiteral(" FROM Schueler WHERE SchNummer = 42");
    EXPECT_EQ(storedText("SELECT Name" + where), "O'Brien");
    EXPECT_EQ(storedText("SELECT Vorname" + where), "Kim#");   // stored as the field shows it
    EXPECT_EQ(storedText("SELECT Jahrgang" + where), "9a");
    EXPECT_EQ(storedText("SELECT SchJahrgang" + where), "9a");   // a new student's year label is the year group
    EXPECT_EQ(storedText("SELECT Gebtag" + where), "03.04.2002");
    EXPECT_EQ(storedText("SELECT email" + where), "kim@example.org");
    EXPECT_EQ(storedText("SELECT Notiz" + where), "Brille");
}

TEST_F(StudentSavingTest, TheFirstStudentOfAnEmptyTableGetsNumberOne)
{
    // With no highest number to build on, counting starts at 1. An empty result would not equal 1,
    // so this also proves that the save succeeded.
    EXPECT_EQ(saveStudent(school.db(), form("Berg", "Ida"), QString(), "9a"), 1);
}

// One row afterwards shows that the student was updated and not inserted again. Unlike a new
// student, a changed one takes the year label from the form.
TEST_F(StudentSavingTest, AChangeKeepsTheNumberAndStoresTheYearLabel)
{
    addStudent({.number = 5, .name = "Berg", .firstName = "Ida", .yearGroup = "9a"});
    PersonalData changed = form("Berg-O'Neill", "Ida");
    // Text that is no date is stored as 01.01.1900, the value that shownBirthDate turns into an
    // empty field.
    changed.birthDate = QStringLiteral("kein Datum");
    EXPECT_EQ(saveStudent(school.db(), changed, "5", "9a"), 5);
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 1);
    const QString where = QStringLiteral(" FROM Schueler WHERE SchNummer = 5");
    EXPECT_EQ(storedText("SELECT Name" + where), "Berg-O'Neill");
    EXPECT_EQ(storedText("SELECT SchJahrgang" + where), "Lomar 9");
    EXPECT_EQ(storedText("SELECT Klasse" + where), "9b");
    EXPECT_EQ(storedText("SELECT Gebtag" + where), "01.01.1900");   // no date
}

// A number that is no longer in the table must not turn the change into an insert, which would
// bring a deleted student back.
TEST_F(StudentSavingTest, AStudentNoLongerStoredIsReportedAndNothingIsWritten)
{
    EXPECT_FALSE(saveStudent(school.db(), form("Berg", "Ida"), "12", "9a"));
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Der Schüler mit der Nummer 12 ist nicht mehr gespeichert."));
    // A transaction left open here would take in whatever this connection writes next, so the
    // early way out has to end it as well.
    EXPECT_FALSE(school.db().inTransaction());
}

TEST_F(StudentSavingTest, ADatabaseErrorIsReportedAndRolledBack)
{
    // Without the table the save fails inside the database. The rest of the message is the
    // database's own wording, so just its beginning is compared.
    ASSERT_TRUE(school.db().execute("DROP TABLE Schueler"));
    EXPECT_FALSE(saveStudent(school.db(), form("Berg", "Ida"), QString(), "9a"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Datenbankfehler: ")) << dialogs.messages()[0].toStdString();
    EXPECT_FALSE(school.db().inTransaction());
}

// Saving removes the old rows of the selected students for this half-year and writes the new ones.
// Student 3 and the rows of 2015-2 have to survive that.
TEST_F(StudentSavingTest, SupportSubjectsReplaceThoseOfTheHalfYearForEverySelectedStudent)
{
    for (int number : {1, 2, 3})
        addStudent({.number = number, .name = "S", .firstName = QString::number(number)});
    addSupportSubject(1, "Deu", "OLD");
    addSupportSubject(1, "Mat", "OLD", "2015-2");
    addSupportSubject(3, "Eng", "OLD");
    const std::array<SupportSubject, SupportSubjectRows> rows{
        {{"Mat", "MEI"}, {"", "KRA"}, {" ", ""}}};   // row 1 has no subject; a blank subject counts
    EXPECT_TRUE(saveSupportSubjects(school.db(), {1, 2}, rows, "9a", "2016-1"));
    // Read as two entries joined by a comma: "Mat/MEI", then a blank subject with an empty
    // teacher, " /". The teacher KRA is missing because row 1 has no subject. A NULL teacher would
    // show as "-".
    EXPECT_EQ(supportSubjects(1), "Mat/MEI, /");
    EXPECT_EQ(supportSubjects(2), "Mat/MEI, /");
    EXPECT_EQ(supportSubjects(3), "Eng/OLD");              // not selected
    EXPECT_EQ(supportSubjects(1, "2015-2"), "Mat/OLD");    // another half-year
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StudentSavingTest, SupportSubjectsWithNoStudentSelectedWriteNothing)
{
    addStudent({.number = 1, .name = "S", .firstName = "A"});
    addSupportSubject(1, "Deu", "OLD");
    // An empty selection counts as success. The old row must stay, since the removal applies to
    // selected students and not to the whole half-year.
    EXPECT_TRUE(saveSupportSubjects(school.db(), {}, {}, "9a", "2016-1"));
    EXPECT_EQ(supportSubjects(1), "Deu/OLD");
}

TEST_F(StudentSavingTest, AFailingSupportSaveIsRolledBackWhole)
{
    addStudent({.number = 1, .name = "S", .firstName = "A"});
    addSupportSubject(1, "Deu", "OLD");
    // A trigger makes the insert of the second student fail after the first one was written.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON Foerdern WHEN NEW.SchNummer = 2 "
                                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    // The array elements not named here are empty, and rows without a subject are not written.
    const std::array<SupportSubject, SupportSubjectRows> rows{{{"Mat", "MEI"}}};
    EXPECT_FALSE(saveSupportSubjects(school.db(), {1, 2}, rows, "9a", "2016-1"));
    EXPECT_EQ(supportSubjects(1), "Deu/OLD");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "Datenbankfehler: gesperrt");
}

using StudentDeletingTest = StudentSchoolTest;

TEST_F(StudentDeletingTest, DeletesStudentsWithAssignmentsAndSupportSubjects)
{
    for (int number : {1, 2, 3})
        addStudent({.number = number, .name = "S", .firstName = QString::number(number)});
    const int course = addCourse("N", "Mus");
    for (int number : {1, 2, 3}) {
        assign(number, course, "N");
        // The second assignment lies in another half-year and has another kind. Deleting a student
        // must take such rows along too, while student 2 keeps both.
        assign(number, course, "F", "2015-2");
        addSupportSubject(number, "Deu", "X");
    }
    EXPECT_TRUE(deleteStudents(school.db(), {1, 3}));
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 1);
    EXPECT_EQ(rowCount("SELECT rowid FROM KurseSch WHERE SchNummer IN (1, 3)"), 0);
    EXPECT_EQ(rowCount("SELECT rowid FROM Foerdern WHERE SchNummer IN (1, 3)"), 0);
    EXPECT_EQ(rowCount("SELECT rowid FROM KurseSch WHERE SchNummer = 2"), 2);
    EXPECT_EQ(supportSubjects(2), "Deu/X");
}

// The database would accept the deletion of student 1. Both rows are still there because the
// refusal of student 2 undoes the whole call.
TEST_F(StudentDeletingTest, AFailureKeepsEveryStudent)
{
    for (int number : {1, 2})
        addStudent({.number = number, .name = "S", .firstName = QString::number(number)});
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE DELETE ON Schueler WHEN OLD.SchNummer = 2 "
                                    "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    EXPECT_FALSE(deleteStudents(school.db(), {1, 2}));
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 2);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "Datenbankfehler: gesperrt");
}

// A new number is the highest stored one plus one and has to fit into an int. With 2147483646
// stored, 2147483647 is still given out; with 2147483647 stored, the save is refused with a
// message.
TEST_F(StudentShowingTest, ANewNumberThatWouldLeaveItsRangeIsRefusedAndNothingIsWritten)
{
    const struct {
        // A variant, because the column can also hold 64-bit integers, real numbers and text. The
        // text "12a" counts as 12 and leads to 13; a highest number of -5 leads to -4, not to 1.
        QVariant highest;
        int expected;   // 0: refused
    } cases[] = {
        {2147483646, 2147483647},
        {2147483647, 0},
        {qint64(9223372036854775807LL), 0},
        {QStringLiteral("99999999999999999999"), 0},
        {1e300, 0},
        {QStringLiteral("12a"), 13},
        {-5, -4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.highest.toString().toStdString());
        // Removes the rows of the previous case, whose numbers would otherwise still be the
        // highest.
        ASSERT_TRUE(school.db().execute(QStringLiteral("DELETE FROM Schueler")));
        // Uses the row builder directly, since the fixture's own Student holds its number as an
        // int and could not carry these values.
        add.student({.number = c.highest, .surname = "Alt"});
        // Messages pile up over all the cases of this test, so each case compares with the count
        // before its own save.
        const qsizetype shownBefore = dialogs.messages().size();
        const auto saved = saveStudent(school.db(), form(QStringLiteral("Neu"), QStringLiteral("Nina")), QString(),
                                       QStringLiteral("9a"));
        if (c.expected == 0) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(rowCount(QStringLiteral("SELECT * FROM Schueler")), 1);
            ASSERT_EQ(dialogs.messages().size(), shownBefore + 1);
            EXPECT_TRUE(dialogs.messages().last().startsWith("Es gibt keine freie Nummer mehr"));
        } else {
            ASSERT_TRUE(saved);
            EXPECT_EQ(*saved, c.expected);
            EXPECT_EQ(storedText(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Name = 'Neu'")),
                      QString::number(c.expected));
            EXPECT_EQ(dialogs.messages().size(), shownBefore);
        }
    }
}
