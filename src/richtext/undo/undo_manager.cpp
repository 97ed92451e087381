/*
 * Keeps changes in a vector with the newest at the back, and one undone change beside it. Undo
 * moves the top item into the redo slot, replacing what was there, and redo brings it back through
 * `push`. `push` also closes the item it covers.
 */
#include "richtext/undo/undo_manager.h"

UndoManager::UndoManager(int limit)
{
    // Called directly: a subclass is not yet constructed, and none changes the limit rule.
    UndoManager::setStackLimit(limit);
}

UndoManager::~UndoManager() = default;

void UndoManager::clear()
{
    undoStack_.clear();
    currentUndoItem_.reset();
    redoItem_.reset();
}

QString UndoManager::getRedoName() const
{
    return redoItem_ ? redoItem_->getUndoName() : QString();
}

QString UndoManager::getUndoName() const
{
    return undoStack_.empty() ? QString() : undoStack_.back()->getUndoName();
}

bool UndoManager::isRedoable() const
{
    return redoItem_ && redoItem_->isRedoable();
}

bool UndoManager::isUndoable() const
{
    return !undoStack_.empty() && currentUndoItem_ && currentUndoItem_->isUndoable();
}

UndoItemPtr UndoManager::peek(int n) const
{
    if (n < 0 || n >= int(undoStack_.size()))
        return nullptr;
    return undoStack_[undoStack_.size() - 1 - n];
}

void UndoManager::pop()
{
    if (undoStack_.empty())
        return;
    undoStack_.pop_back();
    if (!undoStack_.empty()) {
        currentUndoItem_ = undoStack_.back();
        redoItem_.reset();
    }
}

void UndoManager::push(const UndoItemPtr &item)
{
    if (!item)
        return;
    // This comes before the limit check, so dropping an item without a change can spare the oldest
    // one.
    if (const UndoItemPtr top = peek(0)) {
        top->finish();
        if (!top->isUndoable())
            pop();
    }
    // With limit 2 a full stack holds 3 items: 3 - 1 equals 2, so the oldest goes and the count
    // stays 3.
    if (stackLimit_ >= 0 && int(undoStack_.size()) - 1 == stackLimit_) {
        undoStack_.erase(undoStack_.begin());
        if (undoStack_.empty())
            redoItem_.reset();
    }
    if (item->isUndoable())
        discardRedo();
    undoStack_.push_back(item);
    currentUndoItem_ = item;
}

void UndoManager::redo()
{
    if (!redoItem_)
        return;
    // `push` may clear `redoItem_`, so this copy keeps the item alive.
    const UndoItemPtr item = redoItem_;
    item->redo();
    push(item);
    redoItem_.reset();
}

void UndoManager::setStackLimit(int limit)
{
    stackLimit_ = std::max(limit, -1);
    if (stackLimit_ < 0)
        return;
    while (int(undoStack_.size()) - 1 > stackLimit_)
        undoStack_.erase(undoStack_.begin());
    currentUndoItem_ = peek(0);
}

void UndoManager::undo()
{
    if (undoStack_.empty())
        return;
    const UndoItemPtr item = undoStack_.back();
    undoStack_.pop_back();
    // Finishing comes first because an open typing record still has to read its text from the
    // document.
    item->finish();
    item->undo();
    redoItem_ = item;
    currentUndoItem_ = peek(0);
}
