/*
 * Builds one set of menus from a table and shares it among the menubars of all windows. Each line
 * becomes an entry, found by name and index or by its action. A click or shortcut arrives in
 * onTriggered and goes on to choose, which refreshes the enabled states and then runs the command
 * bound to the focused control, the item family or the name. The states are worked out afresh each
 * time: table defaults first, then the handlers of application, window and focused controls.
 * Handlers and commands tied to a widget are dropped when it is destroyed.
 */
#include "windows/menu/menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace {

// The one menu, made by instance() and deleted by releaseInstance(); null before and after.
Menu *theMenu = nullptr;

// Names are compared without regard to case, so every lookup and every insert into the name-keyed
// tables has to go through here.
QString key(const QString &name)
{
    return name.toLower();
}

enum class Kind { Menu, Submenu, Item, Separator };

// One line of the menubar: the parent is the menu or submenu that holds the item.
struct Line {
    Kind kind;
    const char *parent;
    const char *name;
    const char *caption;
    const char *shortcut;
    // The state the item returns to at each refresh, before the enabling handlers have their turn.
    // With false it stays disabled until a handler enables it.
    bool autoEnable;
};

// The whole menubar in menubar order. Shortcuts are written in Qt's notation, Ctrl being the
// platform's command key.
const Line menubarLines[] = {
    {Kind::Menu, "", "FileMenu", "&Dateien", "", true},
    {Kind::Item, "FileMenu", "DateienStartfenster", "Startfenster", "", true},
    {Kind::Separator, "FileMenu", "UntitledSeparator4", "-", "", true},
    {Kind::Submenu, "FileMenu", "DateienJhrg", "Datei laden", "", true},
    {Kind::Item, "DateienJhrg", "jahrgang", "", "", true},
    {Kind::Item, "FileMenu", "DateiJgladen", "Jahrgangsdaten", "Ctrl+J", true},
    {Kind::Separator, "FileMenu", "UntitledSeparator1", "-", "", true},
    {Kind::Item, "FileMenu", "FileSchuelerdatei", "Schülerdaten", "Ctrl+S", false},
    {Kind::Item, "FileMenu", "DateiKlassdatei", "Klassen", "", true},
    {Kind::Separator, "FileMenu", "UntitledSeparator0", "-", "", true},
    {Kind::Item, "FileMenu", "DateiKursedatei", "Kurse", "Ctrl+K", false},
    {Kind::Item, "FileMenu", "FileFaecherdatei", "Fachnamen", "Ctrl+F", true},
    {Kind::Item, "FileMenu", "FileLehrerdatei", "Lehrer", "Ctrl+L", true},
    {Kind::Separator, "FileMenu", "UntitledSeparator5", "-", "", true},
    {Kind::Item, "FileMenu", "AppleAboutQuend", "Über \"Velorin\"", "", true},
    {Kind::Item, "FileMenu", "FileQuit", "&Ende", "Ctrl+Q", true},

    {Kind::Menu, "", "ArbeitsMenu", "Neigungskurse", "", true},
    {Kind::Item, "ArbeitsMenu", "NDrucken", "Listen / Übersichten", "", true},
    {Kind::Item, "ArbeitsMenu", "NSchuelerlisten", "Schülerlisten", "", true},
    {Kind::Separator, "ArbeitsMenu", "UntitledSeparator2", "-", "", true},
    {Kind::Item, "ArbeitsMenu", "NEinrichten", "Neigungskurse einrichten", "", true},
    {Kind::Item, "ArbeitsMenu", "NKursSch", "Neigungskurs <- Schüler", "", true},
    {Kind::Item, "ArbeitsMenu", "NSchKurse", "Schüler <- Neigungskurse", "", true},
    {Kind::Separator, "ArbeitsMenu", "UntitledSeparator10", "-", "", true},
    {Kind::Item, "ArbeitsMenu", "NKontrolle", "Kontrolle", "", true},
    {Kind::Item, "ArbeitsMenu", "NExport", "Datenexport", "", true},
    {Kind::Item, "ArbeitsMenu", "NExcelExport", "Excel-Export", "", true},

    {Kind::Menu, "", "Foerdern", "Förderkurse", "", true},
    {Kind::Item, "Foerdern", "FDrucken", "Listen / Übersichten", "", true},
    {Kind::Item, "Foerdern", "FSchuelerlisten", "Schülerlisten", "", true},
    {Kind::Separator, "Foerdern", "UntitledSeparator", "-", "", true},
    {Kind::Item, "Foerdern", "FEinrichten", "Förderkurse einrichten", "", true},
    {Kind::Item, "Foerdern", "FKursSch", "Förderkurse <-- Schüler", "", true},
    {Kind::Item, "Foerdern", "FSchKurse", "Schüler <-- Förderkurse", "", true},
    {Kind::Separator, "Foerdern", "UntitledSeparator3", "-", "", true},
    {Kind::Item, "Foerdern", "FKontrolle", "Kontrolle", "", true},
    {Kind::Item, "Foerdern", "FDatenexport", "Datenexport", "", true},
    {Kind::Item, "Foerdern", "FExcelExport", "Excel-Export", "", true},

    {Kind::Menu, "", "EditMenu", "Textbearbeitung", "", true},
    {Kind::Item, "EditMenu", "Textbearb", "Text bearbeiten", "", true},
    {Kind::Separator, "EditMenu", "UntitledSeparator11", "-", "", true},
    {Kind::Item, "EditMenu", "EditUndo", "Widerrufen", "Ctrl+Z", true},
    {Kind::Item, "EditMenu", "EditRedo", "Wiederholen", "Ctrl+Shift+Z", true},
    {Kind::Item, "EditMenu", "EditCut", "Ausschneiden", "Ctrl+X", true},
    {Kind::Item, "EditMenu", "EditCopy", "Kopieren", "Ctrl+C", true},
    {Kind::Item, "EditMenu", "EditPaste", "Einfügen", "Ctrl+V", true},
    {Kind::Item, "EditMenu", "EditClear", "Löschen", "", true},
    {Kind::Separator, "EditMenu", "UntitledSeparator7", "-", "", true},
    {Kind::Item, "EditMenu", "EditSelectAll", "Alles auswählen", "Ctrl+A", true},

    {Kind::Menu, "", "Schrift", "Einstellungen ...", "", true},
    {Kind::Item, "Schrift", "VorschauMenu", "Druck mit Voransicht", "", true},
    {Kind::Submenu, "Schrift", "SchriftFonts", "Fonts", "", true},
    {Kind::Item, "SchriftFonts", "FontsFont", "Font", "", true},
    {Kind::Submenu, "Schrift", "Fontgroesse", "Fontgröße", "", true},
    {Kind::Item, "Fontgroesse", "FSize", "9", "", true},
    {Kind::Item, "Schrift", "DruckPageSetup", "Papierformat", "", true},
    {Kind::Item, "Schrift", "Druckeinst", "Druckereinstellungen", "", true},
    {Kind::Separator, "Schrift", "UntitledSeparator14", "-", "", true},
    {Kind::Item, "Schrift", "PrefsSpeichern", "Einstellungen speichern", "", true},
    {Kind::Separator, "Schrift", "UntitledSeparator12", "-", "", true},
    {Kind::Item, "Schrift", "BildschSpeichern", "Fenster speichern", "", true},
    {Kind::Item, "Schrift", "BildschDruck", "Fenster drucken", "", true},
    {Kind::Separator, "Schrift", "UntitledSeparator6", "-", "", true},
    {Kind::Item, "Schrift", "UpdateSuche", "Beim Start nach Update suchen", "", true},

    {Kind::Menu, "", "HilfeMenu", "Hilfe", "", true},
    {Kind::Item, "HilfeMenu", "HilfeAnleitung", "Bedienungsanleitung", "", true},
    {Kind::Item, "HilfeMenu", "HilfenachUpdatesuchen", "nach Update suchen", "", true},
    {Kind::Item, "HilfeMenu", "Neues", "Neues vom Programm", "", true},
};

