#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

// The program's one menubar: six menus ("&Dateien", "Neigungskurse", "Förderkurse",
// "Textbearbeitung", "Einstellungen ...", "Hilfe") built in full on first use and shared by
// every window that shows a menubar. Every item — menus and submenus included — is a QAction
// known by its name; the three item families `jahrgang`, `FontsFont` and `FSize` hold several
// actions under one name, told apart by their index from 0. A change made to an action
// returned here (caption, enabled state, data) shows at once in every window.
//
// Commands are bound by item name. Before a menu opens and before a Ctrl shortcut fires the
// enabled states are brought up to date: every item starts from its auto-enable flag, then the
// application's enabling handler runs, then the handler of the front window, then the handlers
// of the focused control and its parents (innermost last).
class Menu : public QObject {
    Q_OBJECT

public:
    using Command = std::function<bool()>;
    using FamilyCommand = std::function<bool(int index)>;
    using EnablingHandler = std::function<void(Menu &menu)>;

    // The one menubar; built on the first call.
    static Menu *instance();
    // Deletes the menubar (at the end of the program; tests start afresh with it). Menubars
    // installed on windows lose their items.
    static void releaseInstance();

    // The item with this name (and index inside a family). Names compare without regard to
    // case. An unknown name or index throws std::invalid_argument: the program looks up only
    // items that exist.
    QAction *item(const QString &name, int index = 0) const;
    bool hasItem(const QString &name, int index = 0) const;
    // The popup of a menu or submenu item (`FileMenu`, `DateienJhrg`, `SchriftFonts`, ...).
    QMenu *menu(const QString &name) const;
    // The six menus in menubar order.
    QList<QMenu *> menus() const;

    // Item families: the number of members, and a new member appended after the last one
    // with the next index (only `FontsFont` and `FSize` grow; caption "Font" or "9").
    int familySize(const QString &family) const;
    QAction *addFamilyMember(const QString &family);

    // Gives the window a menubar that shows the shared menus.
    void installOn(QMainWindow *window);

    // Binds the command that runs when the item is chosen (by mouse or shortcut); a family
    // command receives the chosen member's index. A later binding replaces an earlier one.
    void bind(const QString &name, Command command);
    void bindFamily(const QString &family, FamilyCommand command);
    // A command that runs instead of the application's while `control` (or a widget inside
    // it) has the focus; removed when the control is destroyed or by unbindForControl.
    void bindForControl(QWidget *control, const QString &name, Command command);
    void unbindForControl(QWidget *control);
    // Whether the application has bound a command (or a family command) to the name.
    bool isBound(const QString &name) const;

    // Runs the item's command as if the user had chosen it: the states are refreshed first and
    // nothing runs when the item is disabled or has no command. Answers the command's Boolean
    // (false when nothing ran).
    bool choose(const QString &name, int index = 0);

    // Whether an item starts out enabled at each refresh (on for every item but
    // `FileSchuelerdatei` and `DateiKursedatei`).
    bool autoEnable(const QString &name, int index = 0) const;
    void setAutoEnable(const QString &name, bool on);          // every member of a family
    // Shorthand for item(name, index)->setEnabled(on).
    void setEnabled(const QString &name, bool on, int index = 0);
    bool isEnabled(const QString &name, int index = 0) const;

    // Enabling handlers. The application's runs first; a window's runs while that window is
    // the active window; a control's runs while it or a widget inside it has the focus.
    // Window and control handlers are dropped when their widget is destroyed.
    void setApplicationEnabler(EnablingHandler handler);
    void setWindowEnabler(QWidget *window, EnablingHandler handler);
    void setControlEnabler(QWidget *control, EnablingHandler handler);

    // Brings every enabled state up to date now (menus and shortcuts call this themselves).
    void refreshEnabling();

    Menu(const Menu &) = delete;
    Menu &operator=(const Menu &) = delete;
    ~Menu() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QString name;
        int index = 0;
        QAction *action = nullptr;
        QMenu *popup = nullptr;        // menus and submenus only
        QMenu *parent = nullptr;       // the menu that holds the item; none for the six menus
        bool autoEnable = true;
    };

    Menu();
    void build();
    QMenu *addMenu(const QString &name, const QString &caption);
    QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &caption);
    QAction *addItem(QMenu *parent, const QString &name, const QString &caption,
                     const QString &shortcut = QString(), bool autoEnable = true);
    void addSeparator(QMenu *parent, const QString &name);
    Entry &add(QAction *action, const QString &name, int index, bool autoEnable);
    const Entry *find(const QString &name, int index) const;
    const Entry &entry(const QString &name, int index) const;
    QList<QWidget *> focusChain() const;
    const Command *controlCommand(const QString &name) const;
    void onTriggered(QAction *action);
    void forgetWidget(QObject *widget);
    void watchWidget(QWidget *widget);

    std::vector<Entry> entries_;                       // building order
    QHash<QString, QList<int>> byName_;                // lower-case name -> entries_ positions
    QHash<QAction *, int> byAction_;
    QList<QMenu *> menus_;
    QHash<QString, Command> commands_;                 // lower-case name
    QHash<QString, FamilyCommand> familyCommands_;     // lower-case name
    EnablingHandler applicationEnabler_;
    QHash<QObject *, EnablingHandler> windowEnablers_;
    QHash<QObject *, EnablingHandler> controlEnablers_;
    QHash<QObject *, QHash<QString, Command>> controlCommands_;
    QSet<QObject *> watched_;
};
