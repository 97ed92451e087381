#include "app/app.h"

#include "app/edit_commands.h"
#include "app/menu_enabling.h"
#include "core/globals.h"
#include "editor/test_window.h"
#include "settings/update_check.h"
#include "windows/menu/menu.h"

#include <QSize>
#include <QStringList>

// Which command runs for which menu item, and when the items are enabled.

namespace {

using Command = bool (App::*)();
using FamilyCommand = bool (App::*)(int);

struct Binding {
    const char *item;
    Command command;   // nullptr: the item's window is not part of the program yet
};

// Every application command, in menu order. An item whose command is missing stays in the
// menubar, disabled.
const Binding commandBindings[] = {
    {"DateienStartfenster", &App::DateienStartfenster_Action},
    {"DateiJgladen", &App::DateiJgladen_Action},
    {"FileSchuelerdatei", &App::FileSchuelerdatei_Action},
    {"DateiKlassdatei", &App::DateiKlassdatei_Action},
    {"DateiKursedatei", &App::DateiKursedatei_Action},
    {"FileFaecherdatei", &App::FileFaecherdatei_Action},
    {"FileLehrerdatei", &App::FileLehrerdatei_Action},
    {"AppleAboutQuend", &App::AppleAboutQuend_Action},
    {"FileQuit", &App::FileQuit_Action},
    {"NDrucken", &App::NDrucken_Action},
    {"NSchuelerlisten", &App::NSchuelerlisten_Action},
    {"NEinrichten", &App::NEinrichten_Action},
    {"NKursSch", &App::NKursSch_Action},
    {"NSchKurse", &App::NSchKurse_Action},
    {"NKontrolle", &App::NKontrolle_Action},
    {"NExport", &App::NExport_Action},
    {"NExcelExport", &App::NExcelExport_Action},
    {"FDrucken", &App::FDrucken_Action},
    {"FSchuelerlisten", &App::FSchuelerlisten_Action},
    {"FEinrichten", &App::FEinrichten_Action},
    {"FKursSch", &App::FKursSch_Action},
    {"FSchKurse", &App::FSchKurse_Action},
    {"FKontrolle", &App::FKontrolle_Action},
    {"FDatenexport", &App::FExport_Action},
    {"FExcelExport", &App::FExcelExport_Action},
    {"Textbearb", &App::Textbearb_Action},
    {"VorschauMenu", &App::VorschauMenu_Action},
    {"DruckPageSetup", &App::DruckPageSetup_Action},
    {"Druckeinst", &App::Druckeinst_Action},
    {"PrefsSpeichern", &App::PrefsSpeichern_Action},
    {"BildschSpeichern", &App::BildschSpeichern_Action},
    {"BildschDruck", &App::BildschDruck_Action},
    {"UpdateSuche", &App::UpdateSuche_Action},
    {"HilfeAnleitung", &App::HilfeAnleitung_Action},
    {"HilfenachUpdatesuchen", &App::HilfenachUpdatesuchen_Action},
    {"Neues", &App::Neues_Action},
};

struct FamilyBinding {
    const char *item;
    FamilyCommand command;
};

const FamilyBinding familyBindings[] = {
    {"jahrgang", &App::jahrgang_Action},
    {"FontsFont", &App::FontsFont_Action},
    {"FSize", &App::FSize_Action},
};

// The data commands of both working areas: usable once a year group is chosen in a usable
// database.
const char *const yearGroupItems[] = {
    "NSchuelerlisten", "FileSchuelerdatei", "DateiKursedatei", "DateiKlassdatei", "NDrucken", "NKursSch",
    "NExcelExport",    "NSchKurse",         "NEinrichten",     "NExport",         "NKontrolle",
    "FDrucken",        "FSchuelerlisten",   "FEinrichten",     "FKursSch",        "FSchKurse",
    "FKontrolle",      "FDatenexport",      "FExcelExport",
};

// The commands run on the registered application object, so a binding never outlives it.
Menu::Command onApp(Command command)
{
    return [command] {
        App *app = App::instance();
        return app && (app->*command)();
    };
}

Menu::FamilyCommand onApp(FamilyCommand command)
{
    return [command](int index) {
        App *app = App::instance();
        return app && (app->*command)(index);
    };
}

} // namespace

void App::addMenuHandlers()
{
    Menu *menu = Menu::instance();
    for (const Binding &binding : commandBindings) {
        if (binding.command)
            menu->bind(QLatin1String(binding.item), onApp(binding.command));
    }
    for (const FamilyBinding &binding : familyBindings)
        menu->bindFamily(QLatin1String(binding.item), onApp(binding.command));
    bindEditCommands(*menu);
    // The editor shows the menubar as every other window does, however it is opened (from the
    // menu or for a kept text at start); its text area keeps its size.
    TestWindow::setPreparation([](TestWindow &editor) {
        const QSize content = editor.size();   // all content while it has no menubar
        Menu::instance()->installOn(&editor);
        editor.resize(content.width(), content.height() + editor.menuWidget()->sizeHint().height());
    });
    menu->setApplicationEnabler([](Menu &m) {
        if (App *app = App::instance())
            app->EnableMenuItems(m);
    });
}

void App::EnableMenuItems(Menu &menu)
{
    menuenabling::enableYearGroupCommands(menu);
    menuenabling::disableItemsAwaitingWindows(menu);
    if (!cAutoUpdate::canShowChangeLog())
        menu.setEnabled(QStringLiteral("Neues"), false);
}

namespace menuenabling {

void enableYearGroupCommands(Menu &menu)
{
    const bool ready = !globalsModule::Jhrg.trimmed().isEmpty() && globalsModule::schuleOk;
    for (const char *item : yearGroupItems)
        menu.setEnabled(QLatin1String(item), ready);
    menu.setEnabled(QStringLiteral("Textbearb"), true);
}

QStringList itemsAwaitingWindows()
{
    QStringList items;
    for (const Binding &binding : commandBindings) {
        if (!binding.command)
            items << QLatin1String(binding.item);
    }
    return items;
}

void disableItemsAwaitingWindows(Menu &menu)
{
    for (const QString &item : itemsAwaitingWindows())
        menu.setEnabled(item, false);
}

} // namespace menuenabling
