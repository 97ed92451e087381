// The course-import window: what it shows, and that it imports into the context it opened for.

#include "support/course_choice_fixture.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "platform/list_box.h"
#include "windows/courseimport/wpladen.h"
#include "windows/menu/menu.h"
#include "windows/yeargroups/jahrgladen.h"
#include "platform/single_window.h"
#include "windows/start/start_targets.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Course imports are run from two windows against a small target school. A test fills a source
// database, queues the dialog answer, clicks an import button and compares the rows in Kurse and
// KurseSch. The first fixture covers the import window, which keeps the year group it was opened
// for; the second covers the year-group window, where the row chosen in its list decides. Source
// numbers never reach the target: courses are numbered anew and students are found by name. Both
// fixtures close their window before they reset the globals it works with.
class CourseImportWindowTest : public CourseChoiceTest {
protected:
    CourseImportWindowTest()
    {
        globalsModule::KurseDB = &school.db();
        // Two students share one name and differ by year group and class. An import for Jg 9 must
        // pick number 1, so a match by name alone would show up as a wrong row.
        add.student(1, "Adler", "Anna", "9a");
        add.student(2, "Adler", "Anna", "10a", "Jg 10");
        add.yearGroup({.name = "Jg 9", .startYear = 2016, .electiveCodes = "Bio,Kun"});
        add.yearGroup({.name = "Jg 10", .startYear = 2016, .electiveCodes = "Mus"});
        // Has to come before the window is opened, since the window takes over the year group
        // current at that moment.
        globalsModule::selectYearGroup("Jg 9", 2016, 1);
    }

    ~CourseImportWindowTest() override
    {
        if (WPLaden *open = SingleWindowOpen())
            open->close();
        globalsModule::resetToDefaults();
    }

    static WPLaden *SingleWindowOpen();
};

WPLaden *CourseImportWindowTest::SingleWindowOpen()
{
    return SingleWindow<WPLaden>::current();
}

TEST_F(CourseImportWindowTest, TheWindowShowsItsContextAndKeepsIt)
{
    startwindow::openerFor(startwindow::Target::WPLaden)(-1);
    WPLaden *window = SingleWindowOpen();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Kursimport aus 'Morsand'");
    EXPECT_EQ(window->JgBezeichnung()->text(), "Jg 9");
    EXPECT_EQ(window->JgBezeichnung2()->text(), "2016-1");
    EXPECT_EQ(window->WP(1)->toPlainText(), "Bio,Kun");
    // The boxes are numbered from 1, as are the blocks below; none may be ticked in a new window.
    for (int box = 1; box <= 4; ++box)
        EXPECT_FALSE(window->CheckBox(box)->isChecked());
    for (int block = 1; block <= 6; ++block)
        EXPECT_FALSE(window->CheckBlock(block)->isChecked());

    // Another year group chosen meanwhile: the open window is the same and still works on its own.
    globalsModule::selectYearGroup("Jg 10", 2016, 2);
    WPLaden::showWindow();
    EXPECT_EQ(SingleWindowOpen(), window);
    EXPECT_EQ(window->JgBezeichnung()->text(), "Jg 9");

    {
        // The inner block ends the source object before the import is started, so the data is
        // complete by then.
        Source source;
        createBrenvik(source);
        // The number 100 differs from the target's number 1 on purpose: only name and year group
        // connect the two records.
        source.insert("Schueler", {{"SchNummer", 100}, {"SchName", "Adler"}, {"SchVorname", "Anna"}, {"Jahrgang", "Jg 9"}});
        source.insert("Kurse", {{"Jahrgang", "Jg 9"}, {"KursArt", "WPA1"}, {"KursNr", "1"}, {"Fachkuerzel", "Bio"},
                                {"Kursnummer", 5}, {"LehrerKuerzel", "MEI"}});
        source.insert("SchKurse", {{"Jahrgang", "Jg 9"}, {"SchNummer", 100}, {"KursNummer", 5}});
    }
    dialogs.answer("Richtig");
    window->Blockung(4)->click();

    // Course 5 of the source becomes course 1. The row carries Jg 9 and 2016-1 although Jg 10 and
    // the second half-year are now selected globally, which shows that the import used the
    // window's own context.
    EXPECT_EQ(rows("SELECT KursNummer, Jahrgang, Stufe FROM Kurse"), QStringList({"1|Jg 9|2016-1"}));
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer, Jahrgang FROM KurseSch"), QStringList({"1|1|Jg 9"}));
}

