// The recorders with which the editing control records formatting, paragraph, margin, page,
// picture, deletion, paste, drop, move and page-break changes.
#include "richtext/undo/ruz_undo_manager.h"

#include "richtext/model/ft_document.h"
#include "richtext/undo/ruz_undo_format.h"
#include "richtext/undo/ruz_undo_deletion.h"
#include "richtext/undo/ruz_undo_geometry.h"
#include "richtext/undo/ruz_undo_insertion.h"
#include "richtext/undo/ruz_undo_paragraph.h"

// Looks at the top item and then the one below it, and returns the first that is a T, else null.
// With a typing record lying on a margins record, the first cast fails and the second finds the
// margins record. A missing item needs no check, since casting a null pointer gives null.
template <typename T>
std::shared_ptr<T> RUZUndoManager::openRecord() const
{
    for (int n = 0; n < 2; ++n) {
        if (auto record = std::dynamic_pointer_cast<T>(peek(n)))
            return record;
    }
    return nullptr;
}

void RUZUndoManager::saveFormat(const QString &name, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    push(std::make_shared<RUZUndoFormat>(*this, name, start, end));
}

void RUZUndoManager::saveDelete(const QString &name, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    push(std::make_shared<RUZUndoDelete>(*this, name, start, end));
}

void RUZUndoManager::saveMove(const FTInsertionOffset &start, const FTInsertionOffset &selectStart,
                              const FTInsertionOffset &selectEnd, const QString &content,
                              const ParagraphAttributes &firstPa, const ParagraphAttributes &lastPa)
{
    push(std::make_shared<RUZUndoMove>(*this, start, selectStart, selectEnd, content, firstPa, lastPa));
}

// `kept` is handed on to the record, so the caller must not rely on its contents afterwards.
void RUZUndoManager::saveCustomInsertion(const QString &name, const FTInsertionOffset &selectStart,
                                         const FTInsertionOffset &selectEnd, const FTInsertionOffset &newOffset,
                                         KeptReplacedParagraphs &&kept)
{
    push(std::make_shared<RUZUndoPaste>(name, *this, selectStart, selectEnd, newOffset, std::move(kept)));
}

void RUZUndoManager::savePageBreak(const FTInsertionOffset &start, const FTInsertionOffset &end,
                                   const QString &content)
{
    push(std::make_shared<RUZUndoPageBreak>(*this, start, end, content));
}

void RUZUndoManager::saveImageChange(const FTInsertionOffset &offset, int oldWidth, int oldHeight, int newWidth,
                                     int newHeight)
{
    // A size without positive width and height cannot be restored, so no record is made and the
    // stack stays as it is.
    if (oldWidth <= 0 || oldHeight <= 0 || newWidth <= 0 || newHeight <= 0)
        return;
    // Going from 200 x 100 to 200 x 100 records nothing; a change of either side alone, such as to
    // 200 x 150, is recorded.
    if (oldWidth == newWidth && oldHeight == newHeight)
        return;
    push(std::make_shared<RUZUndoImage>(*this, QStringLiteral("Image Resize"), offset, oldWidth, oldHeight, newWidth,
                                        newHeight));
}

// Call this before the change: the record copies the paragraphs' state from the document while it
// is being constructed. `saveNewParagraph` has to follow once the change is made, or redo stays
// unavailable.
void RUZUndoManager::saveOriginalParagraph(const QString &name, ParagraphChange kept)
{
    FTDocument *document = getDocument();
    if (!document)
        return;
    FTInsertionOffset start = document->getInsertionOffset();
    // Without a selection both ends are the insertion point, so the record covers just the
    // paragraph that holds it.
    FTInsertionOffset end = start;
    if (document->isSelected())
        document->getSelectionRange(start, end);
    push(std::make_shared<RUZUndoParagraph>(*this, name, start, end, kept));
}

// Only marks the record as completed. The new formats need no copy here, because undo takes them
// from the document when it exchanges.
void RUZUndoManager::saveNewParagraph()
{
    if (auto record = openRecord<RUZUndoParagraph>())
        record->complete();
}

// First half of a pair: the margins are read now, before the change, and `saveNewMargins` adds the
// later ones to the same record.
void RUZUndoManager::saveOriginalMargins(const QString &name)
{
    if (FTDocument *document = getDocument())
        push(std::make_shared<RUZUndoMargins>(*this, name, document->getDisplayMargins()));
}

void RUZUndoManager::saveNewMargins()
{
    FTDocument *document = getDocument();
    // Both are needed: the record to receive the margins and the document to read them from. If
    // either is missing, nothing is stored.
    if (auto record = openRecord<RUZUndoMargins>(); record && document)
        record->setNewContent(document->getDisplayMargins());
}

// Works like the margins pair, but with the document margins instead of the display margins.
void RUZUndoManager::saveOriginalPage(const QString &name)
{
    if (FTDocument *document = getDocument())
        push(std::make_shared<RUZUndoPage>(*this, name, document->getDocumentMargins()));
}

void RUZUndoManager::saveNewPage()
{
    FTDocument *document = getDocument();
    if (auto record = openRecord<RUZUndoPage>(); record && document)
        record->setNewContent(document->getDocumentMargins());
}
