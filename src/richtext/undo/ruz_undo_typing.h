#pragma once

#include "richtext/undo/ruz_undo_base.h"

// One stretch of a typing record: a run of typed characters, or one typed Return.
class RUZUndoContentItem {
public:
    RUZUndoContentItem(const FTInsertionOffset &offset, bool isReturn);

    const QString &getContent() const { return content_; }
    bool hasContent() const { return hasTyping_; }
    bool hasEndPoint() const { return endOffset.isSet(); }
    void setContent(const QString &xml);
    void setEndPosition(const FTInsertionOffset &offset);

    // Where the stretch's last unit was typed (unset before the first key).
    FTInsertionOffset endOffset;
    bool isReturn;
    FTInsertionOffset startOffset;

private:
    QString content_;
    bool hasTyping_ = false;
};

// Keys typed at consecutive positions, cut into stretches at every Return. Undo deletes them
// all; redo inserts each text stretch again from its XML and each Return as a paragraph break.
// The record stays open for more keys until it is finished.
class RUZUndoTyping : public RUZUndoBase {
public:
    RUZUndoTyping(RUZUndoManager &manager, const FTInsertionOffset &offset);

    // One key about to be inserted at `offset`: a Return, or text without one, which may be
    // longer than one unit.
    void addKey(const FTInsertionOffset &offset, const QString &key);
    // Whether a key at `offset` continues this record: it is still open and the key directly
    // follows the last key typed.
    bool continuesAt(const FTInsertionOffset &offset) const;
    void finish() override;
    bool isUndoable() const override;
    void redo() override;
    void undo() override;

    const std::vector<RUZUndoContentItem> &items() const { return contents_; }

private:
    void completeLastItem();
    void redoItem(FTDocument &document, int index);

    std::vector<RUZUndoContentItem> contents_;
    bool open_ = true;
};
