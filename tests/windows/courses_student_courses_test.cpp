// The student-to-courses window driven as the user drives it, and the two assignment
// windows agreeing with each other.

#include "courses_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/im_splitter.h"
#include "widgets/select_cell_list_box.h"
#include "windows/courses/assignment_list.h"
#include "windows/courses/kurseschueler.h"
#include "windows/courses/schuelerkurse.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>

// Opens the window that assigns courses to one student. Its courses stand in two lists, so the
// helpers look through both and find a course by the number in cell 0. The window pointer is
// borrowed from the single instance, which the base class deletes.
class StudentCoursesTest : public CourseSchoolTest {
protected:
    SchuelerKurse *open()
    {
        window = SchuelerKurse::instance();
        return window;
    }

    void chooseStudent(int number) { chooseRow(*window->SchListbox(), number); }

    // The row of a course in either list.
    QPair<AssignmentList *, int> rowOf(int course)
    {
        for (AssignmentList *list : {window->KursListBox1(), window->KursListBox2()}) {
            for (int row = 0; row < list->listCount(); ++row) {
                if (list->cell(row, 0) == QString::number(course))
                    return {list, row};
            }
        }
        // A missing course fails the test but does not stop it. Callers therefore get a null list
        // and have to check it before using the row.
        ADD_FAILURE() << "no course " << course;
        return {nullptr, -1};
    }

    void setCourseSelected(int course, bool selected = true)
    {
        const auto [list, row] = rowOf(course);
        // Changes this one row and leaves the other selected courses as they are, which lets a
        // test build up a selection course by course.
        if (list)
            list->setRowSelected(row, selected);
    }

    QString selectedCourses()
    {
        QStringList numbers;
        for (AssignmentList *list : {window->KursListBox1(), window->KursListBox2()}) {
            for (int row = 0; row < list->listCount(); ++row) {
                if (list->isRowSelected(row))
                    numbers << list->cell(row, 0);
            }
        }
        // The numbers are sorted as text. That equals their numeric order here because the courses
        // count from 101 and all have three digits.
        numbers.sort();
        return numbers.join(',');
    }

    QString count(int course)
    {
        const auto [list, row] = rowOf(course);
        return list ? list->cell(row, 4) : QString();
    }

    void save()
    {
        // The question comes only while zuerst is false. After the first save no answer is
        // scripted, since none is asked for.
        if (!window->zuerst)
            dialogs.answer("Zuordnen");
        window->Speichern()->Action();
    }

    SchuelerKurse *window = nullptr;
};

TEST_F(StudentCoursesTest, ListsTheCoursesOfItsKindInTwoListsWithTheirMemberCounts)
{
    addStudents(3);
    QList<int> courses;
    // Odd labels go to Deu and even ones to Mat, 18 each. Sorted by subject, the Mat course with
    // label 36 comes last. The first list holds 35 rows, so this course alone goes to the second
    // list.
    for (int i = 1; i <= 36; ++i)
        courses << course(i % 2 ? "Deu" : "Mat", "N", QString::number(i));
    course("Deu", "F", "1");
    assign(1, courses[0], "N");
    assign(2, courses[0], "N");
    assign(3, courses[0], "N", "2015-2");   // another half-year does not count
    open();
    EXPECT_EQ(window->KursListBox1()->listCount(), 35);
    EXPECT_EQ(window->KursListBox2()->listCount(), 1);
    EXPECT_EQ(window->KursListBox1()->cell(0, 2), "Deutsch  1");
    EXPECT_EQ(window->KursListBox1()->cell(0, 5), QStringLiteral("L%1").arg(courses[0]));
    // Three students are assigned to this course, but the one of 2015-2 is left out of the count.
    EXPECT_EQ(count(courses[0]), "2");
    EXPECT_EQ(count(courses[1]), "0");
    EXPECT_EQ(window->KursListBox2()->cell(0, 2), "Mathematik  36");   // the Mat courses follow the Deu courses
    EXPECT_FALSE(window->Speichern()->isEnabled());
    EXPECT_FALSE(window->Alpha()->isVisibleTo(window));
    EXPECT_EQ(window->centralWidget()->size(), QSize(827, 646));
}

TEST_F(StudentCoursesTest, ChoosingAStudentSelectsHisCoursesOfTheHalfYearAndKind)
{
    addStudents(2);
    const int deu = course("Deu");
    const int mat = course("Mat");
    const int support = course("Deu", "F");
    // Of the three assignments of student 1 only this one matches both the half-year and the kind
    // of the window. The other two each miss on one point.
    assign(1, deu, "N");
    assign(1, support, "F");
    assign(1, mat, "N", "2015-2");
    open();
    chooseStudent(1);
    EXPECT_EQ(selectedCourses(), QString::number(deu));
    EXPECT_TRUE(window->Speichern()->isEnabled());
    chooseStudent(2);
    EXPECT_EQ(selectedCourses(), "");
}

