#include "app/app.h"
#include "editor/test_window.h"

#include "core/globals.h"
#include "core/context_rules.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "settings/subject_lists.h"
#include "windows/about/about_window.h"
#include "windows/checks/statistik_kontrolle.h"
#include "windows/masterdata/lefaklaku.h"
#include "windows/menu/menu.h"
#include "windows/start/start_year_group.h"
#include "windows/start/startfenster.h"
#include "windows/courses/kurseeinr1.h"
#include "windows/courses/kurseschueler.h"
#include "windows/courses/schuelerkurse.h"
#include "windows/print/drucken.h"
#include "windows/students/schuelerdaten.h"
#include "windows/yeargroups/jahrgladen.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QVariantMap>

// Menu commands that bring a window to the front, and the year-group command.

namespace {

// Closes every open window but the start window, which carries the menubar. The windows are
// taken from a snapshot first, so a window that closes others on its way out changes nothing.
void closeWindowsButStartWindow()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !qobject_cast<QMenu *>(widget) && !qobject_cast<Startfenster *>(widget))
            windows.append(widget);
    }
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (window)
            window->close();
    }
}

// The course windows: the command chooses the working area, then brings the window up (an
// open window keeps the course kind it opened with).
bool showInWorkingArea(int area, void (*show)())
{
    globalsModule::selectWorkingArea(area);
    show();
    return true;
}

} // namespace

bool App::DateienStartfenster_Action()
{
    Startfenster::showWindow();
    return true;
}

bool App::DateiJgladen_Action()
{
    JahrgLaden::showWindow();
    return true;
}

bool App::FileSchuelerdatei_Action()
{
    Schuelerdaten::showWindow();
    return true;
}

// The print window: the working area first, so that a new window opens in it, then the page.
bool App::NDrucken_Action() { return showInWorkingArea(1, [] { Drucken::showOnPage(Drucken::ListsPage); }); }
bool App::NSchuelerlisten_Action() { return showInWorkingArea(1, [] { Drucken::showOnPage(Drucken::StudentListsPage); }); }
bool App::FDrucken_Action() { return showInWorkingArea(2, [] { Drucken::showOnPage(-1); }); }
bool App::FSchuelerlisten_Action() { return showInWorkingArea(2, [] { Drucken::showOnPage(Drucken::StudentListsPage); }); }
bool App::NEinrichten_Action() { return showInWorkingArea(1, &KurseEinr1::showWindow); }
bool App::NKursSch_Action() { return showInWorkingArea(1, &KurseSchueler::showWindow); }
bool App::NSchKurse_Action() { return showInWorkingArea(1, &SchuelerKurse::showWindow); }
bool App::FEinrichten_Action() { return showInWorkingArea(2, &KurseEinr1::showWindow); }
bool App::FKursSch_Action() { return showInWorkingArea(2, &KurseSchueler::showWindow); }
bool App::FSchKurse_Action() { return showInWorkingArea(2, &SchuelerKurse::showWindow); }

bool App::FileFaecherdatei_Action()
{
    LeFaKlaKu::showOnTab(LeFaKlaKu::SubjectsTab);
    return true;
}

bool App::FileLehrerdatei_Action()
{
    LeFaKlaKu::showOnTab(LeFaKlaKu::TeachersTab);
    return true;
}

// The classes belong to the elective area: the working area (with its kind) becomes 1 first.
bool App::DateiKlassdatei_Action()
{
    globalsModule::selectWorkingArea(1);
    LeFaKlaKu::showOnTab(LeFaKlaKu::ClassesTab);
    return true;
}

bool App::DateiKursedatei_Action()
{
    LeFaKlaKu::showOnTab(LeFaKlaKu::CoursesTab);
    return true;
}

// The check and export window on one of its tabs, for the working area of the command's menu.
namespace {

bool showChecks(int area, int tab)
{
    globalsModule::selectWorkingArea(area);
    StatistikKontrolle::showOnTab(tab);
    return true;
}

} // namespace

bool App::NKontrolle_Action()
{
    return showChecks(1, StatistikKontrolle::KontrolleTab);
}

bool App::NExport_Action()
{
    return showChecks(1, StatistikKontrolle::ExportTab);
}

bool App::NExcelExport_Action()
{
    return showChecks(1, StatistikKontrolle::ExcelExportTab);
}

bool App::FKontrolle_Action()
{
    return showChecks(2, StatistikKontrolle::KontrolleTab);
}

bool App::FExport_Action()
{
    return showChecks(2, StatistikKontrolle::ExportTab);
}

bool App::FExcelExport_Action()
{
    return showChecks(2, StatistikKontrolle::ExcelExportTab);
}

bool App::Textbearb_Action()
{
    TestWindow::showWindowAfterKeptText();
    return true;
}

bool App::AppleAboutQuend_Action()
{
    AboutWindow::showWindow();
    return true;
}

// Makes the year group of the chosen item current, with the item's half-year. The name and
// the half-year come from the item's data; the context changes only when the year group's
// row exists. The start window, which stays open, then shows the new year group.
bool App::jahrgang_Action(int index)
{
    using namespace globalsModule;
    if (!schuleOk)
        return false;
    closeWindowsButStartWindow();

    const QVariantMap data = Menu::instance()->item(QStringLiteral("jahrgang"), index)->data().toMap();
    const QString name = data.value(QStringLiteral("Jahrgang")).toString();
    const int halfYear = data.value(QStringLiteral("Hj")).toInt();
    if (!startwindow::makeYearGroupCurrent(name, halfYear))
        return false;
    if (Startfenster *start = Startfenster::openWindow())
        start->showCurrentYearGroup();
    return false;
}
