// The courses tab: the course list and form, saving and deleting courses, the class boxes and
// masks, and the transfer into the second half-year.

#include "masterdata_school.h"

#include "core/globals.h"
#include "windows/masterdata/course_records.h"
#include "windows/masterdata/course_transfer.h"
#include "windows/masterdata/lefaklaku.h"

#include <QMenu>

namespace g = globalsModule;
using namespace masterdata;

// Sets up six courses around the context of year group 9a, kind N and half-year 2016-1. Only 1, 2
// and 6 belong in the list; the other three each miss it for a different reason. Tests that save a
// new course expect number 7, the next after all six, listed or not.
class MasterDataCoursesTest : public MasterDataTest {
protected:
    MasterDataCoursesTest()
    {
        addCourse(1, "N", "Mat", "SCH");
        addCourse(2, "N", "Deu", "MEI");
        addCourse(3, "N", "Eng", "MEI");                 // not in the year group's list
        addCourse(4, "F", "Deu", "MEI");                 // the other kind
        addCourse(5, "N", "Deu", "MEI", "2016-2");       // the other half-year
        addCourse(6, "N", "Fkr", "XYZ");
    }

    // Gives number and title of each row in list order, for example "2:Deutsch 2".
    QStringList listed()
    {
        QStringList rows;
        for (int row = 0; row < window->KurseList()->listCount(); ++row)
            rows << window->KurseList()->cell(row, 0) + ":" + window->KurseList()->cell(row, 2);
        return rows;
    }

    // Rows follow the subject list, not the course numbers, so a course has to be searched for. If
    // it is absent the failure is recorded and -1 returned, the same value the list gives when
    // nothing is chosen.
    int rowOfCourse(int number)
    {
        for (int row = 0; row < window->KurseList()->listCount(); ++row) {
            if (window->KurseList()->cell(row, 0) == QString::number(number))
                return row;
        }
        ADD_FAILURE() << "no course " << number;
        return -1;
    }

    void choose(int number) { window->KurseList()->setListIndex(rowOfCourse(number)); }

    QString storedCourse(int number, const QString &column)
    {
        // A column name cannot be bound as an SQL parameter, so it is put into the statement as
        // text; the number is bound.
        return storedText(QStringLiteral("SELECT \"%1\" FROM Kurse WHERE KursNummer = ?").arg(column), {number});
    }
};

TEST_F(MasterDataCoursesTest, ListsTheCoursesOfTheContextInSubjectListOrder)
{
    open(LeFaKlaKu::CoursesTab);
    // The order 2, 1, 6 is neither that of the numbers nor the alphabet, which would put "Fk:
    // Robotik" before "Mathematik". It can only come from the year group's subject list.
    EXPECT_EQ(listed(), QStringList({"2:Deutsch 2", "1:Mathematik 1", "6:Fk: Robotik 6"}));
    EXPECT_TRUE(window->KurseList()->isColumnHidden(0));
    EXPECT_EQ(window->KurseList()->listIndex(), -1);
}

TEST_F(MasterDataCoursesTest, ChoosingACourseLoadsItIntoTheForm)
{
    open(LeFaKlaKu::CoursesTab);
    choose(6);
    EXPECT_EQ(window->KursNummer()->text(), "6");
    EXPECT_EQ(window->KursJahrgang()->text(), "9a");
    EXPECT_EQ(window->Fachkurz1()->text(), "Fkr");
    EXPECT_EQ(window->KursFach()->text(), "Fk: Robotik");
    EXPECT_EQ(window->Kursart()->text(), "Forscherkurs");
    EXPECT_EQ(window->KursTag()->text(), "Mo");
    EXPECT_EQ(window->Kurszeit()->text(), "13.30");
    EXPECT_EQ(window->FachOrt1()->text(), "Raum 6");
    EXPECT_EQ(window->KursLehrername()->text(), "XYZ");   // no such teacher: the code itself
    EXPECT_TRUE(window->Klass(0)->isChecked());
    EXPECT_FALSE(window->Klass(1)->isChecked());
    EXPECT_TRUE(window->KursSpeichern()->isEnabled());
    EXPECT_TRUE(window->Kursloeschen()->isEnabled());
    // Choosing a course also sets the global course number, so the choice reaches beyond this
    // window.
    EXPECT_EQ(g::KursNumber, 6);
    choose(2);
    EXPECT_EQ(window->KursLehrername()->text(), "Frau Dr.Meier");
}

