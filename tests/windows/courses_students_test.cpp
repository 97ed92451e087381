// The course-to-students window driven as the user drives it, with scripted dialogs.

#include "courses_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "widgets/auto_button.h"
#include "widgets/im_splitter.h"
#include "windows/courses/assignment_list.h"
#include "windows/courses/kurseschueler.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>

// Opens the window that assigns students to courses. The year group is spread over four lists
// numbered from 1, with rows from 0, so the helpers look a student up by the number in cell 0
// instead of by a fixed place. The single instance owns the window; the base class deletes it.
class CourseStudentsTest : public CourseSchoolTest {
protected:
    KurseSchueler *open()
    {
        window = KurseSchueler::instance();
        return window;
    }

    void chooseCourse(int number) { chooseRow(*window->KursListBox(), number); }

    // Where a student stands: "list:row".
    QString placeOf(int student)
    {
        for (int l = 1; l <= 4; ++l) {
            for (int row = 0; row < window->ListBox(l)->listCount(); ++row) {
                if (window->ListBox(l)->cell(row, 0) == QString::number(student))
                    return QStringLiteral("%1:%2").arg(l).arg(row);
            }
        }
        return QStringLiteral("-");
    }

    void setStudentSelected(int student, bool selected = true)
    {
        const QStringList place = placeOf(student).split(':');
        // For a student who is not listed, placeOf answers "-", which splits into one part. The
        // assertion leaves the helper here, before the missing second part is read.
        ASSERT_EQ(place.size(), 2) << student;
        window->ListBox(place[0].toInt())->setRowSelected(place[1].toInt(), selected);
    }

    // The selected students of the four lists, sorted, as "1,4".
    QString selectedStudents()
    {
        QList<int> numbers;
        for (int l = 1; l <= 4; ++l) {
            for (int row = 0; row < window->ListBox(l)->listCount(); ++row) {
                if (window->ListBox(l)->isRowSelected(row))
                    numbers << window->ListBox(l)->cell(row, 0).toInt();
            }
        }
        // The numbers are sorted as integers, so 2 comes before 10. As texts they would stand the
        // other way round.
        std::sort(numbers.begin(), numbers.end());
        QStringList texts;
        for (int n : numbers)
            texts << QString::number(n);
        return texts.join(',');
    }

    void save()
    {
        // The window asks only while zuerst is false, so an answer is prepared for the first save
        // and for no later one.
        if (!window->zuerst)
            dialogs.answer("Zuordnen");
        window->Speichern()->Action();
    }

    KurseSchueler *window = nullptr;
};

TEST_F(CourseStudentsTest, ListsTheCoursesOfItsKindInSubjectOrderWithTheirNames)
{
    // Mus is stored first and Deu with label 2 before label 1. The list must follow the subject
    // order Deu, Mat, Mus, but keep the stored order within Deu and not sort by label.
    const int mus = course("Mus", "N", "1");
    const int deu2 = course("Deu", "N", "2");
    const int deu1 = course("Deu", "N", "1");
    course("Deu", "F", "1");             // another kind
    course("Kun", "N", "1");             // a subject outside the list
    course("Mat", "N", "1", "2016-2");   // another half-year
    open();
    AssignmentList *list = window->KursListBox();
    ASSERT_EQ(list->listCount(), 3);
    EXPECT_EQ(list->cell(0, 0), QString::number(deu2));   // within a subject in stored order
    EXPECT_EQ(list->cell(1, 0), QString::number(deu1));
    EXPECT_EQ(list->cell(2, 0), QString::number(mus));
    EXPECT_EQ(list->cell(0, 1), "N");
    EXPECT_EQ(list->cell(0, 2), "Deutsch  2");
    EXPECT_EQ(list->cell(0, 3), "");
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_FALSE(window->Speichern()->isEnabled());
    EXPECT_FALSE(window->Loeschen()->isEnabled());
    EXPECT_FALSE(window->PopupWahl()->isVisible());
    EXPECT_EQ(window->windowTitle(), "Kurszuordnung");
    EXPECT_EQ(window->centralWidget()->size(), QSize(1048, 646));
}