// The first caption of a new member of the growing families.
QString familyCaption(const QString &family)
{
    // Just these two families can grow; another name is a programming error and throws.
    if (key(family) == QLatin1String("fontsfont"))
        return QStringLiteral("Font");
    if (key(family) == QLatin1String("fsize"))
        return QStringLiteral("9");
    throw std::invalid_argument("Menu: no growing item family " + family.toStdString());
}

} // namespace

// Created at the first call, which must come after the QApplication: the constructor makes widgets
// and installs an event filter on qApp.
Menu *Menu::instance()
{
    if (!theMenu)
        theMenu = new Menu;
    return theMenu;
}

void Menu::releaseInstance()
{
    delete theMenu;
    // Reset so that a later instance() builds a new menu instead of returning the deleted one.
    theMenu = nullptr;
}

Menu::Menu()
{
    build();
    qApp->installEventFilter(this);
}

Menu::~Menu()
{
    // qApp is null once the application object is gone, and then there is no filter left to
    // remove.
    if (qApp)
        qApp->removeEventFilter(this);
    qDeleteAll(menus_);   // submenus and actions are their children
}

void Menu::build()
{
    for (const Line &line : menubarLines) {
        const QString name = QString::fromUtf8(line.name);
        const QString caption = QString::fromUtf8(line.caption);
        // A parent is looked up among the entries added so far, so its line must stand above those
        // of its children; otherwise menu() throws. Top-level menus have no parent to look up.
        QMenu *parent = line.kind == Kind::Menu ? nullptr : menu(QString::fromUtf8(line.parent));
        switch (line.kind) {
        case Kind::Menu:
            addMenu(name, caption);
            break;
        case Kind::Submenu:
            addSubmenu(parent, name, caption);
            break;
        case Kind::Separator:
            addSeparator(parent, name);
            break;
        case Kind::Item:
            addItem(parent, name, caption, QString::fromUtf8(line.shortcut), line.autoEnable);
            break;
        }
    }
}

