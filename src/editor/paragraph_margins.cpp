/*
 * Reads, checks and sets the indents and spacing of paragraphs, in inches. A caller takes the
 * values with `of`, lets the user change them, and hands them to `apply`, which runs `fit` before
 * it touches the document.
 */
#include "editor/paragraph_margins.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"

namespace paragraphmargins {

ParagraphMargins of(const FTDocument &document, int paragraph)
{
    const FTParagraph *p = document.getParagraph(paragraph);
    // A paragraph that does not exist reads as five zeros.
    if (!p)
        return {};
    return {p->getFirstIndent(), p->getLeftMargin(), p->getRightMargin(), p->getBeforeParagraphSpace(),
            p->getAfterParagraphSpace()};
}

bool fit(const FTDocument &document, double left, double right, double first)
{
    // Both edges are measured from the page's left edge. On a page 8.27 wide with margins of 1,
    // indents of 0.4 and 0.3 give a text from 1.4 to 6.97; a first indent of -0.5 starts at 0.9
    // and fits, one of -1.5 would start at -0.1 and does not.
    const double textRight = document.getPageWidth() - document.getRightMargin() - right;
    const double textLeft = document.getLeftMargin() + left;
    return textLeft < textRight && textLeft + first < textRight && textLeft + first >= 0;
}

bool apply(FTDocument &document, int first, int last, const ParagraphMargins &margins)
{
    if (!fit(document, margins.left, margins.right, margins.first))
        return false;
    for (int index = first; index <= last; ++index) {
        FTParagraph *p = document.getParagraph(index);
        if (!p)
            break;
        p->setFirstIndent(margins.first);
        p->setLeftMargin(margins.left);
        p->setRightMargin(margins.right);
        p->setBeforeSpace(margins.before);
        p->setAfterSpace(margins.after);
    }
    // Composed once after the loop, not for each paragraph.
    document.markAllParagraphsDirty();
    document.compose();
    return true;
}

} // namespace paragraphmargins
