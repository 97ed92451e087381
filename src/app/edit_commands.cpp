#include "app/edit_commands.h"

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

// An Edit command: the focused rich-text control's own handler, else the focused text field's.
Menu::Command editCommand(void (VezevozadEzid::*richText)(), std::function<bool()> otherwise)
{
    return [richText, otherwise = std::move(otherwise)] {
        if (VezevozadEzid *control = focusedRichText()) {
            (control->*richText)();
            return true;
        }
        return otherwise();
    };
}

// Runs a slot of the focused widget when it has one ("copy", "selectAll", ...).
bool runOnFocusedWidget(const char *slot)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return false;
    const QByteArray signature = QByteArray(slot) + "()";
    if (focused->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    return QMetaObject::invokeMethod(focused, slot);
}

template<typename TextEdit>
bool removeSelection(TextEdit *edit)
{
    if (!edit->isReadOnly())
        edit->textCursor().removeSelectedText();
    return true;
}

// "Löschen": the selected text of the focused text field goes.
bool deleteSelection()
{
    QWidget *focused = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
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
    menu.bind(QStringLiteral("EditUndo"), editCommand(&VezevozadEzid::editUndoAction, [] { return runOnFocusedWidget("undo"); }));
    menu.bind(QStringLiteral("EditRedo"), editCommand(&VezevozadEzid::editRedoAction, [] { return runOnFocusedWidget("redo"); }));
    menu.bind(QStringLiteral("EditCut"), editCommand(&VezevozadEzid::editCutAction, [] { return runOnFocusedWidget("cut"); }));
    menu.bind(QStringLiteral("EditCopy"), editCommand(&VezevozadEzid::editCopyAction, [] { return runOnFocusedWidget("copy"); }));
    menu.bind(QStringLiteral("EditPaste"), editCommand(&VezevozadEzid::editPasteAction, [] { return runOnFocusedWidget("paste"); }));
    menu.bind(QStringLiteral("EditClear"), editCommand(&VezevozadEzid::editClearAction, [] { return deleteSelection(); }));
    menu.bind(QStringLiteral("EditSelectAll"), editCommand(&VezevozadEzid::selectAll, [] { return runOnFocusedWidget("selectAll"); }));
}

void enableEditCommands(Menu &menu)
{
    const VezevozadEzid *control = focusedRichText();
    if (!control)
        return;
    menu.setEnabled(QStringLiteral("EditUndo"), control->isUndoActionAvailable());
    menu.setEnabled(QStringLiteral("EditRedo"), control->isRedoActionAvailable());
    menu.setEnabled(QStringLiteral("EditCut"), control->isCutActionAvailable());
    menu.setEnabled(QStringLiteral("EditCopy"), control->isCopyActionAvailable());
    menu.setEnabled(QStringLiteral("EditPaste"), control->isPasteActionAvailable());
    menu.setEnabled(QStringLiteral("EditClear"), control->isClearActionAvailable());
}
