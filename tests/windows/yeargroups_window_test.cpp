// The year-group window: its controls, the context its choice sets, and its buttons.

#include "yeargroups_school.h"

#include "app/app.h"
#include "app/open_windows.h"
#include "core/context_rules.h"
#include "core/globals.h"
#include "core/window_helpers.h"
#include "editor/test_window.h"
#include "platform/database.h"
#include "platform/input_limits.h"
#include "platform/list_box.h"
#include "platform/text_files.h"
#include "widgets/auto_button.h"
#include "windows/menu/menu.h"
#include "windows/start/startfenster.h"
#include "support/hostile_files.h"
#include "windows/yeargroups/jahrgladen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace g = globalsModule;

namespace {

// The window rewrites this caption in the shared menu: it names the year group and half-year after
// leaving with a choice, and goes back to "&Dateien" when the current year group is deleted.
QString fileMenuText()
{
    return Menu::instance()->item(QStringLiteral("FileMenu"))->text();
}

} // namespace

// Drives the real window through its controls and checks four places: the form, the database, the
// recorded dialogs, and the global context in g that other windows share. A test calls open()
// before choose() or listed(), since both use the window pointer. Answers are queued before the
// click that asks for them, because the question comes up and is answered inside that click.
class YearGroupWindowTest : public YearGroupSchoolTest {
protected:
    // The windows go first, then the menu, and the base class last, so that nothing a closing
    // window may still use has been taken away.
    void TearDown() override
    {
        // The pointer is null if the test never opened the window or has already let it be
        // destroyed.
        if (window)
            window->close();
        if (Startfenster *start = Startfenster::openWindow())
            start->close();
        // Closed windows are deleted through a deferred event, which needs an event loop. None
        // runs here, so the event is delivered by hand; otherwise the next test could meet the old
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Menu::releaseInstance();
        YearGroupSchoolTest::TearDown();
    }

    // The window is a single shared instance, so a second call gives the same one as long as it
    // lives.
    JahrgLaden *open()
    {
        window = JahrgLaden::instance();
        return window;
    }

    // Looks the row up by its name in column 1, so tests don't depend on the sort order. If the
    // name is missing, FAIL leaves only this helper: the test goes on with the row chosen before.
    void choose(const QString &name)
    {
        platform::ListBox *list = window->JgList();
        for (int row = 0; row < list->listCount(); ++row) {
            if (list->cell(row, 1) == name) {
                list->setListIndex(row);
                return;
            }
        }
        FAIL() << "no row " << name.toStdString();
    }

    // Names in the order shown, so comparing the result checks the sorting too.
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < window->JgList()->listCount(); ++row)
            names << window->JgList()->cell(row, 1);
        return names;
    }

    // Becomes null by itself when the window is destroyed, which TearDown relies on.
    QPointer<JahrgLaden> window;
};

TEST_F(YearGroupWindowTest, OpensWithTheYearGroupsAndNothingChosen)
{
    open();
    EXPECT_EQ(JahrgLaden::instance(), window.data());
    EXPECT_EQ(window->windowTitle(), "Jahrgänge/Tutoren");
    // The names are sorted as text, so "Jg 10" stands before "Jg 9" and Jg 9 is row 1. The row has
    // the number in column 0 and the first year in column 2.
    EXPECT_EQ(listed(), (QStringList{"Jg 10", "Jg 9"}));
    EXPECT_EQ(window->JgList()->cell(1, 0), "1");
    EXPECT_EQ(window->JgList()->cell(1, 2), "2016");
    EXPECT_EQ(window->JgList()->listIndex(), -1);
    EXPECT_TRUE(window->JgNummer()->text().isEmpty());
    EXPECT_FALSE(window->JgNummer()->isEnabled());
    // The controls are of different classes; the casts give the list the single element type it
    // needs.
    for (QWidget *hidden : {static_cast<QWidget *>(window->JgNeu1()), static_cast<QWidget *>(window->JgBezeichnung12()),
                            static_cast<QWidget *>(window->st(16)), static_cast<QWidget *>(window->st(17)),
                            static_cast<QWidget *>(window->PopCode1()), static_cast<QWidget *>(window->Lizenz11())})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(window->Rectangle1()->isVisible());
    EXPECT_EQ(window->PopCode1()->currentText(), "UTF-8");
    // The numbering of the labels has gaps, and st() gives null for them, so its result has to be
    // checked when the index isn't a fixed one.
    EXPECT_EQ(window->st(7), nullptr);
    EXPECT_EQ(window->st(11), nullptr);
    // Controls must carry their names as object names, including the index form "st(15)", or a
    // search by name would miss them.
    EXPECT_NE(window->findChild<QLineEdit *>("JgBezeichnung12"), nullptr);
    EXPECT_NE(window->findChild<QLabel *>("st(15)"), nullptr);
    EXPECT_TRUE(window->Blockung12()->isEnabled());   // the course-choice imports are always enabled
    EXPECT_TRUE(g::Jhrg.isEmpty());
}

