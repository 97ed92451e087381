// The student window driven as the user drives it, with scripted dialogs.

#include "students_school.h"
#include "support/control_texts.h"
#include "support/pixels.h"

#include "widgets/auto_button.h"
#include "widgets/autolistbox.h"
#include "widgets/select_cell_list_box.h"
#include "widgets/text_viewer.h"
#include "windows/menu/menu.h"
#include "windows/students/schuelerdaten.h"
#include "windows/students/student_list.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

using pixels::contains;
using pixels::isDark;

namespace {

// Receives the addresses the program opens instead of the system's mail program.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Called by its name, which the mail test hands over as text. It must therefore remain a slot,
    // and renaming it means changing that text too.
    void openUrl(const QUrl &url) { urls << url; }
};

// Joins the two name columns as the user sees them; column 0 holds the student's number and is
// hidden.
QStringList rowsOf(const platform::ListBox &list)
{
    QStringList rows;
    for (int row = 0; row < list.listCount(); ++row)
        rows << list.cell(row, 1) + ", " + list.cell(row, 2);
    return rows;
}

// Searches the top-level windows and asks for visibility too, because a closed viewer may still
// exist until its deletion.
bool viewerIsOpen()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<Preview1 *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

// Delivers the event straight to the widget and returns once it is handled. A press is not
// followed by a release; tests that need one send it themselves.
void pressKey(QWidget *target, int key, QEvent::Type type = QEvent::KeyPress)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Three students are in year group 9a. Zander in 10b must not appear in the list but still counts
// for the next free number. O'Brien alone has a year label of his own, an elective and a support
// subject.
class StudentWindowTest : public StudentSchoolTest {
protected:
    StudentWindowTest()
    {
        addStudent({.number = 1, .name = "von der Heide", .firstName = "Anna", .schoolClass = "9b"});
        addStudent({.number = 2, .name = "O'Brien", .firstName = "Kim", .yearLabel = "Lomar 9"});
        addStudent({.number = 3, .name = "Adler", .firstName = "Tom", .notes = "LRS, Brille"});
        addStudent({.number = 4, .name = "Zander", .firstName = "Eva", .yearGroup = "10b"});
        assign(2, addCourse("N", "Mus"), "N");
        addSupportSubject(2, "Deu", "MEI");
    }

    // The window goes first, while the database it reads from still exists; the fixture's members
    // are destroyed only after this. If a test has already closed the window, the pointer is null
    // and the delete does nothing.
    void TearDown() override
    {
        delete window.data();
        Preview1::closeWindow();
        Menu::releaseInstance();
        StudentSchoolTest::TearDown();
    }

    Schuelerdaten *open()
    {
        window = Schuelerdaten::instance();
        return window;
    }

    // Compares with the text shown, so the freshly opened list needs "v.d.Heide" and not the
    // stored "von der Heide". A missing name fails the test without stopping it and answers -1.
    int rowOf(const QString &surname)
    {
        for (int row = 0; row < window->SchuelerList()->listCount(); ++row) {
            if (window->SchuelerList()->cell(row, 1) == surname)
                return row;
        }
        ADD_FAILURE() << "no row " << surname.toStdString();
        return -1;
    }

    void choose(const QString &surname) { window->SchuelerList()->setListIndex(rowOf(surname)); }

    // Asks whether the control would be visible if the window were, so the answer depends on the
    // tab and not on the window's own state.
    bool shown(QWidget *control) { return control->isVisibleTo(window); }

    QPointer<Schuelerdaten> window;
};

