#pragma once

#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_structures.h"
#include "richtext/undo/paragraph_change.h"
#include "richtext/undo/undo_manager.h"

#include <QString>

#include <memory>

class FTBase;
class FTDocument;
class FTInsertionPoint;
class KeptReplacedParagraphs;
class RichTextControl;

// The undo manager of one editing control. On top of the bounded stack it keeps typed keys
// together in one open typing record, runs of Backspace or Delete in one record each, and
// records every other kind of edit the control makes. Undo and redo run with the control's
// updates held back and end with one update.
class RUZUndoManager : public UndoManager {
public:
    // A limit of 0 becomes 1; -1 or less: no limit.
    RUZUndoManager(RichTextControl &control, int limit);
    ~RUZUndoManager() override;

    RichTextControl &getControl() const { return *control_; }
    // The control's current document.
    FTDocument *getDocument() const;

    // Empties the stack and opens one empty typing record at the document's start.
    void clear() override;
    // Empties the stack without a typing record.
    void dispose();
    // Name and availability look past an empty typing record on top.
    QString getUndoName() const override;
    bool isUndoable() const override;
    void push(const UndoItemPtr &record) override;
    void redo() override;
    void undo() override;
    // Takes the change recorded last back, as undo does, and forgets it: nothing to redo.
    void takeBack();

    // --- typing and single deletions --------------------------------------------------------
    // One key about to be inserted at `offset`: a Return, or text without one.
    void saveTyping(const QString &key, const FTInsertionOffset &offset);
    void startNewInsertion();
    void startNewInsertion(const FTInsertionOffset &offset);
    // One deletion just made from the caret at `from`: the removed item (a copy) or the
    // paragraph joined away; `point` the caret now. It goes on the run of its kind only where
    // the run left the caret.
    void saveBackspace(const std::shared_ptr<FTBase> &item, const FTInsertionOffset &from,
                       const FTInsertionPoint &point);
    void saveForwardDelete(const std::shared_ptr<FTBase> &item, const FTInsertionOffset &from,
                           const FTInsertionPoint &point);

    // --- one-step recorders -------------------------------------------------------------------
    // A change of character formatting or letter case over start..end, about to be made.
    void saveFormat(const QString &name, const FTInsertionOffset &start, const FTInsertionOffset &end);
    // The deletion of start..end, about to be made.
    void saveDelete(const QString &name, const FTInsertionOffset &start, const FTInsertionOffset &end);
    void saveMove(const FTInsertionOffset &start, const FTInsertionOffset &selectStart,
                  const FTInsertionOffset &selectEnd, const QString &content, const ParagraphAttributes &firstPa,
                  const ParagraphAttributes &lastPa);
    // An insertion in place of `selectStart`..`selectEnd` up to `newOffset`; `kept`: the
    // paragraphs it replaced.
    void saveCustomInsertion(const QString &name, const FTInsertionOffset &selectStart,
                             const FTInsertionOffset &selectEnd, const FTInsertionOffset &newOffset,
                             KeptReplacedParagraphs &&kept);
    // `end` unset: nothing was selected.
    void savePageBreak(const FTInsertionOffset &start, const FTInsertionOffset &end, const QString &content);
    void saveImageChange(const FTInsertionOffset &offset, int oldWidth, int oldHeight, int newWidth, int newHeight);

    // --- two-step recorders: before the change, then after it ----------------------------------
    // Paragraphs the selection touches, or the caret's, about to change as `kept` says.
    void saveOriginalParagraph(const QString &name, ParagraphChange kept = ParagraphChange::Format);
    void saveNewParagraph();
    void saveOriginalMargins(const QString &name);
    void saveNewMargins();
    void saveOriginalPage(const QString &name);
    void saveNewPage();

    bool isNewInsertion() const { return newInsertionFlag_; }

private:
    // The record of class T on top or directly under the typing record; none otherwise.
    template <typename T>
    std::shared_ptr<T> openRecord() const;
    template <typename T>
    void saveDeletion(const std::shared_ptr<FTBase> &item, const FTInsertionOffset &from, const FTInsertionPoint &point);
    // Runs an undo or redo step with the control's updates held back, then updates once.
    template <typename Step>
    void runHeldBack(Step step);

    RichTextControl *control_;
    bool newInsertionFlag_ = false;
};
