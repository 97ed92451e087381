/*
 * Swaps whole-paragraph formats, and optionally items, between the record and the document, so the
 * same `exchange` serves undo and redo. Redo waits for `complete`, because until then the kept
 * state is still the old one.
 */
#include "richtext/undo/ruz_undo_paragraph.h"

#include "richtext/model/ft_document.h"

RUZUndoParagraph::RUZUndoParagraph(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                                   const FTInsertionOffset &end, ParagraphChange kept)
    : RUZUndoBase(manager, name), formats_(*doc, start.paragraph, end.paragraph)
{
    if (kept == ParagraphChange::FormatAndCharacters)
        items_.emplace(*doc, start.paragraph, end.paragraph);
    startPosition = start.clone();
    endPosition = end.clone();
    // The selection is widened to whole paragraphs: offset 0 to the last paragraph's length, or 0
    // if there is none.
    startPosition.offset = 0;
    FTParagraph *last = doc->getParagraph(endPosition.paragraph);
    endPosition.offset = last ? last->getLength() : 0;
}

void RUZUndoParagraph::exchange()
{
    formats_.exchange(*doc);
    if (items_)
        items_->exchange(*doc);
    doc->selectSegment(startPosition, endPosition);
}

void RUZUndoParagraph::undo()
{
    exchange();
}

void RUZUndoParagraph::redo()
{
    if (completed_)
        exchange();
}
