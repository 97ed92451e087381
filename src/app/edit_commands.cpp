#include "app/edit_commands.h"

#include "windows/menu/menu.h"

#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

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
    menu.bind(QStringLiteral("EditUndo"), [] { return runOnFocusedWidget("undo"); });
    menu.bind(QStringLiteral("EditRedo"), [] { return runOnFocusedWidget("redo"); });
    menu.bind(QStringLiteral("EditCut"), [] { return runOnFocusedWidget("cut"); });
    menu.bind(QStringLiteral("EditCopy"), [] { return runOnFocusedWidget("copy"); });
    menu.bind(QStringLiteral("EditPaste"), [] { return runOnFocusedWidget("paste"); });
    menu.bind(QStringLiteral("EditClear"), [] { return deleteSelection(); });
    menu.bind(QStringLiteral("EditSelectAll"), [] { return runOnFocusedWidget("selectAll"); });
}