TEST_F(MasterDataCoursesTest, AStoredTimeInAnotherFormIsKeptAsItIs)
{
    // The time field has an input mask for times like 13.30, and a QLineEdit drops characters that
    // do not fit its mask. The mask must be off while this value is shown, or saving would store a
    // mangled time, and on again for the next course.
    school.db().execute("UPDATE Kurse SET KursZeit = '8:00 Uhr' WHERE KursNummer = 2");
    open(LeFaKlaKu::CoursesTab);
    choose(2);
    EXPECT_EQ(window->Kurszeit()->text(), "8:00 Uhr");
    window->KursSpeichern_Action();
    EXPECT_EQ(storedCourse(2, "KursZeit"), "8:00 Uhr");
    choose(1);
    EXPECT_EQ(window->Kurszeit()->text(), "13.30");
    EXPECT_FALSE(window->Kurszeit()->inputMask().isEmpty());
}

TEST_F(MasterDataCoursesTest, TheKindTextFollowsKindAndSubjectName)
{
    struct Case {
        const char *kind, *subjectName, *text;
    };
    // Kind F wins over the subject name. For kind N the name must begin with "fk:", in upper or
    // lower case and with the colon, to give Forscherkurs; "FK Robotik" has no colon and stays a
    // Neigungskurs.
    for (const Case &c : {Case{"F", "Fk: Robotik", "Förderkurs"}, Case{"N", "fk:Robotik", "Forscherkurs"},
                          Case{"N", "Deutsch", "Neigungskurs"}, Case{"n", "FK Robotik", "Neigungskurs"}})
        EXPECT_EQ(courseKindText(c.kind, c.subjectName), c.text) << c.kind << " " << c.subjectName;
}

TEST_F(MasterDataCoursesTest, ANewCourseEmptiesTheFormButKeepsPlaceAdditionAndKind)
{
    open(LeFaKlaKu::CoursesTab);
    choose(6);
    window->KursNeu_Action();
    EXPECT_EQ(window->KursNummer()->text(), "");
    // A new course shows the year group with "Jahrg" in front, a loaded one only "9a".
    EXPECT_EQ(window->KursJahrgang()->text(), "Jahrg 9a");
    EXPECT_EQ(window->Fachkurz1()->text(), "");
    EXPECT_EQ(window->KursFach()->text(), "");
    EXPECT_EQ(window->Kursart()->text(), "Forscherkurs");
    EXPECT_EQ(window->FachOrt1()->text(), "Raum 6");
    EXPECT_FALSE(window->Klass(0)->isChecked());
    // Without a number there is nothing to delete yet, but the form can be saved.
    EXPECT_FALSE(window->Kursloeschen()->isEnabled());
    EXPECT_TRUE(window->KursSpeichern()->isEnabled());
}

TEST_F(MasterDataCoursesTest, SavingANewCourseNumbersItAndASecondSaveChangesIt)
{
    open(LeFaKlaKu::CoursesTab);
    window->KursNeu_Action();
    // The entry is picked by position, so the assertion makes sure that it is "Mat" before it is
    // triggered.
    QAction *mat = window->Fachkurz1()->menu()->actions().at(2);
    ASSERT_EQ(mat->text(), "Mat");
    mat->trigger();
    // The space in front is dropped, and "/", ":" and "." each become "-", which gives 2-3-4-5.
    window->KursNr()->setText(" 2/3:4.5");
    window->KursLehrer()->setText("MEI");
    window->KursTag()->setText("Dienstag");
    // Ticks the boxes of the year group's three classes, so the stored mask begins with 111 and
    // goes on with zeros.
    window->PushButton1_Action();
    window->KursSpeichern_Action();
    // The number goes back into the form after the first save. That is what makes the second save
    // change course 7 instead of adding course 8.
    EXPECT_EQ(window->KursNummer()->text(), "7");
    EXPECT_EQ(storedCourse(7, "KursNr"), "2-3-4-5");
    EXPECT_EQ(storedCourse(7, "KursArt"), "N");
    EXPECT_EQ(storedCourse(7, "KursTag"), "Di");
    EXPECT_EQ(storedCourse(7, "KursKlass"), "11100000000000000000000000");
    EXPECT_EQ(storedCourse(7, "Stufe"), "2016-1");
    EXPECT_TRUE(listed().contains("7:Mathematik 2-3-4-5"));

    window->KursLehrer()->setText("SCH");
    window->Kursart()->setText("Förderkurs");
    window->KursSpeichern_Action();
    EXPECT_EQ(rowCount("SELECT * FROM Kurse WHERE KursNummer = 7"), 1);
    EXPECT_EQ(storedCourse(7, "LehrerKuerzel"), "SCH");
    EXPECT_EQ(storedCourse(7, "KursArt"), "N");   // a change never changes the kind
}

