/*
 * Keeps the caret's position, the paragraph proxy it stands in and its horizontal offset in step.
 * The overloads of setInsertionPoint lead to the one taking numbers, which corrects the place,
 * stores it in io_, finds the proxy, measures the caret if asked and reports the change.
 * previousInsertionOffset_ holds the last place set and serves both to skip repeated calls and to
 * detect changes. When the paragraph is dirty, the measured offset is marked as pending and
 * getCaretOffset measures it again later.
 */
#include "richtext/model/ft_insertion_point.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/raw_pointer.h"
#include "richtext/model/rich_text_control.h"

FTInsertionPoint::FTInsertionPoint(RichTextControl *control, FTDocument *document,
                                   bool trackChanges)
    : FTBase(control, document), io_(document, 0, 0, false), trackChanges_(trackChanges)
{
    // Starts with bias false, so a first call for (0, 0) with bias true is not taken for a
    // repetition.
    previousInsertionOffset_ = io_.clone();
}

void FTInsertionPoint::setInsertionPoint(int paragraph, int offset, bool recalculate, bool bias)
{
    // isSet matters after reset: io_ is then unset while the previous place remains, and the same
    // place must still be set in full.
    if (io_.isSet() && paragraph == previousInsertionOffset_.paragraph
        && offset == previousInsertionOffset_.offset && bias == previousInsertionOffset_.bias) {
        if (recalculate)
            calculateCaretOffset();
        return;
    }
    const int count = doc ? doc->getParagraphCount() : 0;
    if (paragraph < 0) {
        paragraph = 0;
        offset = 0;
        bias = true;
    } else if (paragraph > count - 1) {
        // A paragraph past the end means the end of the last one; the offset given is dropped.
        paragraph = std::max(count - 1, 0);
        FTParagraph *last = doc ? rawPointer(doc->getParagraph(paragraph)) : nullptr;
        offset = last ? last->getLength() : 0;
        bias = false;
    }
    offset = std::max(offset, 0);
    // Never between the two units of a pair, however the place was given: before the pair.
    const FTParagraph *target = doc ? rawPointer(doc->getParagraph(paragraph)) : nullptr;
    if (target && target->splitsSurrogatePair(offset))
        --offset;
    if (paragraph == 0 && offset == 0)
        bias = true;
    io_.set(paragraph, offset);
    // Must follow io_.set, which derives a bias of its own from the offset and would overwrite the
    // requested one.
    io_.bias = bias;
    findProxy();
    if (recalculate)
        calculateCaretOffset();
    // compare ignores bias, so moving only to the other side of a line break raises no event. The
    // previous place is replaced afterwards, because the event still needs it.
    if (trackChanges_ && previousInsertionOffset_.compare(io_) != 0 && parentControl)
        parentControl->callInsertionPointChangedEvent(previousInsertionOffset_, io_);
    previousInsertionOffset_ = io_.clone();
}

void FTInsertionPoint::setInsertionPoint(const FTInsertionOffset *position, bool recalculate)
{
    if (position)
        setInsertionPoint(position->paragraph, position->offset, recalculate, position->bias);
    else
        setInsertionPoint(0, 0, recalculate, true);
}

void FTInsertionPoint::setInsertionPoint(FTParagraph *paragraph, int offset, bool recalculate,
                                         bool bias)
{
    if (paragraph)
        setInsertionPoint(paragraph->getAbsoluteIndex(), offset, recalculate, bias);
}

void FTInsertionPoint::setInsertionPoint(FTParagraphProxy *proxy, int offset, bool recalculate,
                                         bool bias)
{
    if (!proxy)
        throw FTNullObjectError();
    currentProxyParagraph_ = proxy->getProxyId();
    FTParagraph *paragraph = rawPointer(proxy->getParent());
    if (!paragraph)
        throw FTNullObjectError();
    // The offset counts from the proxy's first line, so the length of the paragraph's earlier
    // lines is added: offset 3 with 20 characters before it becomes 23.
    const int lineStart = proxy->getLineStart();
    const int before = lineStart > 0 ? paragraph->getLineLength(0, lineStart - 1) : 0;
    // Tells findProxy to keep the proxy chosen here rather than look one up by line.
    setProxy_ = false;
    setInsertionPoint(paragraph->getAbsoluteIndex(), offset + before, recalculate, bias);
}