TEST_F(StudentCoursesTest, SavingStoresExactlyTheSelectedCoursesOfTheWindowsKind)
{
    addStudents(1);
    const int deu = course("Deu", "N", "1");
    const int deu2 = course("Deu", "N", "2");
    const int mat = course("Mat");
    const int support = course("Eng", "F");
    assign(1, mat, "N");
    assign(1, support, "F");
    assign(1, deu, "N", "2015-2");
    open();
    chooseStudent(1);
    // Clearing the first list also takes mat out of the selection, so the save has to remove that
    // assignment as well as add two.
    window->KursListBox1()->clearSelection();
    setCourseSelected(deu);
    setCourseSelected(deu2);   // two of one subject are both stored
    save();
    EXPECT_EQ(members(deu), "1,1");   // with the earlier half-year's row
    EXPECT_EQ(members(deu2), "1");
    EXPECT_EQ(members(mat), "");
    // The support course is of kind F. The window saves kind N and must not touch it, although it
    // belongs to the same student and half-year.
    EXPECT_EQ(members(support), "1");
    EXPECT_EQ(selectedCourses(), QStringLiteral("%1,%2").arg(deu).arg(deu2));
    EXPECT_EQ(count(deu2), "1");
    EXPECT_EQ(dialogs.questions(), QStringList({"Sollen die Kurse dem Schüler zugeordnet werden?"}));
}

TEST_F(StudentCoursesTest, DeletingRemovesOnlyTheWindowsKindOfTheHalfYear)
{
    addStudents(1);
    const int deu = course("Deu");
    const int support = course("Eng", "F");
    const int earlier = course("Mat", "N", "1", "2015-2");
    // The earlier course has the window's kind and the support course its half-year. Each differs
    // from deu in one respect, so a deletion that ignores either condition is noticed.
    assign(1, deu, "N");
    assign(1, support, "F");
    assign(1, earlier, "N", "2015-2");
    open();
    chooseStudent(1);
    dialogs.answer("Löschen");
    window->Loeschen()->Action();
    EXPECT_EQ(members(deu), "");
    EXPECT_EQ(members(support), "1");
    EXPECT_EQ(members(earlier), "1");
    EXPECT_EQ(selectedCourses(), "");
    EXPECT_EQ(dialogs.questions(), QStringList({"Sollen die Kurse des Schülers  wirklich gelöscht werden?"}));
}

TEST_F(StudentCoursesTest, AFailedSaveKeepsTheStoredCourses)
{
    addStudents(1);
    const int deu = course("Deu");
    const int mat = course("Mat");
    assign(1, deu, "N");
    // The trigger is set after the assignment above, which is itself an insert into KurseSch and
    // would fail too.
    failInserts("KurseSch");
    open();
    chooseStudent(1);
    setCourseSelected(mat);
    save();
    EXPECT_EQ(members(deu), "1");
    EXPECT_EQ(members(mat), "");
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: Schreibfehler"}));
    // After the error the lists go back to what is stored: mat, selected before the save, is no
    // longer marked.
    EXPECT_EQ(selectedCourses(), QString::number(deu));
}

TEST_F(StudentCoursesTest, TheTwoWindowsAgreeAfterEdits)
{
    addStudents(3);
    const int deuA = course("Deu", "N", "1");
    const int deuB = course("Deu", "N", "2");
    open();
    chooseStudent(2);
    setCourseSelected(deuA);
    save();

    KurseSchueler *courses = KurseSchueler::instance();
    courses->KursListBox()->setListIndex(0);   // deuA
    EXPECT_EQ(courses->KursSchZahl()->text(), "1");
    ASSERT_EQ(courses->ListBox(1)->selCount(), 1);
    EXPECT_EQ(courses->ListBox(1)->cell(courses->ListBox(1)->listIndex(), 0), "2");

    // Moving him to the other course in the course window shows there too.
    courses->KursListBox()->setListIndex(1);   // deuB
    // Row 1 is student 2, as rows count from 0 and the names sort by number.
    courses->ListBox(1)->setRowSelected(1, true);
    dialogs.answer("Zuordnen");
    courses->Speichern()->Action();
    // Student 2 is still the current one here. Choosing student 1 in between makes the next line a
    // real change, after which his courses are read again.
    chooseStudent(1);
    chooseStudent(2);
    EXPECT_EQ(selectedCourses(), QString::number(deuB));
    // The course window keeps one course per subject, so assigning him to deuB takes him out of
    // deuA. The student window has no such limit and stores two courses of one subject.
    EXPECT_EQ(members(deuA), "");
}

