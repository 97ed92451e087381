/*
 * Splits a paragraph at an offset, and deletes a selection by joining what remains of its first
 * and last paragraphs. Caret offsets count the characters in front, while getLeftOvers and
 * deleteSegment take character positions from 1, hence each + 1.
 */
#include "richtext/rtf/paragraph_split.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"

FTParagraph *insertNewParagraph(FTDocument &document, FTParagraph &paragraph, int offset)
{
    paragraph.updatePositions(true);
    FTParagraph *next = document.addNewParagraph(&paragraph);
    next->copyParagraphStyle(paragraph, false);
    if (offset < paragraph.getLength()) {
        // For "abcd" and offset 2, the items from character 3 on, "cd", move.
        const auto moved = paragraph.getLeftOvers(offset + 1);
        next->clearItems(-1);
        next->addObjects(moved);
        next->updatePositions(true);
    }
    document.getInsertionPoint()->setInsertionPoint(next, 0, true, false);
    return next;
}

void deleteSelected(FTDocument &document)
{
    if (!document.isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    FTParagraph *first = document.getParagraph(start.paragraph);
    FTParagraph *last = document.getParagraph(end.paragraph);
    if (!first || !last || end.compare(start) <= 0)
        return;
    if (first == last) {
        first->deleteSegment(start.offset + 1, end.offset);
    } else {
        if (start.offset < first->getLength())
            first->deleteSegment(start.offset + 1, first->getLength());
        // Taken out before the loop below removes the last paragraph.
        const auto rest = end.offset < last->getLength() ? last->getLeftOvers(end.offset + 1)
                                                          : FTParagraph::ObjectList();
        first->insertObjects(first->getLength(), rest);
        // From the back, so that the indexes still to be removed stay valid.
        for (int index = end.paragraph; index > start.paragraph; --index)
            document.removeParagraph(index);
    }
    // The old range refers to text that is gone.
    document.setSelectionRange(FTInsertionOffset(), FTInsertionOffset());
    document.getInsertionPoint()->setInsertionPoint(start.paragraph, start.offset, false, false);
}