TEST_F(CourseImportWindowTest, ClosingForgetsTheWindow)
{
    WPLaden::showWindow();
    WPLaden *window = SingleWindowOpen();
    ASSERT_NE(window, nullptr);
    window->Ausgang11_Action();
    // The entry must be gone as soon as the call returns, so that the next opening makes a new
    // window.
    EXPECT_EQ(SingleWindowOpen(), nullptr);
}

} // namespace

namespace {

// The year-group window's import buttons work on the year group chosen in that window.
class YearGroupImportButtonsTest : public CourseChoiceTest {
protected:
    YearGroupImportButtonsTest()
    {
        globalsModule::KurseDB = &school.db();
        add.student(1, "Adler", "Anna", "9a");
        add.yearGroup({.number = 1, .name = "Jg 9", .startYear = 2016, .electiveCodes = "Mus"});
        add.yearGroup({.number = 2, .name = "Jg 10", .startYear = 2016, .electiveCodes = "Mus"});
    }

    ~YearGroupImportButtonsTest() override
    {
        // The pointer is null if the test never opened the window or the window has already been
        // deleted.
        if (window)
            window->close();
        // Deferred deletions wait for an event loop that a test does not run, so they are carried
        // out here, before the menu and the globals are taken away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Menu::releaseInstance();
        globalsModule::resetToDefaults();
    }

    QPointer<JahrgLaden> window;
};

TEST_F(YearGroupImportButtonsTest, MorsandAreaIsImportedIntoTheChosenYearGroup)
{
    {
        Source source;
        createMorsand(source);
        // The source calls the year group "9er" and writes the subject in lower case, while the
        // target has "Jg 9" and "Mus". The import has to bridge both differences.
        source.insert("Jahrgaenge", {{"Jahrgang", "9er"}, {"JahrgFaecher", "mus"}});
        source.insert("Schueler", {{"SchNummer", 7}, {"Name", "Adler"}, {"Vorname", "Anna"}, {"Jahrgang", "9er"}});
        source.insert("Kurse", {{"Jahrgang", "9er"}, {"KursArt", "WP34"}, {"KursNr", "2"}, {"Fachkuerzel", "mus"},
                                {"KursNummer", 70}, {"LehrerKuerzel", "MEI"}});
        source.insert("SchKurse", {{"Jahrgang", "9er"}, {"SchNummer", 7}, {"KursNummer", 70}, {"Art", "2"}});
    }
    window = JahrgLaden::instance();
    platform::ListBox *list = window->JgList();
    // The row is looked up by name, so the test does not rely on the order of the list.
    for (int row = 0; row < list->listCount(); ++row) {
        if (list->cell(row, 1) == "Jg 9")
            list->setListIndex(row);
    }
    // Without this stop, a row that was not found would let the import run into another year
    // group.
    ASSERT_EQ(window->context().yearGroup, "Jg 9");
    // Names the year group to read from the source; the target stays the one selected in the list.
    window->JgBezeichnung11()->setText("9er");
    ASSERT_TRUE(window->Blockung1212()->isEnabled());

    dialogs.answer("Import");
    window->Blockung1212()->click();

    // Course 70 becomes 1 and "mus" becomes "Mus", while the course number 2 within the subject is
    // kept. The half-year key is taken from the window, so the test does not fix which half-year
    // it opens with.
    EXPECT_EQ(rows("SELECT KursNummer, Jahrgang, Stufe, FachKuerzel, KursNr FROM Kurse"),
              QStringList({"1|Jg 9|" + window->context().halfYearKey + "|Mus|2"}));
    EXPECT_EQ(rows("SELECT SchNummer, KursNummer FROM KurseSch"), QStringList({"1|1"}));
    EXPECT_EQ(dialogs.messages().last(), "Die Kurse wurden übernommen.");
}

} // namespace
