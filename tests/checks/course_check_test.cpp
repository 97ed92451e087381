// The course check on fixture databases seeded with each defect, the teacher check and the
// class-mask run.

#include "support/checks_school.h"

#include "checks/course_check.h"
#include "support/failing_changes.h"
#include "support/qt_printing.h"

namespace {

class CourseCheckTest : public ChecksSchoolTest {
protected:
    // A half-year whose courses pass every test: one course per elective subject with a student.
    void addCleanHalfYear()
    {
        addStudent({.number = 1, .name = "Berg"});
        int number = 1;
        for (const char *subject : {"Kun", "Mus", "Inf"}) {
            addCourse({.number = number, .subject = subject});
            assign(1, number++);
        }
        addCourse({.number = 4, .kind = "F", .subject = "Deu"});
        assign(1, 4, "F");
    }

    bool check() { return coursecheck::KursKontr(school.db(), context); }
};

TEST_F(CourseCheckTest, ACleanHalfYearShowsNothing)
{
    addCleanHalfYear();
    EXPECT_TRUE(check());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KurseSch").first(), "4");
}

TEST_F(CourseCheckTest, AHalfYearWithoutCoursesOnlyCleansUp)
{
    addCourse({.number = 1, .halfYearKey = "2016-2"});
    addCourse({.number = 2, .halfYearKey = ""});
    addCourse({.number = 3, .yearGroup = ""});
    assign(1, 1, "N", "2016-2");
    assign(2, QVariant(), "N", "2016-2");   // no course
    assign(3, 1, "N", "");                  // no half-year
    assign(4, 1, "N", QVariant());          // a missing half-year is no empty one
    EXPECT_TRUE(check());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(rows("SELECT KursNummer FROM Kurse"), QStringList({"1"}));
    EXPECT_EQ(rows("SELECT SchNummer FROM KurseSch ORDER BY rowid"), QStringList({"1", "4"}));
}

TEST_F(CourseCheckTest, FindingsOfTheCoursesInTheirOrder)
{
    addCleanHalfYear();
    addCourse({.number = 10, .kind = "", .subject = "Mus", .label = "2", .classMask = ""});   // no classes, no kind, no students
    addCourse({.number = 11, .subject = "Kun", .label = "3", .classMask = "   "});            // blanks are a mask
    assign(1, 11, "N", "2016-2");                                                             // students of another half-year only
    EXPECT_TRUE(check());
    EXPECT_EQ(dialogs.messages(), QStringList({"Beim Kurs Mus 2 fehlen die zugeordneten Klassen.",
                                               "Beim Kurs Mus 2 fehlt die Kursart.", "Im Kurs Mus 2 sind keine Schüler.",
                                               "Im Kurs Kun 3 sind keine Schüler."}));
}

TEST_F(CourseCheckTest, ElectiveSubjectsWithoutCourseOfKindN)
{
    addStudent({.number = 1, .name = "Berg"});
    addCourse({.number = 1, .subject = "Kun"});
    addCourse({.number = 2, .kind = "F", .subject = "Deu"});
    assign(1, 1);
    assign(1, 2, "F");
    EXPECT_TRUE(check());
    EXPECT_EQ(dialogs.messages(), QStringList({"Keine Kurse in: Mus,Inf"}));
}

// Support courses are judged against the support list, elective courses against the elective list.
TEST_F(CourseCheckTest, ACourseOutsideItsSubjectListIsDeletedOnlyWhenConfirmed)
{
    addCleanHalfYear();
    addCourse({.number = 20, .kind = "F", .subject = "Kun"});   // an elective subject is no support subject
    addCourse({.number = 21, .subject = "Deu"});                // nor the other way round
    addCourse({.number = 22, .subject = "Kun "});               // a trailing blank is another code
    assign(1, 20, "F");
    assign(1, 21);
    assign(2, 21, "N", "2015-2");
    dialogs.answer("Löschen");
    dialogs.answer("Nicht löschen");
    dialogs.answer("Löschen");
    EXPECT_TRUE(check());
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll Kun gelöscht werden?", "Soll Deu gelöscht werden?",
                                                "Soll Kun  gelöscht werden?"}));
    EXPECT_EQ(dialogs.explanations().first(), "Kun fehlt in der Fachürzelliste des Jahrgangs.");
    EXPECT_EQ(rows("SELECT KursNummer FROM Kurse WHERE KursNummer >= 20"), QStringList({"21"}));
    EXPECT_EQ(rows("SELECT KursNummer, Stufe FROM KurseSch WHERE KursNummer >= 20 ORDER BY rowid"),
              QStringList({"21|2016-1", "21|2015-2"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// A number used twice is never deleted: the younger course gets a new number and takes the
// assignments of its own year group and half-year along.
TEST_F(CourseCheckTest, DuplicateCourseNumbersAreRenumbered)
{
    addCleanHalfYear();
    addCourse({.number = 50, .subject = "Inf", .yearGroup = "10a", .halfYearKey = "2016-1"});
    assign(7, 50, "N", "2016-1", "10a");
    addCourse({.number = 50, .subject = "Mus", .label = "2"});   // younger: in the half-year checked
    assign(8, 50);
    addCourse({.number = 3, .subject = "Kun", .label = "3"});    // same number as the half-year's Inf course
    assign(9, 3);

    EXPECT_TRUE(check());
    EXPECT_EQ(rows("SELECT KursNummer, Jahrgang, FachKuerzel, KursNr FROM Kurse WHERE KursNummer IN (3, 50, 51, 52) "
                   "ORDER BY rowid"),
              QStringList({"3|9a|Inf|1", "50|10a|Inf|1", "52|9a|Mus|2", "51|9a|Kun|3"}));
    // The assignments of course 3 in the half-year cannot be told apart: they stay with the older course.
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer FROM KurseSch WHERE SchNummer IN (1, 7, 8, 9) AND KursNummer IN (3, 50, 51, 52) "
                   "ORDER BY SchNummer"),
              QStringList({"1|3", "7|50", "8|52", "9|3"}));
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Kurse mit doppelten Kursnummern haben neue Kursnummern erhalten: 3 -> 51, 50 -> 52"}));
}

// Assignments of the half-year's courses without a student go, by their rowid: a missing number
// too, and none of another course.
TEST_F(CourseCheckTest, AssignmentsWithoutStudentAreDeletedAndCountedAfterTheCommit)
{
    addCleanHalfYear();
    assign(0, 1);
    assign(QVariant(), 2);
    assign(0, 1, "N", "2015-1");   // another half-year: not one of the half-year's assignments
    EXPECT_TRUE(check());
    EXPECT_EQ(dialogs.messages(), QStringList({"2 leere Schüler-Kurs-Datensätze wurden gelöscht."}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KurseSch WHERE SchNummer = 0 OR SchNummer IS NULL").first(), "1");
    EXPECT_TRUE(check());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// A failing write undoes the whole run, the confirmed deletions included, and reports no success.
TEST_F(CourseCheckTest, ADatabaseErrorRollsTheWholeRunBack)
{
    addCleanHalfYear();
    addCourse({.number = 20, .kind = "F", .subject = "Bio"});
    assign(0, 1);
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE DELETE ON Kurse BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    dialogs.answer("Löschen");
    EXPECT_FALSE(check());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Datenbankfehler: ")) << dialogs.messages().first().toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Kurse WHERE KursNummer = 20").first(), "1");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KurseSch WHERE SchNummer = 0").first(), "1");
}

TEST_F(CourseCheckTest, AFailedSelectReportsAndChangesNothing)
{
    addCleanHalfYear();
    assign(0, 1);
    ASSERT_TRUE(school.db().execute("ALTER TABLE KurseSch RENAME TO Weg"));
    EXPECT_FALSE(check());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Datenbankfehler: "));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Weg WHERE SchNummer = 0").first(), "1");
}

