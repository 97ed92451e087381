/*
 * Checks the program's menus through the single Menu instance: what they contain, how items are
 * found by name, how families of items grow, how windows share the menus, and how commands and
 * enabled states are worked out. Each test begins with a newly built Menu, because the fixture
 * releases the instance around it. The later tests follow one path: a refresh resets items to
 * their auto-enable state, the application, window and focused control handlers then adjust it,
 * and choosing an item runs a command only if the item ends up enabled.
 */
#include "windows/menu/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class MenuTest : public ::testing::Test {
protected:
    // Bindings, added family members and auto-enable changes live in the shared instance, so one
    // left by an earlier test would alter the counts and states expected here.
    void SetUp() override { Menu::releaseInstance(); }
    // The handlers bound in the tests capture local variables by reference. Those are gone once
    // the test body ends, so the instance holding the handlers must not live on.
    void TearDown() override { Menu::releaseInstance(); }

    // Fetched anew on each call; a reference kept from before a release would dangle.
    Menu &menu() { return *Menu::instance(); }
};

// One line per item as the menubar shows it: name, caption, shortcut ("" for none).
struct Line {
    const char *name;
    // "-" marks a separator and is not compared with the action's text. An "&" is Qt's mnemonic
    // marker and belongs to the caption.
    const char *caption;
    const char *shortcut;
};

// The ASSERT inside returns from this helper only, so after a wrong item count the calling test
// still goes on to its next menu.
void expectLines(QMenu *popup, const QList<Line> &expected)
{
    const QList<QAction *> actions = popup->actions();
    // Must come before the loop, which indexes expected by the position in actions and would run
    // past its end if the menu had more items than the table.
    ASSERT_EQ(actions.size(), expected.size()) << popup->objectName().toStdString();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // Adds the expected item's name to a failure message, which would otherwise give only a
        // line in this helper, the same for all menus.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(actions[i]->objectName(), QString::fromUtf8(expected[i].name));
        // A separator shows no caption of its own.
        if (QByteArray(expected[i].caption) != "-") {
            EXPECT_EQ(actions[i]->text(), QString::fromUtf8(expected[i].caption));
        }
        // The portable form does not depend on the platform or its language. An item without a
        // shortcut yields an empty string, so "" also proves that there is none.
        EXPECT_EQ(actions[i]->shortcut().toString(QKeySequence::PortableText), QString::fromUtf8(expected[i].shortcut));
    }
}

TEST_F(MenuTest, SixMenusInOrder)
{
    QStringList titles;
    QStringList names;
    // Both lists are compared whole, so a missing, extra or swapped menu fails.
    for (QMenu *popup : menu().menus()) {
        titles << popup->title();
        names << popup->objectName();
    }
    EXPECT_EQ(titles, (QStringList{"&Dateien", "Neigungskurse", "Förderkurse", "Textbearbeitung",
                                   "Einstellungen ...", "Hilfe"}));
    EXPECT_EQ(names, (QStringList{"FileMenu", "ArbeitsMenu", "Foerdern", "EditMenu", "Schrift", "HilfeMenu"}));
}