TEST_F(CourseStudentsTest, EveryStudentOfTheYearGroupIsListed)
{
    struct Case {
        int students;
        QList<int> rows;
    };
    // The first three lists take 35 students each and the fourth takes the rest, however many: 420
    // less 105 leaves 315.
    const Case cases[] = {{35, {35, 0, 0, 0}}, {36, {35, 1, 0, 0}}, {420, {35, 35, 35, 315}}};
    int first = 1;
    for (const Case &c : cases) {
        school.db().execute("DELETE FROM Schueler");
        addStudents(c.students, first);
        // Student numbers go on from case to case, starting at 1, 36 and 72, so none is used twice
        // although the Schueler table is emptied each time.
        first += c.students;
        open();
        for (int l = 1; l <= 4; ++l)
            EXPECT_EQ(window->ListBox(l)->listCount(), c.rows[l - 1]) << c.students << " list " << l;
        // The window is closed so that the next case opens on its own students.
        window->close();
    }
}

TEST_F(CourseStudentsTest, NamesAreInSortOrderOrByClass)
{
    addStudent({.number = 1, .name = "von der Heide", .firstName = "Anna", .schoolClass = "9b"});
    addStudent({.number = 2, .name = "Vonhoff", .firstName = "Udo", .schoolClass = "9a"});
    addStudent({.number = 3, .name = "Äbel", .firstName = "Tim", .schoolClass = "9b"});
    addStudent({.number = 4, .name = "von Berg", .firstName = "Karl", .schoolClass = "9a"});
    open();
    auto names = [this] {
        QStringList rows;
        for (int row = 0; row < window->ListBox(1)->listCount(); ++row)
            rows << window->ListBox(1)->cell(row, 1) + "/" + window->ListBox(1)->cell(row, 3);
        return rows;
    };
    // In sort order the prefixes are shortened to "v." and "v.d.", and "Äbel" stands at the front
    // with the names in A.
    EXPECT_EQ(names(), QStringList({"Äbel/9b", "v.Berg/9a", "v.d.Heide/9b", "Vonhoff/9a"}));
    window->ListBox(1)->setRowSelected(0, true);
    window->Klasscheck()->click();
    // By class the names are written in full. Within a class they follow the character codes:
    // capital "V" before small "v", and "Ä" after both.
    EXPECT_EQ(names(), QStringList({"Vonhoff/9a", "von Berg/9a", "von der Heide/9b", "Äbel/9b"}));
    // Switching the order fills the lists anew, and the row selected before is not selected again.
    EXPECT_EQ(selectedStudents(), "");
}

TEST_F(CourseStudentsTest, ChoosingACourseSelectsItsMembersAndShowsTheirNumber)
{
    addStudents(40);
    const int deu = course("Deu");
    const int mat = course("Mat");
    // Student 2 stands in the first list and student 38 in the second, since each takes 35.
    // Choosing a course thus has to mark members across lists.
    for (int student : {2, 38})
        assign(student, deu, "N");
    assign(900, deu, "N");   // a member who is not in the year group counts
    open();
    chooseCourse(deu);
    EXPECT_EQ(selectedStudents(), "2,38");
    // The number counts the stored members, not the marked rows: student 900 has no row here but
    // makes it 3.
    EXPECT_EQ(window->KursSchZahl()->text(), "3");
    EXPECT_TRUE(window->Speichern()->isEnabled());
    chooseCourse(mat);
    EXPECT_EQ(selectedStudents(), "");
    EXPECT_EQ(window->KursSchZahl()->text(), "0");   // an empty course shows 0
}

