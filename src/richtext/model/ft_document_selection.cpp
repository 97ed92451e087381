// The caret and the selection of a document: where the caret stands, which range is selected
// and which end of it the caret holds.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"

// --- caret --------------------------------------------------------------------------------------

FTInsertionOffset FTDocument::getInsertionOffset() const
{
    return insertionPoint_->position();   // a copy, unset while the caret is
}

void FTDocument::setInsertionPoint(const FTInsertionOffset *offset, bool recompute)
{
    if (offset)
        insertionPoint_->setInsertionPoint(offset->paragraph, offset->offset, recompute, offset->bias);
}

void FTDocument::setInsertionPoint(FTParagraph *paragraph, int offset, bool recompute)
{
    if (paragraph)
        insertionPoint_->setInsertionPoint(paragraph->getAbsoluteIndex(), offset, recompute, false);
}

void FTDocument::setInsertionPoint(int paragraph, int offset, bool recompute)
{
    insertionPoint_->setInsertionPoint(paragraph, offset, recompute, false);
}

void FTDocument::resetInsertionCaret()
{
    insertionPoint_->reset();
    if (getParagraphCount() > 0)
        insertionPoint_->setInsertionPoint(0, 0, true, true);
}

void FTDocument::blinkCaret(bool on)
{
    insertionPoint_->setCaretState(on);
}

// --- selection ----------------------------------------------------------------------------------

namespace {

// A position past its paragraph's end (the line-wise selection makes them to take in the
// paragraph break) stands for the start of the next paragraph, or the end of the last one,
// so that every range is deleted, copied and put back as what it shows.
void keepInsideTheText(const FTDocument &document, FTInsertionOffset &position)
{
    FTParagraph *p = document.getParagraph(position.paragraph);
    if (!p || position.offset <= p->getLength())
        return;
    if (document.getParagraph(position.paragraph + 1)) {
        ++position.paragraph;
        position.offset = 0;
    } else {
        position.offset = p->getLength();
    }
}

// A selection end between the two units of a surrogate pair takes the pair whole, however
// the end was made: the start moves before the pair, the end behind it.
void keepPairsWhole(const FTDocument &document, FTInsertionOffset &start, FTInsertionOffset &end)
{
    const auto splitsPair = [&document](const FTInsertionOffset &at) {
        const FTParagraph *p = document.getParagraph(at.paragraph);
        return p && p->splitsSurrogatePair(at.offset);
    };
    if (splitsPair(start))
        --start.offset;
    if (splitsPair(end))
        ++end.offset;
}

} // namespace

bool FTDocument::isSelected() const
{
    return isInResizeMode() || selectEnd_.isSet();
}

void FTDocument::getSelectionRange(FTInsertionOffset &start, FTInsertionOffset &end) const
{
    auto *self = const_cast<FTDocument *>(this);
    if (FTPicture *picture = getResizePicture(); picture && getResizeParagraph()) {
        getResizeParagraph()->updatePositions(false);
        start = FTInsertionOffset(self, getResizeParagraph()->getAbsoluteIndex(), picture->getStartPosition() - 1,
                                  false);
        end = start + 1;
        return;
    }
    start = selectStart_.isSet() ? FTInsertionOffset(self, selectStart_.paragraph, selectStart_.offset, selectStart_.bias)
                                 : FTInsertionOffset();
    end = selectEnd_.isSet() ? FTInsertionOffset(self, selectEnd_.paragraph, selectEnd_.offset, selectEnd_.bias)
                             : FTInsertionOffset();
}

void FTDocument::setSelectionRange()
{
    selectStart_.clear();
    selectEnd_.clear();
    if (parentControl)
        parentControl->callSelectionChangedEvent();
}

void FTDocument::setSelectionRange(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    if (!getParagraph(start.paragraph) || !getParagraph(end.paragraph) || end.compare(start) < 0) {
        setSelectionRange();
        return;
    }
    selectStart_ = FTInsertionOffset(this, start.paragraph, start.offset, start.bias);
    selectEnd_ = FTInsertionOffset(this, end.paragraph, end.offset, end.bias);
    keepInsideTheText(*this, selectStart_);
    keepInsideTheText(*this, selectEnd_);
    keepPairsWhole(*this, selectStart_, selectEnd_);
    FTInsertionOffset::setRelativeEndBias(selectStart_, selectEnd_);
    if (parentControl)
        parentControl->callSelectionChangedEvent();
}

void FTDocument::setSelectionRange(int startParagraph, int startOffset, int endParagraph, int endOffset)
{
    if (!getParagraph(startParagraph) || !getParagraph(endParagraph)) {
        setSelectionRange();
        return;
    }
    selectStart_ = FTInsertionOffset(this);
    selectEnd_ = FTInsertionOffset(this);
    selectStart_.set(startParagraph, startOffset);
    selectEnd_.set(endParagraph, endOffset);
    keepInsideTheText(*this, selectStart_);
    keepInsideTheText(*this, selectEnd_);
    keepPairsWhole(*this, selectStart_, selectEnd_);
    FTInsertionOffset::setRelativeEndBias(selectStart_, selectEnd_);
    if (parentControl)
        parentControl->callSelectionChangedEvent();
}