TEST_F(StudentWindowTest, OpensOnTheFirstTabWithTheYearGroupListedAndNoStudentShown)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Schüler");
    EXPECT_EQ(window->centralWidget()->size(), QSize(988, 610));
    EXPECT_EQ(window->TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(window->SchNummer()->text(), "ID");
    EXPECT_FALSE(window->SchNummer()->isEnabled());
    EXPECT_FALSE(window->SchSpeichern()->isEnabled());
    EXPECT_FALSE(window->SchLoesch()->isEnabled());
    // The shortened "v.d.Heide" stands between Adler and O'Brien, where Heide belongs; its prefix
    // does not send it to the end.
    EXPECT_EQ(rowsOf(*window->SchuelerList()), QStringList({"Adler, Tom", "v.d.Heide, Anna", "O'Brien, Kim"}));
    EXPECT_TRUE(window->SchuelerList()->isColumnHidden(0));
    EXPECT_EQ(window->SchuelerList()->cell(0, 0), "3");
    EXPECT_EQ(window->SchuelerList()->listIndex(), -1);
    EXPECT_EQ(window->SchZahl()->text(), "3");
    // "9a" appears twice with different meanings: index 2 is a year label, followed by "Lomar 9",
    // and index 4 is a class, followed by "9b". Tests choose entries by index for that reason.
    EXPECT_EQ(popupTexts(*window->PopupWahl()), QStringList({"", "alle Schüler", "9a", "Lomar 9", "9a", "9b"}));
    EXPECT_EQ(window->PopupWahl()->currentIndex(), 0);
    EXPECT_FALSE(shown(window->Alpha()));
    EXPECT_EQ(window->KlasseStufe()->count(), 13);
    EXPECT_EQ(window->KlasseStufe()->currentText(), "");
    EXPECT_TRUE(shown(window->SchName()));
    EXPECT_FALSE(shown(window->Rectangle1()));
    EXPECT_FALSE(shown(window->FFach1(0)));
    EXPECT_EQ(window->SchName()->geometry(), QRect(291, 55, 220, 22));
    EXPECT_EQ(window->KuOrt(3)->geometry(), QRect(707, 192, 214, 20));
    EXPECT_EQ(window->st(51)->text(), "Förderkurse:");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// One selection fills the controls of all three tabs, including those that are not visible at the
// moment.
TEST_F(StudentWindowTest, ChoosingARowShowsTheStudentOnEveryTabAndEnablesTheButtons)
{
    open();
    choose("O'Brien");
    EXPECT_EQ(window->SchNumber, 2);
    EXPECT_EQ(window->SchNummer()->text(), "2");
    EXPECT_EQ(window->SchName()->text(), "O'Brien");
    EXPECT_EQ(window->SchJahrg()->text(), "9a");
    EXPECT_EQ(window->SchLomarJg()->text(), "Lomar 9");
    // The fixture's default birth date, 01.01.1900, means no date and shows as an empty field.
    EXPECT_EQ(window->SchGebtag()->text(), "");
    EXPECT_EQ(window->KuNam(0)->text(), "Musik");
    EXPECT_EQ(window->FFach1(0)->text(), "Deu");
    EXPECT_EQ(window->FLhr1(0)->text(), "MEI");
    // No support course is assigned. The code comes from the support subject in the same slot.
    EXPECT_EQ(window->FFach(0)->text(), "Deu");
    EXPECT_TRUE(window->SchSpeichern()->isEnabled());
    EXPECT_TRUE(window->SchLoesch()->isEnabled());

    // Another row replaces everything; a deselection keeps the shown student.
    choose("Adler");
    EXPECT_EQ(window->SchName()->text(), "Adler");
    EXPECT_EQ(window->KuNam(0)->text(), "");
    EXPECT_EQ(window->FFach1(0)->text(), "");
    // Losing the selection is not a choice of another student, so the form and the delete button
    // stay as they are.
    window->SchuelerList()->clearSelection();
    EXPECT_EQ(window->SchName()->text(), "Adler");
    EXPECT_TRUE(window->SchLoesch()->isEnabled());
}

TEST_F(StudentWindowTest, ARowWithoutStoredStudentLeavesTheFormEmpty)
{
    open();
    choose("Adler");
    // Adds a row to the list alone, as if the student had been deleted elsewhere after the list
    // was filled.
    const int ghost = window->SchuelerList()->addRow({"99", "Geist", "Gustav"});
    window->SchuelerList()->setListIndex(ghost);
    // The chosen number is taken over even though nothing is found; the fields are emptied instead
    // of keeping Adler's data.
    EXPECT_EQ(window->SchNumber, 99);
    EXPECT_EQ(window->SchName()->text(), "");
    EXPECT_EQ(window->SchNummer()->text(), "");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(StudentWindowTest, ChangingTheTabShowsItsControlsAndReloadsTheStudent)
{
    open();
    choose("Adler");
    // Typed but not saved. Changing the tab loads the student again, so the text is gone on the
    // way back.
    window->SchName()->setText("Geändert");
    window->TabPanel1()->setCurrentIndex(Schuelerdaten::ElectiveTab);
    EXPECT_FALSE(shown(window->SchName()));
    EXPECT_TRUE(shown(window->Rectangle1()));
    EXPECT_TRUE(shown(window->KuNam(5)));
    window->TabPanel1()->setCurrentIndex(Schuelerdaten::PersonalTab);
    EXPECT_EQ(window->SchName()->text(), "Adler");

    // The form survives the deselection itself, but the tab change reloads for the selected row,
    // and there is none.
    window->SchuelerList()->clearSelection();
    window->TabPanel1()->setCurrentIndex(Schuelerdaten::SupportTab);
    EXPECT_EQ(window->SchNummer()->text(), "");   // no row selected: the form stays empty
    EXPECT_TRUE(shown(window->FFach1(2)));
}

TEST_F(StudentWindowTest, ThePopupNarrowsTheListAndTheLetterGridNeedsMoreThanSixtyStudents)
{
    open();
    window->PopupWahl()->setCurrentIndex(5);   // class 9b
    EXPECT_EQ(rowsOf(*window->SchuelerList()), QStringList({"v.d.Heide, Anna"}));
    EXPECT_EQ(window->SchZahl()->text(), "1");
    window->PopupWahl()->setCurrentIndex(3);   // year label "Lomar 9"
    EXPECT_EQ(rowsOf(*window->SchuelerList()), QStringList({"O'Brien, Kim"}));

    // Adds 58 students, numbers 10 to 67. With the three already in 9a that makes 61, the smallest
    // count above the limit of 60.
    for (int number = 10; number < 68; ++number)
        addStudent({.number = number, .name = QStringLiteral("M%1").arg(number), .firstName = "x"});
    window->PopupWahl()->setCurrentIndex(1);
    EXPECT_EQ(window->SchZahl()->text(), "61");
    EXPECT_TRUE(shown(window->Alpha()));

    // Row 1, column 8 is letter 1 * 13 + 8 = 21 counted from 0, a V. The match is made on the
    // shown "v.d.Heide", which is why Heide is found under V.
    window->Alpha()->Event_CellClick(1, 8, 3, 3);   // "V"
    const int heide = rowOf("v.d.Heide");
    EXPECT_TRUE(window->SchuelerList()->cellFont(heide, 1).bold());
    EXPECT_EQ(window->SchuelerList()->listIndex(), -1);   // the click selects nobody
}

TEST_F(StudentWindowTest, ANewStudentIsInsertedOnceAndThenChanged)
{
    open();
    choose("Adler");
    // Empties the form for a new student. Saving becomes possible, while deleting is off because
    // no stored student is shown.
    window->SchLoesch2_Action();
    EXPECT_EQ(window->SchName()->text(), "");
    EXPECT_EQ(window->SchNummer()->text(), "");
    EXPECT_EQ(window->SchJahrg()->text(), "9a");
    EXPECT_TRUE(window->SchSpeichern()->isEnabled());
    EXPECT_FALSE(window->SchLoesch()->isEnabled());

    window->SchName()->setText("O'Neill");
    window->SchVorname()->setText("Liam");
    window->SchGebtag()->setText("1.2.2003");
    window->SchSpeichern_Action();
    // The highest stored number is Zander's 4, although he is in another year group. The new
    // number goes into the form, and it is what turns the next save into a change instead of a
    // second insert.
    EXPECT_EQ(window->SchNummer()->text(), "5");
    EXPECT_EQ(storedText("SELECT Gebtag FROM Schueler WHERE SchNummer = 5"), "01.02.2003");

    window->SchName()->setText("O'Neill-Berg");
    window->SchSpeichern_Action();
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler WHERE Vorname = 'Liam'"), 1);
    EXPECT_EQ(storedText("SELECT Name FROM Schueler WHERE SchNummer = 5"), "O'Neill-Berg");
    EXPECT_EQ(window->SchuelerList()->listCount(), 3);   // the list is not refilled by a save
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Both missing names are listed in one message, and the table keeps its four students.
TEST_F(StudentWindowTest, SavingWithoutNamesListsTheMissingInput)
{
    open();
    window->SchLoesch2_Action();
    window->SchSpeichern_Action();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "Es fehlen notwendige Eingaben | Eine Eingabe ist erforderlich bei: "
                                     "\n     - Vorname\n     - Name");
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 4);

    window->TabPanel1()->setCurrentIndex(Schuelerdaten::ElectiveTab);
    window->SchSpeichern_Action();   // nothing to save on the elective tab
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(StudentWindowTest, TheSupportTabSavesTheRowsForEverySelectedStudent)
{
    open();
    // The tab is changed before anything is typed, because a tab change reloads the fields.
    window->TabPanel1()->setCurrentIndex(Schuelerdaten::SupportTab);
    choose("Adler");
    window->SchuelerList()->setRowSelected(rowOf("O'Brien"), true);
    // The fields are filled after the selection, since choosing a row loads that student's own
    // values. Row 1 stays empty and is skipped, so rows 0 and 2 are stored as "Mat/KRA,Eng/" for
    // both students, and O'Brien's old "Deu" is gone.
    window->FFach1(0)->setText("Mat");
    window->FLhr1(0)->setText("KRA");
    window->FFach1(2)->setText("Eng");
    window->SchSpeichern_Action();
    EXPECT_EQ(supportSubjects(2), "Mat/KRA,Eng/");
    EXPECT_EQ(supportSubjects(3), "Mat/KRA,Eng/");
    EXPECT_EQ(supportSubjects(1), "");
}

TEST_F(StudentWindowTest, DeletingAsksAndRebuildsTheListWithTheStoredNames)
{
    open();
    choose("Adler");
    window->SchuelerList()->setRowSelected(rowOf("O'Brien"), true);
    // An answer has to be set before the action that asks for it. After this one all four students
    // must still be there.
    dialogs.answer("Abbruch");
    window->SchLoesch_Action();
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 4);

    dialogs.answer("Löschen");
    window->SchLoesch_Action();
    EXPECT_EQ(dialogs.questions().last(), "Sollen die Schüler  wirklich gelöscht werden?");
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler WHERE SchNummer IN (2, 3)"), 0);
    EXPECT_EQ(rowCount("SELECT rowid FROM Foerdern WHERE SchNummer = 2"), 0);
    // The rebuilt list shows the full stored name, whereas the list filled on opening shows
    // "v.d.Heide".
    EXPECT_EQ(rowsOf(*window->SchuelerList()), QStringList({"von der Heide, Anna"}));
    EXPECT_EQ(window->SchZahl()->text(), "1");
    EXPECT_EQ(window->SchName()->text(), "Adler");   // the form keeps the deleted student
    EXPECT_TRUE(window->SchLoesch()->isEnabled());
}

TEST_F(StudentWindowTest, RemovingANoteTextAsksAndAlsoCleansTheShownNotes)
{
    open();
    choose("Adler");
    window->NotizText()->setText("   ");
    window->NotizLoesch_Action();   // blank: nothing asked
    EXPECT_TRUE(dialogs.questions().isEmpty());

    // Differs from the stored "LRS, " in case and includes the trailing blank, so "LRS, Brille"
    // becomes exactly "Brille".
    window->NotizText()->setText("lrs, ");
    dialogs.answer("Löschen");
    window->NotizLoesch_Action();
    EXPECT_EQ(dialogs.questions(), QStringList({"Soll der Text 'lrs, ' wirklich in allen Notizen gelöscht werden?"}));
    EXPECT_EQ(storedText("SELECT Notiz FROM Schueler WHERE SchNummer = 3"), "Brille");
    EXPECT_EQ(window->SchNotiz()->toPlainText(), "Brille");
    // The save writes the notes field back. Had the field kept the old text, this would put the
    // removed words into the database again.
    window->SchSpeichern_Action();
    EXPECT_EQ(storedText("SELECT Notiz FROM Schueler WHERE SchNummer = 3"), "Brille");
}

// Without a grade code the button stops before it asks anything, and no database object is
// created.
TEST_F(StudentWindowTest, TheLoadButtonDoesNothingWithoutAGradeCode)
{
    open();
    window->PushButton1_Action();
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_EQ(window->LomarDB(), nullptr);
}

// A closing window is forgotten before its deletion, so the accessor never hands it out again.
TEST_F(StudentWindowTest, AClosingWindowIsForgottenAtOnce)
{
    const QPointer<Schuelerdaten> closing = open();
    closing->close();
    ASSERT_FALSE(closing.isNull());   // its deletion is still pending
    // The first window still exists here, so a different pointer shows that the accessor has let
    // go of it and created a new one.
    EXPECT_NE(open(), closing.data());
    EXPECT_TRUE(window->isVisible());
    // No event loop runs in the test, so the pending deletion happens only when it is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
}

TEST_F(StudentWindowTest, TheYearGroupItemsAreDisabledWhileTheWindowIsOpen)
{
    open();
    Menu *menu = Menu::instance();
    window->Event_EnableMenuItems(*menu);
    EXPECT_FALSE(menu->isEnabled("DateienJhrg"));
    EXPECT_FALSE(menu->isEnabled("DateiJgladen"));
    // Opened so that its disappearance can be checked: closing the student window must take the
    // text viewer along.
    Preview1::textfenster("Hilfe", "Text", 300, 200);
    ASSERT_TRUE(viewerIsOpen());
    window->Ausgang11_Action();
    // Delivers the pending deletion before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(menu->isEnabled("DateienJhrg"));
    EXPECT_TRUE(menu->isEnabled("DateiJgladen"));
    EXPECT_FALSE(viewerIsOpen());
}

TEST_F(StudentWindowTest, TheStartWindowOpensItOnATabAndAnOpenWindowOnlyChangesTab)
{
    Schuelerdaten::showOnTab(Schuelerdaten::SupportTab);
    window = Schuelerdaten::instance();
    EXPECT_EQ(window->TabPanel1()->currentIndex(), 2);
    EXPECT_FALSE(window->SchSpeichern()->isEnabled());
    // Empty and not "ID" as after a plain opening: choosing the tab reloads the form, and no row
    // is selected.
    EXPECT_EQ(window->SchNummer()->text(), "");

    choose("O'Brien");
    // The unsaved "Kun" tells the two calls apart. Showing the window again leaves it in place,
    // while a change of tab reloads the student and brings "Deu" back.
    window->FFach1(0)->setText("Kun");
    Schuelerdaten::showWindow();   // the menu command: same window, same tab, same student
    EXPECT_EQ(Schuelerdaten::instance(), window.data());
    EXPECT_EQ(window->FFach1(0)->text(), "Kun");
    Schuelerdaten::showOnTab(Schuelerdaten::ElectiveTab);
    EXPECT_EQ(window->KuNam(0)->text(), "Musik");
    EXPECT_EQ(window->FFach1(0)->text(), "Deu");   // reloaded
}

// Each case starts from a known field, sends one arrow key and checks where the focus lands. At
// the upper end of the table the focus stays: up in the surname field changes nothing.
TEST_F(StudentWindowTest, ArrowKeysMoveTheFocusByTheFieldTable)
{
    open();
    window->activateWindow();
    const struct {
        QLineEdit *field;
        int key;
        QLineEdit *target;
    } cases[] = {
        {window->SchName(), Qt::Key_Up, window->SchName()},       {window->SchName(), Qt::Key_Down, window->SchVorname()},
        {window->SchVorname(), Qt::Key_Down, window->SchGebtag()}, {window->SchGebtag(), Qt::Key_Down, window->SchGeschl()},
        {window->SchGebtag(), Qt::Key_Up, window->SchVorname()},   {window->Schemail(), Qt::Key_Up, window->SchTelefon()},
        {window->Schemail(), Qt::Key_Down, window->SchKlasse()},
    };
    for (const auto &c : cases) {
        c.field->setFocus();
        pressKey(c.field, c.key);
        EXPECT_EQ(window->focusWidget(), c.target) << c.field->geometry().y() << " key " << c.key;
        // The window remembers which keys are held, so each press needs its release before the
        // next case. It goes to the target because the focus is expected there by then.
        pressKey(c.target, c.key, QEvent::KeyRelease);
    }

    // The keyboard's state counts, not the event's key: a letter typed while the down
    // arrow is held moves on as well; in fields without handling nothing moves.
    pressKey(window->SchGeschl(), Qt::Key_Down);
    window->SchVorname()->setFocus();
    pressKey(window->SchVorname(), Qt::Key_A);
    EXPECT_EQ(window->focusWidget(), window->SchGebtag());
    window->SchKlasse()->setFocus();
    pressKey(window->SchKlasse(), Qt::Key_Down);
    EXPECT_EQ(window->focusWidget(), window->SchKlasse());
    // Ends the held arrow that was pressed in the Geschl field above.
    pressKey(window->SchKlasse(), Qt::Key_Down, QEvent::KeyRelease);
}

TEST_F(StudentWindowTest, TheMailButtonOpensANewMessageToTheAddress)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("mailto", &recorder, "openUrl");
    open();
    window->Schemail()->setText("  ");
    // A blank address opens nothing, so the single URL recorded below belongs to the second click.
    window->AutoButton4_Action();
    window->Schemail()->setText("kim@example.org?bcc=x@example.org");
    window->AutoButton4_Action();
    // The handler is registered for the whole program and points to a local object, so it is
    // removed before that object goes. It also comes before the ASSERT, which leaves the test at
    // once when it fails.
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0].toEncoded(), "mailto:kim@example.org%3Fbcc%3Dx@example.org");
}

