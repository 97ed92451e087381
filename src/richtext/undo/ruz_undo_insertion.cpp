/*
 * Undoes and redoes insertions made in one piece, by three different means. A paste swaps kept
 * paragraphs with the document's, a move deletes and inserts the same XML at two places, and a
 * page break splits a paragraph or joins it again. Each position fits the document only at a
 * certain stage, before or after the content is there, so undo and redo have to alternate and the
 * order of steps within them matters.
 */
#include "richtext/undo/ruz_undo_insertion.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"

namespace {

// An own copy of a position; an unset one stays unset.
FTInsertionOffset copyOf(const FTInsertionOffset &position)
{
    return position.isSet() ? position.clone() : FTInsertionOffset();
}

} // namespace

// --- paste --------------------------------------------------------------------------------------

RUZUndoPaste::RUZUndoPaste(const QString &name, RUZUndoManager &manager, const FTInsertionOffset &start,
                           const FTInsertionOffset &end, const FTInsertionOffset &insertEnd,
                           KeptReplacedParagraphs kept)
    : RUZUndoBase(manager, name), kept_(std::move(kept)), newOffset_(insertEnd.clone()),
      replacedSelection_(start.paragraph != end.paragraph || start.offset != end.offset)
{
    startPosition = start.clone();
    endPosition = end.clone();
}

void RUZUndoPaste::undo()
{
    doc->deselectAll();
    kept_.exchange(*doc);
    // Start and end at the same paragraph and offset mean that nothing was selected, so only the
    // caret comes back.
    if (replacedSelection_) {
        doc->setInsertionPoint(&endPosition, false);
        doc->selectSegment(startPosition, endPosition);
    } else {
        doc->setInsertionPoint(&startPosition, false);
    }
}

void RUZUndoPaste::redo()
{
    doc->deselectAll();
    doc->setResizePicture();
    kept_.exchange(*doc);
    // `newOffset_` is the end of the inserted text, so it fits only once the exchange has brought
    // that text back.
    doc->setInsertionPoint(&newOffset_, false);
    doc->selectSegment(startPosition, newOffset_);
}

// --- move ---------------------------------------------------------------------------------------

RUZUndoMove::RUZUndoMove(RUZUndoManager &manager, const FTInsertionOffset &sourceStart,
                         const FTInsertionOffset &newStart, const FTInsertionOffset &newEnd, const QString &xml,
                         const ParagraphAttributes &firstAttributes, const ParagraphAttributes &lastAttributes)
    : RUZUndoBase(manager, QStringLiteral("Move")), firstPa_(firstAttributes), lastPa_(lastAttributes),
      selectEnd_(newEnd.clone()), selectStart_(newStart.clone())
{
    startPosition = sourceStart.clone();
    // These attributes are read from the document as it is now, so the content must already be at
    // its new place when the record is made.
    if (const FTParagraph *p = doc->getParagraph(newStart.paragraph))
        selectStartPa = p->getParagraphAttributes();
    if (const FTParagraph *p = doc->getParagraph(newEnd.paragraph))
        selectEndPa = p->getParagraphAttributes();
    content = xml;
}

void RUZUndoMove::setAttributes(const FTInsertionOffset &position, const ParagraphAttributes &attributes)
{
    if (FTParagraph *p = doc->getParagraph(position.paragraph)) {
        p->setParagraphAttributes(attributes);
        p->makeDirty();
    }
}

void RUZUndoMove::undo()
{
    doc->deselectAll();
    setAttributes(selectStart_, selectStartPa);
    setAttributes(selectEnd_, selectEndPa);
    doc->selectSegment(selectStart_, selectEnd_);
    doc->deleteSelected();
    if (FTDocument *shown = controlDocument())
        shown->compose();
    // This position counts without the moved content, so it fits only after the deletion. With
    // "ef" moved to the front of "abcdef" the text is "efabcd" and the old start is 4: deleting 0
    // to 2 gives "abcd", and inserting at 4 gives "abcdef". Before the deletion, 4 would fall
    // between b and c.
    doc->setInsertionPoint(startPosition, false);
    doc->insertXml(content, true, false);
    // The old end is known only from the caret after the insertion. Redo deletes up to it, so it
    // relies on an undo before it.
    endPosition = doc->getInsertionOffset();
    doc->selectSegment(startPosition, endPosition);
    setAttributes(startPosition, firstPa_);
    // Where the content lies within one paragraph, both calls reach the same one and the last
    // attributes stand.
    setAttributes(endPosition, lastPa_);
}

void RUZUndoMove::redo()
{
    doc->deselectAll();
    doc->selectSegment(startPosition, endPosition);
    doc->deleteSelected();
    if (FTDocument *shown = controlDocument())
        shown->compose();
    // The new start also counts without the content, so the old place has to be emptied first.
    doc->setInsertionPoint(selectStart_, false);
    doc->insertXml(content, false, false);
    doc->selectSegment(selectStart_, doc->getInsertionOffset());
    setAttributes(selectStart_, selectStartPa);
    setAttributes(selectEnd_, selectEndPa);
}

// --- page break ---------------------------------------------------------------------------------

RUZUndoPageBreak::RUZUndoPageBreak(RUZUndoManager &manager, const FTInsertionOffset &start,
                                   const FTInsertionOffset &end, const QString &xml)
    : RUZUndoBase(manager, QStringLiteral("Page Break"))
{
    startPosition = start.clone();
    endPosition = copyOf(end);
    content = xml;
}

void RUZUndoPageBreak::redo()
{
    if (!startPosition.isSet())
        return;
    doc->deselectAll();
    // Empty `content` means that nothing was selected, and the end may then be unset; it is used
    // only inside this check.
    if (!content.isEmpty()) {
        doc->selectSegment(startPosition, endPosition);
        doc->deleteSelected();
    }
    doc->setInsertionPoint(startPosition, false);
    doc->insertPageBreak(startPosition);
    doc->markAllPagesDirty();
}

void RUZUndoPageBreak::undo()
{
    if (!startPosition.isSet())
        return;
    doc->deselectAll();
    // The paragraph is joined first, which takes back the split the break made, so that the
    // replaced text can return at the same position and the recorded end fits again.
    doc->combineParagraphs(startPosition.paragraph);
    doc->setInsertionPoint(startPosition, false);
    if (!content.isEmpty()) {
        doc->insertXml(content, true, false);
        doc->selectSegment(startPosition, endPosition);
    }
    doc->markAllPagesDirty();
}