TEST_F(MasterDataCoursesTest, ANewCourseWithoutASubjectIsStoredWithoutAMessage)
{
    open(LeFaKlaKu::CoursesTab);
    window->KursNeu_Action();
    window->KursNr()->setText("1");
    // An empty subject is accepted: the course gets its number and is stored with an empty subject
    // code.
    window->KursSpeichern_Action();
    EXPECT_EQ(window->KursNummer()->text(), "7");
    EXPECT_EQ(storedCourse(7, "FachKuerzel"), "");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('|').toStdString();
}

TEST_F(MasterDataCoursesTest, TheCourseNumberTextIsNormalisedAtFirstOccurrences)
{
    struct Case {
        const char *typed, *stored;
    };
    // Each replacement is done once, at the first place it fits: "1//2" keeps its second slash,
    // while "1/2:3.4" has three different characters and loses all of them. Stored numbers already
    // have this form, so replacing all occurrences would change the results.
    for (const Case &c : {Case{"a  b", "a b"}, Case{"1//2", "1-/2"}, Case{"1/2:3.4", "1-2-3-4"}, Case{"x", "x"}})
        EXPECT_EQ(normalisedCourseNr(c.typed), c.stored) << c.typed;
    // Forscherkurs is only a display name for kind N, so it goes back to that letter. An empty
    // text gives no letter.
    EXPECT_EQ(courseKindLetter("Forscherkurs"), "N");
    EXPECT_EQ(courseKindLetter("Förderkurs"), "F");
    EXPECT_EQ(courseKindLetter(""), "");
}

TEST_F(MasterDataCoursesTest, TheMaskKeepsTheTicksOfHiddenBoxes)
{
    // The last place of the mask belongs to a box that is hidden, since the year group has only
    // three classes. Building the mask from the visible boxes alone would lose this 1.
    school.db().execute("UPDATE Kurse SET KursKlass = '00000000000000000000000001' WHERE KursNummer = 2");
    open(LeFaKlaKu::CoursesTab);
    choose(2);
    window->Klass(1)->setChecked(true);
    window->KursSpeichern_Action();
    EXPECT_EQ(storedCourse(2, "KursKlass"), "01000000000000000000000001");
}

TEST_F(MasterDataCoursesTest, ANewCourseCarriesNoTickOfTheCourseShownBefore)
{
    school.db().execute("UPDATE Kurse SET KursKlass = '00000000000000000000000001' WHERE KursNummer = 2");
    open(LeFaKlaKu::CoursesTab);
    choose(2);
    // Hidden ticks are kept when a course is saved, so a new course has to clear them too.
    // Otherwise the last 1 of course 2 would go unseen into course 7.
    window->KursNeu_Action();
    window->Klass(2)->setChecked(true);
    window->KursSpeichern_Action();
    EXPECT_EQ(storedCourse(7, "KursKlass"), "00100000000000000000000000");
}

