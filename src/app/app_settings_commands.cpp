/*
 * Runs the commands that change print, font and update settings, plus those for screenshots, the
 * manual and quitting. The settings live in globalsModule, and the menu captions are kept in step
 * with them; two switches even read their present state back from the caption. Most changes stay
 * in memory until the preferences are saved, but the update switch saves at once. Quitting first
 * asks the editor, then runs the shutdown, and only then ends the event loop.
 */
#include "app/app.h"

#include "core/globals.h"
#include "editor/test_window.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings/backup.h"
#include "settings/preferences.h"
#include "settings/print_setup.h"
#include "widgets/screenshot.h"
#include "settings/update_check.h"
#include "windows/menu/menu.h"

#include <QAction>
#include <QDir>
#include <QPageLayout>

// Commands of the menus "Einstellungen ..." and "Hilfe", and the quit item.

namespace {

QAction *item(const char *name, int index = 0)
{
    return Menu::instance()->item(QLatin1String(name), index);
}

// A stored setup that came with margins of 2500 reaches the dialog and the file without them
// (only the first occurrence of each is replaced).
QString withoutStoredMargins(QString setup)
{
    static const QList<QPair<QString, QString>> replacements = {
        {QStringLiteral("MarginLeft=2500"), QStringLiteral("MarginLeft=0")},
        {QStringLiteral("MarginTop=2500"), QStringLiteral("MarginTop=0")},
    };
    for (const auto &[from, to] : replacements) {
        // For example "MarginLeft=2500;MarginTop=300" becomes "MarginLeft=0;MarginTop=300": a
        // margin with another value stays as it is.
        const qsizetype at = setup.indexOf(from);
        if (at >= 0)
            setup.replace(at, from.size(), to);
    }
    return setup;
}

QWidget *frontWindow()
{
    // value(0) gives nullptr when no window is open, so a caller that dereferences the result must
    // check it first.
    return DateiverwaltungUa::openWindowsFrontToBack().value(0);
}

} // namespace

bool App::VorschauMenu_Action()
{
    QAction *preview = item("VorschauMenu");
    // The caption is the switch's state: "Druck mit Voransicht" contains "mit", so the preview
    // goes off and the caption changes to "ohne". Rewording either caption must keep "mit" in the
    // first one only.
    globalsModule::vorschau = !preview->text().contains(QLatin1String("mit"), Qt::CaseInsensitive);
    preview->setText(globalsModule::vorschau ? QStringLiteral("Druck mit Voransicht")
                                             : QStringLiteral("Druck ohne Voransicht"));
    return true;
}

bool App::FontsFont_Action(int index)
{
    globalsModule::FontName = item("FontsFont", index)->text();
    item("SchriftFonts")->setText(globalsModule::FontName);
    return true;
}

bool App::FSize_Action(int index)
{
    const QString caption = item("FSize", index)->text();
    // The item "12" gives the size 12 and the caption "Größe 12".
    globalsModule::FontSize = int(platform::leadingInteger(caption));
    item("Fontgroesse")->setText(QStringLiteral("Größe ") + caption);
    return true;
}

bool App::DruckPageSetup_Action()
{
    PageSetup2();
    return true;
}

bool App::Druckeinst_Action()
{
    PageSetup2();
    return true;
}

void App::PageSetup2()
{
    // A reference to the global setting, so the margins removed before the dialog stay removed
    // even when the user cancels it.
    QString &setup = globalsModule::gThePrintSettings;
    if (!setup.isEmpty())
        setup = withoutStoredMargins(setup);
    // The confirmed text is a new one and may bring the margins back, so it is cleaned again.
    // Without a confirmed text the stored setup stays.
    if (const std::optional<QString> confirmed = platform_.pageSetup(setup))
        setup = withoutStoredMargins(*confirmed);

    // Reached with nothing stored and the dialog cancelled, or with an empty text confirmed. The
    // neutral caption then shows that no format is set.
    if (setup.isEmpty()) {
        item("DruckPageSetup")->setText(QStringLiteral("Seitenformat"));
        platform::dialogs().message(QStringLiteral("Bitte Seitenformat und Zeichensatz wählen\nund die Einstellungen sichern."));
        return;
    }
    // A text the printing service cannot read leaves the printer's default page, A4 upright.
    const QPageLayout layout = DateiverwaltungUa::pageLayoutFromSetupText(setup).value_or(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    item("DruckPageSetup")->setText(DateiverwaltungUa::pageFormatCaption(layout));
}

bool App::PrefsSpeichern_Action()
{
    DateiverwaltungUa::prefspeichern();
    return true;
}

bool App::BildschSpeichern_Action()
{
    DateiverwaltungUa::Screenshot(0);
    return true;
}

bool App::BildschDruck_Action()
{
    if (QWidget *window = frontWindow())
        platform_.printWindow(*window);
    return true;
}

bool App::UpdateSuche_Action()
{
    QAction *update = item("UpdateSuche");
    // Only the first ten characters count, exactly the length of "Beim Start". With that caption
    // the comparison gives 0 and the search is switched off; any other caption switches it on.
    globalsModule::UpdateSuchen =
        update->text().left(10).compare(QLatin1String("Beim Start"), Qt::CaseInsensitive) != 0;
    update->setText(globalsModule::UpdateSuchen ? QStringLiteral("Beim Start nach Update suchen")
                                                : QStringLiteral("keine Updatesuche"));
    DateiverwaltungUa::prefspeichern();
    return true;
}

// Without a program that shows PDF files the user learns where the manual lies.
bool App::HilfeAnleitung_Action()
{
    const QString manual = platform::childPath(platform::programFolder(), QStringLiteral("Velorin.pdf"));
    if (!platform::fileExists(manual))
        platform::dialogs().message(QStringLiteral("Die Bedienungsanleitung (Velorin.pdf) konnte nicht gefunden werden."));
    else if (!platform_.openDocument(manual))
        platform::dialogs().message(QStringLiteral("Die Bedienungsanleitung kann nicht angezeigt werden: Auf diesem Rechner "
                                                   "ist kein Programm für PDF-Dateien eingerichtet.\n\nSie liegt unter ")
                                    + QDir::toNativeSeparators(manual));
    return true;
}

bool App::HilfenachUpdatesuchen_Action()
{
    cAutoUpdate().CheckVersion();
    return true;
}

bool App::Neues_Action()
{
    cAutoUpdate().CheckVersion1(frontWindow());
    return true;
}

// The shutdown runs here (with its backup question); the platform's quit follows. A changed
// text in the editor is asked about first; keeping it keeps the program running.
bool App::FileQuit_Action()
{
    if (!TestWindow::mayProgramEnd())
        return true;
    // The shutdown must come before the quit, while the event loop still runs and its backup
    // question can be answered. The quit events run the shutdown again, but it does not ask a
    // second time.
    DateiverwaltungUa::ProgrEnde();
    platform_.quit();
    return false;
}
