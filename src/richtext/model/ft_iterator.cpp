/*
 * Feeds a range of the document to a visitor as a fixed series of events. run() takes the range
 * out as a segment, hands the visitor the control and the document, and then announces the start,
 * each paragraph with its items in order, and the end. The visitor does its work in the handlers
 * it overrides.
 */
#include "richtext/model/ft_iterator.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_object.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/raw_pointer.h"
#include "richtext/model/rich_text_control.h"

FTIteratorBase::~FTIteratorBase() = default;

FTIterator::FTIterator(RichTextControl *control, FTIteratorBase *visitor)
    : ruz_(control), iterator_(visitor)
{
}

void FTIterator::run(const FTInsertionOffset *start, const FTInsertionOffset *end)
{
    if (!ruz_ || !iterator_)
        return;
    FTDocument *document = ruz_->getDoc();
    if (!document)
        return;
    FTInsertionOffset from = start ? *start : FTInsertionOffset(document, 0, 0, false);
    FTInsertionOffset to;
    if (end) {
        to = *end;
    } else {
        to = FTInsertionOffset(document, 0, 0, false);
        to.moveToEnd();
    }
    auto segment = document->getSegment(from, to);
    // The visitor gets both pointers before PreParse, so its handlers can use them from the first
    // event on; they stay set after the run.
    iterator_->ruz = ruz_;
    iterator_->doc = document;
    iterator_->callPreParse();
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i) {
        FTParagraph *paragraph = rawPointer(segment->getParagraph(i));
        iterator_->callYield();
        iterator_->callParagraphStart(*paragraph);
        for (int j = 0; j < paragraph->getItemCount(); ++j)
            iterator_->callStyleRun(*rawPointer(paragraph->getItem(j)));
        iterator_->callParagraphEnd(*paragraph);
    }
    iterator_->callPostParse();
}
