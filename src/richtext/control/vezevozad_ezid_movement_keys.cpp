#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <algorithm>

// Caret and selection movement by the arrow keys, Home, End, Page Up and Page Down.

namespace {

int movementParagraphLength(FTDocument &document, int paragraph)
{
    FTParagraph *p = document.getParagraph(paragraph);
    return p ? p->getLength() : 0;
}

// The start of the position's paragraph, or of the previous one when it stands there already.
FTInsertionOffset movementParagraphStart(FTInsertionOffset position)
{
    if (position.offset == 0)
        position.paragraph = std::max(0, position.paragraph - 1);
    position.offset = 0;
    position.bias = false;
    return position;
}

// The end of the position's paragraph, or of the next one when it stands there already.
FTInsertionOffset movementParagraphEnd(FTDocument &document, FTInsertionOffset position)
{
    if (position.offset == movementParagraphLength(document, position.paragraph))
        position.paragraph = std::min(document.getParagraphCount() - 1, position.paragraph + 1);
    position.offset = movementParagraphLength(document, position.paragraph);
    position.bias = false;
    return position;
}

} // namespace

// With a picture in resize mode a caret key leaves it: a key toward the text's start puts the
// caret at the picture's front on the picture's line, one toward its end behind it, and the key
// goes on from there as from a caret at that place, selecting from it with Shift. Left and Right
// alone stop there, as they stop a selection at its edge. What is typed next goes in beside the
// picture.
bool VezevozadEzid::leaveResizePicture(const KeyInput &input)
{
    if (!doc_->isInResizeMode())
        return false;
    using N = KeyInput::Navigation;
    const N key = input.navigation;
    const bool towardStart = key == N::Left || key == N::Up || key == N::Home || key == N::PageUp;
    FTInsertionOffset front;
    FTInsertionOffset behind;
    doc_->getSelectionRange(front, behind);
    // The front of a picture that begins a line stands at that line's start, not at the end of
    // the line above.
    front.bias = front.isBetweenLines();
    doc_->deselectResizePictures();
    doc_->deselectAll();
    doc_->setInsertionPoint(towardStart ? front : behind, true);
    doc_->setAnchor();
    caretMoved();
    update(true, true);
    return !input.shift && !input.option && (key == N::Left || key == N::Right);
}

void VezevozadEzid::handleArrowKey(const KeyInput &input)
{
    using N = KeyInput::Navigation;
    const N key = input.navigation;
    const bool byLine = key == N::Up || key == N::Down;
    const int delta = (key == N::Left || key == N::Up) ? -1 : 1;
    // The column kept for moves by lines is measured on the text as it stands when the key
    // arrives, before this key moves the caret.
    doc_->getInsertionPoint()->getCaretOffset(false);
    if (input.shift) {
        if (input.option)
            byLine ? extendSelectionByParagraph(delta > 0) : extendSelectionByWord(delta > 0);
        else
            byLine ? doc_->addToSelectionByLine(delta) : doc_->addToSelection(delta);
        styleBinding.reset();
        return;
    }
    bool moved = false;
    if (doc_->isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc_->getSelectionRange(start, end);
        deselectAll();
        if (key == N::Left)
            doc_->setInsertionPoint(start, false);
        else if (key == N::Up)
            doc_->setInsertionPoint(start - 1, true);
        else
            doc_->setInsertionPoint(end, true);
        moved = !byLine;
    }
    if (!moved) {
        const FTInsertionOffset caret = doc_->getInsertionOffset();
        if (byLine && input.option) {
            if (delta > 0)
                doc_->setInsertionPoint(movementParagraphEnd(*doc_, caret), true);
            else
                doc_->setInsertionPoint(movementParagraphStart(caret), false);
        } else if (byLine) {
            const int column = int(doc_->getInsertionPoint()->getCaretOffset(false));
            doc_->moveInsertionPointByLine(delta, column, getDisplayScale());
        } else if (input.option) {
            doc_->setInsertionPoint(doc_->findWordBoundaryAtInsertion(delta > 0, false), false);
        } else {
            doc_->moveInsertionPoint(delta, true);
        }
    }
    doc_->setAnchor();
    caretMoved();
}