TEST_F(YearGroupWindowTest, ChoosingSetsTheContextAndLeavingNamesItInTheFileMenu)
{
    g::selectWorkingArea(1);
    open();
    choose("Jg 9");

    EXPECT_EQ(window->JgBezeichnung()->text(), "Jg 9");
    EXPECT_EQ(window->JgBegin()->text(), "2016");
    EXPECT_EQ(window->JgNummer()->text(), "1");
    EXPECT_EQ(window->Ng1()->toPlainText(), "Deu,Mat");
    EXPECT_EQ(window->Foe1()->toPlainText(), "Eng");
    EXPECT_EQ(g::Jhrg, "Jg 9");
    EXPECT_EQ(g::stufe, "2016-1");   // October: the first half-year
    EXPECT_TRUE(window->sem1()->isChecked());
    // Carrying a year group over belongs to the second half-year, so the button stays hidden until
    // sem2 is clicked.
    EXPECT_FALSE(window->JgNeu1()->isVisible());
    EXPECT_EQ(window->context().yearGroup, "Jg 9");
    // The saved text "Deu,Mat" is split at the comma into single codes for the window's own
    // context.
    EXPECT_EQ(window->context().electiveCodes, (QStringList{"Deu", "Mat"}));

    window->sem2()->click();
    EXPECT_EQ(g::Hj, 2);
    EXPECT_EQ(g::stufe, "2016-2");   // the half-year and its key change together
    EXPECT_EQ(window->context().halfYearKey, "2016-2");
    EXPECT_TRUE(window->JgNeu1()->isVisible());

    // Leaving completes the global context: the first year 2016 gives the school year "2016/2017",
    // and the file menu is named from the year group and the half-year key.
    window->Ausgang11()->Action();
    EXPECT_EQ(g::stufe, "2016-2");
    EXPECT_EQ(g::Schuljahr, "2016/2017");
    EXPECT_EQ(g::AnzKlass, 2);
    EXPECT_EQ(fileMenuText(), "Jahrgang Jg 9 (2016-2. Hj)");
}

TEST_F(YearGroupWindowTest, LeavingWithoutAChoiceKeepsTheContext)
{
    // Set before the window opens, as if chosen elsewhere. With no row chosen, closing must not
    // overwrite it with empty values.
    g::selectYearGroup("Jg 10", 2015, 1);
    open();
    window->close();
    EXPECT_EQ(g::Hj, 1);
    EXPECT_EQ(g::stufe, "2015-1");
}

TEST_F(YearGroupWindowTest, TheListEnablesTheYearGroupMenuItems)
{
    open();
    Menu *menu = Menu::instance();
    // Switched off first, so that finding them enabled at the end can't be a leftover from
    // earlier.
    for (const char *item : {"FileSchuelerdatei", "DateiKursedatei", "NKursSch"})
        menu->setEnabled(QLatin1String(item), false);
    // Without a chosen row the call must leave the items off; the same call after a choice
    // switches them on.
    window->JgList_EnableMenuItems();
    EXPECT_FALSE(menu->isEnabled("NKursSch"));
    choose("Jg 10");
    window->JgList_EnableMenuItems();
    for (const char *item : {"FileSchuelerdatei", "DateiKursedatei", "NKursSch"})
        EXPECT_TRUE(menu->isEnabled(QLatin1String(item))) << item;
}

