#pragma once

#include "richtext/undo/kept_paragraphs.h"
#include "richtext/undo/ruz_undo_base.h"

// A change of character formatting or letter case over a range, made after the record: the
// record keeps copies of the items of the paragraphs the range touches as they were before
// (their text shared with the document's while it is the same). Undo and redo exchange them
// with the paragraphs' items, each leaving the other state behind for the next.
class RUZUndoFormat : public RUZUndoBase {
public:
    RUZUndoFormat(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                  const FTInsertionOffset &end);
    void redo() override { exchange(); }
    void undo() override { exchange(); }

private:
    // Exchanges the kept items with the paragraphs' and selects the range again.
    void exchange();

    KeptParagraphItems items_;
};
