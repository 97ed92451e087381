/*
 * Gathers the texts a user can read by driving a running session: the menus first, then the start
 * window, the windows of the listed targets, and the text editor last. The walkers append cleaned
 * texts to one shared list without checking them. Empty and repeated entries are taken out once at
 * the end.
 */
#include "program_captions.h"

#include "program_session.h"

#include "windows/menu/menu.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace manual {

namespace {

using startwindow::Target;

// Every ampersand goes, even a doubled one that Qt would show as a single sign: "A && B" becomes
// "A B".
QString readable(QString caption)
{
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return caption.simplified();
}

// Calls itself for submenus, so they may nest to any depth. A separator adds an empty text, which
// programCaptions drops later.
void addMenu(const QMenu *menu, QStringList &captions)
{
    captions << readable(menu->title());
    for (const QAction *action : menu->actions()) {
        captions << readable(action->text());
        if (action->menu())
            addMenu(action->menu(), captions);
    }
}

// The search reaches children at every depth, hidden ones included, so controls on tab pages that
// are not in front are read too.
void addWindow(const QWidget *window, QStringList &captions)
{
    captions << readable(window->windowTitle());
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(control))
            captions << readable(label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            captions << readable(button->text()) << readable(button->toolTip());
        else if (const auto *popup = qobject_cast<const QComboBox *>(control))
            for (int item = 0; item < popup->count(); ++item)
                captions << readable(popup->itemText(item));
        else if (const auto *frame = qobject_cast<const QGroupBox *>(control))
            captions << readable(frame->title());
        else if (const auto *tabs = qobject_cast<const QTabWidget *>(control))
            for (int tab = 0; tab < tabs->count(); ++tab)
                captions << readable(tabs->tabText(tab));
        else if (const auto *header = qobject_cast<const QHeaderView *>(control); header && header->model())
            for (int section = 0; section < header->count(); ++section)
                captions << readable(header->model()->headerData(section, header->orientation()).toString());
    }
}

} // namespace

QStringList programCaptions(ProgramSession &session)
{
    QStringList captions;
    for (const QMenu *menu : Menu::instance()->menus())
        addMenu(menu, captions);
    addWindow(session.startWindow(), captions);
    for (const Target target : {Target::LeFaKlaKu, Target::Schuelerdaten, Target::KurseEinr1, Target::SchuelerKurse,
                                Target::KurseSchueler, Target::Drucken, Target::StatistikKontrolle, Target::WPLaden,
                                Target::JahrgLaden}) {
        for (const QWidget *window : session.open(target))
            addWindow(window, captions);
        // open() leaves out windows that existed before its call, so each target starts with the
        // previous one's windows closed.
        session.closeOthers();
    }
    addWindow(session.openEditor(), captions);
    session.closeOthers();
    captions.removeAll(QString());
    // The first of equal texts stays, which keeps the order of the walk.
    captions.removeDuplicates();
    return captions;
}

} // namespace manual