TEST_F(MenuTest, ItemsCaptionsAndShortcutsOfEveryMenu)
{
    expectLines(menu().menu("FileMenu"), {
        {"DateienStartfenster", "Startfenster", ""},
        {"UntitledSeparator4", "-", ""},
        {"DateienJhrg", "Datei laden", ""},
        {"DateiJgladen", "Jahrgangsdaten", "Ctrl+J"},
        {"UntitledSeparator1", "-", ""},
        {"FileSchuelerdatei", "Schülerdaten", "Ctrl+S"},
        {"DateiKlassdatei", "Klassen", ""},
        {"UntitledSeparator0", "-", ""},
        {"DateiKursedatei", "Kurse", "Ctrl+K"},
        {"FileFaecherdatei", "Fachnamen", "Ctrl+F"},
        {"FileLehrerdatei", "Lehrer", "Ctrl+L"},
        {"UntitledSeparator5", "-", ""},
        {"AppleAboutQuend", "Über \"Velorin\"", ""},
        {"FileQuit", "&Ende", "Ctrl+Q"},
    });
    // A submenu appears twice: as an item of its parent, here "DateienJhrg" in FileMenu, and as a
    // menu of its own under the same name.
    expectLines(menu().menu("DateienJhrg"), {{"jahrgang", "", ""}});
    expectLines(menu().menu("ArbeitsMenu"), {
        {"NDrucken", "Listen / Übersichten", ""},
        {"NSchuelerlisten", "Schülerlisten", ""},
        {"UntitledSeparator2", "-", ""},
        {"NEinrichten", "Neigungskurse einrichten", ""},
        {"NKursSch", "Neigungskurs <- Schüler", ""},
        {"NSchKurse", "Schüler <- Neigungskurse", ""},
        {"UntitledSeparator10", "-", ""},
        {"NKontrolle", "Kontrolle", ""},
        {"NExport", "Datenexport", ""},
        {"NExcelExport", "Excel-Export", ""},
    });
    expectLines(menu().menu("Foerdern"), {
        {"FDrucken", "Listen / Übersichten", ""},
        {"FSchuelerlisten", "Schülerlisten", ""},
        {"UntitledSeparator", "-", ""},
        {"FEinrichten", "Förderkurse einrichten", ""},
        {"FKursSch", "Förderkurse <-- Schüler", ""},
        {"FSchKurse", "Schüler <-- Förderkurse", ""},
        {"UntitledSeparator3", "-", ""},
        {"FKontrolle", "Kontrolle", ""},
        {"FDatenexport", "Datenexport", ""},
        {"FExcelExport", "Excel-Export", ""},
    });
    expectLines(menu().menu("EditMenu"), {
        {"Textbearb", "Text bearbeiten", ""},
        {"UntitledSeparator11", "-", ""},
        {"EditUndo", "Widerrufen", "Ctrl+Z"},
        {"EditRedo", "Wiederholen", "Ctrl+Shift+Z"},
        {"EditCut", "Ausschneiden", "Ctrl+X"},
        {"EditCopy", "Kopieren", "Ctrl+C"},
        {"EditPaste", "Einfügen", "Ctrl+V"},
        {"EditClear", "Löschen", ""},
        {"UntitledSeparator7", "-", ""},
        {"EditSelectAll", "Alles auswählen", "Ctrl+A"},
    });
    expectLines(menu().menu("Schrift"), {
        {"VorschauMenu", "Druck mit Voransicht", ""},
        {"SchriftFonts", "Fonts", ""},
        {"Fontgroesse", "Fontgröße", ""},
        {"DruckPageSetup", "Papierformat", ""},
        {"Druckeinst", "Druckereinstellungen", ""},
        {"UntitledSeparator14", "-", ""},
        {"PrefsSpeichern", "Einstellungen speichern", ""},
        {"UntitledSeparator12", "-", ""},
        {"BildschSpeichern", "Fenster speichern", ""},
        {"BildschDruck", "Fenster drucken", ""},
        {"UntitledSeparator6", "-", ""},
        {"UpdateSuche", "Beim Start nach Update suchen", ""},
    });
    expectLines(menu().menu("SchriftFonts"), {{"FontsFont", "Font", ""}});
    expectLines(menu().menu("Fontgroesse"), {{"FSize", "9", ""}});
    expectLines(menu().menu("HilfeMenu"), {
        {"HilfeAnleitung", "Bedienungsanleitung", ""},
        {"HilfenachUpdatesuchen", "nach Update suchen", ""},
        {"Neues", "Neues vom Programm", ""},
    });
    // The tables do not compare a separator's text, so samples from three menus are checked here
    // for being real separators.
    for (const char *separator : {"UntitledSeparator4", "UntitledSeparator", "UntitledSeparator6"})
        EXPECT_TRUE(menu().item(separator)->isSeparator()) << separator;
}

