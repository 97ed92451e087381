/*
 * Keeps the items of whole paragraphs but selects just the recorded range, and one swap serves
 * undo and redo as long as they alternate.
 */
#include "richtext/undo/ruz_undo_format.h"

#include "richtext/model/ft_document.h"

RUZUndoFormat::RUZUndoFormat(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                             const FTInsertionOffset &end)
    : RUZUndoBase(manager, name), items_(*doc, start.paragraph, end.paragraph)
{
    startPosition = start.clone();
    endPosition = end.clone();
}

void RUZUndoFormat::exchange()
{
    items_.exchange(*doc);
    doc->selectSegment(startPosition, endPosition);
}
