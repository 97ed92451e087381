/*
 * Puts back sizes kept apart from the text: display margins, page size, and the width and height
 * of a picture. Each record holds the value before and after the change, and undo and redo write
 * one or the other through a shared method. Margins and page size are set on the recorded
 * document, while the paragraphs marked dirty are those of the document the control shows now.
 */
#include "richtext/undo/ruz_undo_geometry.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"

RUZUndoMargins::RUZUndoMargins(RUZUndoManager &manager, const QString &name, const DisplayMargins &margins)
    : RUZUndoBase(manager, name), oldMargins(margins)
{
}

void RUZUndoMargins::writeBack(const DisplayMargins &margins)
{
    doc->setDisplayMargins(margins);
    if (FTDocument *shown = controlDocument())
        shown->markAllParagraphsDirty();
}

RUZUndoPage::RUZUndoPage(RUZUndoManager &manager, const QString &name, const DocumentMargins &size)
    : RUZUndoBase(manager, name), oldDocMargins(size)
{
}

void RUZUndoPage::writeBack(const DocumentMargins &size)
{
    doc->setDocumentMargins(size);
    if (FTDocument *shown = controlDocument())
        shown->markAllParagraphsDirty();
    if (parentControl)
        parentControl->invalidateBackground();
}

RUZUndoImage::RUZUndoImage(RUZUndoManager &manager, const QString &name, const FTInsertionOffset &offset,
                           int oldWidth, int oldHeight, int newWidth, int newHeight)
    : RUZUndoBase(manager, name), newHeight(newHeight), newWidth(newWidth), oldHeight(oldHeight), oldWidth(oldWidth)
{
    startPosition = offset.clone();
}

void RUZUndoImage::changePictureSize(int width, int height)
{
    FTPicture *picture = doc->getPictureAtOffset(startPosition);
    if (!picture)
        return;
    picture->setPictureSize(width, height);
    if (FTParagraph *p = doc->getParagraph(startPosition.paragraph))
        p->makeDirty();
    doc->deselectAll();
    doc->deselectResizePictures();
    // The picture takes up one position: one that ends at offset 8 is selected as 7 to 8.
    doc->selectSegment(startPosition - 1, startPosition);
}
