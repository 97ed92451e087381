// The student window keeps the year group and half-year it opened with, whatever is chosen
// elsewhere while it stays open.

#include "students_school.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "widgets/autolistbox.h"
#include "windows/menu/menu.h"
#include "windows/students/schuelerdaten.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

namespace {

// Opens the window while 9a and half-year "2016-1" are current. The tests then change the globals
// through chooseElsewhere and check that the window still reads and writes with its own context.
class StudentWindowContextTest : public StudentSchoolTest {
protected:
    StudentWindowContextTest()
    {
        addStudent({.number = 1, .name = "Adler", .firstName = "Tom"});
        addStudent({.number = 2, .name = "Zander", .firstName = "Eva", .schoolClass = "10b", .yearGroup = "10b",
                    .yearLabel = "10b"});
        add.yearGroup({.number = 2, .name = QStringLiteral("10b"), .startYear = QStringLiteral("2016")});
        // The window takes over the context when it opens, so this has to happen before any
        // chooseElsewhere.
        window = Schuelerdaten::instance();
    }

    void TearDown() override
    {
        // The window goes before the base class tears down what it works on. The QPointer is null
        // if the window is already gone, and deleting null does nothing.
        delete window.data();
        Menu::releaseInstance();
        StudentSchoolTest::TearDown();
    }

    // What the start window does when the user chooses another year group and half-year.
    static void chooseElsewhere()
    {
        // Both year group and half-year differ from the window's, so a value taken from the
        // globals by mistake shows up in the stored rows.
        globalsModule::selectYearGroup(QStringLiteral("10b"), 2016, 2);
        ASSERT_EQ(globalsModule::Jhrg, "10b");
        ASSERT_EQ(globalsModule::stufe, "2016-2");
    }

    QPointer<Schuelerdaten> window;
};

TEST_F(StudentWindowContextTest, ANewStudentIsSavedIntoTheYearGroupTheWindowOpenedWith)
{
    chooseElsewhere();
    // Afterwards the form is ready for a new student, with the window's year group already filled
    // in.
    window->SchLoesch2_Action();
    EXPECT_EQ(window->SchJahrg()->text(), "9a");
    window->SchName()->setText(QStringLiteral("Neu"));
    window->SchVorname()->setText(QStringLiteral("Nina"));
    window->SchSpeichern_Action();
    EXPECT_EQ(storedText("SELECT Jahrgang FROM Schueler WHERE Name = 'Neu'"), "9a");
    EXPECT_EQ(storedText("SELECT SchJahrgang FROM Schueler WHERE Name = 'Neu'"), "9a");
}

TEST_F(StudentWindowContextTest, AShownStudentKeepsTheWindowsYearGroupAndHalfYear)
{
    // The student is selected before the globals change, so the save below meets a form filled
    // under the old context.
    window->SchuelerList()->setListIndex(0);
    ASSERT_EQ(window->SchName()->text(), "Adler");
    chooseElsewhere();
    window->SchSpeichern_Action();
    EXPECT_EQ(storedText("SELECT Jahrgang FROM Schueler WHERE SchNummer = 1"), "9a");

    window->TabPanel1()->setCurrentIndex(Schuelerdaten::SupportTab);
    window->FFach1(0)->setText(QStringLiteral("Mat"));
    window->FLhr1(0)->setText(QStringLiteral("KRA"));
    window->SchSpeichern_Action();
    EXPECT_EQ(supportSubjects(1, QStringLiteral("2016-1")), "Mat/KRA");
    // Nothing may land under "2016-2", the half-year now in the globals.
    EXPECT_EQ(supportSubjects(1, QStringLiteral("2016-2")), "");
    EXPECT_EQ(storedText("SELECT Jahrgang FROM Foerdern WHERE SchNummer = 1"), "9a");
}

TEST_F(StudentWindowContextTest, RefillingTheListShowsTheWindowsYearGroup)
{
    chooseElsewhere();
    window->PopupWahl()->setCurrentIndex(1);   // "alle Schüler"
    // Even this entry is limited to the window's year group: Zander belongs to 10b and stays out.
    ASSERT_EQ(window->SchuelerList()->listCount(), 1);
    EXPECT_EQ(window->SchuelerList()->cell(0, 1), "Adler");
    // The classes are the last entries of the popup, so they are addressed from its end.
    window->PopupWahl()->setCurrentIndex(window->PopupWahl()->count() - 2);   // class 9a
    EXPECT_EQ(window->PopupWahl()->currentText(), "9a");
    ASSERT_EQ(window->SchuelerList()->listCount(), 1);
    EXPECT_EQ(window->SchuelerList()->cell(0, 1), "Adler");
    window->PopupWahl()->setCurrentIndex(window->PopupWahl()->count() - 1);   // class 9b
    EXPECT_EQ(window->PopupWahl()->currentText(), "9b");
    // 9b has no students, so an empty list shows that the choice of class really refills it.
    EXPECT_EQ(window->SchuelerList()->listCount(), 0);
    EXPECT_EQ(window->context().yearGroup, "9a");
    EXPECT_EQ(window->context().halfYearKey, "2016-1");
}

} // namespace
