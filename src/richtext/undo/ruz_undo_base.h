#pragma once

#include "richtext/model/ft_base.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/undo/undo_manager.h"

#include <QString>

#include <memory>
#include <vector>

class RUZUndoManager;

// The base of every rich-text undo record: the document and control it was made for (taken
// from the manager's control when the record is made), its name and the fields the record
// classes share. Positions are the record's own copies.
class RUZUndoBase : public FTBase, public UndoItemInterface {
public:
    RUZUndoBase(RUZUndoManager &manager, const QString &name);
    ~RUZUndoBase() override;

    void finish() override {}
    QString getUndoName() const override { return undoName_; }
    bool isRedoable() const override { return true; }
    bool isUndoable() const override { return true; }
    void redo() override {}
    void undo() override {}

    // Document XML of a range the record puts back or inserts again.
    QString content;
    FTInsertionOffset endPosition;
    // The units a run of Backspace or Delete keys removed, in the order of removal.
    std::vector<std::shared_ptr<FTBase>> obj;
    // The caret of a Backspace or Delete run.
    FTInsertionOffset paragraphPosition;
    FTInsertionOffset startPosition;

protected:
    RUZUndoManager &manager() const { return *parent_; }
    // The document the manager's control shows now (redo and relayout act on it).
    FTDocument *controlDocument() const;

private:
    RUZUndoManager *parent_;
    QString undoName_;
};