TEST_F(CourseStudentsTest, SavingMovesStudentsToTheCourseAndKeepsOneCoursePerSubject)
{
    addStudents(5);
    const int deuA = course("Deu", "N", "1");
    const int deuB = course("Deu", "N", "2");
    const int mat = course("Mat");
    const int earlier = course("Deu", "N", "1", "2015-2");
    const int support = course("Deu", "F", "1");
    // Each assignment below tests one limit of the save. Student 1 has to leave deuA for deuB but
    // stay in the other subject, the other half-year and the other kind. Student 2 is not selected
    // and stays in deuA.
    assign(1, deuA, "N");
    assign(2, deuA, "N");
    assign(1, mat, "N");
    assign(1, earlier, "N", "2015-2");
    assign(1, support, "F");
    assign(900, deuB, "N");   // a student of another year group, never shown here
    open();
    chooseCourse(deuB);
    setStudentSelected(1);
    setStudentSelected(3);
    save();
    // The save replaces the members that the lists show. Student 900 has no row, so his membership
    // is kept along with the new ones.
    EXPECT_EQ(members(deuB), "1,3,900");
    EXPECT_EQ(members(deuA), "2");
    EXPECT_EQ(members(mat), "1");        // another subject
    EXPECT_EQ(members(earlier), "1");    // another half-year
    EXPECT_EQ(members(support), "1");    // another kind
    EXPECT_EQ(storedText("SELECT Jahrgang || '/' || Stufe || '/' || Kursart FROM KurseSch WHERE SchNummer = 3"), "9a/2016-1/N");
    EXPECT_EQ(selectedStudents(), "1,3");   // the stored members are selected again
    EXPECT_EQ(window->KursSchZahl()->text(), "3");
    EXPECT_EQ(dialogs.questions(), QStringList({"Sollen die Schüler wirklich dem Kurs zugeordnet werden?"}));

    chooseCourse(deuB);   // saving with nobody selected empties the course of its listed students
    // Five students fit into the first list, so clearing that one is enough to leave nobody
    // selected.
    window->ListBox(1)->clearSelection();
    save();
    EXPECT_EQ(members(deuB), "900");
}

TEST_F(CourseStudentsTest, TwoSelectedCoursesOfOneSubjectLeaveTheStudentsInTheLowerOne)
{
    addStudents(3);
    const int deuA = course("Deu", "N", "1");
    const int deuB = course("Deu", "N", "2");
    const int mus = course("Mus");
    assign(3, mus, "N");
    open();
    chooseCourse(deuA);
    // setRowSelected adds to the selection, so three courses are now selected and the two students
    // are saved to each in turn.
    window->KursListBox()->setRowSelected(1, true);   // deuB
    window->KursListBox()->setRowSelected(2, true);   // mus
    setStudentSelected(1);
    setStudentSelected(2);
    save();
    // Both courses are of subject Deu and a student keeps one course per subject. deuA is filled
    // first, then deuB takes the students over.
    EXPECT_EQ(members(deuA), "");
    EXPECT_EQ(members(deuB), "1,2");
    // Student 3 was a member of mus but is not selected. The save replaces the listed members, so
    // he drops out.
    EXPECT_EQ(members(mus), "1,2");
}

TEST_F(CourseStudentsTest, TheSaveQuestionComesOnceAndAbbruchSavesNothing)
{
    addStudents(2);
    const int deu = course("Deu");
    open();
    chooseCourse(deu);
    setStudentSelected(1);
    dialogs.answer("Abbruch");
    window->Speichern()->Action();
    EXPECT_EQ(members(deu), "");
    // The cancelled question counts as asked too: the flag is set although nothing was stored.
    EXPECT_TRUE(window->zuerst);
    // The student is selected again so that the second save does not depend on whether the
    // selection survived the cancelled one.
    setStudentSelected(1);
    window->Speichern()->Action();   // no second question
    EXPECT_EQ(members(deu), "1");
    EXPECT_EQ(dialogs.questions().size(), 1);
}

