// The course set-up window driven as the user drives it, with scripted dialogs.

#include "courses_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/list_box.h"
#include "windows/courses/course_setup.h"
#include "windows/courses/kurseeinr1.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <limits>

namespace {

QStringList rowsOf(const platform::ListBox &list)
{
    QStringList rows;
    for (int row = 0; row < list.listCount(); ++row)
        rows << list.cell(row, 0) + "=" + list.cell(row, 1);
    return rows;
}

} // namespace

// Opens the one set-up window and reads results both from its controls and from the Kurse table.
// Rows of the window count from 0. The window pointer is borrowed: the base class deletes the
// window in TearDown.
class CourseSetupTest : public CourseSchoolTest {
protected:
    KurseEinr1 *open()
    {
        window = KurseEinr1::instance();
        return window;
    }

    void choose(const QString &code)
    {
        for (int row = 0; row < window->FachList()->listCount(); ++row) {
            if (window->FachList()->cell(row, 0) == code) {
                window->FachList()->setListIndex(row);
                return;
            }
        }
        ADD_FAILURE() << "no subject " << code.toStdString();
    }

    int shownRows()
    {
        // isVisibleTo asks whether the row would be seen if the window were shown, so the count
        // does not depend on the window being on the screen.
        int shown = 0;
        for (int row = 0; row < window->rowCount(); ++row)
            shown += window->WK1(row)->isVisibleTo(window) ? 1 : 0;
        return shown;
    }

    // The stored courses of the subject as "KursNr/teacher/day/time/place" in stored order.
    QStringList stored(const QString &code, const QString &kind = "N")
    {
        // The order by rowid is the order of insertion, so new courses come last. Empty fields
        // stay as bare slashes: "3////" is course label 3 without teacher, day, time and place.
        auto rows = school.db().select("SELECT KursNr, LehrerKuerzel, KursTag, KursZeit, KursOrt FROM Kurse "
                                       "WHERE FachKuerzel = ? AND KursArt = ? ORDER BY rowid",
                                       {code, kind});
        QStringList courses;
        for (; rows && !rows->eof(); rows->moveNext())
            courses << QStringList{rows->text(1), rows->text(2), rows->text(3), rows->text(4), rows->text(5)}.join("/");
        return courses;
    }

    KurseEinr1 *window = nullptr;
};

TEST_F(CourseSetupTest, OpensOnTheSubjectListOfItsWorkingArea)
{
    struct Case {
        int area;
        QString title, caption, button;
        QStringList subjects;
    };
    const Case cases[] = {
        {1, "Neigungskurse / Projektkurse einrichten", "Neigungskurse / Projekte", "Neue Kurse einrichten",
         {"Deu=Deutsch", "Mat=Mathematik", "Mus=Musik"}},
        {2, "Förderkurse einrichten", "Förderkurse", "Neue Förderkurse einrichten", {"Deu=Deutsch", "Eng=Englisch"}},
    };
    for (const Case &c : cases) {
        globalsModule::selectWorkingArea(c.area);
        open();
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(window->st(2)->text(), c.caption);
        EXPECT_EQ(window->KuEinrichten()->text(), c.button);
        EXPECT_EQ(rowsOf(*window->FachList()), c.subjects);
        EXPECT_EQ(window->FachList()->listIndex(), -1);
        EXPECT_EQ(shownRows(), 0);
        EXPECT_EQ(window->Fachnam()->text(), "");
        EXPECT_EQ(window->centralWidget()->size(), QSize(702, 513));
        // An open window keeps the area it was opened with, so it is closed and its pending events
        // are handled before the next case opens one for the other area.
        window->close();
        QApplication::processEvents();
    }
}

TEST_F(CourseSetupTest, ChoosingASubjectShowsEveryCourseOfItsKindWithItsDetails)
{
    const int deu = course("Deu", "N", "1");
    // The day is stored in odd case on purpose: "mI" must still be found as Wednesday, entry 3 of
    // the day box.
    school.db().execute("UPDATE Kurse SET KursTag = 'mI', KursZeit = '13.30', KursOrt = 'Aula' WHERE KursNummer = ?", {deu});
    course("Deu", "F", "7");                              // another kind
    course("Deu", "N", "2", "2016-2");                    // another half-year
    // Labels 2 to 12 add eleven courses to the first one. With the support course and the one of
    // 2016-2 left out, the window has to show 12.
    for (int i = 2; i <= 12; ++i)
        course("Deu", "N", QString::number(i));
    open();
    choose("Deu");
    EXPECT_EQ(window->Fachnam()->text(), "Deutsch");
    EXPECT_EQ(window->KurseWP1()->text(), "12");
    EXPECT_EQ(window->KAnzahl[2], 12);
    EXPECT_EQ(shownRows(), 12);   // a subject with more courses than ten is shown whole
    EXPECT_EQ(window->WK1(0)->text(), "Deu");
    EXPECT_TRUE(window->WK1(0)->isReadOnly());
    EXPECT_EQ(window->WK1Tag(0)->currentIndex(), 3);
    EXPECT_EQ(window->WK1Z(0)->text(), "13.30");
    EXPECT_EQ(window->Ort(0)->text(), "Aula");
    EXPECT_EQ(window->WP1KuNr(11)->text(), "12");

    choose("Mus");   // no courses
    EXPECT_EQ(window->KurseWP1()->text(), "0");
    EXPECT_EQ(shownRows(), 0);
}

