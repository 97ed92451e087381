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
    return selectFrom(document, text, std::max(end.paragraph, 0), std::max(end.offset, 0))
           || selectFrom(document, text, 0, 0);
}

bool replaceSelection(FTDocument &document, const QString &text, const QString &replacement)
{
    if (text.isEmpty() || !document.isSelected())
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    if (start.paragraph != end.paragraph)
        return false;
    const QString selected = document.getParagraph(start.paragraph)->getText(false).mid(start.offset, end.offset - start.offset);
    if (selected.compare(text, Qt::CaseInsensitive) != 0)
        return false;
    document.deleteSelected();
    document.insertString(replacement, nullptr);
    findNext(document, text);
    return true;
}

} // namespace textsearch