TEST_F(CourseStudentsTest, AFailedSaveChangesNothing)
{
    addStudents(2);
    const int deuA = course("Deu", "N", "1");
    const int deuB = course("Deu", "N", "2");
    assign(1, deuA, "N");
    // The trigger comes after the assignment, which needs a working insert into KurseSch.
    failInserts("KurseSch");
    open();
    chooseCourse(deuB);
    setStudentSelected(1);
    save();
    // Moving student 1 would take him out of deuA. As his new row cannot be stored, the old one
    // has to stay, or he would be left without a course in Deu.
    EXPECT_EQ(members(deuA), "1");
    EXPECT_EQ(members(deuB), "");
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: Schreibfehler"}));
    EXPECT_EQ(selectedStudents(), "");   // the lists show what is stored
}

TEST_F(CourseStudentsTest, DeletingEmptiesTheFirstSelectedCourseOfItsListedStudents)
{
    addStudents(2);
    const int deu = course("Deu");
    const int mat = course("Mat");
    // Both courses get the same three members, of whom 900 is not in the year group and has no row
    // in the window.
    for (int student : {1, 2, 900}) {
        assign(student, deu, "N");
        assign(student, mat, "N");
    }
    open();
    chooseCourse(deu);
    // With two courses selected, the deletion applies to the first one only, so mat must keep its
    // three members.
    window->KursListBox()->setRowSelected(1, true);
    dialogs.answer("Abbruch");
    window->Loeschen()->Action();
    EXPECT_EQ(members(deu), "1,2,900");
    dialogs.answer("Löschen");
    window->Loeschen()->Action();
    // The deletion removes the students shown in the lists. Student 900 is not among them and
    // remains.
    EXPECT_EQ(members(deu), "900");
    EXPECT_EQ(members(mat), "1,2,900");
    EXPECT_EQ(selectedStudents(), "");
    EXPECT_EQ(dialogs.questions().last(), "Sollen die Schüler im Kurs wirklich gelöscht werden?");
}

TEST_F(CourseStudentsTest, TheSupportWindowSelectsStudentsWithASupportNeed)
{
    // The window takes its kind from the working area when it opens, so area 2 has to be set
    // before open().
    globalsModule::selectWorkingArea(2);
    addStudents(3);
    addSupportSubject(2, "Eng", "MEI");
    // This need dates from an earlier half-year and still counts: choosing Deu below selects
    // student 3.
    addSupportSubject(3, "Deu", "MEI", "2015-2");
    const int eng = course("Eng", "F");
    assign(1, eng, "F");
    open();
    EXPECT_TRUE(window->PopupWahl()->isVisibleTo(window));
    EXPECT_EQ(window->PopupWahl()->count(), 3);   // empty, Deu, Eng
    // Entry 0 is empty and the subjects follow in the order of the support list, so 1 is Deu and 2
    // is Eng.
    window->PopupWahl()->setCurrentIndex(2);
    EXPECT_EQ(selectedStudents(), "2");
    window->PopupWahl()->setCurrentIndex(1);
    EXPECT_EQ(selectedStudents(), "3");
    // Choosing a course replaces the selection made by need: student 1 is a member of the course
    // but has no support need.
    chooseCourse(eng);
    EXPECT_EQ(selectedStudents(), "1");
    window->PopupWahl()->setCurrentIndex(0);
    EXPECT_EQ(selectedStudents(), "");
}

TEST_F(CourseStudentsTest, TheWindowSavesIntoTheContextItOpenedWith)
{
    addStudents(2);
    const int deu = course("Deu");
    open();
    // The other year group and area are set while the window is open. showWindow brings the same
    // window back, and the save must still use 9a, 2016-1 and N.
    globalsModule::selectYearGroup("10b", 2017, 2);
    globalsModule::selectWorkingArea(2);
    KurseSchueler::showWindow();
    EXPECT_EQ(window->kind(), "N");
    chooseCourse(deu);
    setStudentSelected(2);
    save();
    EXPECT_EQ(storedText("SELECT Jahrgang || '/' || Stufe || '/' || Kursart FROM KurseSch WHERE SchNummer = 2"), "9a/2016-1/N");
}

