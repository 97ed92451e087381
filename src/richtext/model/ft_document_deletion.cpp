// Removing content: one character or item at the caret (Backspace and Delete, joining two
// paragraphs at a paragraph end), the selection, a range, whole paragraphs; and the copies
// of single items that the undo records keep.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"

#include <algorithm>

namespace {

// An empty paragraph carrying the style, attributes and tab stops of `source`: what a
// joined-away paragraph leaves for undo to split again.
std::shared_ptr<FTParagraph> emptyCopyOf(RichTextControl *control, const FTParagraph &source)
{
    return std::make_shared<FTParagraph>(control, -1, source);
}

} // namespace

bool FTDocument::deleteCharacter(bool forward, std::shared_ptr<FTParagraph> &removed, int units)
{
    removed.reset();
    FTParagraph *p = insertionPoint_->getCurrentParagraph();
    if (!p)
        return false;
    p->updatePositions(false);
    const int o = insertionPoint_->position().offset;
    const int length = p->getLength();
    FTPicture *picture = getResizePicture();
    if (picture)
        getResizeParagraph()->updatePositions(false);
    if (forward) {
        if (o >= length && !picture) {
            FTParagraph *next = getNextParagraph(p->getAbsoluteIndex());
            if (!next)
                return false;
            removed = emptyCopyOf(parentControl, *next);
            p->addParagraph(*next);
            p->setComposeLinesHint(o);   // its lines up to the join are composed as they were
            deleteParagraphAt(next->getAbsoluteIndex());
            return true;
        }
        if (picture) {
            getResizeParagraph()->deleteCharacter(picture->getStartPosition());
            const FTInsertionOffset back = getInsertionOffset() - 1;
            setInsertionPoint(&back, true);
        } else {
            for (int n = 0; n < units; ++n)
                p->deleteCharacter(o + 1);
        }
        return false;
    }
    if (o == 0 && !picture) {
        FTParagraph *previous = getPreviousParagraph(p->getAbsoluteIndex());
        if (!previous)
            return false;
        const int join = previous->getLength();
        removed = emptyCopyOf(parentControl, *p);
        previous->addParagraph(*p);
        previous->setComposeLinesHint(join);   // its lines up to the join are composed as they were
        deleteParagraphAt(p->getAbsoluteIndex());
        insertionPoint_->setInsertionPoint(previous->getAbsoluteIndex(), join, true, false);
        return true;
    }
    if (picture) {
        getResizeParagraph()->deleteCharacter(picture->getStartPosition());
        units = 1;
    } else {
        for (int n = 0; n < units; ++n)
            p->deleteCharacter(o - n);
    }
    insertionPoint_->setInsertionPoint(p->getAbsoluteIndex(), std::max(o - units, 0), true, false);
    return false;
}

void FTDocument::deleteSelected()
{
    if (!isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    FTInsertionOffset caret = start.clone();
    if (const FTParagraph *first = getParagraph(start.paragraph);
        first && start.offset > const_cast<FTParagraph *>(first)->getLength())
        caret.offset = std::max(start.offset - 1, 0);
    deleteSegment(start, end);
    deselectAll();
    setResizePicture();
    setInsertionPoint(&caret, false);
    compose();
}

void FTDocument::deleteSegment(FTInsertionOffset start, FTInsertionOffset end)
{
    if (!start.isSet() || !end.isSet())
        return;
    if (end.compare(start) < 0)
        std::swap(start, end);
    FTParagraph *p = getParagraph(start.paragraph);
    FTParagraph *q = getParagraph(end.paragraph);
    if (!p || !q)
        return;
    if (p == q) {
        p->deleteSegment(start.offset + 1, end.offset);
    } else {
        // The paragraphs between go at once: each behind them moves once, however many they are.
        const int between = p->getAbsoluteIndex() + 1;
        if (const int count = q->getAbsoluteIndex() - between; count > 0)
            replaceParagraphs(between, count, {});
        // The first paragraph's end goes, and the hidden text in front of it; what is left
        // of the last paragraph joins it, hidden text at its start too.
        p->deleteSegment(start.offset + 1, p->getLength());
        p->deleteHiddenTextAtEnd();
        q->deleteSegment(1, end.offset);
        const auto &left = q->items();
        if (q->getLength() > 0 || std::any_of(left.begin(), left.end(), [](const auto &item) { return isHiddenText(*item); }))
            p->addParagraph(*q);
        deleteParagraphAt(q->getAbsoluteIndex());
    }
    p->makeDirty();
    p->optimizeParagraph();
}

void FTDocument::deleteParagraph(int id)
{
    deleteParagraphAt(findParagraphIndex(id));
}

void FTDocument::deleteParagraphAt(int index)
{
    if (index >= 0 && index < getParagraphCount()) {
        paragraphs_[index]->clear();
        removeParagraph(index);
    }
}

void FTDocument::combineParagraphs(int index)
{
    combineParagraphs(index, 1);
}

void FTDocument::combineParagraphs(int index, int count)
{
    if (index < 0 || count <= 0 || index > getParagraphCount() - 2)
        return;
    count = std::min(count, getParagraphCount() - 1 - index);
    for (int k = 1; k <= count; ++k) {
        paragraphs_[index]->addParagraph(*paragraphs_[index + k]);
        paragraphs_[index + k]->clear();
    }
    replaceParagraphs(index + 1, count, {});
}

std::shared_ptr<FTObject> FTDocument::getObjectAtOffset(const FTInsertionOffset &position, int units) const
{
    FTParagraph *p = getParagraph(position.paragraph);
    if (!p)
        return nullptr;
    p->updatePositions(false);
    const int index = p->findItem(position.offset, false);
    FTObject *item = p->getItem(index);
    if (!item)
        return nullptr;
    std::shared_ptr<FTObject> copy = item->clone();
    if (auto *run = dynamic_cast<FTStyleRun *>(copy.get())) {
        const int k = position.offset - item->getStartPosition() + 1;
        run->deleteRight(k);
        run->deleteLeft(k - units + 1);
        if (k <= 0)
            run->setText(QString(), 0);
    }
    return copy;
}

FTPicture *FTDocument::getPictureAtOffset(const FTInsertionOffset &position) const
{
    FTParagraph *p = getParagraph(position.paragraph);
    if (!p)
        return nullptr;
    p->updatePositions(false);
    return dynamic_cast<FTPicture *>(p->getItem(p->findPictureItem(position.offset)));
}
