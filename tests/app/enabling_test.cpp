/*
 * Checks how the chosen year group and the state of the database decide which menu items can be
 * used. The first two tests set the globals by hand and call `enableYearGroupCommands` on the menu
 * directly; the other two bind the real commands with `addMenuHandlers` and go through
 * `refreshEnabling`. The direct tests first put the items into a state the rule would have to
 * change, or must leave, so an item that merely kept an old state cannot pass by chance.
 */
#include "windows/students/schuelerdaten.h"
#include "support/school_database.h"
#include "app_fixture.h"

#include "app/menu_enabling.h"

namespace {

// "Textbearb" is left out on purpose: the same rule enables it whatever the year group is, so it
// is checked on its own.
const QStringList kYearGroupItems = {
    "NSchuelerlisten", "FileSchuelerdatei", "DateiKursedatei", "DateiKlassdatei", "NDrucken", "NKursSch",
    "NExcelExport",    "NSchKurse",         "NEinrichten",     "NExport",         "NKontrolle",
    "FDrucken",        "FSchuelerlisten",   "FEinrichten",     "FKursSch",        "FSchKurse",
    "FKontrolle",      "FDatenexport",      "FExcelExport",
};

using EnablingTest = AppTest;

// The data commands need a chosen year group (not blank) in a usable database.
TEST_F(EnablingTest, DataCommandsFollowTheChosenYearGroup)
{
    struct Case {
        const char *Jhrg;
        bool schuleOk;
        bool enabled;
    };
    // A name of blanks counts as no choice, while " J9 " with blanks around it counts as J9. The
    // last row differs from the third only in `schuleOk`, so it shows that the database state
    // alone turns the items off.
    const Case cases[] = {
        {"", true, false},
        {"   ", true, false},
        {"J9", true, true},
        {" J9 ", true, true},
        {"J9", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("Jhrg '") + c.Jhrg + "' schuleOk " + (c.schuleOk ? "true" : "false"));
        globalsModule::Jhrg = QString::fromLatin1(c.Jhrg);
        globalsModule::schuleOk = c.schuleOk;
        // Each item starts opposite to the expected result: for "J9" with a usable database all
        // are off first, for "" all are on.
        for (const QString &item : kYearGroupItems)
            menu().setEnabled(item, !c.enabled);
        // Off before each case and expected on after it, also in the rows where the year-group
        // items end up disabled.
        menu().setEnabled("Textbearb", false);
        menuenabling::enableYearGroupCommands(menu());
        for (const QString &item : kYearGroupItems)
            EXPECT_EQ(menu().isEnabled(item), c.enabled) << item.toStdString();
        EXPECT_TRUE(menu().isEnabled("Textbearb"));
    }
}

TEST_F(EnablingTest, TheRuleTouchesNoOtherItem)
{
    const QStringList untouched = {"FileFaecherdatei", "FileLehrerdatei", "DateiJgladen", "DateienStartfenster", "jahrgang",
                                   "VorschauMenu", "HilfeAnleitung", "FileQuit"};
    // With J9 chosen below, the rule only enables, so items that start disabled show whether it
    // reaches too far.
    for (const QString &item : untouched)
        menu().setEnabled(item, false);
    globalsModule::Jhrg = QStringLiteral("J9");
    menuenabling::enableYearGroupCommands(menu());
    for (const QString &item : untouched)
        EXPECT_FALSE(menu().isEnabled(item)) << item.toStdString();
}

// A command whose window is not part of the program yet stays visible and disabled; every
// bound command of the application is enabled by the refresh once its rule allows it.
TEST_F(EnablingTest, ItemsAwaitingTheirWindowStayDisabled)
{
    app.addMenuHandlers();
    globalsModule::Jhrg = QStringLiteral("J9");
    menu().refreshEnabling();
    // The list comes from the program itself, so an item that gets its window has to leave the
    // list and be bound together.
    const QStringList awaiting = menuenabling::itemsAwaitingWindows();
    for (const QString &item : awaiting) {
        EXPECT_FALSE(menu().isEnabled(item)) << item.toStdString();
        EXPECT_FALSE(menu().isBound(item)) << item.toStdString();
        EXPECT_TRUE(menu().item(item)->isVisible()) << item.toStdString();
    }
    for (const char *item : {"DateienStartfenster", "AppleAboutQuend", "FileQuit", "VorschauMenu", "DruckPageSetup",
                             "Druckeinst", "PrefsSpeichern", "BildschSpeichern", "BildschDruck", "UpdateSuche",
                             "HilfeAnleitung", "HilfenachUpdatesuchen", "Textbearb"}) {
        EXPECT_FALSE(awaiting.contains(QLatin1String(item))) << item;
        EXPECT_TRUE(menu().isBound(QLatin1String(item))) << item;
        EXPECT_TRUE(menu().isEnabled(QLatin1String(item))) << item;
    }
    // These are checked for their binding only; nothing is said here about their being enabled.
    for (const char *family : {"jahrgang", "FontsFont", "FSize"})
        EXPECT_TRUE(menu().isBound(QLatin1String(family))) << family;
}

// "Schülerdaten" is bound to the student window and usable once a year group is chosen.
TEST_F(EnablingTest, StudentItemOpensTheStudentWindowOnceAYearGroupIsChosen)
{
    SchoolDatabase school;
    app.addMenuHandlers();
    menu().refreshEnabling();
    EXPECT_FALSE(menu().isEnabled("FileSchuelerdatei"));

    // Only the year group changes between the two refreshes, so it alone accounts for the item
    // becoming usable.
    globalsModule::Jhrg = QStringLiteral("J9");
    menu().refreshEnabling();
    ASSERT_TRUE(menu().isEnabled("FileSchuelerdatei"));
    EXPECT_TRUE(menu().choose("FileSchuelerdatei"));
    ASSERT_NE(Schuelerdaten::instance(), nullptr);
    EXPECT_TRUE(Schuelerdaten::instance()->isVisible());
    Schuelerdaten::instance()->close();
}

} // namespace
