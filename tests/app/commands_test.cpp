/*
 * Tests the application's commands by calling their action functions or choosing their menu items,
 * then comparing the global context, the menu captions and the recorded messages. Hooks stand in
 * for the page setup dialog, the document viewer and the printer, so a test decides what they
 * answer. The settings tests run on the plain fixture. The year-group tests add a school database
 * with one year group and one class, and put the wanted year group on the menu item before they
 * run the command.
 */
#include "app_fixture.h"

#include "platform/database.h"
#include "settings/print_setup.h"
#include "support/school_database.h"
#include "platform/list_box.h"
#include "windows/start/startfenster.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QPageLayout>
#include <QVariantMap>
#include <QWidget>

namespace {

using SettingsCommandsTest = AppTest;

// The caption tells the state that holds now, not what a click would do. The switch is on after
// the fixture's reset, so the first call turns it off and the second restores it.
TEST_F(SettingsCommandsTest, PreviewSwitchNamesTheStateNowInForce)
{
    EXPECT_TRUE(app.VorschauMenu_Action());   // "Druck mit Voransicht" switches it off
    EXPECT_FALSE(globalsModule::vorschau);
    EXPECT_EQ(caption("VorschauMenu"), QStringLiteral("Druck ohne Voransicht"));
    app.VorschauMenu_Action();
    EXPECT_TRUE(globalsModule::vorschau);
    EXPECT_EQ(caption("VorschauMenu"), QStringLiteral("Druck mit Voransicht"));
}

TEST_F(SettingsCommandsTest, FontAndSizeItemsSetThePrintFont)
{
    menu().item("FontsFont")->setText(QStringLiteral("Liberation Sans"));
    // The seven new members take the indexes 1 to 7 in this order, so index 1 is size 7, index 6
    // is 12 and index 7 is 14.
    for (const char *size : {"7", "8", "9", "10", "11", "12", "14"})
        menu().addFamilyMember("FSize")->setText(QLatin1String(size));

    app.FontsFont_Action(0);
    EXPECT_EQ(globalsModule::FontName, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(caption("SchriftFonts"), QStringLiteral("Liberation Sans"));

    struct Case {
        int index;
        int size;
    };
    // The sizes are picked out of order, so a size left over from the case before would be
    // noticed.
    for (const Case c : {Case{6, 12}, Case{7, 14}, Case{1, 7}}) {
        app.FSize_Action(c.index);
        EXPECT_EQ(globalsModule::FontSize, c.size);
        EXPECT_EQ(caption("Fontgroesse"), QStringLiteral("Größe ") + QString::number(c.size));
    }
}

// Switches twice, so that both captions are seen and the setting ends switched on.
TEST_F(SettingsCommandsTest, UpdateSwitchIsStoredAtOnce)
{
    EXPECT_TRUE(app.UpdateSuche_Action());   // "Beim Start nach Update suchen": switch off
    EXPECT_FALSE(globalsModule::UpdateSuchen);
    EXPECT_EQ(caption("UpdateSuche"), QStringLiteral("keine Updatesuche"));
    app.UpdateSuche_Action();
    EXPECT_TRUE(globalsModule::UpdateSuchen);
    EXPECT_EQ(caption("UpdateSuche"), QStringLiteral("Beim Start nach Update suchen"));

    // Nothing but the command itself has saved the settings here, so the file shows that the
    // switch writes them at once. After the second call its first line has to say "ja".
    QFile prefs(folder.file(QStringLiteral("Velorin.pref")));
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prefs.readAll().startsWith("#Update ja\n"));
}

// The margins are zeroed before the dialog opens, and that stays in force although the dialog is
// cancelled. Only the first MarginLeft is replaced: the text ends with a second one, which keeps
// its 2500.
TEST_F(SettingsCommandsTest, PageSetupTakesTheStoredMarginsOutOnce)
{
    QString seen;
    app.platformHooks().pageSetup = [&seen](const QString &setup) {
        seen = setup;
        return std::optional<QString>();   // cancelled
    };
    globalsModule::gThePrintSettings = QStringLiteral(
        "Width=595.276;Height=841.89;Orientation=Portrait;MarginLeft=2500;MarginTop=2500;MarginRight=0;MarginBottom=0;MarginLeft=2500");
    app.DruckPageSetup_Action();
    EXPECT_EQ(seen, QStringLiteral(
        "Width=595.276;Height=841.89;Orientation=Portrait;MarginLeft=0;MarginTop=0;MarginRight=0;MarginBottom=0;MarginLeft=2500"));
    // The cancelled dialog returned no setup, so the settings must equal the text it was handed,
    // zeroed margins included.
    EXPECT_EQ(globalsModule::gThePrintSettings, seen);
    // The caption comes from the kept setup: 595.276 by 841.89 in portrait is A4.
    EXPECT_EQ(caption("DruckPageSetup"), QStringLiteral("DIN A4"));
}

// Each format is tried upright and across, since only landscape adds ", quer" to the caption.
TEST_F(SettingsCommandsTest, PageSetupNamesTheChosenFormat)
{
    struct Case {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        const char *caption;
    };
    const Case cases[] = {
        {QPageSize::A4, QPageLayout::Portrait, "DIN A4"},
        {QPageSize::A4, QPageLayout::Landscape, "DIN A4, quer"},
        {QPageSize::A3, QPageLayout::Portrait, "DIN A3"},
        {QPageSize::A3, QPageLayout::Landscape, "DIN A3, quer"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // The setup text is made by the program's own function, so the hook answers in the form
        // the command has to read.
        const QString chosen = DateiverwaltungUa::printSetupText(QPageLayout(QPageSize(c.size), c.orientation, QMarginsF()));
        app.platformHooks().pageSetup = [chosen](const QString &) { return std::optional<QString>(chosen); };
        app.Druckeinst_Action();
        EXPECT_EQ(globalsModule::gThePrintSettings, chosen);
        EXPECT_EQ(caption("DruckPageSetup"), QLatin1String(c.caption));
    }
}

// With no setup stored and the dialog cancelled there is no format to name, so the caption falls
// back to the general word and the user is asked to choose one.
TEST_F(SettingsCommandsTest, PageSetupWithoutAnyFormatAsksForOne)
{
    app.platformHooks().pageSetup = [](const QString &) { return std::optional<QString>(); };
    app.PageSetup2();
    EXPECT_EQ(caption("DruckPageSetup"), QStringLiteral("Seitenformat"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Bitte Seitenformat und Zeichensatz wählen\nund die Einstellungen sichern.")});
}

// The fixture's program folder starts empty, so the manual is missing without further preparation.
TEST_F(SettingsCommandsTest, MissingManualIsReported)
{
    app.HilfeAnleitung_Action();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Die Bedienungsanleitung (Velorin.pdf) konnte nicht gefunden werden.")});
}

// A machine without a program that shows PDF files: the user learns where the manual lies.
TEST_F(SettingsCommandsTest, AManualNoProgramCanShowIsNamedWithItsPlace)
{
    QFile manual(folder.file(QStringLiteral("Velorin.pdf")));
    // The file only has to exist, as the hook below answers in place of a real viewer.
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly) && manual.write("%PDF-1.4\n") > 0);
    manual.close();
    // Answering false plays the part of a system that found no program for the document.
    app.platformHooks().openDocument = [](const QString &) { return false; };
    app.HilfeAnleitung_Action();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Die Bedienungsanleitung kann nicht angezeigt werden: Auf diesem Rechner ist kein "
                                         "Programm für PDF-Dateien eingerichtet.\n\nSie liegt unter ")
                          + QDir::toNativeSeparators(manual.fileName())});
}