TEST_F(StudentCoursesTest, TheLetterGridMarksSurnamesAndShowsForMoreThan64Students)
{
    addStudents(64);
    // He is the 65th student, one more than the limit for the letter grid. By name he comes before
    // "Name001" and so stands in row 0.
    addStudent({.number = 200, .name = "Adler", .firstName = "Tom"});
    open();
    EXPECT_TRUE(window->Alpha()->isVisibleTo(window));
    window->PopupWahl()->setCurrentIndex(window->PopupWahl()->count() - 1);   // class 9b: 32 students
    EXPECT_FALSE(window->Alpha()->isVisibleTo(window));
    window->PopupWahl()->setCurrentIndex(1);
    // The grid has 14 letters to a row: A to N in row 0, O to Z in row 1. Z is in column 11, so
    // the cells from column 12 on stay empty.
    EXPECT_EQ(window->Alpha()->cell(0, 13), "N");
    EXPECT_EQ(window->Alpha()->cell(1, 0), "O");
    EXPECT_EQ(window->Alpha()->cell(1, 11), "Z");
    EXPECT_EQ(window->Alpha()->cell(1, 12), "");
    // A click on a letter sets the surnames beginning with it in bold. "Name001" in row 1 is
    // marked, Adler in row 0 is not, and a click on an empty cell takes the marks away.
    window->Alpha()->Event_CellClick(0, 13, 1, 1);   // "N"
    Autolistbox *list = window->SchListbox();
    EXPECT_FALSE(list->cellFont(0, 1).bold());   // Adler
    EXPECT_TRUE(list->cellFont(1, 1).bold());
    window->Alpha()->Event_CellClick(1, 12, 1, 1);   // an empty cell
    EXPECT_FALSE(list->cellFont(1, 1).bold());
}

TEST_F(StudentCoursesTest, CourseListsPaintTheirRowsAndSortAsTheirHeadingsSay)
{
    for (const char *label : {"2", "1", "3"})
        course("Deu", "N", label);
    open();
    AssignmentList *first = window->KursListBox1();
    first->setRowSelected(1, true);
    EXPECT_EQ(first->rowColour(0), QColor(0xE5FCFF));
    EXPECT_EQ(first->rowColour(1), QColor(0x96C8FF));
    EXPECT_FALSE(first->look().stripesBelowRows);
    // Emitting the header's signal stands in for a mouse click. The courses were stored in the
    // order 2, 1, 3, so label 1 in the first row shows that the list was sorted.
    emit first->header()->sectionClicked(2);   // "Kurs" sorts the first list
    EXPECT_EQ(first->cell(0, 2), "Deutsch  1");
}

TEST_F(StudentCoursesTest, SplitterBarsMoveTheListsButNotTheControlsBelow)
{
    open();
    imSplitter *bar = window->Splitter(1);
    bar->Event_Open();
    bar->MoveSplitter(30, 0);
    // The move of 30 widens the student list from 199 to 229 and shifts what stands to its right
    // by the same amount, such as the second course list from 500 to 530.
    EXPECT_EQ(window->SchListbox()->width(), 229);
    EXPECT_EQ(window->KursListBox1()->x(), 256);
    EXPECT_EQ(window->KursListBox2()->x(), 530);
    EXPECT_EQ(window->Rectangle1()->x(), 851);
    EXPECT_EQ(window->PopupWahl()->geometry(), QRect(15, 571, 197, 20));
    EXPECT_EQ(window->Alpha()->x(), 20);
}

TEST_F(StudentCoursesTest, ATallerWiderWindowStretchesTheListsAndMovesTheBottomRow)
{
    open();
    window->resize(window->width() + 40, window->height() + 100);
    // The resize has to be handled before the places are read, or the old ones might still be
    // there.
    QApplication::processEvents();
    EXPECT_EQ(window->SchListbox()->geometry(), QRect(15, 13, 199, 650));
    EXPECT_EQ(window->KursListBox2()->geometry(), QRect(500, 13, 307, 680));
    EXPECT_EQ(window->Splitter(2)->geometry(), QRect(489, 13, 10, 587));
    EXPECT_EQ(window->Rectangle1()->geometry(), QRect(821, 0, 43, 684));
    // The box moves down by the 100 pixels the window gained, from 571 to 671, and keeps its x of
    // 15.
    EXPECT_EQ(window->PopupWahl()->pos(), QPoint(15, 671));
    EXPECT_EQ(window->Loeschen()->pos(), QPoint(382, 598));
    EXPECT_EQ(window->Ausgang11()->pos(), QPoint(817, 712));
}