TEST_F(MenuTest, ItemsAreFoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(menu().item("filequit"), menu().item("FileQuit"));
    // A menu's name leads to the action that stands for it, so a whole menu can be renamed or
    // disabled like an item.
    EXPECT_EQ(menu().item("FileMenu"), menu().menu("FileMenu")->menuAction());
    EXPECT_TRUE(menu().hasItem("jahrgang"));
    // Indexes start at 0 and there is one "jahrgang", so index 1 is already past the end.
    EXPECT_FALSE(menu().hasItem("jahrgang", 1));
    // An unknown name and an index past the end both throw, while hasItem answers false.
    EXPECT_THROW(menu().item("NoSuchItem"), std::invalid_argument);
    EXPECT_THROW(menu().item("FSize", 1), std::invalid_argument);
    // Being found by name is not enough to grow: "jahrgang" is refused, where "FSize" and
    // "FontsFont" accept new members.
    EXPECT_THROW(menu().addFamilyMember("jahrgang"), std::invalid_argument);
}

TEST_F(MenuTest, FamiliesGrowAtTheEndWithTheNextIndex)
{
    // The family starts with one member at index 0, so the new one gets index 1 and the size
    // becomes 2. It starts with the caption "9", like the first.
    QAction *second = menu().addFamilyMember("FSize");
    EXPECT_EQ(menu().familySize("FSize"), 2);
    EXPECT_EQ(menu().item("FSize", 1), second);
    EXPECT_EQ(second->text(), QStringLiteral("9"));
    EXPECT_EQ(menu().menu("Fontgroesse")->actions().last(), second);

    QAction *font = menu().addFamilyMember("fontsfont");
    EXPECT_EQ(font->text(), QStringLiteral("Font"));
    EXPECT_EQ(menu().item("FontsFont", 1), font);
    EXPECT_EQ(menu().familySize("FontsFont"), 2);

    int chosen = -1;
    // One command serves the whole family and is told the index of the chosen member.
    menu().bindFamily("FSize", [&chosen](int index) { chosen = index; return true; });
    EXPECT_TRUE(menu().choose("FSize", 1));
    EXPECT_EQ(chosen, 1);
    second->trigger();   // as the user chooses it
    EXPECT_EQ(chosen, 1);
    // Moves chosen from 1 to 0, which shows that a triggered action passes its own index.
    menu().item("FSize", 0)->trigger();
    EXPECT_EQ(chosen, 0);
}

TEST_F(MenuTest, EveryWindowShowsTheSameMenus)
{
    QMainWindow first;
    QMainWindow second;
    menu().installOn(&first);
    menu().installOn(&second);
    ASSERT_EQ(first.menuBar()->actions().size(), 6);
    // Compares pointers: both menubars hold the same actions, not equal copies.
    EXPECT_EQ(first.menuBar()->actions(), second.menuBar()->actions());

    menu().item("FileMenu")->setText(QStringLiteral("Jahrgang J9 (2016-1. Hj)"));
    EXPECT_EQ(second.menuBar()->actions().first()->text(), QStringLiteral("Jahrgang J9 (2016-1. Hj)"));
    EXPECT_EQ(menu().menu("FileMenu")->title(), QStringLiteral("Jahrgang J9 (2016-1. Hj)"));
}

TEST_F(MenuTest, AClosedWindowLeavesTheMenusToTheOthers)
{
    QMainWindow keeps;
    menu().installOn(&keeps);
    {
        // The inner block destroys this window and its menubar. The menus must not belong to
        // either, or the remaining window would lose its 6 menus and FileMenu its 14 items.
        QMainWindow closes;
        menu().installOn(&closes);
    }
    EXPECT_EQ(keeps.menuBar()->actions().size(), 6);
    EXPECT_EQ(menu().menu("FileMenu")->actions().size(), 14);
}

TEST_F(MenuTest, RefreshStartsFromAutoEnableThenRunsTheHandlers)
{
    menu().refreshEnabling();
    // No handler is set yet, so these states are the auto-enable values alone.
    EXPECT_FALSE(menu().isEnabled("FileSchuelerdatei"));
    EXPECT_FALSE(menu().isEnabled("DateiKursedatei"));
    EXPECT_TRUE(menu().isEnabled("DateiKlassdatei"));
    EXPECT_FALSE(menu().autoEnable("FileSchuelerdatei"));
    EXPECT_TRUE(menu().autoEnable("FSize"));

    menu().setEnabled("DateiKlassdatei", false);   // lasts until the next refresh
    menu().setApplicationEnabler([](Menu &m) { m.setEnabled("FileSchuelerdatei", true); });
    menu().refreshEnabling();
    EXPECT_TRUE(menu().isEnabled("DateiKlassdatei"));
    EXPECT_TRUE(menu().isEnabled("FileSchuelerdatei"));

    // Unlike setEnabled, this changes the value a refresh starts from, so it survives the next
    // one.
    menu().setAutoEnable("EditUndo", false);
    menu().refreshEnabling();
    EXPECT_FALSE(menu().isEnabled("EditUndo"));
}

