/*
 * Shrinks a text to at most `pages`, then adds paragraphs until one spills over and takes that one
 * back.
 */
#include "support/page_fit.h"

namespace bench {

void fitToPages(int pages, const std::function<int()> &pageCount, const std::function<void()> &addParagraph,
                const std::function<void()> &removeLastParagraph)
{
    while (pageCount() > pages)
        removeLastParagraph();
    while (pageCount() <= pages)
        addParagraph();
    removeLastParagraph();
}

} // namespace bench