void FTDocument::selectSegment(FTInsertionOffset start, FTInsertionOffset end)
{
    if (parentControl && parentControl->inhibitSelections)
        return;
    if (!getParagraph(start.paragraph) || !getParagraph(end.paragraph))
        return;   // unset, or outside the document
    if (end.compare(start) < 0)
        std::swap(start, end);
    FTInsertionOffset::setRelativeEndBias(start, end);
    if (isSelected())
        deselectAll();
    setSelectionRange(start, end);
    insertionPoint_->setCaretState(false);
}

// Plain numbers naming one place twice are a place, not the empty paragraph there: nothing
// is selected.
void FTDocument::selectSegment(int startParagraph, int startOffset, int endParagraph, int endOffset)
{
    if (startParagraph == endParagraph && startOffset == endOffset) {
        if (!(parentControl && parentControl->inhibitSelections))
            deselectAll();
        return;
    }
    selectSegment(newInsertionOffset(startParagraph, startOffset), newInsertionOffset(endParagraph, endOffset));
}

void FTDocument::selectAll()
{
    if (parentControl && parentControl->inhibitSelections)
        return;
    setResizePicture();
    const int last = getParagraphCount() - 1;
    if (last < 0)
        return;
    setSelectionRange(FTInsertionOffset(this, 0, 0, true),
                      FTInsertionOffset(this, last, paragraphs_[last]->getLength(), false));
    insertionPoint_->setCaretState(false);
}

void FTDocument::deselectAll()
{
    if (!isSelected())
        return;
    const FTInsertionOffset caret = getInsertionOffset();
    setSelectionRange();
    setInsertionPoint(&caret, false);
}

void FTDocument::reselect()
{
    if (!isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    selectSegment(start, end);
}

bool FTDocument::isPositionSelected(const FTInsertionOffset &position) const
{
    if (!isSelected())
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    return position.isSet() && start.compare(position) <= 0 && position.compare(end) <= 0;
}

int FTDocument::getSelectionLength() const
{
    if (!isSelected())
        return 0;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    if (start.compare(end) == 0)
        return start.bias && !end.bias ? 1 : 0;
    int length = end - start;
    const FTParagraph *last = getParagraph(end.paragraph);
    if (last && end.isEndOfParagraph() && const_cast<FTParagraph *>(last)->getLength() == 0)
        ++length;
    return length;
}

// A selection that ends at the start of a later paragraph (as a triple click selects a
// paragraph with its end) covers no text of that one: it is not among the selected.
void FTDocument::getSelectedParagraphIndexes(int &first, int &last) const
{
    if (isSelected()) {
        FTInsertionOffset start;
        FTInsertionOffset end;
        getSelectionRange(start, end);
        first = start.paragraph;
        last = end.offset == 0 && end.paragraph > start.paragraph ? end.paragraph - 1 : end.paragraph;
        return;
    }
    first = last = insertionPoint_->position().paragraph;
}

std::vector<FTParagraph *> FTDocument::getSelectedParagraphs() const
{
    std::vector<FTParagraph *> selected;
    if (isSelected()) {
        int first = 0;
        int last = -1;
        getSelectedParagraphIndexes(first, last);
        for (int i = std::max(first, 0); i <= last && i < getParagraphCount(); ++i)
            selected.push_back(paragraphs_[i].get());
    }
    if (selected.empty()) {
        if (FTParagraph *caret = insertionPoint_->getCurrentParagraph())
            selected.push_back(caret);
    }
    return selected;
}

void FTDocument::markDirtySelectedParagraphs()
{
    int first = 0;
    int last = -1;
    getSelectedParagraphIndexes(first, last);
    for (int i = std::max(first, 0); i <= last && i < getParagraphCount(); ++i)
        paragraphs_[i]->makeDirty();
}

// --- anchor -------------------------------------------------------------------------------------

void FTDocument::setAnchor()
{
    if (!isSelected()) {
        anchor_ = AnchorNone;
        return;
    }
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    anchor_ = insertionPoint_->position().compare(start) <= 0 ? AnchorLeft : AnchorRight;
}

void FTDocument::updateSelectionAndAnchor(bool keep, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    deselectAll();
    if (!keep) {
        anchor_ = AnchorNone;
        return;
    }
    selectSegment(start, end);
    // A range may end past its paragraph's end (taking in the paragraph break); the caret
    // stays inside the paragraph.
    FTInsertionOffset caret = anchor_ == AnchorRight ? end : start;
    if (const FTParagraph *p = getParagraph(caret.paragraph))
        caret.offset = std::min(caret.offset, const_cast<FTParagraph *>(p)->getLength());
    setInsertionPoint(&caret, false);
}
