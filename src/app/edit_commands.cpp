/*
 * Connects the menubar's Edit items with whatever widget holds the focus when an item is chosen.
 * Most commands are looked up as a slot by name on that widget; deleting and selecting all need
 * their own paths. An adapter passes the same menu items to the rich-text controls, which bind
 * their own handlers through it.
 */
#include "app/edit_commands.h"

#include "richtext/control/edit_menu.h"
#include "richtext/control/vezevozad_ezid.h"
#include "windows/menu/menu.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The rich-text control that holds the focus (itself or through a widget inside it), or none.
VezevozadEzid *focusedRichText()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto *control = dynamic_cast<VezevozadEzid *>(w))
            return control;
    }
    return nullptr;
}

// The Edit items of the menubar as the rich-text controls use them.
class MenubarEditMenu : public EditMenu {
public:
    QAction *item(const QString &name) const override { return Menu::instance()->item(name); }
    bool autoEnable(const QString &name) const override { return Menu::instance()->autoEnable(name); }
    void setAutoEnable(const QString &name, bool on) override { Menu::instance()->setAutoEnable(name, on); }
    void bindForControl(QWidget *control, const QString &name, std::function<bool()> handler) override
    {
        Menu::instance()->bindForControl(control, name, std::move(handler));
    }
    void setControlEnabler(QWidget *control, std::function<void()> enabler) override
    {
        // The menu hands itself to its enabler, while a control's enabler takes no argument, so
        // the wrapper drops it.
        Menu::instance()->setControlEnabler(control, [enabler = std::move(enabler)](Menu &) { enabler(); });
    }
};

// Runs a slot of the focused widget when it has one ("copy", "selectAll", ...).
bool runOnFocusedWidget(const char *slot)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return false;
    // The meta-object finds methods by signature: "copy" is looked up as "copy()". A widget
    // without the slot gives false here, before invokeMethod would log a warning.
    const QByteArray signature = QByteArray(slot) + "()";
    if (focused->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    return QMetaObject::invokeMethod(focused, slot);
}

template<typename TextEdit>
bool removeSelection(TextEdit *edit)
{
    // textCursor() returns a copy, but removing through it still edits the document; without a
    // selection nothing changes.
    if (!edit->isReadOnly())
        edit->textCursor().removeSelectedText();
    return true;
}

// "Löschen": the selected text of the focused text field goes.
bool deleteSelection()
{
    // True means that a text field had the focus, even when it was read-only or had nothing
    // selected.
    QWidget *focused = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        // Without a selection, del() would remove the character to the right of the cursor.
        if (!line->isReadOnly() && line->hasSelectedText())
            line->del();
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(focused))
        return removeSelection(text);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focused))
        return removeSelection(plain);
    return false;
}

} // namespace

void bindEditCommands(Menu &menu)
{
    // Static, because the edit menu is installed by address and has to outlive this call.
    static MenubarEditMenu menubarEditMenu;
    installEditMenu(&menubarEditMenu);
    menu.bind(QStringLiteral("EditUndo"), [] { return runOnFocusedWidget("undo"); });
    menu.bind(QStringLiteral("EditRedo"), [] { return runOnFocusedWidget("redo"); });
    menu.bind(QStringLiteral("EditCut"), [] { return runOnFocusedWidget("cut"); });
    menu.bind(QStringLiteral("EditCopy"), [] { return runOnFocusedWidget("copy"); });
    menu.bind(QStringLiteral("EditPaste"), [] { return runOnFocusedWidget("paste"); });
    menu.bind(QStringLiteral("EditClear"), [] { return deleteSelection(); });
    menu.bind(QStringLiteral("EditSelectAll"), [] {
        // The focus may sit on a widget inside the control, so the control is searched for upwards
        // first.
        if (VezevozadEzid *control = focusedRichText()) {
            control->selectAll();
            return true;
        }
        return runOnFocusedWidget("selectAll");
    });
}
