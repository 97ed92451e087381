/*
 * Takes the items, the formats or the whole of a range of paragraphs out of a document and swaps
 * them back by paragraph index. The constructors read the range before a change; each exchange
 * leaves in the record what the document held, so a second one reverses the first. The index holds
 * only while as many paragraphs stand in front as at capture, so records have to be exchanged in
 * order.
 */
#include "richtext/undo/kept_paragraphs.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_object.h"

KeptParagraphItems::KeptParagraphItems(const FTDocument &document, int first, int last) : first_(first)
{
    for (int i = first; i <= last; ++i) {
        FTParagraph::ObjectList kept;
        if (const FTParagraph *p = document.getParagraph(i)) {
            kept.reserve(p->items().size());
            for (const auto &item : p->items())
                kept.push_back(item->clone());
        }
        // A missing paragraph still gets an empty list, so that items_[i] stays the list of
        // paragraph first_ + i.
        items_.push_back(std::move(kept));
    }
}

void KeptParagraphItems::exchange(FTDocument &document)
{
    for (int i = 0; i < int(items_.size()); ++i) {
        if (FTParagraph *p = document.getParagraph(first_ + i))
            p->exchangeItems(items_[i]);
    }
}

KeptParagraphFormats::KeptParagraphFormats(const FTDocument &document, int first, int last) : first_(first)
{
    for (int i = first; i <= last; ++i) {
        if (const FTParagraph *p = document.getParagraph(i))
            append(runs_, p->getFormat());
    }
}

void KeptParagraphFormats::append(Runs &runs, FTParagraph::Format format)
{
    if (!runs.empty() && runs.back().second == format)
        ++runs.back().first;
    else
        runs.emplace_back(1, std::move(format));
}

void KeptParagraphFormats::exchange(FTDocument &document)
{
    // Gathered afresh, as the runs can fall differently: a kept (3, A) put over paragraphs A, B, B
    // leaves (1, A), (2, B).
    Runs theirs;
    int index = first_;
    for (const auto &[count, format] : runs_) {
        for (int i = 0; i < count; ++i, ++index) {
            if (FTParagraph *p = document.getParagraph(index)) {
                append(theirs, p->getFormat());
                p->setFormat(format);
            }
        }
    }
    runs_ = std::move(theirs);
}

KeptReplacedParagraphs::KeptReplacedParagraphs(const FTDocument &document, int first, int last) : first_(first)
{
    for (int i = first; i <= last; ++i) {
        if (std::shared_ptr<FTParagraph> p = document.getParagraphPtr(i))
            kept_.push_back(i == first || i == last ? p->clone() : std::move(p));
    }
}

void KeptReplacedParagraphs::exchange(FTDocument &document)
{
    // Counted before the move empties kept_: three paragraphs put in for one make the next
    // exchange take out three.
    const int count = int(kept_.size());
    kept_ = document.replaceParagraphs(first_, inDocument_, std::move(kept_));
    inDocument_ = count;
}