TEST_F(MasterDataCoursesTest, AFailedSaveIsReportedAndWritesNothing)
{
    // The trigger refuses the insert with a text of its own, which must reach the user. The number
    // field stays empty, so the form still stands for a new course and can be saved again.
    ASSERT_TRUE(school.db().execute("CREATE TRIGGER refuse BEFORE INSERT ON Kurse BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    open(LeFaKlaKu::CoursesTab);
    window->KursNeu_Action();
    window->KursSpeichern_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
    EXPECT_EQ(window->KursNummer()->text(), "");
    EXPECT_EQ(rowCount("SELECT * FROM Kurse"), 6);
}

TEST_F(MasterDataCoursesTest, ACourseNumberBeyondTheRangeIsRefused)
{
    // This is the largest signed 32-bit number, so the next one would overflow. The save has to
    // stop with a message, insert nothing and close its transaction.
    addCourse(2147483647, "N", "Deu");
    WorkingContext context = WorkingContext::current();
    EXPECT_FALSE(saveCourse(school.db(), CourseForm{}, context));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith("Für die Tabelle Kurse kann keine neue Nummer vergeben werden."));
    EXPECT_EQ(rowCount("SELECT * FROM Kurse"), 7);
    EXPECT_FALSE(school.db().inTransaction());
}

TEST_F(MasterDataCoursesTest, SavingACourseThatIsGoneWritesNothing)
{
    open(LeFaKlaKu::CoursesTab);
    choose(2);
    // The course disappears while the form still shows it. The save then finds no row to change
    // and must report this, not bring the course back as a new one.
    school.db().execute("DELETE FROM Kurse WHERE KursNummer = 2");
    window->KursSpeichern_Action();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith("Der Kurs mit der Nummer 2 ist nicht mehr gespeichert."));
    EXPECT_EQ(rowCount("SELECT * FROM Kurse WHERE KursNummer = 2"), 0);
    EXPECT_FALSE(school.db().inTransaction());
}

TEST_F(MasterDataCoursesTest, DeletingRemovesTheChosenCoursesWithEveryAssignment)
{
    addStudent(1, "9a");
    assign(1, 2);
    // The same student has course 2 in both half-years. Deleting the course must clear both rows,
    // and only the assignment to course 1 may remain.
    assign(1, 2, "N", "2016-2");
    assign(1, 1);
    open(LeFaKlaKu::CoursesTab);
    window->KurseList()->setRowSelected(rowOfCourse(2), true);
    window->KurseList()->setRowSelected(rowOfCourse(6), true);
    // The cancelled run comes first and must leave all six courses; the same selection then serves
    // the confirmed run.
    dialogs.answer("Abbruch");
    window->Kursloeschen_Action();
    EXPECT_EQ(rowCount("SELECT * FROM Kurse"), 6);
    dialogs.answer("Löschen");
    window->Kursloeschen_Action();
    EXPECT_EQ(dialogs.questions().last(), "Soll die Kurse wirklich gelöscht werden?");
    EXPECT_EQ(column("SELECT KursNummer FROM Kurse ORDER BY KursNummer"), "1,3,4,5");
    EXPECT_EQ(column("SELECT KursNummer FROM KurseSch"), "1");
    EXPECT_EQ(listed(), QStringList({"1:Mathematik 1"}));
}

TEST_F(MasterDataCoursesTest, TheClassSearchBuildsEveryListedMaskFromItsStudents)
{
    // Each student's class sets the place it has in the year group: 9a is the first and 9c the
    // third, which gives 101 and then zeros. 7x has no place and adds nothing.
    addStudent(1, "9a");
    addStudent(2, "9c");
    addStudent(3, "7x");   // a class the year group does not have
    for (int student : {1, 2, 3})
        assign(student, 2);
    open(LeFaKlaKu::CoursesTab);
    window->KlassSuch1_Action();
    EXPECT_EQ(storedCourse(2, "KursKlass"), "10100000000000000000000000");
    // Nobody is assigned to course 1, so its mask is rebuilt as all zeros and the earlier tick is
    // lost.
    EXPECT_EQ(storedCourse(1, "KursKlass"), "00000000000000000000000000");
    EXPECT_EQ(storedCourse(4, "KursKlass"), "1000");   // not listed: unchanged
}

// Adds students and assignments in both half-years to the six courses. Student 9 belongs to year
// group 10b but has a course of the second half-year, which shows whether a transfer stays within
// its own year group.
class MasterDataTransferTest : public MasterDataCoursesTest {
protected:
    MasterDataTransferTest()
    {
        addStudent(1, "9a");
        addStudent(2, "9b");
        addStudent(9, "10a", "10b");
        assign(1, 2);
        assign(1, 4, "F");
        assign(2, 2);
        assign(1, 5, "N", "2016-2");   // an earlier second half-year
        assign(9, 5, "N", "2016-2");
    }
};

