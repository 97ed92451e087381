/*
 * Undoes and redoes paragraph formatting by replacing whole paragraphs with XML taken from them.
 * The constructor takes the state before the change and setNewContent the state after it; undo and
 * redo then hand one of the two to restore. Both are read and put back over the same two
 * positions, so these must still bound the paragraphs after the change.
 */
#include "richtext/undo/ruz_undo_content.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

RUZUndoContent::RUZUndoContent(RUZUndoManager &manager, const QString &name) : RUZUndoBase(manager, name)
{
}

void RUZUndoContent::changeContent(const QString &xml, bool singleParagraphAttributes)
{
    // The old range goes first so that the XML takes its place; the same two positions then select
    // the new text.
    doc->selectSegment(startPosition, endPosition);
    doc->deleteSelected();
    doc->insertXml(xml, singleParagraphAttributes, false);
    doc->selectSegment(startPosition, endPosition);
}

RUZUndoParagraph::RUZUndoParagraph(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                                   const FTInsertionOffset &end)
    : RUZUndoContent(manager, name)
{
    startPosition = start.clone();
    endPosition = end.clone();
    // The range grows to whole paragraphs: one from offset 3 in paragraph 2 to offset 5 in
    // paragraph 4 becomes offset 0 in paragraph 2 to the end of 4.
    startPosition.offset = 0;
    const FTParagraph *last = doc->getParagraph(endPosition.paragraph);
    endPosition.offset = last ? const_cast<FTParagraph *>(last)->getLength() : 0;
    originalContent_ = doc->getXML(startPosition, endPosition);
    originalAttributes_ = attributes();
}

std::vector<ParagraphAttributes> RUZUndoParagraph::attributes() const
{
    std::vector<ParagraphAttributes> list;
    for (int i = startPosition.paragraph; i <= endPosition.paragraph; ++i) {
        // A paragraph that is not found leaves no gap in the list, so entry i matches the range's
        // paragraph i only while all of them exist.
        if (const FTParagraph *p = doc->getParagraph(i))
            list.push_back(p->getParagraphAttributes());
    }
    return list;
}

void RUZUndoParagraph::setNewContent()
{
    newContent_ = doc->getXML(startPosition, endPosition);
    newAttributes_ = attributes();
    completed_ = true;
}

void RUZUndoParagraph::restore(const QString &xml, const std::vector<ParagraphAttributes> &attributes)
{
    changeContent(xml, true);
    for (int i = 0; i < int(attributes.size()); ++i) {
        // Entry 0 belongs to the first paragraph of the range: with a start at paragraph 4, entry
        // 2 goes to paragraph 6.
        if (FTParagraph *p = doc->getParagraph(startPosition.paragraph + i)) {
            p->setParagraphAttributes(attributes[i]);
            p->makeDirty();
        }
    }
}

void RUZUndoParagraph::undo()
{
    restore(originalContent_, originalAttributes_);
}

void RUZUndoParagraph::redo()
{
    if (completed_)
        restore(newContent_, newAttributes_);
}
