#include "richtext/model/text_behind_caret.h"

#include "richtext/model/ft_style_run.h"

namespace {

// The paragraph's last item that is not an empty run, if any.
FTObject *lastShown(const FTParagraph &paragraph)
{
    for (int i = paragraph.getItemCount() - 1; i >= 0; --i) {
        FTObject *item = paragraph.getItem(i);
        if (!isEmptyRun(*item))
            return item;
    }
    return nullptr;
}

} // namespace

void TextBehindCaret::paragraphEnds(FTParagraph &paragraph, int offset, bool tookItems)
{
    if (items_)
        passParagraph(paragraph, tookItems);
    else
        setAsideAt(paragraph, offset);
}

void TextBehindCaret::setAsideAt(FTParagraph &paragraph, int offset)
{
    if (offset >= paragraph.getLength())
        return;
    paragraph.updatePositions(true);
    items_ = paragraph.getLeftOvers(offset + 1);
    paragraph.setComposeLinesHint(offset);
}

void TextBehindCaret::passParagraph(const FTParagraph &ended, bool tookItems)
{
    if (!tookItems)
        return;
    FTParagraph::ObjectList &items = *items_;
    // The text read went in in front of it: the empty run there gave way to it.
    if (items.size() >= 2 && isEmptyRun(*items.front()))
        items.erase(items.begin());
    // Cut off again behind a run of another style, the run leaves an empty copy of itself.
    FTObject *before = lastShown(ended);
    FTStyleRun *last = before ? asStyleRun(*before) : nullptr;
    const FTStyleRun *first = asStyleRun(*items.front());
    if (last && first && first->getLength() > 0 && !first->isSameStyle(*last))
        items.insert(items.begin(), last->emptyCopy());
}

void TextBehindCaret::giveTo(FTParagraph &last)
{
    if (!items_)
        return;
    last.clearItems(-1);
    last.addObjects(*items_);
    items_.reset();
}