// The count must stay at 0 while no window is open and rise to 1 once a window is active, so the
// command may not call the hook without a window to pass.
TEST_F(SettingsCommandsTest, WindowPrintTakesTheFrontWindowAndNothingWithoutOne)
{
    int printed = 0;
    app.platformHooks().printWindow = [&printed](QWidget &) { ++printed; };
    app.BildschDruck_Action();
    EXPECT_EQ(printed, 0);

    QWidget window;
    window.show();
    window.activateWindow();
    app.BildschDruck_Action();
    EXPECT_EQ(printed, 1);
}

// Supplies the stored year group "Jg (A) 9" with its class 9a. The parentheses in the name are
// deliberate, because the menu item's text adds a pair of its own.
class YearGroupCommandTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();   // resets the context: the school database becomes current again
        globalsModule::KurseDB = &school.db();
        school.insert(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), 1},
                                                     {QStringLiteral("Jahrgang"), QStringLiteral("Jg (A) 9")},
                                                     {QStringLiteral("Jahr"), QStringLiteral("2016")},
                                                     {QStringLiteral("JahrgFaecherF"), QStringLiteral("Deu,Mat")},
                                                     {QStringLiteral("JahrgFaecherN"), QStringLiteral("Inf,Kun,Mus")}});
        school.insert(QStringLiteral("Klassen"), {{QStringLiteral("KlasseKurz"), QStringLiteral("9a")},
                                                  {QStringLiteral("KlasseID"), QStringLiteral("a")},
                                                  {QStringLiteral("Jahrgang"), QStringLiteral("Jg (A) 9")}});
        // The year-group command does nothing while this flag is false, so it has to be set for
        // the other tests.
        globalsModule::schuleOk = true;
    }

    // Gives the item its visible text and, apart from it, the name and half-year as data. For
    // half-year 2 the text reads "Jg (A) 9 (2016-2. Hj)", from which the name could not be split
    // off at the first parenthesis.
    void nameItem(const QString &name, int halfYear)
    {
        QAction *item = menu().item("jahrgang");
        item->setText(name + QStringLiteral(" (2016-") + QString::number(halfYear) + QStringLiteral(". Hj)"));
        item->setData(QVariantMap{{QStringLiteral("Jahrgang"), name}, {QStringLiteral("Hj"), halfYear}});
    }

    SchoolDatabase school;
};