TEST_F(YearGroupWindowTest, NewYearGroupIsSavedWithAFreeName)
{
    open();
    choose("Jg 9");
    // Clearing the number separates the form from Jg 9. The save below then adds a record, and Jg
    // 9 stays in the list.
    window->JgNeu()->click();
    EXPECT_TRUE(window->JgNummer()->text().isEmpty());

    // Names are compared without regard to case, so "JG 10" clashes with the saved "Jg 10". After
    // the refusal the typed name stays in the form for correction.
    window->JgBezeichnung()->setText("JG 10");
    window->JgBegin()->setText("2017");
    window->JgSpeichern()->Action();
    EXPECT_EQ(dialogs.messages(), QStringList{"Jahrgangsbezeichnung wird schon benutzt!"});
    EXPECT_EQ(window->JgBezeichnung()->text(), "JG 10");

    // The apostrophes must be stored as they are; in an SQL text put together without quoting they
    // would end the string early.
    window->JgBezeichnung()->setText("Jg 8 'b'");
    // The year 2000 is turned down and the table keeps its two rows, while 2001 is accepted with
    // the same name.
    window->JgBegin()->setText("2000");
    window->JgSpeichern()->Action();
    EXPECT_EQ(rowCount("SELECT rowid FROM Jahrgaenge"), 2);

    window->JgBegin()->setText("2001");
    window->JgSpeichern()->Action();
    EXPECT_EQ(listed(), (QStringList{"Jg 10", "Jg 8 'b'", "Jg 9"}));
    EXPECT_EQ(rows("SELECT JahrgNummer, Jahr FROM Jahrgaenge WHERE Jahrgang = ?", {"Jg 8 'b'"}), "3|2001");
    // After saving, the form is empty and no row is chosen, yet the new year group is already the
    // current one in the global context.
    EXPECT_TRUE(window->JgBezeichnung()->text().isEmpty());
    EXPECT_EQ(window->JgList()->listIndex(), -1);
    EXPECT_EQ(g::Jhrg, "Jg 8 'b'");
    EXPECT_EQ(g::Jahr, 2001);
}

TEST_F(YearGroupWindowTest, EmptyFormAsksForTheMissingInput)
{
    open();
    window->JgSpeichern()->Action();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Es fehlen notwendige Eingaben"));
    // Nothing was typed, so the two rows from the start must be all there is.
    EXPECT_EQ(rowCount("SELECT rowid FROM Jahrgaenge"), 2);
}

TEST_F(YearGroupWindowTest, RenamingTheChosenYearGroupKeepsItCurrent)
{
    g::selectWorkingArea(2);
    open();
    choose("Jg 9");
    window->JgBezeichnung()->setText("Jg 9 neu");
    // Changed but not saved: saving the name leaves the stored subjects at "Deu,Mat", since the
    // subject lists have their own save button.
    window->Ng1()->setPlainText("Bio");
    dialogs.answer("Ändern");

    window->JgSpeichern()->Action();

    EXPECT_EQ(listed(), (QStringList{"Jg 10", "Jg 9 neu"}));
    EXPECT_EQ(rows("SELECT Jahrgang, JahrgFaecherN FROM Jahrgaenge WHERE JahrgNummer = 1"), "Jg 9 neu|Deu,Mat");
    // The global context holds the name itself, so it must follow the renaming; otherwise it would
    // point to a year group that no longer exists.
    EXPECT_EQ(g::Jhrg, "Jg 9 neu");
    EXPECT_EQ(window->JgNummer()->text(), "1");   // the form still shows the year group
    EXPECT_EQ(window->JgBezeichnung()->text(), "Jg 9 neu");
}