QMenu *Menu::addMenu(const QString &name, const QString &caption)
{
    // Has no parent widget, because several menubars show the same menu. It is owned through
    // menus_ and deleted in the destructor.
    auto *popup = new QMenu(caption);
    popup->setObjectName(name);
    popup->menuAction()->setObjectName(name);
    // The states are brought up to date just before the menu appears, so code that changes a
    // condition need not touch the items.
    connect(popup, &QMenu::aboutToShow, this, &Menu::refreshEnabling);
    menus_.append(popup);
    Entry &e = add(popup->menuAction(), name, 0, true);
    e.popup = popup;
    return popup;
}

QMenu *Menu::addSubmenu(QMenu *parent, const QString &name, const QString &caption)
{
    auto *popup = new QMenu(caption, parent);
    popup->setObjectName(name);
    popup->menuAction()->setObjectName(name);
    connect(popup, &QMenu::aboutToShow, this, &Menu::refreshEnabling);
    // Puts the submenu's action into the parent menu at the current end, which keeps the order of
    // the table.
    parent->addMenu(popup);
    Entry &e = add(popup->menuAction(), name, 0, true);
    e.popup = popup;
    e.parent = parent;
    return popup;
}

QAction *Menu::addItem(QMenu *parent, const QString &name, const QString &caption,
                       const QString &shortcut, bool autoEnable)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        // PortableText reads "Ctrl+S" the same way in every language of the system.
        action->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
        // The menubar serves every window, as a menubar shared by the whole application does.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    parent->addAction(action);
    // Counted before the entry is added, so the first item of a name gets index 0 and the next one
    // 1. "FSize" from the table is 0, and the first member added later is 1.
    const int index = familySize(name);
    Entry &e = add(action, name, index, autoEnable);
    e.parent = parent;
    connect(action, &QAction::triggered, this, [this, action] { onTriggered(action); });
    // Gives the starting state; the handlers are first heard at the next refresh.
    action->setEnabled(autoEnable);
    return action;
}

void Menu::addSeparator(QMenu *parent, const QString &name)
{
    QAction *separator = parent->addSeparator();
    separator->setObjectName(name);
    Entry &e = add(separator, name, 0, true);
    e.parent = parent;
}

// Records the entry in three places that must agree: the list itself, the positions under its name
// and the position of its action. The tables hold positions, which stay right because entries are
// appended and not removed or reordered.
Menu::Entry &Menu::add(QAction *action, const QString &name, int index, bool autoEnable)
{
    Entry e;
    e.name = name;
    e.index = index;
    e.action = action;
    e.autoEnable = autoEnable;
    entries_.push_back(e);
    const int position = int(entries_.size()) - 1;
    byName_[key(name)].append(position);
    byAction_.insert(action, position);
    return entries_.back();
}

