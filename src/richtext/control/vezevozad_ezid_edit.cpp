#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_object.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

// The clipboard and the Edit menu.

namespace {

struct EditItem {
    const char *name;
    QKeySequence::StandardKey key;
    void (VezevozadEzid::*action)();
};

const EditItem kEditItems[] = {
    {"EditUndo", QKeySequence::Undo, &VezevozadEzid::editUndoAction},
    {"EditRedo", QKeySequence::Redo, &VezevozadEzid::editRedoAction},
    {"EditCut", QKeySequence::Cut, &VezevozadEzid::editCutAction},
    {"EditCopy", QKeySequence::Copy, &VezevozadEzid::editCopyAction},
    {"EditPaste", QKeySequence::Paste, &VezevozadEzid::editPasteAction},
    {"EditClear", QKeySequence::UnknownKey, &VezevozadEzid::editClearAction},
};

} // namespace

void VezevozadEzid::createEditActions()
{
    for (const EditItem &item : kEditItems) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(item.name));
        if (item.key != QKeySequence::UnknownKey)
            action->setShortcuts(item.key);
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, item.action);
    }
}

QAction *VezevozadEzid::editAction(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

bool VezevozadEzid::isUndoActionAvailable() const { return undo_ && !readOnly && undo_->isUndoable(); }
bool VezevozadEzid::isRedoActionAvailable() const { return undo_ && !readOnly && undo_->isRedoable(); }
bool VezevozadEzid::isCutActionAvailable() const { return doc_ && !readOnly && doc_->isSelected(); }
bool VezevozadEzid::isCopyActionAvailable() const { return doc_ && doc_->isSelected(); }
bool VezevozadEzid::isClearActionAvailable() const { return isCutActionAvailable(); }

bool VezevozadEzid::isPasteActionAvailable() const
{
    if (!doc_ || readOnly)
        return false;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && (data->hasFormat(QLatin1String(clipboard_text::kDocumentXmlType))
                    || data->hasFormat(QLatin1String(clipboard_text::kRtfType)) || data->hasText());
}

void VezevozadEzid::callEnableMenuItems()
{
    const QString undoName = undo_ ? undo_->getUndoName() : QString();
    const QString redoName = undo_ ? undo_->getRedoName() : QString();
    editAction(QStringLiteral("EditUndo"))->setText(QStringLiteral("&Undo ") + undoName);
    editAction(QStringLiteral("EditRedo"))->setText(QStringLiteral("&Redo ") + redoName);
    editAction(QStringLiteral("EditUndo"))->setEnabled(isUndoActionAvailable());
    editAction(QStringLiteral("EditRedo"))->setEnabled(isRedoActionAvailable());
    editAction(QStringLiteral("EditCut"))->setEnabled(isCutActionAvailable());
    editAction(QStringLiteral("EditCopy"))->setEnabled(isCopyActionAvailable());
    editAction(QStringLiteral("EditPaste"))->setEnabled(isPasteActionAvailable());
    editAction(QStringLiteral("EditClear"))->setEnabled(isClearActionAvailable());
    if (EnableMenuItems)
        EnableMenuItems();
}

void VezevozadEzid::commandDone()
{
    raiseTextChanged();
    update(true, true);
    scrollToCaret();
}

void VezevozadEzid::editUndoAction()
{
    if (!isUndoActionAvailable())
        return;
    undo_->undo();
    commandDone();
}

void VezevozadEzid::editRedoAction()
{
    if (!isRedoActionAvailable())
        return;
    undo_->redo();
    commandDone();
}

void VezevozadEzid::editCopyAction()
{
    if (!isCopyActionAvailable())
        return;
    QApplication::clipboard()->setMimeData(selectionMimeData());
}

void VezevozadEzid::editCutAction()
{
    if (!isCutActionAvailable())
        return;
    editCopyAction();
    // Text typed next continues in the style of the text cut away.
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    const std::shared_ptr<FTObject> first = doc_->getObjectAtOffset(start + 1);
    setStyleBinding(first.get());
    RecordedEdits::deleteSelection(*undo_, QStringLiteral("Cut"));
    commandDone();
}

void VezevozadEzid::editClearAction()
{
    if (!isClearActionAvailable())
        return;
    RecordedEdits::deleteSelection(*undo_, QStringLiteral("Clear"));
    commandDone();
}

void VezevozadEzid::editPasteAction()
{
    if (!doc_ || readOnly)
        return;
    const bool previous = setInhibitUpdates(true);
    if (!(PasteAction && PasteAction())) {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        const QByteArray xml = data ? data->data(QLatin1String(clipboard_text::kDocumentXmlType)) : QByteArray();
        if (!xml.isEmpty())
            RecordedEdits::paste(*undo_, QString::fromUtf8(xml));
        else if (data && data->hasFormat(QLatin1String(clipboard_text::kRtfType)))
            RecordedEdits::insertInPlaceOfSelection(
                *undo_, QStringLiteral("Paste"),
                [rtf = data->data(QLatin1String(clipboard_text::kRtfType))](FTDocument &d) { d.insertRtfString(rtf); });
        else if (data && data->hasText())
            RecordedEdits::insertInPlaceOfSelection(
                *undo_, QStringLiteral("Paste"),
                [text = clipboard_text::toModelText(data->text())](FTDocument &d) { d.insertString(text, nullptr); });
    }
    setInhibitUpdates(previous);
    commandDone();
}
