#pragma once

#include <QString>

#include <memory>
#include <vector>

// What the undo stack asks of an item.
class UndoItemInterface {
public:
    virtual ~UndoItemInterface() = default;
    // Closes the item: before another item is pushed onto it and before it is undone.
    virtual void finish() = 0;
    virtual QString getUndoName() const = 0;
    virtual bool isRedoable() const = 0;
    // Whether the item holds a change; one that does not is dropped when covered.
    virtual bool isUndoable() const = 0;
    virtual void redo() = 0;
    virtual void undo() = 0;
};

using UndoItemPtr = std::shared_ptr<UndoItemInterface>;

// A bounded undo stack with one redo item. It holds at most limit + 1 items (limit -1: no
// bound); a full stack drops its oldest item for each new one. Pushing an item that holds a
// change drops the redo item.
class UndoManager {
public:
    explicit UndoManager(int limit);
    virtual ~UndoManager();
    UndoManager(const UndoManager &) = delete;
    UndoManager &operator=(const UndoManager &) = delete;

    virtual void clear();
    virtual QString getRedoName() const;
    virtual QString getUndoName() const;
    virtual bool isRedoable() const;
    virtual bool isUndoable() const;
    // The item n places below the top (0: the top); none past the bottom.
    virtual UndoItemPtr peek(int n) const;
    virtual void pop();
    virtual void push(const UndoItemPtr &item);
    virtual void redo();
    virtual void setStackLimit(int limit);
    virtual void undo();

    int getStackLimit() const { return stackLimit_; }
    int getStackSize() const { return int(undoStack_.size()); }
    const UndoItemPtr &getRedoItem() const { return redoItem_; }

protected:
    // A new change makes the undone item unrepeatable: redoing it now would apply it to a
    // text it was not made for.
    void discardRedo() { redoItem_.reset(); }

private:
    UndoItemPtr currentUndoItem_;
    UndoItemPtr redoItem_;
    int stackLimit_ = -1;
    std::vector<UndoItemPtr> undoStack_;
};