TEST_F(StudentWindowTest, EverySeparatorDrawsAVisibleLine)
{
    open();
    const struct {
        int tab;
        QList<int> separators;
    } tabs[] = {
        {Schuelerdaten::ElectiveTab, {1, 2, 13, 10, 11, 12}},   // one pixel high, on the white rectangle
        {Schuelerdaten::SupportTab, {3, 4}},                     // five pixels high, sunken
    };
    for (const auto &t : tabs) {
        window->TabPanel1()->setCurrentIndex(t.tab);
        const QImage picture = window->grab().toImage();
        for (int number : t.separators) {
            // The picture covers the whole window, while the separator's position is relative to
            // the central widget; hence the shift. Picture pixels and widget coordinates agree at
            // a device pixel ratio of 1.
            const QRect line = window->Separator(number)->geometry().translated(window->centralWidget()->pos());
            int darkColumns = 0;
            for (int x = line.left(); x <= line.right(); ++x) {
                for (int y = line.top(); y <= line.bottom(); ++y) {
                    if (isDark(picture.pixelColor(x, y))) {
                        // Counts a column once, however many of its pixels are dark. For a sunken
                        // line five pixels high, one dark pixel per column is enough.
                        ++darkColumns;
                        break;
                    }
                }
            }
            // The two columns of tolerance leave room for the ends of the line: one 100 pixels
            // wide needs at least 98 dark columns.
            EXPECT_GE(darkColumns, line.width() - 2) << "Separator" << number;
        }
    }
}

