/*
 * Collects clones of paragraphs, whole or cut to a range, in the order added, and hands a control
 * on to each one held.
 */
#include "richtext/model/ft_segment.h"

#include "richtext/model/ft_paragraph.h"

void FTSegment::addParagraph(const FTParagraph &paragraph)
{
    items_.push_back(paragraph.clone());
}

void FTSegment::addParagraph(const FTParagraph &paragraph, int first, int last)
{
    items_.push_back(paragraph.clone(first, last)->clone());
}

void FTSegment::setParent(RichTextControl *control)
{
    for (const auto &paragraph : items_)
        paragraph->setParent(control);
}