// Follows one stored row into the context. The start year 2016 gives the school year "2016/2017"
// and, with half-year 2, the level "2016-2"; "Inf,Kun,Mus" counts as three subjects.
TEST_F(YearGroupCommandTest, MakesTheItemsYearGroupCurrent)
{
    nameItem(QStringLiteral("Jg (A) 9"), 2);
    // The command answers false even when it has done its work, so the result does not tell
    // success from failure.
    EXPECT_FALSE(app.jahrgang_Action(0));
    EXPECT_EQ(globalsModule::Jhrg, QStringLiteral("Jg (A) 9"));
    EXPECT_EQ(globalsModule::Hj, 2);
    EXPECT_EQ(globalsModule::Jahr, 2016);
    EXPECT_EQ(globalsModule::Schuljahr, QStringLiteral("2016/2017"));
    EXPECT_EQ(globalsModule::stufe, QStringLiteral("2016-2"));
    EXPECT_EQ(globalsModule::FachanzahlNgk, 3);
    EXPECT_EQ(globalsModule::FachreiheFoe, (QStringList{"Deu", "Mat"}));
    EXPECT_EQ(globalsModule::AnzKlass, 1);
    // The class names are read from index 1, so the last one stands at AnzKlass.
    EXPECT_EQ(globalsModule::Klassen.value(1), QStringLiteral("9a"));
}

// The half-year on the item differs from the current one, so a command that took over only the
// half-year would be caught too.
TEST_F(YearGroupCommandTest, AnUnknownYearGroupChangesNothing)
{
    globalsModule::Jhrg = QStringLiteral("J8");
    globalsModule::Hj = 1;
    // Neither a name that is not stored nor an empty one may replace the current year group.
    for (const QString &name : {QStringLiteral("J7"), QString()}) {
        nameItem(name, 2);
        app.jahrgang_Action(0);
        EXPECT_EQ(globalsModule::Jhrg, QStringLiteral("J8"));
        EXPECT_EQ(globalsModule::Hj, 1);
    }
    menu().item("jahrgang")->setData(QVariant());   // the item as built, without a year group
    app.jahrgang_Action(0);
    EXPECT_EQ(globalsModule::Jhrg, QStringLiteral("J8"));
}

// Two windows are opened, to show that the command closes more than the front one.
TEST_F(YearGroupCommandTest, ClosesTheOpenWindowsFirst)
{
    nameItem(QStringLiteral("Jg (A) 9"), 1);
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    app.jahrgang_Action(0);
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(globalsModule::Hj, 1);
}