TEST_F(YearGroupWindowTest, DeletedYearGroupIsNoLongerCurrent)
{
    addStudent(1, "Jg 9", "Adler");
    open();
    choose("Jg 9");
    // The first answer cancels and must leave both the context and the student untouched. The
    // second confirms, and the students of the year group are deleted with it.
    dialogs.answer("Abbruch");
    window->JgLoeschen()->Action();
    EXPECT_EQ(g::Jhrg, "Jg 9");
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 1);

    dialogs.answer("Löschen");
    window->JgLoeschen()->Action();
    EXPECT_EQ(listed(), QStringList{"Jg 10"});
    EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
    EXPECT_TRUE(g::Jhrg.isEmpty());
    EXPECT_EQ(fileMenuText(), "&Dateien");
    EXPECT_TRUE(window->JgNummer()->text().isEmpty());
}

TEST_F(YearGroupWindowTest, CarryingNeedsAChosenYearGroupAndAFreeName)
{
    open();
    // Called directly, because the button is hidden as long as nothing is chosen.
    window->JgNeu1_Action();
    EXPECT_EQ(dialogs.messages(), QStringList{"Welcher Jahrgang soll übertragen werden?"});

    choose("Jg 9");
    window->sem2()->click();
    // Here too case makes no difference: "jg 10" counts as the saved "Jg 10".
    window->JgBezeichnung12()->setText("jg 10");
    window->JgNeu1()->click();
    EXPECT_EQ(dialogs.messages().last(), "Jahrgangsbezeichnung wird schon benutzt!");

    window->JgBezeichnung12()->setText("Jg 10 (2017)");
    window->JgNeu1()->click();
    EXPECT_EQ(listed(), (QStringList{"Jg 10", "Jg 10 (2017)", "Jg 9"}));
    // The copy begins one year later, 2016 + 1 = 2017, and takes over the subjects. The year group
    // it came from stays current.
    EXPECT_EQ(rows("SELECT Jahr, JahrgFaecherN FROM Jahrgaenge WHERE Jahrgang = 'Jg 10 (2017)'"), "2017|Deu,Mat");
    EXPECT_EQ(g::Jhrg, "Jg 9");
}

TEST_F(YearGroupWindowTest, TextImportFillsTheNamedYearGroupAndMakesItCurrent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.txt");
    ASSERT_TRUE(platform::writeBinaryFile(path, platform::encodeText("Weiß;Zoë\r\n", platform::Encoding::MacRoman)));
    open();
    // Choosing the text import shows the list of encodings and hides JgBezeichnung1.
    window->ImportText()->click();
    EXPECT_TRUE(window->PopCode1()->isVisible());
    EXPECT_FALSE(window->JgBezeichnung1()->isVisible());
    // Must match the encoding the file was written in, or ß and ë would be read as other
    // characters.
    window->PopCode1()->setCurrentText("Mac");
    // No row is chosen: a saved name in this field is enough for the import. The year 2015
    // expected below is not typed anywhere, it comes from the saved record.
    window->JgBezeichnung()->setText("Jg 10");
    dialogs.answer(path);

    window->Einfuegen()->click();

    EXPECT_EQ(rows("SELECT Jahrgang, Name, Vorname FROM Schueler"), "Jg 10|Weiß|Zoë");
    EXPECT_EQ(dialogs.messages(), QStringList{"Es wurden 1 Schüler eingelesen."});
    EXPECT_EQ(g::Jhrg, "Jg 10");
    EXPECT_EQ(g::Jahr, 2015);
}

