#pragma once

#include "richtext/undo/kept_paragraphs.h"
#include "richtext/undo/paragraph_change.h"
#include "richtext/undo/ruz_undo_base.h"

#include <optional>

// A change of whole paragraphs (their formats, with a paragraph style their characters' too),
// made after the record and completed by `complete`. The record keeps the paragraphs' formats
// as they were before, and with a change of characters copies of their items; undo and redo
// exchange them with the paragraphs', each leaving the other state behind for the next, and
// select the paragraphs.
class RUZUndoParagraph : public RUZUndoBase {
public:
    RUZUndoParagraph(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                     const FTInsertionOffset &end, ParagraphChange kept);
    // The change is made: from now on it can be redone.
    void complete() { completed_ = true; }
    // Nothing to redo before the change was completed.
    bool isRedoable() const override { return completed_; }
    void redo() override;
    void undo() override;

private:
    void exchange();

    KeptParagraphFormats formats_;
    std::optional<KeptParagraphItems> items_;
    bool completed_ = false;
};