TEST_F(MenuTest, HandlersRunApplicationThenWindowThenFocusedControl)
{
    QMainWindow window;
    auto *field = new QLineEdit(&window);
    window.setCentralWidget(field);
    window.show();
    window.activateWindow();
    // A widget gets the application's focus only in the active window, and the control handler
    // depends on that focus.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    QStringList order;
    menu().setApplicationEnabler([&order](Menu &) { order << "application"; });
    menu().setWindowEnabler(&window, [&order](Menu &m) {
        order << "window";
        m.setEnabled("DateienJhrg", false);
        m.setEnabled("DateiJgladen", false);
    });
    menu().setControlEnabler(field, [&order](Menu &) { order << "control"; });
    QWidget elsewhere;
    // Registered for a widget without focus, so "unfocused" must not turn up in the order.
    menu().setControlEnabler(&elsewhere, [&order](Menu &) { order << "unfocused"; });

    menu().refreshEnabling();
    EXPECT_EQ(order, (QStringList{"application", "window", "control"}));
    EXPECT_FALSE(menu().isEnabled("DateienJhrg"));
    EXPECT_FALSE(menu().isEnabled("DateiJgladen"));

    // Before a menu opens, and before a Ctrl shortcut is matched, the states are refreshed.
    order.clear();
    emit menu().menu("FileMenu")->aboutToShow();
    EXPECT_EQ(order.size(), 3);
    order.clear();
    // Qt sends ShortcutOverride to the focused widget before it matches shortcuts. Ctrl+J belongs
    // to DateiJgladen, whose state has to be current by then, as a disabled action's shortcut does
    // not fire.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_J, Qt::ControlModifier);
    QApplication::sendEvent(field, &shortcut);
    EXPECT_EQ(order.size(), 3);
    order.clear();
    // The same key without Ctrl is plain typing and must not run the handlers.
    QKeyEvent typing(QEvent::ShortcutOverride, Qt::Key_J, Qt::NoModifier);
    QApplication::sendEvent(field, &typing);
    EXPECT_TRUE(order.isEmpty());
}

TEST_F(MenuTest, ADisabledItemRunsNoCommand)
{
    int runs = 0;
    menu().bind("FileSchuelerdatei", [&runs] { ++runs; return true; });
    EXPECT_FALSE(menu().choose("FileSchuelerdatei"));   // auto-enable is off
    EXPECT_EQ(runs, 0);
    menu().setApplicationEnabler([](Menu &m) { m.setEnabled("FileSchuelerdatei", true); });
    // No refresh is called in between, yet the new handler already counts when choose decides.
    EXPECT_TRUE(menu().choose("FileSchuelerdatei"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(menu().isBound("fileschuelerdatei"));
    EXPECT_FALSE(menu().isBound("DateiKlassdatei"));
    // A false result thus has two causes: the item is disabled, or it has no command.
    EXPECT_FALSE(menu().choose("DateiKlassdatei"));     // enabled, but nothing bound
}

TEST_F(MenuTest, AFocusedControlsCommandComesFirst)
{
    QMainWindow window;
    auto *field = new QLineEdit(&window);
    window.setCentralWidget(field);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    field->setFocus();

    QString ran;
    menu().bind("EditCopy", [&ran] { ran = "application"; return true; });
    menu().bindForControl(field, "EditCopy", [&ran] { ran = "control"; return true; });
    menu().choose("EditCopy");
    EXPECT_EQ(ran, QStringLiteral("control"));

    // The focus stays in the field, so only the removed binding explains why the application's
    // command, still bound, runs again.
    menu().unbindForControl(field);
    menu().choose("EditCopy");
    EXPECT_EQ(ran, QStringLiteral("application"));
}

} // namespace