// Students always arrive in a named year group: without one, neither import asks for a file.
TEST_F(YearGroupWindowTest, AnImportNeedsAChosenYearGroup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.txt");
    ASSERT_TRUE(platform::writeBinaryFile(path, "Berg;Ida;w\n"));
    // A name of blanks counts as no name. Both kinds of import go through the same button, and the
    // flag text picks which one runs.
    const struct {
        const char *what;
        bool text;
        const char *name;
    } cases[] = {
        {"text file, no name", true, ""},
        {"text file, blanks", true, "  "},
        {"other program's database, no name", false, ""},
    };
    open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        window->ImportText()->setChecked(c.text);
        window->JgBezeichnung()->setText(QString::fromLatin1(c.name));
        // A usable file is queued although none may be asked for. If the check were missing, the
        // text import would get this file and write a student, and the counts below would show it.
        dialogs.answer(path);
        // Messages of earlier cases stay in the list; mid(shown) then gives only those this click
        // added.
        const qsizetype shown = dialogs.messages().size();

        window->Einfuegen()->click();

        EXPECT_EQ(dialogs.messages().mid(shown), QStringList{"Bitte zuerst einen Jahrgang auswählen."});
        EXPECT_TRUE(dialogs.fileDialogs().isEmpty());
        EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
        EXPECT_EQ(rowCount("SELECT rowid FROM Schule"), 0);
    }
}

// A name typed over the chosen year group that names no saved one would put the students where
// no window lists them: both imports refuse it before they ask for a file.
TEST_F(YearGroupWindowTest, AnImportNeedsASavedYearGroup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("liste.txt");
    ASSERT_TRUE(platform::writeBinaryFile(path, "Berg;Ida;w\n"));
    open();
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text file" : "other program's database");
        // The chosen row is a saved year group, so the refusal has to go by the name typed over it
        // and not by the row.
        choose("Jg 9");
        window->ImportText()->setChecked(text);
        window->JgBezeichnung()->setText("Jg 11");
        dialogs.answer(path);
        const qsizetype shown = dialogs.messages().size();

        window->Einfuegen()->click();

        EXPECT_EQ(dialogs.messages().mid(shown),
                  QStringList{"Den Jahrgang „Jg 11“ gibt es noch nicht. Bitte speichern Sie ihn zuerst."});
        EXPECT_TRUE(dialogs.fileDialogs().isEmpty());
        EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
        EXPECT_EQ(rowCount("SELECT rowid FROM Schule"), 0);
        // The typed name stays, so the user can save it as the message asks and then import.
        EXPECT_EQ(window->JgBezeichnung()->text(), "Jg 11");
    }
}

// A refused file leaves the chosen row and the form as they were, so the next import fills that
// year group.
TEST_F(YearGroupWindowTest, ARefusedImportKeepsTheChosenYearGroup)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath("junk.txt");
    ASSERT_TRUE(platform::writeBinaryFile(junk, hostile::randomBytes(4096)));
    const QString oversize = dir.filePath("gross.txt");
    ASSERT_TRUE(hostile::writeSparseFile(oversize, platform::limits::ImportFileBytes + 1));
    const QString students = dir.filePath("liste.txt");
    ASSERT_TRUE(platform::writeBinaryFile(students, "Berg;Ida;w\nAdler;Tom;m\n"));
    // The refusals come from different checks, on content and on size, and for both kinds of
    // import. Each must leave the same state behind.
    const struct {
        const char *what;
        bool text;
        QString path;
    } cases[] = {
        {"text file, junk", true, junk},
        {"text file, oversize", true, oversize},
        {"other program's database, junk", false, junk},
    };
    open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        choose("Jg 9");
        window->ImportText()->setChecked(c.text);
        dialogs.answer(c.path);
        const qsizetype shown = dialogs.messages().size();

        window->Einfuegen()->click();

        EXPECT_EQ(dialogs.messages().size(), shown + 1);   // the refusal
        EXPECT_EQ(rowCount("SELECT rowid FROM Schueler"), 0);
        // Row, name and number are checked separately, because a form that was emptied or a list
        // that was filled again could lose one and keep the others.
        EXPECT_EQ(window->JgList()->cell(window->JgList()->listIndex(), 1), "Jg 9");
        EXPECT_EQ(window->JgBezeichnung()->text(), "Jg 9");
        EXPECT_EQ(window->JgNummer()->text(), "1");
    }

    // No choose() here: the import relies on the row and form that the refused files left in
    // place.
    window->ImportText()->setChecked(true);
    dialogs.answer(students);
    window->Einfuegen()->click();
    EXPECT_EQ(dialogs.messages().last(), "Es wurden 2 Schüler eingelesen.");
    // Students are numbered in the order of the file, so Berg stands before Adler.
    EXPECT_EQ(rows("SELECT Jahrgang, Name FROM Schueler ORDER BY SchNummer"), "Jg 9|Berg / Jg 9|Adler");
    EXPECT_EQ(window->JgBezeichnung()->text(), "Jg 9");
}

