#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

// The application's Edit menu as the rich-text control uses it: the six items "EditUndo",
// "EditRedo", "EditCut", "EditCopy", "EditPaste" and "EditClear", each with its auto-enable flag
// (whether a refresh of the menu states starts it enabled), and the binding of a control's own
// handlers and enabling to them while the control (or a widget inside it) has the focus. The
// application installs its menubar's Edit menu once; a control made without one serves six
// items of its own.
class EditMenu {
public:
    virtual ~EditMenu();

    virtual QAction *item(const QString &name) const = 0;
    virtual bool autoEnable(const QString &name) const = 0;
    virtual void setAutoEnable(const QString &name, bool on) = 0;
    // While `control` has the focus, choosing the item runs `handler` instead of the
    // application's command.
    virtual void bindForControl(QWidget *control, const QString &name, std::function<bool()> handler) = 0;
    // While `control` has the focus, every refresh of the menu states runs `enabler` last.
    virtual void setControlEnabler(QWidget *control, std::function<void()> enabler) = 0;
};

// The installed Edit menu (none until the application installs one); the caller keeps ownership.
EditMenu *installedEditMenu();
void installEditMenu(EditMenu *menu);