// The start window stays open and shows the year group and half-year that the command made
// current; its own handlers do not run, so the half-year is the item's, not the month's.
TEST_F(YearGroupCommandTest, TheStartWindowShowsTheNewYearGroup)
{
    // The second year group must be stored before the start window is made, as its list is
    // expected to hold both rows.
    school.insert(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), 2},
                                                 {QStringLiteral("Jahrgang"), QStringLiteral("Jg 10")},
                                                 {QStringLiteral("Jahr"), QStringLiteral("2015")}});
    QPointer<Startfenster> start = Startfenster::instance();
    platform::ListBox *list = start->JgList();
    ASSERT_EQ(list->listCount(), 2);
    ASSERT_EQ(list->cell(1, 1), QStringLiteral("Jg 10"));
    // Selecting a row runs the window's own handler, which makes "Jg 10" current. The fixture's
    // fixed date of 15 March 2017 leads to half-year 2.
    list->setListIndex(1);   // chosen by hand: the month's half-year, 2 in March
    ASSERT_EQ(globalsModule::Jhrg, QStringLiteral("Jg 10"));
    ASSERT_TRUE(start->sem2()->isChecked());
    QWidget other;
    other.show();

    // Half-year 1 is the opposite of what the handler would choose in March, so the checks below
    // would fail if the handler ran again.
    nameItem(QStringLiteral("Jg (A) 9"), 1);
    app.jahrgang_Action(0);

    EXPECT_FALSE(other.isVisible());
    ASSERT_FALSE(start.isNull());
    EXPECT_TRUE(start->isVisible());
    // The same window object has to survive; a new one with the same contents would not do.
    EXPECT_EQ(Startfenster::openWindow(), start.data());
    EXPECT_EQ(globalsModule::Jhrg, QStringLiteral("Jg (A) 9"));
    EXPECT_EQ(globalsModule::Hj, 1);
    EXPECT_EQ(globalsModule::stufe, QStringLiteral("2016-1"));
    EXPECT_EQ(list->listIndex(), 0);
    // Exactly one selected row means that the earlier choice of "Jg 10" was taken back.
    EXPECT_EQ(list->selCount(), 1);
    EXPECT_EQ(start->JgBezeichnung()->text(), QStringLiteral("Jg (A) 9"));
    EXPECT_EQ(start->JgBegin()->text(), QStringLiteral("2016"));
    EXPECT_EQ(start->JgNummer()->text(), QStringLiteral("1"));
    EXPECT_EQ(start->Ng1()->toPlainText(), QStringLiteral("Inf,Kun,Mus"));
    EXPECT_EQ(start->Foe1()->toPlainText(), QStringLiteral("Deu,Mat"));
    EXPECT_TRUE(start->sem1()->isChecked());
    EXPECT_FALSE(start->sem2()->isChecked());
    EXPECT_EQ(caption("FileMenu"), QStringLiteral("Jahrgang Jg (A) 9 (2016-1. Hj)"));
    // The window outlives the command, so the test has to delete it before the database it was
    // opened on goes away.
    delete start.data();
}

// The item names a stored year group, so the flag alone can be what stops the command. The window
// that stays open shows that the flag is tested before windows are closed.
TEST_F(YearGroupCommandTest, DoesNothingWithoutAUsableDatabase)
{
    nameItem(QStringLiteral("Jg (A) 9"), 1);
    globalsModule::schuleOk = false;
    QWidget window;
    window.show();
    EXPECT_FALSE(app.jahrgang_Action(0));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(globalsModule::Jhrg.isEmpty());
}

} // namespace

namespace {

// Without a control of its own, the edit items act on the focused text field.
TEST_F(SettingsCommandsTest, EditItemsActOnTheFocusedTextField)
{
    // The items are chosen through the menu here, which needs the handlers connected; the tests
    // above call the actions directly.
    app.addMenuHandlers();
    QWidget window;
    auto *field = new QLineEdit(QStringLiteral("Jahrgang 9"), &window);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    // The edit items look for the focused field, so the test stops here if the focus did not
    // arrive.
    ASSERT_EQ(QApplication::focusWidget(), field);

    EXPECT_TRUE(menu().choose("EditSelectAll"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("Jahrgang 9"));
    // Works on the selection made by the step before, so the order of the three commands matters:
    // clearing empties the field and undo brings the whole text back.
    EXPECT_TRUE(menu().choose("EditClear"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(menu().choose("EditUndo"));
    EXPECT_EQ(field->text(), QStringLiteral("Jahrgang 9"));
}

} // namespace
