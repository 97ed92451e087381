// Picture resize mode: the one picture whose handles are shown, the paragraph holding it and
// the handle the mouse went down on. The pictures' own resize flags are the lasting truth;
// the document mirrors the one picture in the mode.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"

#include <cmath>

// Null once the picture is gone, as the document holds only a weak reference. The cast holds
// because the setters store nothing but pictures here. The raw pointer does not keep the picture
// alive.
FTPicture *FTDocument::getResizePicture() const
{
    return static_cast<FTPicture *>(resizePicture_.lock().get());
}

FTParagraph *FTDocument::getResizeParagraph() const
{
    return resizeParagraph_.lock().get();
}

// On success both out parameters are set. An early false, for a missing control, no pages or a
// page out of view, leaves them untouched, so callers must go by the result.
bool FTDocument::isPointInPicture(int x, int y, int scroll, int visibleHeight, FTParagraph *&paragraph,
                                  FTPicture *&picture) const
{
    if (!parentControl || pages_.empty())
        return false;
    // The page under the bottom of the view, held to the last existing page; a point on a later
    // page is refused below. Scroll may come with either sign.
    const int lastPage = std::min(findVisiblePage(std::abs(scroll) + visibleHeight), getNumberOfPages() - 1);
    const double scale = parentControl->getDisplayScale();
    const int pageIndex = findVisiblePage(std::abs(scroll) + y);
    if (pageIndex > lastPage || pageIndex < 0)
        return false;
    int page = 0;
    int px = 0;
    int py = 0;
    parentControl->convertDisplayToPageCoordinates(x, y, page, px, py);
    paragraph = nullptr;
    picture = nullptr;
    FTParagraphProxy *part = pages_[pageIndex]->findParagraph(px, py, scale, true);
    if (!part || !part->getParent())
        return false;
    // Taken off only after findParagraph has used py; the picture lookup gets the shifted value.
    if (!parentControl->isPageViewMode())
        py -= std::abs(scroll);
    picture = part->getParent()->findPictureItem(px, py);
    if (!picture)
        return false;
    paragraph = part->getParent();
    return true;
}

namespace {

// The picture's top-left corner on its page (its page position is its baseline); false when
// no page holds it.
bool pictureCorner(const FTDocument &document, const FTPicture &picture, int &x, int &y)
{
    // Zeroed first, so a caller that ignores the result works with the corner 0, 0.
    x = 0;
    y = 0;
    const FTPage *page = document.findPageContainingPicture(&picture);
    if (!page || !page->findPictureCoordinates(&picture, x, y))
        return false;
    const double scale = picture.parentControl ? picture.parentControl->getDisplayScale() : 1.0;
    // From baseline up to top edge: a baseline at 300 and a height of 80 give 220.
    y -= int(const_cast<FTPicture &>(picture).getHeight(scale));
    return true;
}

} // namespace

void FTDocument::setResizePicture(FTPicture *picture, FTParagraph *paragraph, int x, int y)
{
    if (!picture || (parentControl && parentControl->readOnly))
        return;
    int picX = 0;
    int picY = 0;
    pictureCorner(*this, *picture, picX, picY);
    resizePicture_ = picture->weak_from_this();
    // Looked up by index to get the document's own shared pointer, which the weak reference needs;
    // the argument is a plain pointer.
    resizeParagraph_ = paragraph ? getParagraphPtr(paragraph->getAbsoluteIndex()) : nullptr;
    const double zoom = parentControl ? parentControl->getScale() : 1.0;
    if (parentControl && zoom < 1 && !parentControl->isPageViewMode()) {
        // Below full zoom outside page view the point is scaled back by hand: x 100 at zoom 0.5 is
        // 200, which is 50 into a picture whose corner is at 150.
        resizeHandle_ = picture->isPointInHandle(int(x / zoom - picX), int(y / zoom - picY));
    } else {
        // Without a control the point is taken as page coordinates already.
        int page = 0;
        int px = x;
        int py = y;
        if (parentControl)
            parentControl->convertDisplayToPageCoordinates(x, y, page, px, py);
        resizeHandle_ = picture->isPointInHandle(px - picX, py - picY);
    }
    picture->setResizeMode(true);
}

