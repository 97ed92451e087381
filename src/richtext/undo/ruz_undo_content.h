#pragma once

#include "richtext/model/ft_structures.h"
#include "richtext/undo/ruz_undo_base.h"

// A change over a range kept as the range's XML before and after the change.
class RUZUndoContent : public RUZUndoBase {
protected:
    RUZUndoContent(RUZUndoManager &manager, const QString &name);
    // Replaces the recorded range by the XML and selects it again.
    void changeContent(const QString &xml, bool singleParagraphAttributes);

    QString newContent_;
    QString originalContent_;
};

// A change of paragraph formatting over whole paragraphs: made before the change, completed by
// setNewContent after it. Each paragraph's attributes are kept too, so an empty paragraph
// gets its own back although its XML range is empty.
class RUZUndoParagraph : public RUZUndoContent {
public:
    RUZUndoParagraph(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                     const FTInsertionOffset &end);
    void setNewContent();
    // Nothing to redo before setNewContent has run.
    bool isRedoable() const override { return completed_; }
    void redo() override;
    void undo() override;

private:
    std::vector<ParagraphAttributes> attributes() const;
    void restore(const QString &xml, const std::vector<ParagraphAttributes> &attributes);

    bool completed_ = false;
    std::vector<ParagraphAttributes> newAttributes_;
    std::vector<ParagraphAttributes> originalAttributes_;
};