void FTInsertionPoint::findProxy()
{
    // A proxy chosen by the caller is kept for one call; raising the flag makes the next call
    // search again.
    if (currentProxyParagraph_ != -1 && !setProxy_) {
        setProxy_ = true;
        return;
    }
    FTParagraph *paragraph = doc ? rawPointer(doc->getParagraph(io_.paragraph)) : nullptr;
    if (!paragraph)
        return;
    if (paragraph->getProxyItemCount() == 1) {
        currentProxyParagraph_ = rawPointer(paragraph->getProxyItem(0))->getProxyId();
        return;
    }
    int line = 0;
    int lineOffset = 0;
    // Bias counts here: at a line break between two proxies it decides which of them holds the
    // caret.
    paragraph->findLine(0, io_.offset, io_.bias, line, lineOffset);
    for (int i = 0; i < paragraph->getProxyItemCount(); ++i) {
        FTParagraphProxy *proxy = rawPointer(paragraph->getProxyItem(i));
        int first = 0;
        int last = 0;
        proxy->getStartAndEndLines(first, last);
        if (first <= line && line <= last) {
            currentProxyParagraph_ = proxy->getProxyId();
            return;
        }
    }
}

void FTInsertionPoint::calculateCaretOffset()
{
    caretOffset = 0;
    FTParagraph *paragraph = getCurrentParagraph();
    // A dirty paragraph still gets a value from its present layout, but the value is marked as
    // provisional.
    caretOffsetPending_ = paragraph && paragraph->isDirty();
    if (!paragraph)
        return;
    double x = 0;
    double y = 0;
    double ascent = 0;
    double height = 0;
    paragraph->getInsertionPoint(0, *this, x, y, ascent, height);
    caretOffset = x;
}

// A pending offset has the document composed first if the paragraph is still dirty and there is a
// control. Passing `recalculate` as true measures at once without composing.
double FTInsertionPoint::getCaretOffset(bool recalculate)
{
    if (caretOffsetPending_ && !recalculate) {
        FTParagraph *paragraph = getCurrentParagraph();
        if (paragraph && paragraph->isDirty() && doc->parentControl)
            doc->compose();
        recalculate = true;
    }
    if (recalculate)
        calculateCaretOffset();
    return caretOffset;
}

FTParagraph *FTInsertionPoint::getCurrentParagraph() const
{
    if (!io_.isSet() || !doc)
        return nullptr;
    return rawPointer(doc->getParagraph(io_.paragraph));
}

FTParagraphProxy *FTInsertionPoint::getCurrentProxyParagraph()
{
    if (currentProxyParagraph_ < 0)
        return nullptr;
    FTParagraph *paragraph = getCurrentParagraph();
    if (!paragraph)
        throw FTNullObjectError();
    if (FTParagraphProxy *proxy = rawPointer(paragraph->getProxyById(currentProxyParagraph_)))
        return proxy;
    // The stored id no longer names a proxy of this paragraph, so the layout is renewed and the
    // proxy searched for again. The paragraph is fetched anew as well, and the result may still be
    // null.
    doc->compose();
    findProxy();
    paragraph = getCurrentParagraph();
    return paragraph ? rawPointer(paragraph->getProxyById(currentProxyParagraph_)) : nullptr;
}

// previousInsertionOffset_ is kept, so setting the same place again does the full work but raises
// no change event.
void FTInsertionPoint::reset()
{
    caretState_ = false;
    io_.clear();
    caretOffset = 0;
    caretOffsetPending_ = false;
    currentProxyParagraph_ = -1;
}