// Enters the mode without a mouse point, so no handle is hit-tested and the handle is simply 0.
void FTDocument::setResizePicture(FTPicture *picture, FTParagraph *paragraph)
{
    if (!picture || !paragraph || (parentControl && parentControl->readOnly))
        return;
    resizePicture_ = picture->weak_from_this();
    resizeParagraph_ = getParagraphPtr(paragraph->getAbsoluteIndex());
    resizeHandle_ = 0;
    picture->setResizeMode(true);
    // Comes before getStartPosition, so that the place selected below is taken from current
    // positions.
    paragraph->updatePositions(false);
    const int k = paragraph->getAbsoluteIndex();
    const int s = picture->getStartPosition();
    // For a start position of 8 this selects place 8, while getSelectionRange answers 7 to 8 as
    // long as the mode lasts.
    selectSegment(newInsertionOffset(k, s), newInsertionOffset(k, s));   // the place after the picture
}

void FTDocument::setResizePicture(FTParagraph *paragraph, int position, int x, int y)
{
    if (!paragraph || (parentControl && parentControl->readOnly))
        return;
    paragraph->updatePositions(false);
    FTObject *item = paragraph->getItem(paragraph->findPictureItem(position));
    if (!item)
        return;
    auto *picture = dynamic_cast<FTPicture *>(item);
    // Another kind of item ends the mode, whereas finding no item at all leaves it as it is.
    if (!picture) {
        setResizePicture();
        return;
    }
    // A second call for the same picture keeps the handle and the selection already set.
    if (picture == getResizePicture())
        return;
    setResizePicture(picture, paragraph, x, y);
    const int k = paragraph->getAbsoluteIndex();
    const int s = picture->getStartPosition();
    selectSegment(newInsertionOffset(k, s), newInsertionOffset(k, s));   // the place after the picture
}

// Leaves the mode. The paragraph must clear its pictures' flags before the references are dropped,
// since it is reached through one of them.
void FTDocument::setResizePicture()
{
    if (FTParagraph *paragraph = getResizeParagraph())
        paragraph->deselectResizePictures();
    resizePicture_.reset();
    resizeParagraph_.reset();
    resizeHandle_ = -1;
}

void FTDocument::setResizePictureAtOffset(const FTInsertionOffset &position)
{
    FTParagraph *paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return;
    paragraph->updatePositions(false);
    // Offsets name places between items and positions count from 1, so the picture behind offset 7
    // is looked up at 8.
    auto *picture = dynamic_cast<FTPicture *>(paragraph->getItem(paragraph->findPictureItem(position.offset + 1)));
    if (!picture) {
        resizePicture_.reset();
        resizeParagraph_.reset();
        resizeHandle_ = -1;
        return;
    }
    if (picture != getResizePicture())
        setResizePicture(picture, paragraph);
}

// Rebuilds the document's references from the pictures' flags. The first flagged paragraph in
// document order wins, and the point decides the handle anew.
void FTDocument::findResizeModePicture(int x, int y)
{
    for (const auto &paragraph : paragraphs_) {
        if (FTPicture *picture = paragraph->hasResizeModePicture()) {
            setResizePicture(picture, paragraph.get(), x, y);
            return;
        }
    }
    clearResizePicture();
}

void FTDocument::deselectResizePictures()
{
    // Asks all paragraphs, not just the remembered one, so flags set elsewhere are cleared too.
    if (isInResizeMode()) {
        for (const auto &paragraph : paragraphs_)
            paragraph->deselectResizePictures();
    }
    setResizePicture();
}

// Drops the document's references only and leaves the pictures' flags alone, unlike
// setResizePicture() without arguments; the handle becomes 0 here, not -1.
void FTDocument::clearResizePicture()
{
    resizePicture_.reset();
    resizeParagraph_.reset();
    resizeHandle_ = 0;
}
