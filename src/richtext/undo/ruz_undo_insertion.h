#pragma once

#include "richtext/model/ft_structures.h"
#include "richtext/undo/kept_paragraphs.h"
#include "richtext/undo/ruz_undo_base.h"

// A paste (or another insertion in one piece) in place of the selection `start`..`end` (equal
// where nothing was selected), up to `insertEnd`: the paragraphs it changed, kept as they were.
class RUZUndoPaste : public RUZUndoBase {
public:
    RUZUndoPaste(const QString &name, RUZUndoManager &manager, const FTInsertionOffset &start,
                 const FTInsertionOffset &end, const FTInsertionOffset &insertEnd, KeptReplacedParagraphs kept);
    void redo() override;
    void undo() override;

private:
    KeptReplacedParagraphs kept_;
    FTInsertionOffset newOffset_;
    bool replacedSelection_;
};

// Content dragged to another place of the document: `startPosition` is its old start in the
// document without it, `selectStart_`..`selectEnd_` its new place.
class RUZUndoMove : public RUZUndoBase {
public:
    RUZUndoMove(RUZUndoManager &manager, const FTInsertionOffset &sourceStart, const FTInsertionOffset &newStart,
                const FTInsertionOffset &newEnd, const QString &xml, const ParagraphAttributes &firstAttributes,
                const ParagraphAttributes &lastAttributes);
    void redo() override;
    void undo() override;

    ParagraphAttributes selectEndPa;
    ParagraphAttributes selectStartPa;

private:
    void setAttributes(const FTInsertionOffset &position, const ParagraphAttributes &attributes);

    ParagraphAttributes firstPa_;
    ParagraphAttributes lastPa_;
    FTInsertionOffset selectEnd_;
    FTInsertionOffset selectStart_;
};

// A page break at `startPosition`, in place of the selection it replaced (its XML in
// `content`, empty when nothing was selected).
class RUZUndoPageBreak : public RUZUndoBase {
public:
    RUZUndoPageBreak(RUZUndoManager &manager, const FTInsertionOffset &start, const FTInsertionOffset &end,
                     const QString &xml);
    void redo() override;
    void undo() override;
};