TEST_F(StudentWindowTest, TheStudentListHasDottedColumnLinesAndTheLetterGridAFullGrid)
{
    // 65 more students make 68 in the year group, above the limit of 60, so the letter grid is
    // shown.
    for (int number = 10; number < 75; ++number)
        addStudent({.number = number, .name = QStringLiteral("Muster%1").arg(number), .firstName = "Lea"});
    open();
    ASSERT_TRUE(shown(window->Alpha()));

    // Between the name columns a line of every other pixel; under the rows none.
    Autolistbox *list = window->SchuelerList();
    const QImage rows = list->viewport()->grab().toImage();
    for (int row : {0, 1}) {
        const QRect name = list->visualRect(list->model()->index(row, 1));
        // Even pixel rows are dark and odd ones are not, counted from the top of the viewport and
        // not of each cell, so the dots run on evenly from one row to the next.
        for (int y = name.top(); y <= name.bottom(); ++y)
            EXPECT_EQ(isDark(rows.pixelColor(name.right(), y)), y % 2 == 0) << "row " << row << " y " << y;
        // Four pixels at the left end are enough to show that no line runs under the row, and they
        // keep clear of the dotted line at the right edge.
        for (int x = name.left(); x < name.left() + 4; ++x)
            EXPECT_FALSE(isDark(rows.pixelColor(x, name.bottom()))) << "row " << row << " x " << x;
    }

    // Solid lines right of and below the first cell; none at the outer edges of the grid.
    SelectCellLB *grid = window->Alpha();
    const QImage letters = grid->viewport()->grab().toImage();
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    for (int y = first.top(); y <= first.bottom(); ++y)
        EXPECT_TRUE(isDark(letters.pixelColor(first.right(), y))) << "y " << y;
    for (int x = first.left(); x <= first.right(); ++x)
        EXPECT_TRUE(isDark(letters.pixelColor(x, first.bottom()))) << "x " << x;
    // The cell of the letter Z touches both the right and the lower edge of the grid, so one cell
    // covers both outer lines.
    const QRect last = grid->visualRect(grid->model()->index(1, studentrecords::LetterColumns - 1));
    EXPECT_FALSE(isDark(letters.pixelColor(last.right(), last.top() + 1)));
    EXPECT_FALSE(isDark(letters.pixelColor(last.left() + 1, last.bottom())));
}