TEST_F(MasterDataTransferTest, AllCoursesReplaceTheSecondHalfYear)
{
    open(LeFaKlaKu::CoursesTab);
    dialogs.answer("Übertragen");
    window->KursEinrichten_Action();
    EXPECT_EQ(dialogs.explanations(), QStringList({"Vorhandene Daten werden überschrieben."}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Die Kurse wurden übertragen."}));
    // Course 5, the old second half-year, is gone. Courses 1, 2, 3, 4 and 6 are copied in that
    // order as 7 to 11, including the unlisted Eng and the course of kind F.
    EXPECT_EQ(column("SELECT FachKuerzel || KursArt FROM Kurse WHERE Stufe = '2016-2' ORDER BY KursNummer"),
              "MatN,DeuN,EngN,DeuF,FkrN");
    // The assignments must follow the new numbers: 2 became 8 and 4 became 10, so student 1 now
    // has 8 and 10. His old row for course 5 is removed.
    EXPECT_EQ(column("SELECT KursNummer FROM Kurse WHERE Stufe = '2016-2' ORDER BY KursNummer"), "7,8,9,10,11");
    EXPECT_EQ(column("SELECT SchNummer || ':' || KursNummer || Kursart FROM KurseSch WHERE Stufe = '2016-2' ORDER BY rowid"),
              "9:5N,1:8N,2:8N,1:10F");   // the other year group's student keeps his row
    EXPECT_EQ(rowCount("SELECT * FROM Kurse WHERE Stufe = '2016-1'"), 5);
}

TEST_F(MasterDataTransferTest, ChosenCoursesAreAddedWithEveryAssignment)
{
    open(LeFaKlaKu::CoursesTab);
    window->KurseList()->setRowSelected(rowOfCourse(2), true);
    dialogs.answer("Übertragen");
    // Unlike the full transfer this one only adds. Pressed twice it makes two copies of course 2,
    // numbers 7 and 8, each with the assignments of students 1 and 2, hence four rows. Course 5
    // and its two rows stay.
    window->KursEinrichten1_Action();
    dialogs.answer("Übertragen");
    window->KursEinrichten1_Action();
    EXPECT_EQ(column("SELECT KursNummer FROM Kurse WHERE Stufe = '2016-2' ORDER BY KursNummer"), "5,7,8");
    EXPECT_EQ(rowCount("SELECT * FROM KurseSch WHERE KursNummer IN (7, 8) AND Stufe = '2016-2'"), 4);
    EXPECT_EQ(rowCount("SELECT * FROM KurseSch WHERE KursNummer = 5"), 2);
}

TEST_F(MasterDataTransferTest, TheSecondHalfYearPointsToTheYearGroupWindow)
{
    // From the second half-year there is no later one to copy into, so both buttons end with the
    // hint and write nothing. Only the full transfer asks first and needs an answer prepared.
    useContext(1, 2);
    open(LeFaKlaKu::CoursesTab);
    window->KursEinrichten1_Action();   // no question first
    dialogs.answer("Übertragen");
    window->KursEinrichten_Action();    // the question first
    const QString hint =
        "Für das neue Schuljahr bitte die Jahrgangsdatei in 'Jahrgangsdaten' in das neue Schuljahr üertragen.";
    EXPECT_EQ(dialogs.messages(), QStringList({hint, hint}));
    EXPECT_EQ(dialogs.questions().size(), 1);
    EXPECT_EQ(rowCount("SELECT * FROM Kurse"), 6);
}

TEST_F(MasterDataTransferTest, AFailedTransferRollsEverythingBack)
{
    // The trigger lets rows of kind N through and fails at the first F row, when the old half-year
    // is already deleted and new courses are written. Course 5 and its two assignments can only be
    // there afterwards if deleting and copying share one transaction.
    ASSERT_TRUE(school.db().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON KurseSch WHEN NEW.Kursart = 'F' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    open(LeFaKlaKu::CoursesTab);
    dialogs.answer("Übertragen");
    window->KursEinrichten_Action();
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: gesperrt"}));
    EXPECT_EQ(column("SELECT KursNummer FROM Kurse WHERE Stufe = '2016-2'"), "5");
    EXPECT_EQ(rowCount("SELECT * FROM KurseSch WHERE Stufe = '2016-2'"), 2);
}