// Answers null for an unknown name or index. entry() is the strict form, which throws, so that a
// mistyped name shows up at once.
const Menu::Entry *Menu::find(const QString &name, int index) const
{
    const auto it = byName_.constFind(key(name));
    if (it == byName_.constEnd())
        return nullptr;
    for (int position : *it) {
        if (entries_[position].index == index)
            return &entries_[position];
    }
    return nullptr;
}

const Menu::Entry &Menu::entry(const QString &name, int index) const
{
    const Entry *e = find(name, index);
    if (!e)
        throw std::invalid_argument("Menu: no item " + name.toStdString() + " with index "
                                    + std::to_string(index));
    return *e;
}

QAction *Menu::item(const QString &name, int index) const
{
    return entry(name, index).action;
}

bool Menu::hasItem(const QString &name, int index) const
{
    return find(name, index) != nullptr;
}

QMenu *Menu::menu(const QString &name) const
{
    // Submenus and menus alone carry a popup; for an item or separator it is null and the call is
    // refused.
    QMenu *popup = entry(name, 0).popup;
    if (!popup)
        throw std::invalid_argument("Menu: item " + name.toStdString() + " is no menu");
    return popup;
}

QList<QMenu *> Menu::menus() const
{
    return menus_;
}

// An unknown name counts as 0.
int Menu::familySize(const QString &family) const
{
    return int(byName_.value(key(family)).size());
}

// The new member takes the name and the parent menu of the first one and is told apart by its
// index. It has no shortcut, and it goes to the end of the menu.
QAction *Menu::addFamilyMember(const QString &family)
{
    const QString caption = familyCaption(family);
    const Entry &first = entry(family, 0);
    return addItem(first.parent, first.name, caption, QString(), true);
}

// Each window gets its own bar, but the bars hold the same menus. An item enabled or renamed for
// one window is therefore changed for all. The window owns the bar, not the menus.
void Menu::installOn(QMainWindow *window)
{
    auto *bar = new QMenuBar(window);
    for (QMenu *popup : std::as_const(menus_))
        bar->addMenu(popup);
    window->setMenuBar(bar);
}

// One command per name: binding again replaces the earlier one.
void Menu::bind(const QString &name, Command command)
{
    entry(name, 0);   // the name must exist
    commands_.insert(key(name), std::move(command));
}

// The command receives the index of the chosen member, so members added later are served without a
// binding of their own.
void Menu::bindFamily(const QString &family, FamilyCommand command)
{
    entry(family, 0);
    familyCommands_.insert(key(family), std::move(command));
}

// Applies while the focus is on the control or on a widget inside it, and then goes before the
// general binding of the same name. The control is watched so that its commands go when it does.
void Menu::bindForControl(QWidget *control, const QString &name, Command command)
{
    entry(name, 0);
    watchWidget(control);
    controlCommands_[control].insert(key(name), std::move(command));
}

// Removes the commands alone; an enabling handler of the control stays.
void Menu::unbindForControl(QWidget *control)
{
    controlCommands_.remove(control);
}

bool Menu::isBound(const QString &name) const
{
    return commands_.contains(key(name)) || familyCommands_.contains(key(name));
}

// Runs the command for an item, the same way for a click, a shortcut or a call from code. The most
// specific binding wins: focused control, then family, then plain name. The result is what the
// command returns, or false when the item is disabled or has no command.
bool Menu::choose(const QString &name, int index)
{
    QAction *action = item(name, index);
    // Without this, the test below would judge by the states of the last refresh, which may belong
    // to another window or focus.
    refreshEnabling();
    if (!action->isEnabled())
        return false;
    const Entry &e = entries_[byAction_.value(action)];
    if (const Command *command = controlCommand(e.name))
        return (*command)();
    const auto family = familyCommands_.constFind(key(e.name));
    if (family != familyCommands_.constEnd())
        return (*family)(e.index);
    const auto command = commands_.constFind(key(e.name));
    if (command != commands_.constEnd())
        return (*command)();
    return false;
}

// Passes through choose rather than running the command directly, so the enabled state is checked
// once more with current conditions.
void Menu::onTriggered(QAction *action)
{
    const Entry &e = entries_[byAction_.value(action)];
    choose(e.name, e.index);
}

bool Menu::autoEnable(const QString &name, int index) const
{
    return entry(name, index).autoEnable;
}

