#pragma once

#include "richtext/model/ft_structures.h"
#include "richtext/undo/kept_paragraphs.h"
#include "richtext/undo/ruz_undo_base.h"

// A run of Backspace keys: `obj` holds the removed units right to left, `paragraphPosition`
// the caret after the latest one (the leftmost point).
class RUZUndoBackspace : public RUZUndoBase {
public:
    RUZUndoBackspace(RUZUndoManager &manager, const FTInsertionOffset &offset);
    void redo() override;
    void undo() override;

protected:
    RUZUndoBackspace(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &offset);
    // Puts one removed unit back at the caret: a paragraph end splits the paragraph.
    void restoreUnit(const std::shared_ptr<FTBase> &unit);
    // Deletes the run again forwards from `paragraphPosition`, each unit as wide as it was;
    // `leftToRight`: `obj` lists the units in the text's order.
    void deleteForwards(bool leftToRight);
};

// A run of Delete keys: the units lie to the right of `paragraphPosition`, first removed first.
class RUZUndoForwardDelete : public RUZUndoBackspace {
public:
    RUZUndoForwardDelete(RUZUndoManager &manager, const FTInsertionOffset &offset);
    void redo() override;
    void undo() override;
};

// The deletion of a selection ("Delete", "Forward Delete", "Cut", "Clear", "Move"), made
// before the deletion: the range and the paragraphs it changes, kept as they are.
class RUZUndoDelete : public RUZUndoBase {
public:
    RUZUndoDelete(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                  const FTInsertionOffset &end);
    void redo() override;
    void undo() override;

private:
    KeptReplacedParagraphs kept_;
};
