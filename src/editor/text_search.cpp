/*
 * Searches the document paragraph by paragraph from the end of the selection and selects the hit,
 * so repeated calls move on from one occurrence to the next.
 */
#include "editor/text_search.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_paragraph.h"

namespace textsearch {

namespace {

bool selectFrom(FTDocument &document, const QString &text, int fromParagraph, int fromOffset)
{
    for (int p = fromParagraph; p < document.getParagraphCount(); ++p) {
        const QString paragraph = document.getParagraph(p)->getText(false);
        // The offset counts only in the first paragraph: with the selection ending at 5, a hit at
        // 5 is taken and one at 4 is passed over.
        const qsizetype found = paragraph.indexOf(text, p == fromParagraph ? fromOffset : 0, Qt::CaseInsensitive);
        if (found >= 0) {
            document.selectSegment(p, int(found), p, int(found + text.size()));
            return true;
        }
    }
    return false;
}

} // namespace

bool findNext(FTDocument &document, const QString &text)
{
    if (text.isEmpty())
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    // Negative positions count as 0.
    return selectFrom(document, text, std::max(end.paragraph, 0), std::max(end.offset, 0));
}

} // namespace textsearch