// Changes every member of a family, and shows at the next refresh, not at once.
void Menu::setAutoEnable(const QString &name, bool on)
{
    entry(name, 0);
    for (int position : byName_.value(key(name)))
        entries_[position].autoEnable = on;
}

// Lasts until the next refresh, which starts again from the defaults. A lasting state belongs in
// an enabling handler or in setAutoEnable.
void Menu::setEnabled(const QString &name, bool on, int index)
{
    item(name, index)->setEnabled(on);
}

bool Menu::isEnabled(const QString &name, int index) const
{
    return item(name, index)->isEnabled();
}

void Menu::setApplicationEnabler(EnablingHandler handler)
{
    applicationEnabler_ = std::move(handler);
}

void Menu::setWindowEnabler(QWidget *window, EnablingHandler handler)
{
    watchWidget(window);
    windowEnablers_.insert(window, std::move(handler));
}

void Menu::setControlEnabler(QWidget *control, EnablingHandler handler)
{
    watchWidget(control);
    controlEnablers_.insert(control, std::move(handler));
}

void Menu::watchWidget(QWidget *widget)
{
    // Several registrations for one widget share a single connection to its destroyed signal.
    if (watched_.contains(widget))
        return;
    watched_.insert(widget);
    connect(widget, &QObject::destroyed, this, &Menu::forgetWidget);
}

// The widget is already being destroyed, so its pointer serves as a key and is not used as a
// widget. Entries left behind could be taken for those of a new widget at the same address.
void Menu::forgetWidget(QObject *widget)
{
    watched_.remove(widget);
    windowEnablers_.remove(widget);
    controlEnablers_.remove(widget);
    controlCommands_.remove(widget);
}

// The focused widget and its parents inside its window, innermost first.
QList<QWidget *> Menu::focusChain() const
{
    QList<QWidget *> chain;
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        chain.append(w);
        // Stops at the window, so a dialog does not take over commands of controls in the window
        // that owns it.
        if (w->isWindow())
            break;
    }
    return chain;
}

// Goes outwards from the focus, and the innermost control with a command for this name wins. A
// control bound for other names alone is passed over, and its parents are still asked.
const Menu::Command *Menu::controlCommand(const QString &name) const
{
    for (QWidget *w : focusChain()) {
        const auto commands = controlCommands_.constFind(w);
        if (commands == controlCommands_.constEnd())
            continue;
        const auto command = commands->constFind(key(name));
        if (command != commands->constEnd())
            return &*command;
    }
    return nullptr;
}

// Sets the states in layers, where a later layer overrides an earlier one: defaults, application,
// active window, focused controls. "FileSchuelerdatei" has false in the table, so each refresh
// disables it first and a handler has to enable it again.
void Menu::refreshEnabling()
{
    for (const Entry &e : entries_) {
        if (!e.action->isSeparator())
            e.action->setEnabled(e.autoEnable);
    }
    if (applicationEnabler_)
        applicationEnabler_(*this);
    // There is no active window while another application is in front; the window layer is then
    // left out.
    if (QWidget *front = QApplication::activeWindow()) {
        const auto handler = windowEnablers_.constFind(front);
        if (handler != windowEnablers_.constEnd())
            (*handler)(*this);
    }
    const QList<QWidget *> chain = focusChain();
    // Runs from the outermost widget to the innermost, so the control nearest the focus has the
    // last word.
    for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
        const auto handler = controlEnablers_.constFind(*it);
        if (handler != controlEnablers_.constEnd())
            (*handler)(*this);
    }
}

// Shortcuts are matched only after the focused widget had its say through a ShortcutOverride
// event; refreshing there lets a shortcut see the states a menu would show.
bool Menu::eventFilter(QObject *watched, QEvent *event)
{
    // The event climbs from the focused widget to its parents; refresh once, at the start.
    if (event->type() == QEvent::ShortcutOverride
        && (watched == QApplication::focusWidget() || !QApplication::focusWidget())) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        // The shortcuts in the table all contain Ctrl, so ordinary typing does not cause a
        // refresh.
        if (keyEvent->modifiers() & Qt::ControlModifier)
            refreshEnabling();
    }
    // The event is only observed here and goes on to its receiver.
    return QObject::eventFilter(watched, event);
}
