#include "richtext/undo/ruz_undo_format.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_object.h"

RUZUndoFormat::RUZUndoFormat(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &start,
                             const FTInsertionOffset &end)
    : RUZUndoBase(manager, name)
{
    startPosition = start.clone();
    endPosition = end.clone();
    for (int i = startPosition.paragraph; i <= endPosition.paragraph; ++i) {
        FTParagraph::ObjectList kept;
        if (const FTParagraph *p = doc->getParagraph(i)) {
            kept.reserve(p->items().size());
            for (const auto &item : p->items())
                kept.push_back(item->clone());
        }
        items_.push_back(std::move(kept));
    }
}

void RUZUndoFormat::exchange()
{
    for (int i = 0; i < int(items_.size()); ++i) {
        if (FTParagraph *p = doc->getParagraph(startPosition.paragraph + i))
            p->exchangeItems(items_[i]);
    }
    doc->selectSegment(startPosition, endPosition);
}