TEST_F(CourseSetupTest, TheCountFieldBringsASubjectUpToTheWantedNumberOfCourses)
{
    school.db().execute("UPDATE Faecher SET FachOrt = 'Raum 3', FachZusatz = 'Hinweis' WHERE FachKuerzel = 'Mat'");
    // This course gets number 101 and the next one 102. New numbers continue from the highest in
    // the table, whatever its year group, so the two courses created below get 103 and 104.
    course("Mat", "N", "1");
    course("Eng", "F", "1", "2015-2", "8a");   // the highest number of the whole table
    open();
    choose("Mat");
    // The field holds the wanted total, not the number to add: with one course stored, 3 creates
    // two.
    window->KurseWP1()->setText("3");
    window->KuEinrichten()->click();
    auto rows = school.db().select("SELECT KursNummer, Jahrgang, Stufe, KursArt, KursNr, LehrerKuerzel, KursKlass, KursTag, "
                                   "KursZeit, KursOrt, KursZusatz FROM Kurse WHERE FachKuerzel = 'Mat' ORDER BY rowid");
    ASSERT_EQ(rows->rowCount(), 3);
    // The result starts on its first row, the course that was there before. One step leads to the
    // first new course.
    rows->moveNext();
    QStringList second;
    for (int i = 1; i <= 11; ++i)
        second << rows->text(i);
    // Teacher, class, day and time stay empty, which gives the five bars after label 2. Place and
    // note are taken from the subject's record in Faecher, which was filled above.
    EXPECT_EQ(second.join("|"), "103|9a|2016-1|N|2|||||Raum 3|Hinweis");
    rows->moveNext();
    EXPECT_EQ(rows->integer(1), 104);
    EXPECT_EQ(rows->text(5), "3");
    EXPECT_EQ(shownRows(), 3);
    EXPECT_EQ(window->KurseWP1()->text(), "3");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(CourseSetupTest, NewCourseNumbersCountOnFromTheNumberOfCourses)
{
    course("Deu", "N", "1");
    course("Deu", "N", "5");
    open();
    choose("Deu");
    window->KurseWP1()->setText("4");
    window->KuEinrichten()->click();
    // Two courses exist, so the new labels are 3 and 4. The label 5 already in use does not push
    // them on to 6 and 7.
    EXPECT_EQ(stored("Deu"), QStringList({"1/L101///", "5/L102///", "3////", "4////"}));
}

TEST_F(CourseSetupTest, AskingForFewerCoursesDeletesNothing)
{
    for (const char *label : {"1", "2", "3"})
        course("Deu", "N", label);
    open();
    choose("Deu");
    // The list mixes a smaller number, the present number and texts that are no usable count.
    // After each press the three courses are still there and the field shows 3 again.
    for (const char *wanted : {"1", "3", "", "0", "-2", "x"}) {
        window->KurseWP1()->setText(wanted);
        window->KuEinrichten()->click();
        EXPECT_EQ(stored("Deu").size(), 3) << wanted;
        EXPECT_EQ(window->KurseWP1()->text(), "3") << wanted;
    }
    // The six presses together leave a single message; a message for each unusable entry would
    // make this list longer.
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Deu: Kurse können nur in der 'Kursedatei des Jahrgangs' gelöscht werden."}));
}

TEST_F(CourseSetupTest, OneCoursePerSubjectGoesOnlyToSelectedSubjectsWithoutCourses)
{
    course("Mat", "N", "1");
    open();
    // setRowSelected adds a row to the selection, so the three subjects are selected together when
    // the button is pressed.
    for (int row = 0; row < 3; ++row)
        window->FachList()->setRowSelected(row, true);
    window->KuEinrichten1()->click();
    EXPECT_EQ(stored("Deu"), QStringList({"1////"}));
    // Mat keeps its one course with teacher L101. The new courses of Deu and Mus have label 1 and
    // no teacher.
    EXPECT_EQ(stored("Mat"), QStringList({"1/L101///"}));
    EXPECT_EQ(stored("Mus"), QStringList({"1////"}));
    EXPECT_EQ(window->Fachnam()->text(), "Deutsch");   // the rows show the list's current subject
    EXPECT_EQ(shownRows(), 1);
}

TEST_F(CourseSetupTest, AFailedInsertionLeavesNoCourseOfThatPress)
{
    // The trigger stops the first of the two wanted inserts. Its text must reach the user behind
    // "Datenbankfehler: ", and the subject stays without courses.
    failInserts("Kurse");
    open();
    choose("Deu");
    window->KurseWP1()->setText("2");
    window->KuEinrichten()->click();
    EXPECT_TRUE(stored("Deu").isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: Schreibfehler"}));
}

TEST_F(CourseSetupTest, NoCourseIsCreatedWhenTheCourseNumbersAreUsedUp)
{
    // The highest number a qint64 can hold leaves no next one. The course belongs to another year
    // group and half-year, yet it blocks new courses here because numbers are shared by the whole
    // table.
    add.course({.number = std::numeric_limits<qint64>::max(),
                .yearGroup = "8a",
                .halfYear = "2015-1",
                .kind = "N",
                .code = "Kun",
                .label = "1"});
    open();
    choose("Deu");
    window->KurseWP1()->setText("1");
    window->KuEinrichten()->click();
    EXPECT_TRUE(stored("Deu").isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the start of the message is compared, so the wording after the bar may change without
    // breaking the test.
    EXPECT_TRUE(dialogs.messages().first().startsWith("Es können keine neuen Kurse angelegt werden. | "));
}

TEST_F(CourseSetupTest, SavingWritesEveryRowOfTheSubjectShown)
{
    // Twelve courses are more than the ten rows that fit without scrolling, so the save is also
    // checked for rows out of sight.
    for (int i = 1; i <= 12; ++i)
        course("Deu", "N", QString::number(i));
    open();
    choose("Deu");
    window->WK1L(0)->setText("  MEI ");
    window->WP1KuNr(0)->setText(" 1a ");
    window->WK1Tag(0)->setCurrentIndex(5);
    // The time is typed without a dot and has to be stored as "08.15".
    window->WK1Z(0)->setText("0815");
    window->Ort(0)->setText(" Aula ");
    window->WK1L(11)->setText("ZZZ");
    window->KuLehrer()->click();
    const QStringList courses = stored("Deu");
    // Blanks around the label and the teacher are cut off, those around the place are kept. Day
    // entry 5 is stored as "Fr".
    EXPECT_EQ(courses.first(), "1a/MEI/Fr/08.15/ Aula ");
    EXPECT_EQ(courses.last(), "12/ZZZ///");
    EXPECT_EQ(courses.at(1), "2/L102///");   // an untouched row is written as it stands

    // Going to another subject and back fills the rows anew, so the values checked next are not
    // just what was typed: the teacher now reads "MEI" without its blanks.
    choose("Mus");
    choose("Deu");
    EXPECT_EQ(window->WK1L(0)->text(), "MEI");
    EXPECT_EQ(window->WK1Tag(0)->currentIndex(), 5);
}

TEST_F(CourseSetupTest, AFailedSaveKeepsEveryRowAsStored)
{
    course("Deu", "N", "1");
    course("Deu", "N", "2");
    // The trigger fails only for the label "2b", which is typed into the second row. The change of
    // the first row is valid by itself and must still not remain stored.
    school.db().execute("CREATE TRIGGER fail BEFORE UPDATE ON Kurse WHEN NEW.KursNr = '2b' BEGIN "
                        "SELECT RAISE(ABORT, 'Schreibfehler'); END");
    open();
    choose("Deu");
    window->WK1L(0)->setText("MEI");
    window->WP1KuNr(1)->setText("2b");
    window->KuLehrer()->click();
    EXPECT_EQ(stored("Deu"), QStringList({"1/L101///", "2/L102///"}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Datenbankfehler: Schreibfehler"}));
}

TEST_F(CourseSetupTest, TheWindowKeepsTheContextItOpenedWith)
{
    open();
    // The globals change while the window is open. The course created below must still go to 9a,
    // 2016-1 and kind N, the context at opening.
    globalsModule::selectYearGroup("10b", 2017, 2);
    globalsModule::selectWorkingArea(2);
    KurseEinr1::showWindow();   // the open window only comes to the front
    EXPECT_EQ(window->kind(), "N");
    EXPECT_EQ(window->windowTitle(), "Neigungskurse / Projektkurse einrichten");
    choose("Mus");
    window->KurseWP1()->setText("1");
    window->KuEinrichten()->click();
    EXPECT_EQ(storedText("SELECT Jahrgang || '/' || Stufe || '/' || KursArt FROM Kurse WHERE FachKuerzel = 'Mus'"),
              "9a/2016-1/N");
}

TEST_F(CourseSetupTest, ArrowKeysMoveBetweenTheRowsInUse)
{
    for (const char *label : {"1", "2", "3"})
        course("Deu", "N", label);
    open();
    window->activateWindow();
    choose("Deu");
    struct Case {
        QLineEdit *from;
        int key;
        QLineEdit *to;
    };
    // Three rows are in use, so Down from row 2 wraps to row 0 and Up from row 0 to row 2. From
    // the time and place fields, Up and Down land in the teacher column. Left and Right move
    // between the subject and teacher fields, and a key without a target leaves the focus where it
    // is.
    const Case cases[] = {
        {window->WK1(2), Qt::Key_Down, window->WK1(0)},   {window->WK1L(0), Qt::Key_Up, window->WK1L(2)},
        {window->WK1Z(1), Qt::Key_Down, window->WK1L(2)}, {window->Ort(0), Qt::Key_Up, window->WK1L(2)},
        {window->WK1(1), Qt::Key_Right, window->WK1L(1)}, {window->Ort(1), Qt::Key_Left, window->WK1(1)},
        {window->WK1(1), Qt::Key_Left, window->WK1(1)},   {window->WK1L(1), Qt::Key_Right, window->WK1L(1)},
        {window->WP1KuNr(1), Qt::Key_Down, window->WP1KuNr(1)},
    };
    for (const Case &c : cases) {
        c.from->setFocus();
        // Press and release make one keystroke and must move the focus once: if both moved it,
        // Down from row 2 would end in row 1 instead of row 0.
        sendKeyPress(c.from, c.key);
        sendKeyRelease(c.from, c.key);
        // focusWidget answers the field that last took the focus within this window, so the check
        // does not need the window to be the active one.
        EXPECT_EQ(window->focusWidget(), c.to) << c.from->objectName().toStdString() << " " << c.key;
    }
}

TEST(CourseSetupLogic, WeekdaysAreFoundWithoutRegardToCase)
{
    // Index 0 means that no weekday matched. That goes for an empty text, for a full name such as
    // "Montag" and for "So", while "mi" and "SA" match in any case.
    const QList<QPair<QString, int>> cases{{"Mo", 1}, {"mi", 3}, {"SA", 6}, {"", 0}, {"Montag", 0}, {"So", 0}};
    for (const auto &[text, index] : cases)
        EXPECT_EQ(coursesetup::weekdayIndex(text), index) << text.toStdString();
    // A lone dot counts as no time and becomes empty. A time that already has its dot is left
    // alone, without padding: "8.1" stays "8.1".
    EXPECT_EQ(coursesetup::storedTime("."), "");
    EXPECT_EQ(coursesetup::storedTime("8.1"), "8.1");
}

TEST_F(CourseSetupTest, TheCountGoesToTheLastSelectedSubjectWhileTheRowsShowTheFirst)
{
    course("Deu", "N", "1");
    open();
    window->FachList()->setRowSelected(0, true);   // Deu
    window->FachList()->setRowSelected(2, true);   // Mus
    window->KurseWP1()->setText("2");
    window->KuEinrichten()->click();
    // Mus, the last selected subject, had no course and gets two. Deu keeps its one, and the count
    // field goes back to 1 because the rows show Deu.
    EXPECT_EQ(stored("Mus"), QStringList({"1////", "2////"}));
    EXPECT_EQ(stored("Deu").size(), 1);
    EXPECT_EQ(window->Fachnam()->text(), "Deutsch");
    EXPECT_EQ(window->KurseWP1()->text(), "1");

    window->FachList()->clearSelection();   // no subject: the button does nothing
    window->KurseWP1()->setText("5");
    window->KuEinrichten()->click();
    EXPECT_EQ(stored("Mus").size(), 2);
    EXPECT_EQ(stored("Deu").size(), 1);
}

TEST_F(CourseSetupTest, TheRowsScrollOnlyForASubjectWithMoreThanTenCourses)
{
    for (int i = 1; i <= 14; ++i)
        course("Deu", "N", QString::number(i));
    course("Mat");
    open();
    // The scroll area is looked up by its object name, so renaming it in the window breaks this
    // test at the next line.
    auto *rows = window->findChild<QScrollArea *>("Kursreihen");
    ASSERT_NE(rows, nullptr);
    choose("Deu");
    // Each row takes 26 pixels: 14 courses give a content of 364.
    EXPECT_EQ(rows->widget()->height(), 14 * 26);
    choose("Mat");
    // The content never gets lower than ten rows, here 260 pixels for a single course. That equals
    // the height of the visible part, so there is nothing to scroll.
    EXPECT_EQ(rows->widget()->height(), 10 * 26);
    EXPECT_EQ(rows->widget()->height(), rows->viewport()->height());
}