TEST_F(StudentWindowTest, TheNotesShowTheirSelectionOnlyWhileTheyHaveTheFocus)
{
    open();
    // A widget gets the keyboard focus only in the active window; without this the focus checks
    // below could not hold.
    QApplication::setActiveWindow(window);
    window->SchNotiz()->setPlainText("LRS, Brille");
    window->SchNotiz()->setFocus();
    window->SchNotiz()->selectAll();
    ASSERT_TRUE(window->SchNotiz()->hasFocus());
    const QColor highlight = window->SchNotiz()->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_TRUE(contains(window->SchNotiz()->viewport()->grab().toImage(), highlight));

    window->SchName()->setFocus();
    ASSERT_FALSE(window->SchNotiz()->hasFocus());
    // The selection still exists in the text cursor and is merely not drawn. Coming back to the
    // field therefore finds it unchanged.
    EXPECT_TRUE(window->SchNotiz()->textCursor().hasSelection());
    EXPECT_FALSE(contains(window->SchNotiz()->viewport()->grab().toImage(), highlight));
    // Text fields normally draw a selection in this colour once they lose the focus. Checking for
    // the active colour alone would let that dimmed selection pass.
    const QColor dimmed = QApplication::palette().color(QPalette::Inactive, QPalette::Highlight);
    EXPECT_FALSE(contains(window->SchNotiz()->viewport()->grab().toImage(), dimmed));
}