TEST_F(CourseCheckTest, TeacherCodesWithoutTeacher)
{
    addCourse({.number = 1, .teacher = "MEY"});
    addCourse({.number = 2, .teacher = "XYZ", .halfYearKey = "2016-2"});
    addCourse({.number = 3, .teacher = ""});
    addCourse({.number = 4, .teacher = "ABC", .yearGroup = "10a"});
    coursecheck::LehrerKontrolle(school.db(), context);
    EXPECT_EQ(dialogs.messages(), QStringList({"Fehlender Name bei: , XYZ"}));
    school.db().execute("DELETE FROM Kurse WHERE KursNummer IN (2, 3)");
    coursecheck::LehrerKontrolle(school.db(), context);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(CourseCheckTest, ClassMasksFromTheStudentsClasses)
{
    addStudent({.number = 1, .name = "Berg", .schoolClass = "9b"});
    addStudent({.number = 2, .name = "Ott", .schoolClass = "8c"});   // no class of the year group
    addCourse({.number = 1, .classMask = ""});
    addCourse({.number = 2, .subject = "Mus", .classMask = "x"});
    addCourse({.number = 3, .subject = "Inf", .halfYearKey = "2016-2", .classMask = "x"});
    assign(1, 1);
    assign(2, 1);
    coursecheck::KlassSuch(school.db(), context);
    EXPECT_EQ(rows("SELECT KursKlass FROM Kurse ORDER BY KursNummer"),
              QStringList({"01000000000000000000000000", "00000000000000000000000000", "x"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The class search writes the masks of every course in one block: a failing write keeps every
// mask as it was and is reported once.
TEST_F(CourseCheckTest, TheClassSearchWritesAllMasksOrNone)
{
    addStudent({.number = 1, .name = "Berg", .schoolClass = "9b"});
    for (int number : {1, 2, 3}) {
        addCourse({.number = number, .label = QString::number(number), .classMask = "x"});
        assign(1, number);
    }
    const QString before = contentsOf(school.db());
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        const qsizetype messages = dialogs.messages().size();
        {
            const FailingRowChange failure(school.db(), failing);
            coursecheck::KlassSuch(school.db(), context);
        }
        EXPECT_EQ(contentsOf(school.db()), before);
        ASSERT_EQ(dialogs.messages().size(), messages + 1);
        EXPECT_TRUE(dialogs.messages().last().startsWith("Datenbankfehler")) << dialogs.messages().last().toStdString();
    }
    coursecheck::KlassSuch(school.db(), context);
    EXPECT_EQ(rows("SELECT KursKlass FROM Kurse ORDER BY KursNummer"), QStringList(3, "01000000000000000000000000"));
}

} // namespace
