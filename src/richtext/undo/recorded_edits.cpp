/*
 * Makes each edit on the manager's document and hands the undo manager what reverses it. The order
 * of the two differs: deleted selections, typing, character formats and page breaks are recorded
 * first, while their positions still fit the old text. A single deleted unit and content put in
 * place of a selection are recorded afterwards, when the outcome and the new caret are known.
 * Paragraph formats are recorded on both sides of the change.
 */
#include "richtext/undo/recorded_edits.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_object.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/undo/kept_paragraphs.h"
#include "richtext/undo/ruz_undo_manager.h"

namespace RecordedEdits {

namespace {

const QString kReturn = QStringLiteral("\r");

// The selection's range, its start one back when it lies beyond its paragraph's end.
void selectionToDelete(FTDocument &document, FTInsertionOffset &start, FTInsertionOffset &end)
{
    document.getSelectionRange(start, end);
    // In a paragraph of length 5 a start at offset 6 becomes 5. Only the range for the record
    // moves; the document's selection is not set from it.
    if (FTParagraph *p = document.getParagraph(start.paragraph); p && start.offset > p->getLength())
        start.offset = std::max(start.offset - 1, 0);
}

} // namespace

void deleteSelection(RUZUndoManager &manager, const QString &name)
{
    FTDocument *document = manager.getDocument();
    if (!document || !document->isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    selectionToDelete(*document, start, end);
    // Must come before the deletion: afterwards the range no longer names the text that went.
    manager.saveDelete(name, start, end);
    document->deleteSelected();
}

void typeKey(RUZUndoManager &manager, const QString &key, const FTCharacterStyle *style)
{
    FTDocument *document = manager.getDocument();
    if (!document || key.isEmpty())
        return;
    // A picture being resized goes as a deletion of its own, through deleteKey's branch for that
    // mode; a selection still there afterwards is deleted next.
    if (document->isInResizeMode()) {
        deleteKey(manager, false);
        document->setResizePicture();
    }
    deleteSelection(manager, QStringLiteral("Delete"));
    // The record takes what is inserted, a Return at a time and the text between whole.
    for (const QString &piece : FTDocument::splitString(FTUtilities::prepareText(key), kReturn)) {
        if (piece.isEmpty())
            continue;
        // The caret is read anew for each piece, before the piece goes in: with "ab" and a Return
        // typed at offset 4, "ab" is recorded at 4 and the Return at 6.
        manager.saveTyping(piece, document->getInsertionOffset());
        document->insertString(piece, style);
    }
}

void deleteKey(RUZUndoManager &manager, bool forward)
{
    FTDocument *document = manager.getDocument();
    if (!document)
        return;
    // In resize mode a selection stands for the picture, so it is not deleted as a range here but
    // as one unit below.
    if (document->isSelected() && !document->isInResizeMode()) {
        deleteSelection(manager, QStringLiteral("Delete"));
        return;
    }
    FTInsertionOffset at = document->getInsertionOffset();
    FTParagraph *target = document->getInsertionPoint()->getCurrentParagraph();
    int units = 1;
    if (document->isInResizeMode()) {
        FTInsertionOffset start;
        document->getSelectionRange(start, at);
        target = document->getResizeParagraph();
        // deleteCharacter is given no position and works from the caret, so the caret first goes
        // to the end of the resize selection.
        document->getInsertionPoint()->setInsertionPoint(at.paragraph, at.offset, false, false);
    } else {
        // One character can take two units, as a surrogate pair does. Delete at offset 3 in front
        // of such a pair gives units 2 and `at` 5, Backspace behind it leaves `at` where it is;
        // either way the units to go end at `at`.
        units = document->characterUnits(at, forward);
        if (forward)
            at = at + units;
    }
    // The caret, the length and the object have to be taken before deleteCharacter changes them.
    // The caret is read again because the resize branch may have moved it.
    const FTInsertionOffset from = document->getInsertionOffset();
    const int lengthBefore = target ? target->getLength() : 0;
    std::shared_ptr<FTBase> item = document->getObjectAtOffset(at, units);
    std::shared_ptr<FTParagraph> removed;
    // When two paragraphs were joined, `removed` is the paragraph that went, and it is recorded in
    // place of the character's object.
    const bool joined = document->deleteCharacter(forward, removed, units);
    document->clearResizePicture();
    // Backspace at the document's start and Delete at its end remove nothing.
    if (joined)
        item = removed;
    else if (!target || target->getLength() == lengthBefore)
        return;
    if (!item)
        return;
    // Both records take the caret from before the deletion and the insertion point after it: a
    // Backspace of one unit at offset 5 passes 5 and a caret now at 4.
    if (forward)
        manager.saveForwardDelete(item, from, *document->getInsertionPoint());
    else
        manager.saveBackspace(item, from, *document->getInsertionPoint());
}

namespace {

// What `insert` replaced, kept for undo: the paragraphs from the selection's start (or the
// caret) to its end; as insertWholly.
KeptReplacedParagraphs insertedWholly(FTDocument &document, FTInsertionOffset &start, FTInsertionOffset &end,
                                      const std::function<void(FTDocument &)> &insert)
{
    start = document.getInsertionOffset();
    end = start;
    const bool selected = document.isSelected();
    if (selected)
        document.getSelectionRange(start, end);
    // Has to be made before `insert` runs. A selection from paragraph 2 to 4 keeps three
    // paragraphs; without one, start equals end and the caret's paragraph alone is kept.
    KeptReplacedParagraphs kept(document, start.paragraph, end.paragraph);
    try {
        // Many paragraphs in front of many cost what goes in, not that times what is behind.
        const FTDocument::RunOfInsertions run(document);
        // `run` ends with the try block, so it is over before the handler puts paragraphs back and
        // before the code below.
        insert(document);
    } catch (...) {
        // The caret stands behind what went in, in the last paragraph it changed.
        kept.replacedBy(document.getInsertionOffset().paragraph - start.paragraph + 1);
        document.deselectAll();
        kept.exchange(document);
        // Both offsets date from before the insertion, so they fit the text again only after the
        // exchange.
        if (selected) {
            document.setInsertionPoint(&end, false);
            document.selectSegment(start, end);
        } else {
            document.setInsertionPoint(&start, false);
        }
        throw;
    }
    // What went in at the text's start may have it begin a page: the paragraph in front is part of it.
    if (start.paragraph == 0)
        document.placeParagraphInFrontOfFirstPage();
    const FTInsertionOffset behind = document.getInsertionOffset();
    // For a selection over paragraphs 2 to 4 and a caret now in paragraph 3, `kept` holds three
    // paragraphs and counts two in their place.
    kept.replacedBy(behind.paragraph - start.paragraph + 1);
    return kept;
}

} // namespace

void insertWholly(FTDocument &document, const std::function<void(FTDocument &)> &insert)
{
    FTInsertionOffset start;
    FTInsertionOffset end;
    // The kept paragraphs are dropped on return: they serve only the way back after an exception,
    // which happens inside the call.
    insertedWholly(document, start, end, insert);
}

void insertInPlaceOfSelection(RUZUndoManager &manager, const QString &name,
                              const std::function<bool(FTDocument &)> &insert)
{
    FTDocument *document = manager.getDocument();
    if (!document)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    bool inserted = false;
    // The answer of `insert` comes out through the captured flag, as insertedWholly takes a
    // function without a result. An answer of false only leaves out the record; paragraphs are put
    // back on an exception alone.
    KeptReplacedParagraphs kept =
        insertedWholly(*document, start, end, [&](FTDocument &d) { inserted = insert(d); });
    if (inserted)
        manager.saveCustomInsertion(name, start, end, document->getInsertionOffset(), std::move(kept));
}

void paste(RUZUndoManager &manager, const QString &xml)
{
    insertInPlaceOfSelection(manager, QStringLiteral("Paste"),
                             [&xml](FTDocument &document) {
                                 document.insertXml(xml, false, false);
                                 return true;
                             });
}

void insertPicture(RUZUndoManager &manager, const QImage &picture)
{
    insertInPlaceOfSelection(manager, QStringLiteral("Insert Picture"),
                             [&picture](FTDocument &document) {
                                 document.insertPicture(picture);
                                 return true;
                             });
}

void formatCharacters(RUZUndoManager &manager, const QString &name,
                      const std::function<void(FTDocument &, const FTInsertionOffset &, const FTInsertionOffset &)> &change)
{
    FTDocument *document = manager.getDocument();
    if (!document)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    if (document->isSelected())
        document->getSelectionRange(start, end);
    else if (!document->findWordBoundaryAtInsertion(start, end))
        return;
    // Saved before `change` runs, over the same range. `change` is handed the range because, for
    // the word at the caret, the document has no selection to read it from.
    manager.saveFormat(name, start, end);
    change(*document, start, end);
}

void formatParagraphs(RUZUndoManager &manager, const QString &name, const std::function<void(FTDocument &)> &change,
                      ParagraphChange kept)
{
    FTDocument *document = manager.getDocument();
    if (!document)
        return;
    // The two saves enclose the change: the first takes the paragraphs as they were, the second as
    // they have become.
    manager.saveOriginalParagraph(name, kept);
    change(*document);
    manager.saveNewParagraph();
}

void insertPageBreak(RUZUndoManager &manager)
{
    FTDocument *document = manager.getDocument();
    if (!document)
        return;
    if (document->isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        document->getSelectionRange(start, end);
        // The XML has to be read before deleteSelected, as it is the record's copy of the replaced
        // text. `start` stays good for the break, since the deletion takes only what lies behind
        // it.
        const QString xml = document->getXML(start, end);
        document->deleteSelected();
        manager.savePageBreak(start, end, xml);
        document->insertPageBreak(start);
    } else {
        const FTInsertionOffset caret = document->getInsertionOffset();
        // A default end and an empty string stand for no replaced text.
        manager.savePageBreak(caret, FTInsertionOffset(), QString());
        document->insertPageBreak(caret);
    }
}

void placeCaret(RUZUndoManager &manager, const FTInsertionOffset &position)
{
    FTDocument *document = manager.getDocument();
    if (!document)
        return;
    document->deselectAll();
    document->setResizePicture();
    document->setInsertionPoint(position, true);
    document->setAnchor();
    // Comes last and asks the document for the caret, so the new typing record begins where the
    // caret really stands, even if that is not exactly `position`.
    manager.startNewInsertion(document->getInsertionOffset());
}

} // namespace RecordedEdits
