/*
 * Opens the print window and reads its state back through its accessors: title, pages, class grid,
 * blank columns and end texts. The window takes its title and classes from the globals when
 * Drucken::instance() builds it, so the fixture fills them first, and a test that wants other
 * values must set them before its first call of instance(). Later calls return the same window
 * until it is closed. Some controls are fetched by object name through control() and cast to their
 * Qt type.
 */
#include "core/globals.h"
#include "support/program_folder.h"
#include "windows/print/drucken.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class DruckenTest : public ::testing::Test {
protected:
    TemporaryProgramFolder programFolder;   // the end-text store lies in it

    void SetUp() override
    {
        // The globals outlive a test: without the reset, ArbBer = 2 from one test would change the
        // title and context in the next.
        globalsModule::resetToDefaults();
        globalsModule::Jhrg = QStringLiteral("9");
        globalsModule::ArbBer = 1;
        globalsModule::KuA = QStringLiteral("N");
        globalsModule::FontSize = 10;
        // Klassen is filled from index 1 but the window's grid counts from 0: Klassen[1] = 9a
        // turns up as Klas1(0), Klassen[3] = 9c as Klas1(2).
        globalsModule::AnzKlass = 3;
        globalsModule::Klassen[1] = QStringLiteral("9a");
        globalsModule::Klassen[2] = QStringLiteral("9b");
        globalsModule::Klassen[3] = QStringLiteral("9c");
    }
    void TearDown() override
    {
        // A window left open would reach the next test with this test's page, ticks and classes.
        if (Drucken *window = Drucken::instance())
            window->close();
    }
};

TEST_F(DruckenTest, NewWindowShowsPageOneWithItsInitialState)
{
    Drucken *window = Drucken::instance();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Drucken - Neigungskurse / Projektkurse"));
    EXPECT_EQ(window->TabPanel1()->currentIndex(), Drucken::ListsPage);
    // Index 1 is not in the loop because the numbering has a gap there, for which Wahl() gives
    // null. The assertion ends the test before a null pointer is used.
    for (int index : {0, 2, 3, 4, 5, 6}) {
        ASSERT_NE(window->Wahl(index), nullptr) << index;
        EXPECT_FALSE(window->Wahl(index)->isChecked());
    }
    EXPECT_EQ(window->Wahl(1), nullptr);
    ASSERT_NE(window->st(64), nullptr);   // registered as "St"
    EXPECT_EQ(window->st(64)->objectName(), QStringLiteral("St"));
    EXPECT_EQ(window->st(64)->text(), QStringLiteral("Sichern"));
    EXPECT_EQ(window->Check(0), nullptr);
    EXPECT_TRUE(window->Logik(1)->isChecked());
    EXPECT_FALSE(window->Logik(0)->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox *>(window->control(QStringLiteral("CheckLinien")))->isChecked());
    EXPECT_EQ(window->OrdnLehrer()->currentText(), QStringLiteral("Klassen"));
    EXPECT_EQ(window->zeichen()->currentText(), QStringLiteral("10"));
    EXPECT_EQ(qobject_cast<QLabel *>(window->control(QStringLiteral("Sbreite")))->text(), QStringLiteral("180"));
    EXPECT_EQ(window->Check(1)->parentWidget(), window->control(QStringLiteral("GroupBox1")));
    // Check(1) is placed relative to GroupBox1, so its corner is converted to the coordinates of
    // the tab panel's parent before it is compared.
    EXPECT_EQ(window->Check(1)->mapTo(window->TabPanel1()->parentWidget(), QPoint()), QPoint(576, 254));
    EXPECT_EQ(window->Wahl(0)->geometry(), QRect(548, 90, 126, 20));
}

TEST_F(DruckenTest, TheWindowBuildsTheTabPanelAnd169Controls)
{
    Drucken *window = Drucken::instance();
    int named = 0;
    // The search is recursive. isAncestorOf() is true for the panel itself as well as for what
    // lies in it, so only controls beside the panel are counted, not those inside its pages.
    for (const QWidget *control : window->TabPanel1()->parentWidget()->findChildren<QWidget *>())
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))
            && !window->TabPanel1()->isAncestorOf(control))   // the panel, its pages and its buttons
            ++named;
    EXPECT_EQ(named, 169);   // 170 controls, the tab panel not counted
}