TEST_F(YearGroupWindowTest, SubjectListsAskWithTheirOwnTextBeforeGradesAreDeleted)
{
    // The test makes the grades table itself and puts in one grade, for Mat in half-year 2016-1.
    school.db().execute("CREATE TABLE NotenSch (SchNummer Integer, stufe VarChar, FachKuerzel VarChar, KursArt VarChar)");
    addStudent(1, "Jg 9", "Adler");
    school.db().insertRecord("NotenSch", {{"SchNummer", 1}, {"stufe", "2016-1"}, {"FachKuerzel", "Mat"}, {"KursArt", "N"}});
    open();
    choose("Jg 9");
    // Mat is replaced by Bio. A grade still hangs on Mat, so saving has to ask before it deletes
    // that grade.
    window->Ng1()->setPlainText("Deu,Bio");
    dialogs.answer("Löschen");

    window->FaecherSpeichern1()->Action();

    EXPECT_EQ(dialogs.questions(), QStringList{"Es existieren Notendatensätze, (möglich: Noten, Stunden, Lehrerkürzel)."});
    EXPECT_EQ(rowCount("SELECT rowid FROM NotenSch"), 0);
    EXPECT_EQ(window->JgList()->listIndex(), 1);   // chosen again, and loaded again
    EXPECT_EQ(window->Ng1()->toPlainText(), "Deu,Bio");
    // Bio is second in the list and stands at index 2, so the subjects are counted from 1.
    EXPECT_EQ(g::faechernamNgk.at(2), "Bio");
}

TEST_F(YearGroupWindowTest, MenuCommandAndStartWindowOpenTheWindow)
{
    App app;
    // The handlers connect the menu items with the program; only then can choosing DateiJgladen
    // open the window.
    app.addMenuHandlers();
    Menu::instance()->refreshEnabling();
    ASSERT_TRUE(Menu::instance()->isEnabled("DateiJgladen"));
    EXPECT_TRUE(Menu::instance()->choose("DateiJgladen"));
    window = JahrgLaden::instance();
    EXPECT_TRUE(window->isVisible());
    window->close();
    // Delivers the deferred delete, so the instance opened from the start window below is a new
    // one and not this closed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    Startfenster *start = Startfenster::instance();
    ASSERT_TRUE(start->JahrgNeu()->isEnabled());
    start->JahrgNeu()->click();
    window = JahrgLaden::instance();
    EXPECT_TRUE(window->isVisible());
    // The start window gives way to the year-group window it opened.
    EXPECT_EQ(Startfenster::openWindow(), nullptr);
}

// A new user's first year group: "neuer Jahrgang" hands over to the year-group window; closing
// that window, the last one open, brings the start window back; only closing the start window
// ends the program.
TEST_F(YearGroupWindowTest, ClosingTheLastWindowBringsTheStartWindowBack)
{
    int quits = 0;
    // Counts the calls instead of ending the program. The object is local, so it is gone before
    // TearDown closes any remaining windows.
    OpenWindows openWindows([&quits] { ++quits; });
    Startfenster *first = Startfenster::instance();
    ASSERT_TRUE(first->JahrgNeu()->isEnabled());
    first->JahrgNeu()->click();
    // No event loop runs in the test, so events posted by the click are delivered here, before the
    // state is checked.
    QCoreApplication::sendPostedEvents();
    window = JahrgLaden::instance();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(Startfenster::openWindow(), nullptr);
    EXPECT_EQ(quits, 0);

    choose("Jg 9");
    window->sem1()->click();
    window->close();
    QCoreApplication::sendPostedEvents();
    // Asks for an open window without creating one; instance() could not tell whether the start
    // window had come back by itself.
    const QPointer<Startfenster> start = Startfenster::openWindow();
    ASSERT_FALSE(start.isNull());
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(start->JgList()->cell(start->JgList()->listIndex(), 1), "Jg 9");   // the year group worked on
    EXPECT_EQ(quits, 0);

    start->close();
    QCoreApplication::sendPostedEvents();
    // The count is still 0 after the year-group window closed, and becomes 1 only with the start
    // window.
    EXPECT_EQ(quits, 1);
}