TEST_F(CourseStudentsTest, RowsArePaintedByIndexAndSelection)
{
    addStudents(4);
    course("Deu");
    course("Mat");
    open();
    AssignmentList *students = window->ListBox(1);
    students->setRowSelected(2, true);
    EXPECT_EQ(students->rowColour(0), QColor(0xE5FCFF));
    EXPECT_EQ(students->rowColour(1), QColor(Qt::white));
    // Row 2 would have the stripe of the even rows. The colour of a selected row takes precedence
    // over it.
    EXPECT_EQ(students->rowColour(2), QColor(0x96C8FF));
    // There are four students, so row 10 does not exist. The colour follows from the index alone,
    // which lets the stripes continue to the bottom of the list.
    EXPECT_EQ(students->rowColour(10), QColor(0xE5FCFF));   // below the last row the stripes go on
    EXPECT_TRUE(students->look().stripesBelowRows);
    AssignmentList *courses = window->KursListBox();
    courses->setRowSelected(1, true);
    EXPECT_EQ(courses->rowColour(0), QColor(0xFFEBE8));
    EXPECT_FALSE(courses->look().ownSelection);   // the platform's highlight

    // The headings "Name" and "Vorn." do not sort; "Kl." does.
    const QString firstBefore = students->cell(0, 0);
    // The signal is emitted directly in place of a click on the heading. The first row must still
    // hold the same student afterwards.
    emit students->header()->sectionClicked(1);
    EXPECT_EQ(students->cell(0, 0), firstBefore);
    emit students->header()->sectionClicked(3);
    EXPECT_EQ(students->cell(0, 3), "9a");
    EXPECT_EQ(students->cell(3, 3), "9b");
}

TEST_F(CourseStudentsTest, SplitterBarsWidenTheListOnTheirLeftAndMoveTheRest)
{
    open();
    imSplitter *bar = window->Splitter(2);
    bar->Event_Open();
    bar->MoveSplitter(50, 0);
    // The bar moves by 50: the list on its left grows from 199 to 249 and what lies to the right
    // shifts by 50, so the second list goes from 404 to 454. The course list and the first bar
    // stand to the left of that list and stay.
    EXPECT_EQ(window->ListBox(1)->width(), 249);
    EXPECT_EQ(window->ListBox(2)->x(), 454);
    EXPECT_EQ(window->ListBox(4)->x(), 873);
    EXPECT_EQ(window->Splitter(5)->x(), 1072);
    EXPECT_EQ(window->Rectangle1()->x(), 1089);
    EXPECT_EQ(window->KursListBox()->width(), 177);
    EXPECT_EQ(window->Splitter(1)->x(), 185);
}

TEST_F(CourseStudentsTest, ATallerWiderWindowKeepsTheListsAndMovesTheBottomRow)
{
    open();
    QWidget *content = window->centralWidget();
    const QSize before = content->size();
    window->resize(window->width() + 40, window->height() + 100);
    QApplication::processEvents();
    // The places below hold for a content that is exactly 40 wider and 100 taller. If the resize
    // did not take effect in full, the test stops here instead of reporting each place.
    ASSERT_EQ(content->size(), before + QSize(40, 100));
    // The list gains neither width nor a new x from the larger window: 199 is also its width
    // before a bar is moved.
    EXPECT_EQ(window->ListBox(1)->geometry(), QRect(196, 14, 199, 580));
    EXPECT_EQ(window->Splitter(3)->geometry(), QRect(601, 13, 12, 680));
    EXPECT_EQ(window->Rectangle1()->height(), 674);
    EXPECT_EQ(window->KursSchZahl()->pos(), QPoint(9, 694));
    EXPECT_EQ(window->StaticText5()->pos(), QPoint(9, 715));
    EXPECT_EQ(window->Loeschen()->pos(), QPoint(186, 612));   // right and top
    EXPECT_EQ(window->Speichern()->pos(), QPoint(903, 708));
}