TEST_F(StudentWindowTest, TheTabKeyReachesTheListPanelInItsOrder)
{
    for (int number = 10; number < 75; ++number)
        addStudent({.number = number, .name = QStringLiteral("Muster%1").arg(number), .firstName = "Lea"});
    open();
    QApplication::setActiveWindow(window);
    const QList<QWidget *> panel{window->TabPanel1(), window->SchuelerList(), window->PopupWahl(), window->Alpha()};
    QList<QWidget *> chain;
    QWidget *widget = window->TabPanel1();
    // The focus chain is a ring, so the walk ends when it is back at the tab panel. Controls
    // outside the panel may lie in between; the order of these four is what counts.
    do {
        if (panel.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != window->TabPanel1());
    EXPECT_EQ(chain, panel);

    // Here the real key is pressed, because the chain also contains controls that Tab skips. The
    // grid must be visible for this, hence the many students.
    window->PopupWahl()->setFocus();
    pressKey(window->PopupWahl(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), window->Alpha());
}

TEST_F(StudentWindowTest, TheNoteRemovalCaptionShowsAllItsText)
{
    open();
    const QString text = QStringLiteral("Zeichenkette in den Notizen löschen:");
    QLabel *caption = nullptr;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text() == text)
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry(), QRect(304, 495, 109, 35));
    // The height the wrapped text needs at a width of 109 must fit into 35 pixels, or the last
    // line would be cut off.
    EXPECT_LE(caption->heightForWidth(caption->width()), caption->height());
}