void VezevozadEzid::extendSelectionByWord(bool forward)
{
    const FTInsertionOffset caret = doc_->getInsertionOffset();
    if (!doc_->isSelected()) {
        const FTInsertionOffset w = doc_->findWordBoundaryAtInsertion(forward, false);
        doc_->setInsertionPoint(w, false);
        doc_->selectSegment(caret, w);
        doc_->setAnchor();
        return;
    }
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    // From the far end the search passes the dividers too, so that shrinking word by word
    // leaves none at the selection's end; it never jumps over the other end.
    const bool atFarEnd = caret == (forward ? start : end);
    FTInsertionOffset w = doc_->findWordBoundaryAtInsertion(forward, atFarEnd);
    if (forward ? w > end : w < start)
        w = doc_->findWordBoundaryAtInsertion(forward, false);
    doc_->setInsertionPoint(w, false);
    if (caret == start)
        doc_->selectSegment(w, end);
    else
        doc_->selectSegment(start, w);
    doc_->setAnchor();
}

void VezevozadEzid::extendSelectionByParagraph(bool forward)
{
    const FTInsertionOffset caret = doc_->getInsertionOffset();
    const FTInsertionOffset r = forward ? movementParagraphEnd(*doc_, caret) : movementParagraphStart(caret);
    const bool selected = doc_->isSelected();
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    doc_->setInsertionPoint(r, false);
    if (!selected)
        doc_->selectSegment(caret, r);
    else if (caret == start)
        doc_->selectSegment(r, end);
    else
        doc_->selectSegment(start, r);
    doc_->setAnchor();
}

void VezevozadEzid::handlePageKey(const KeyInput &input)
{
    using N = KeyInput::Navigation;
    if (input.navigation == N::Home || input.navigation == N::End) {
        handleHomeOrEndKey(input.navigation == N::End, input.shift, input.option);
        doc_->setAnchor();
        return;
    }
    // Without a vertical bar there is nothing to page through.
    if (!vScrollbar_)
        return;
    const int page = getDisplayHeight();
    vScrollTo(vScrollbar_->value() + (input.navigation == N::PageUp ? -page : page));
}

void VezevozadEzid::handleHomeOrEndKey(bool toEnd, bool shift, bool option)
{
    const FTInsertionOffset caret = doc_->getInsertionOffset();
    FTInsertionOffset start = caret;
    FTInsertionOffset end = caret;
    if (doc_->isSelected())
        doc_->getSelectionRange(start, end);
    if (shift && option) {
        const int last = doc_->getParagraphCount() - 1;
        if (toEnd)
            doc_->selectSegment(start, doc_->newInsertionOffset(last, movementParagraphLength(*doc_, last)));
        else
            doc_->selectSegment(doc_->newInsertionOffset(0, 0), end);
        update(true, true);
        return;
    }
    if (shift) {
        // Shift+Home runs from the start of the line holding the selection's start, Shift+End
        // to the end of the line holding its end, whichever end the caret is at.
        if (toEnd) {
            end.bias = false;
            doc_->setInsertionPoint(end, false);
            doc_->moveInsertionPointToLineEnd(true);
            end = doc_->getInsertionOffset();
        } else {
            doc_->setInsertionPoint(start, false);
            doc_->moveInsertionPointToLineStart(true);
            start = doc_->getInsertionOffset();
        }
        doc_->selectSegment(start, end);
        update(true, true);
        return;
    }
    doc_->deselectAll();
    if (option) {
        if (toEnd) {
            doc_->moveInsertionPointToEnd(true);
            // The last page is known once every page is.
            doc_->finishPagination();
            adjustScrollbarParameters();
            doc_->moveToPage(doc_->getNumberOfPages());
        } else {
            doc_->moveInsertionPointToBeginning(true);
            doc_->moveToPage(0);
        }
    } else if (toEnd) {
        doc_->moveInsertionPointToLineEnd(true);
    } else {
        doc_->moveInsertionPointToLineStart(true);
    }
    undo_->startNewInsertion(doc_->getInsertionOffset());
    update(true, true);
}
