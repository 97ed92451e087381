#include "editor/text_search.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/undo/ruz_undo_manager.h"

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
    return selectFrom(document, text, std::max(end.paragraph, 0), std::max(end.offset, 0));
}

bool replaceSelection(RUZUndoManager &undo, const QString &replacement)
{
    FTDocument *document = undo.getDocument();
    if (!document || replacement.isEmpty() || !document->isSelected())
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    document->getSelectionRange(start, end);
    // Recorded as one step that deletes the selection and inserts the replacement.
    const QString removed = document->getXML(start, end);
    const ParagraphAttributes attributes = document->getParagraph(start.paragraph)->getParagraphAttributes();
    document->deleteSelected();
    document->insertString(replacement, nullptr);
    const FTInsertionOffset behind = document->getInsertionOffset();
    undo.saveCustomInsertion(QStringLiteral("Replace"), start, end, behind, removed,
                             document->getXML(start, behind), attributes);
    document->selectSegment(start.paragraph, start.offset, behind.paragraph, behind.offset);
    return true;
}

} // namespace textsearch