TEST_F(StudentWindowTest, TheWindowDrawsItsControlsWithTheirPictures)
{
    for (int number = 10; number < 75; ++number)
        addStudent({.number = number, .name = QStringLiteral("Muster%1").arg(number), .firstName = "Lea"});
    // Gives O'Brien a second elective and a support course, so that none of the three tabs is
    // drawn empty.
    const int art = addCourse("N", "Kun");
    assign(2, art, "N");
    assign(2, addCourse("F", "Deu", "MEI"), "F");
    open();
    choose("O'Brien");
    EXPECT_FALSE(window->SchSpeichern()->enabledIcon().isNull());
    // The pictures are written to disk only if this variable names a folder; a normal run leaves
    // no files.
    const QString folder = qEnvironmentVariable("VELORIN_SHOT_DIR");
    for (int tab : {Schuelerdaten::ElectiveTab, Schuelerdaten::SupportTab, Schuelerdaten::PersonalTab}) {
        window->TabPanel1()->setCurrentIndex(tab);
        const QImage picture = window->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        if (!folder.isEmpty())
            picture.save(QDir(folder).filePath(QStringLiteral("student_window_tab%1.png").arg(tab)));
    }

    // The red student count below the list.
    const QImage picture = window->grab().toImage();
    const QRect count = window->SchZahl()->geometry().translated(window->centralWidget()->pos());
    bool red = false;
    for (int x = count.left(); x <= count.right() && !red; ++x) {
        for (int y = count.top(); y <= count.bottom() && !red; ++y) {
            const QColor colour = picture.pixelColor(x, y);
            // One clearly red pixel is enough. The limits accept the darker edges of smoothed
            // letters but not pale pink: (255, 0, 0) counts, (255, 128, 128) does not.
            red = colour.red() > 200 && colour.green() < 80 && colour.blue() < 80;
        }
    }
    EXPECT_TRUE(red);
}

#include "students_window_test.moc"