// "neuer Jahrgang" while the editor is open: the start window comes back when the year-group
// window that took its place closes, though the editor stays open.
TEST_F(YearGroupWindowTest, TheStartWindowComesBackWhenTheWindowThatTookItsPlaceCloses)
{
    int quits = 0;
    OpenWindows openWindows([&quits] { ++quits; });
    // The editor stays open throughout, so the year-group window is not the last one when it
    // closes. That is the difference from the test before.
    TestWindow::showWindow();
    const QPointer<TestWindow> editor = TestWindow::openWindow();
    ASSERT_FALSE(editor.isNull());
    Startfenster::instance()->JahrgNeu()->click();
    QCoreApplication::sendPostedEvents();
    window = JahrgLaden::instance();
    ASSERT_EQ(Startfenster::openWindow(), nullptr);

    choose("Jg 9");
    window->close();
    QCoreApplication::sendPostedEvents();

    const QPointer<Startfenster> start = Startfenster::openWindow();
    ASSERT_FALSE(start.isNull());
    EXPECT_TRUE(start->isVisible());
    // The start window returns with the year group that was chosen in the window just closed.
    EXPECT_EQ(start->JgBezeichnung()->text(), "Jg 9");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(quits, 0);

    // Only the window that took its place brings it back: the editor closing later changes nothing.
    start->close();
    QCoreApplication::sendPostedEvents();
    // Closing the start window ends the program even while the editor is still open.
    EXPECT_EQ(quits, 1);
    openWindows.stop();
    editor->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Startfenster::openWindow(), nullptr);
}

TEST_F(YearGroupWindowTest, InfoIconExplainsProjectWeeksAndHalfYearOneHidesTheTransfer)
{
    // With the presenter removed, the text of the info icon arrives among the recorded dialog
    // messages, where it can be checked.
    globalsModule::setMessagePresenter({});
    open();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent hands the press to the icon at once, without going through the event queue, so the
    // message is there on the next line.
    QCoreApplication::sendEvent(window->InfoKomp151(), &press);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("\nWenn Sie Projektwochen mit diesem Programm planen, "));

    choose("Jg 9");
    window->sem2()->click();
    // The controls for carrying over appear with the second half-year and must vanish again with
    // the first, here the name field and label 17.
    EXPECT_TRUE(window->JgBezeichnung12()->isVisible());
    window->sem1()->click();
    EXPECT_EQ(g::Hj, 1);
    EXPECT_FALSE(window->JgBezeichnung12()->isVisible());
    EXPECT_FALSE(window->st(17)->isVisible());
}

TEST_F(YearGroupWindowTest, CopyTakesTheYearGroupTheWindowWorksOn)
{
    QTemporaryDir dir;
    open();
    choose("Jg 10");
    // The window and the global context now disagree. The copy has to follow the window's own
    // choice, Jg 10, or it would save the wrong year group.
    g::Jhrg = QStringLiteral("Jg 9");   // chosen elsewhere meanwhile
    ASSERT_TRUE(window->CopyToDisk(dir.filePath("Jg10.rbd"), true, 0));
    // The copy is opened as a separate database, so what is read comes from the file written and
    // not from the school in use.
    platform::Database copy;
    ASSERT_TRUE(copy.open(dir.filePath("Jg10.rbd")));
    auto names = copy.select("SELECT Jahrgang FROM Jahrgaenge");
    ASSERT_TRUE(names.has_value());
    // Exactly one row: the copy holds the chosen year group and leaves out Jg 9.
    ASSERT_EQ(names->rowCount(), 1);
    EXPECT_EQ(names->text(1), "Jg 10");
}
