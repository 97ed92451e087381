#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/control/edit_menu.h"
#include "richtext/control/outside_flavour.h"
#include "richtext/control/selection_mime_data.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_object.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include "platform/announced_flavours.h"
#include "platform/busy_cursor.h"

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

// With the application's Edit menu the control's handlers and enabling are bound to its items
// (its shortcuts reach them); without one the control serves six items of its own, with the
// usual shortcuts while it has the focus.
void VezevozadEzid::createEditActions()
{
    editMenu_ = installedEditMenu();
    EditMenu *menu = editMenu_;
    for (const EditItem &item : kEditItems) {
        const QString name = QLatin1String(item.name);
        if (menu) {
            menu->bindForControl(this, name, [this, action = item.action] {
                (this->*action)();
                return true;
            });
            continue;
        }
        auto *action = new QAction(this);
        action->setObjectName(name);
        if (item.key != QKeySequence::UnknownKey)
            action->setShortcuts(item.key);
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, item.action);
    }
    if (menu)
        menu->setControlEnabler(this, [this] { callEnableMenuItems(); });
}

QAction *VezevozadEzid::editAction(const QString &name) const
{
    if (editMenu_)
        return editMenu_->item(name);
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

bool VezevozadEzid::isUndoActionAvailable() const { return undo_ && !readOnly && undo_->isUndoable(); }
bool VezevozadEzid::isRedoActionAvailable() const { return undo_ && !readOnly && undo_->isRedoable(); }
namespace {

// Whether the selection takes something: a picture in resize mode, a range of characters, or
// an empty paragraph whole (its start before it, its end after it). A range that shrank back
// to one place still stands for the edits that keep and restore it, but takes nothing.
bool selectsSomething(const FTDocument &doc)
{
    if (doc.isInResizeMode())
        return true;
    if (!doc.isSelected())
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc.getSelectionRange(start, end);
    return start.compare(end) != 0 || (start.bias && !end.bias);
}

} // namespace

bool VezevozadEzid::isCutActionAvailable() const { return doc_ && !readOnly && selectsSomething(*doc_); }
bool VezevozadEzid::isCopyActionAvailable() const { return doc_ && selectsSomething(*doc_); }
bool VezevozadEzid::isClearActionAvailable() const { return isCutActionAvailable(); }

// Another program's clipboard is not asked: what it announced when it took the clipboard tells.
bool VezevozadEzid::isPasteActionAvailable() const
{
    if (!doc_ || readOnly)
        return false;
    if (platform::AnnouncedFlavours::heldByAnotherProgram())
        return outside_flavour::chosen(announcedFlavours_->names(), allowPictures) != nullptr;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && (data->hasFormat(QLatin1String(clipboard_text::kDocumentXmlType))
                    || data->hasFormat(QLatin1String(clipboard_text::kRtfType)) || data->hasText()
                    || (allowPictures && data->hasImage()));
}

namespace {

// "&Undo " or "&Redo " and the record's name, trimmed: the bare word when the name is empty.
QString editCaption(const char *word, const QString &recordName)
{
    return (QLatin1String(word) + QLatin1Char(' ') + recordName).trimmed();
}

} // namespace

// The control only enables: a refresh of the application's menu has started the six items
// disabled, their auto-enable flags being off while the control has the focus. Its own items
// start disabled here.
void VezevozadEzid::callEnableMenuItems()
{
    settlePendingPaste();   // a menu's command or shortcut acts on the text as it will be
    if (!editMenu_) {
        for (const EditItem &item : kEditItems)
            editAction(QLatin1String(item.name))->setEnabled(false);
    }
    const auto enableIf = [this](const char *name, bool available) {
        if (available)
            editAction(QLatin1String(name))->setEnabled(true);
    };
    enableIf("EditClear", isClearActionAvailable());
    enableIf("EditCopy", isCopyActionAvailable());
    enableIf("EditCut", isCutActionAvailable());
    enableIf("EditPaste", isPasteActionAvailable());
    const bool undoable = isUndoActionAvailable();
    editAction(QStringLiteral("EditUndo"))->setText(editCaption("&Undo", undoable ? undo_->getUndoName() : QString()));
    enableIf("EditUndo", undoable);
    const bool redoable = isRedoActionAvailable();
    editAction(QStringLiteral("EditRedo"))->setText(editCaption("&Redo", redoable ? undo_->getRedoName() : QString()));
    enableIf("EditRedo", redoable);
    if (EnableMenuItems)
        EnableMenuItems();
}

// False when the control takes the focus: the six items' auto-enable flags are kept and
// cleared, and their captions kept; true when it loses the focus: both are put back, so the
// other windows show the items as their own again. Only the first of two equal calls counts,
// so what is kept is always the application's own.
void VezevozadEzid::setEditMenuAutoEnable(bool on)
{
    EditMenu *menu = editMenu_;
    if (!menu || editMenuAutoEnableSaved_ == !on)
        return;
    for (size_t i = 0; i < std::size(kEditItems); ++i) {
        const QString name = QLatin1String(kEditItems[i].name);
        QAction *action = menu->item(name);
        if (on) {
            menu->setAutoEnable(name, editMenuAutoEnableState_[i]);
            if (action)
                action->setText(editMenuCaptions_[i]);
        } else {
            editMenuAutoEnableState_[i] = menu->autoEnable(name);
            menu->setAutoEnable(name, false);
            if (action)
                editMenuCaptions_[i] = action->text();
        }
    }
    editMenuAutoEnableSaved_ = !on;
}

void VezevozadEzid::commandDone()
{
    raiseTextChanged();
    // The view goes to the caret as the display is drawn (drawn once, where it shows).
    scrollToCaretFlag = true;
    update(true, true);
    scrollToCaretWhenAsked();
    showNow();
}

void VezevozadEzid::showNow()
{
    // The window's paint of what changed, asked for and waiting in the queue.
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void VezevozadEzid::editUndoAction()
{
    settlePendingPaste();   // undone then whole, the photo with the paste
    if (!isUndoActionAvailable())
        return;
    undoneOrRedone([this] { undo_->undo(); });
}

void VezevozadEzid::editRedoAction()
{
    settlePendingPaste();
    if (!isRedoActionAvailable())
        return;
    undoneOrRedone([this] { undo_->redo(); });
}

void VezevozadEzid::undoneOrRedone(const std::function<void()> &step)
{
    // The step ends with an update of its own: the view goes to the caret there, before it
    // draws (drawn once, where it shows).
    scrollToCaretFlag = true;
    step();
    raiseTextChanged();
    scrollToCaretWhenAsked();
    showNow();
}

void VezevozadEzid::editCopyAction()
{
    if (!isCopyActionAvailable())
        return;
    QApplication::clipboard()->setMimeData(selectionMimeData());
}

void VezevozadEzid::editCutAction()
{
    settlePendingPaste();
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
    settlePendingPaste();
    if (!isClearActionAvailable())
        return;
    RecordedEdits::deleteSelection(*undo_, QStringLiteral("Clear"));
    commandDone();
}

// The host may paste for itself (its `PasteAction` answers true); either way the content that
// came in place of the selection is recorded as one "Paste" and reported. A paste refused
// leaves the text as it was: unchanged, with nothing to undo.
void VezevozadEzid::editPasteAction()
{
    if (!doc_ || readOnly)
        return;
    settlePendingPaste();
    if (startOutsidePaste())
        return;
    const platform::BusyCursor busy;   // the clipboard may hold a letter of photos
    const bool previous = setInhibitUpdates(true);
    bool pasted = false;
    RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Paste"), [this, &pasted](FTDocument &) {
        pasted = (PasteAction && PasteAction()) || insertClipboardContent();
        return pasted;
    });
    setInhibitUpdates(previous);
    if (pasted)
        commandDone();
    else
        update(true, true);   // what a refusal put back is laid out again
}

// The first usable flavour of this program's own clipboard (or one not on X): document XML,
// RTF, plain text, a picture. A copy made here comes as its document XML with its pictures'
// files beside it: a photo's megabytes are neither encoded nor decoded on the way.
bool VezevozadEzid::insertClipboardContent()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data)
        return false;
    if (const auto *own = dynamic_cast<const SelectionMimeData *>(data)) {
        PictureDataInXml::FilesAside aside;
        const QByteArray xml = own->xmlWithFilesAside(aside);
        return insertDocumentXml(xml, aside);
    }
    const QByteArray xml = data->data(QLatin1String(clipboard_text::kDocumentXmlType));
    if (!xml.isEmpty())
        return insertDocumentXml(xml);
    if (data->hasFormat(QLatin1String(clipboard_text::kRtfType)))
        return insertRtfWithinRoom(data->data(QLatin1String(clipboard_text::kRtfType)));
    if (data->hasText())
        return insertPlainTextWithinRoom(clipboard_text::toModelText(data->text()));
    return data->hasImage() && insertOutsidePicture(*data);
}