TEST_F(DruckenTest, ClassGridShowsTheYearGroupsClassesOnly)
{
    Drucken *window = Drucken::instance();
    EXPECT_EQ(window->Klas1(0)->text(), QStringLiteral("9a"));
    EXPECT_EQ(window->Klas1(2)->text(), QStringLiteral("9c"));
    EXPECT_TRUE(window->Kla(2)->isVisible());
    EXPECT_FALSE(window->Kla(3)->isVisible());
    EXPECT_FALSE(window->Klas1(24)->isVisible());
    window->PushButton1_Action();
    EXPECT_TRUE(window->Kla(0)->isChecked() && window->Kla(1)->isChecked() && window->Kla(2)->isChecked());
    EXPECT_FALSE(window->Kla(3)->isChecked());
}

TEST_F(DruckenTest, SwitchingPagesShowsOnlyThatPagesControls)
{
    Drucken *window = Drucken::instance();
    EXPECT_TRUE(window->Wahl(0)->isVisible());
    EXPECT_FALSE(window->CheckAusw(0)->isVisible());
    // The controls lie beside the panel's pages, not in them, so Qt does not hide them with a
    // page; the window itself has to switch them when the index changes.
    window->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    EXPECT_FALSE(window->Wahl(0)->isVisible());
    EXPECT_TRUE(window->CheckAusw(0)->isVisible());
    EXPECT_TRUE(window->Check(4)->isVisible());
    // Only the first blank column until more are chosen.
    EXPECT_TRUE(window->Spaltebr(0)->isVisible());
    EXPECT_FALSE(window->Spaltebr(1)->isVisible());
    // Index 2 opens the blank columns up to number 2, so heading 2 appears and heading 3 stays
    // hidden.
    qobject_cast<QComboBox *>(window->control(QStringLiteral("spalten11")))->setCurrentIndex(2);
    EXPECT_TRUE(window->Ueberschr(2)->isVisible());
    EXPECT_FALSE(window->Ueberschr(3)->isVisible());
    EXPECT_FALSE(window->Kla(0)->isVisible());
}

TEST_F(DruckenTest, EndTextSlotsAndTheSupportTitle)
{
    globalsModule::ArbBer = 2;
    Drucken *window = Drucken::instance();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Drucken - Förderkurse"));
    EXPECT_EQ(window->context().kind, QStringLiteral("F"));
    auto *combo = qobject_cast<QComboBox *>(window->control(QStringLiteral("ComboBem")));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("3:"));
    // The second subscript counts slots from 1 and the combo box from 0, so index 1 shows slot 2.
    // The text must be in place before the index changes, because that change fills the text box.
    window->bemerku[1][2] = QStringLiteral("Bitte unterschreiben.");
    combo->setCurrentIndex(1);
    EXPECT_EQ(qobject_cast<QPlainTextEdit *>(window->control(QStringLiteral("Zusatztext")))->toPlainText(),
              QStringLiteral("Bitte unterschreiben."));
}

TEST_F(DruckenTest, ClosedWindowOpensAfreshAndAnOpenOneKeepsItsPage)
{
    QPointer<Drucken> first = Drucken::instance();
    first->TabPanel1()->setCurrentIndex(Drucken::StudentListsPage);
    // A marker: had the window opened after close() kept the old state, KlassNr would still be 4
    // and not 0.
    first->KlassNr = 4;
    Drucken::showOnPage(-1);
    EXPECT_EQ(Drucken::instance(), first.data());
    EXPECT_EQ(first->TabPanel1()->currentIndex(), Drucken::StudentListsPage);
    first->close();
    Drucken *second = Drucken::instance();
    EXPECT_EQ(second->KlassNr, 0);
    EXPECT_EQ(second->TabPanel1()->currentIndex(), Drucken::ListsPage);
}

// With VELORIN_SCREENSHOT_DIR set, both pages are saved as pictures to be looked at.
TEST_F(DruckenTest, PagesCanBeGrabbedForLooking)
{
    Drucken *window = Drucken::instance();
    for (const int page : {0, 1}) {
        window->TabPanel1()->setCurrentIndex(page);
        const QImage picture = window->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        if (qEnvironmentVariableIsSet("VELORIN_SCREENSHOT_DIR"))
            picture.save(qEnvironmentVariable("VELORIN_SCREENSHOT_DIR") + QStringLiteral("/drucken_%1.png").arg(page + 1));
    }
}

} // namespace
