#include "app/app.h"
#include "editor/test_window.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "settings/about_window.h"
#include "settings/subject_lists.h"
#include "windows/menu/menu.h"
#include "windows/start/startfenster.h"
#include "windows/students/schuelerdaten.h"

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

} // namespace

bool App::DateienStartfenster_Action()
{
    Startfenster::showWindow();
    return true;
}

bool App::FileSchuelerdatei_Action()
{
    Schuelerdaten::showWindow();
    return true;
}

bool App::Textbearb_Action()
{
    TestWindow::showWindow();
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
    if (!KurseDB)
        return false;
    auto rows = KurseDB->select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE Jahrgang = ?"), {name});
    if (!rows || rows->rowCount() == 0)
        return false;

    selectYearGroup(name, int(rows->integer(QStringLiteral("Jahr"))), halfYear);
    DateiverwaltungUa::Fachfolgen(*rows);
    QString classes;
    SuchKlassen(classes);
    SucheFachreihe();
    if (Startfenster *start = Startfenster::openWindow())
        start->showCurrentYearGroup();
    return false;
}
