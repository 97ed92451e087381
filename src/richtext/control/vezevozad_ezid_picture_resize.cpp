#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/model/ft_custom.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"

// Resizing a picture by its handles, and the mouse pointer over the control.

namespace {

// The pointer shape for a resize handle: 5 right edge, 7 bottom edge, 8 bottom-right corner.
int resizeHandleCursor(int handle)
{
    switch (handle) {
    case 5: return Qt::SizeHorCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    default: return -1;
    }
}

} // namespace

bool VezevozadEzid::handlePictureResize(int x, int y)
{
    doc_->findResizeModePicture(x, y);
    FTPicture *picture = doc_->getResizePicture();
    if (!picture || doc_->getResizeHandle() == 0)
        return true;
    setHandleCursor(doc_->getResizeHandle());
    picture->setDrawHandles(false);   // hidden while the picture is resized
    if (FTParagraph *paragraph = doc_->getResizeParagraph())
        paragraph->makeDirty();
    update(true, true);
    return false;
}

void VezevozadEzid::recordResizeSize()
{
    FTPicture *picture = doc_->getResizePicture();
    const int width = int(picture->getWidth(1.0, 0.0));
    const int height = int(picture->getHeight(1.0));
    if (imageResizeOffset_.isSet()) {
        imageResizeWidthNew_ = width;
        imageResizeHeightNew_ = height;
        return;
    }
    imageResizeWidthOld_ = imageResizeWidthNew_ = width;
    imageResizeHeightOld_ = imageResizeHeightNew_ = height;
    // The undo record finds the picture just in front of this position; the caret may stand
    // on either side of it, the picture's own range does not.
    FTInsertionOffset start;
    doc_->getSelectionRange(start, imageResizeOffset_);
}

void VezevozadEzid::resizePictureStep(int x, int y)
{
    FTPicture *picture = doc_->getResizePicture();
    if (!picture)
        return;
    recordResizeSize();
    FTPage *page = nullptr;
    int left = 0;
    int top = 0;
    findPictureCoordinates(picture, page, left, top);
    // Repagination during the update below may free the page: only its number is kept.
    const int pageBefore = page ? page->getAbsolutePage() : -1;
    if (!isPageViewMode()) {
        left -= xDisplayPosition_;
        top -= yDisplayPosition_;
    }
    // Proportions are kept unless Option is held.
    picture->resizePictureMouseDrag(doc_->getResizeHandle(), left, top, x, y, !isOptionKeyPressed());
    recordResizeSize();
    picture->callResize();
    if (FTParagraph *paragraph = doc_->getResizeParagraph())
        paragraph->makeDirty();
    updatePartial(1, 1);
    findPictureCoordinates(picture, page, left, top);
    if (page && pageBefore >= 0 && page->getAbsolutePage() != pageBefore)
        vScrollTo(doc_->getPageTop(page->getAbsolutePage(), getScale()));
}

void VezevozadEzid::finishPicturePress()
{
    FTPicture *picture = doc_->getResizePicture();
    if (!picture)
        return;
    picture->setDrawHandles(true);
    picture->callResized();
    if (FTParagraph *paragraph = doc_->getResizeParagraph())
        paragraph->makeDirty();
    raiseTextChanged();
    update(true, true);
}

bool VezevozadEzid::findPictureCoordinates(FTPicture *picture, FTPage *&page, int &x, int &y) const
{
    x = 0;
    y = 0;
    page = picture && doc_ ? doc_->findPageContainingPicture(picture) : nullptr;
    if (!page)
        return false;
    page->findPictureCoordinates(picture, x, y);
    y -= int(picture->getHeight(displayScale_));
    return true;
}

void VezevozadEzid::setMousePointer(int x, int y)
{
    if (!focusState_ || !doc_)
        return;
    const bool overVBar = vScrollbar_ && vScrollbar_->isVisible() && x >= width() - vScrollbar_->width();
    const bool overHBar = hScrollbar_ && hScrollbar_->isVisible() && y >= height() - hScrollbar_->height();
    if (overVBar || overHBar) {
        setMouseCursor(-1);
        return;
    }
    if (FTPicture *picture = doc_->getResizePicture()) {
        picture->callMouseMovement(x, y);
        if (!dynamic_cast<FTCustom *>(picture) && eventButtons_ == Qt::NoButton)
            picture->setCursor(-1);
        else
            setMouseCursor(picture->getCurrentCursor());
        return;
    }
    setMouseCursor(Qt::IBeamCursor);
}

void VezevozadEzid::setHandleCursor(int handle)
{
    const int shape = resizeHandleCursor(handle);
    if (shape < 0)
        return;
    if (FTPicture *picture = doc_->getResizePicture())
        picture->setCursor(shape);
}

void VezevozadEzid::setMouseCursor(int shape)
{
    RichTextControl::setMouseCursor(shape);
    // While the pointer is hidden for typing its shape is only remembered.
    if (!cursorVisible_)
        return;
    if (shape < 0)
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::CursorShape(shape));
}
