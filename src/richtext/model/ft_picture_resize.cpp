// Resizing a picture item with its handles.
#include "richtext/model/ft_picture.h"

#include "richtext/model/rich_text_control.h"

namespace {
}

// Coordinates are relative to the picture's top-left corner at its shown size. The result is 8 for
// the bottom right corner, 5 for the middle of the right edge, 7 for the middle of the bottom edge
// and 0 for no handle. The right strip is decided first, so where the strips of a narrow picture
// overlap, 7 is not returned.
int FTPicture::isPointInHandle(int x, int y) const
{
    if (!isResizable())
        return 0;
    const QSize shown = shownSize();
    const int w = shown.width();
    const int h = shown.height();
    const int midY = (h - FTPicture::HandleSize) / 2;
    const int midX = (w - FTPicture::HandleSize) / 2;
    if (w - FTPicture::HandleSize <= x && x <= w) {
        if (h - FTPicture::HandleSize <= y && y <= h)
            return 8;
        if (midY <= y && y <= midY + FTPicture::HandleSize)
            return 5;
        return 0;
    }
    if (midX <= x && x <= midX + FTPicture::HandleSize)
        return (h - FTPicture::HandleSize <= y && y <= h) ? 7 : 0;
    return 0;
}

bool FTPicture::isPointWithin(int x, int y) const
{
    const QSize shown = shownSize();
    return 0 <= x && x <= shown.width() && 0 <= y && y <= shown.height();
}

void FTPicture::setResizeMode(bool on)
{
    // Setting the mode that already holds ends here, so the focus callbacks run once per change.
    if (on == resizeMode_)
        return;
    setDrawHandles(true);
    resizeMode_ = on;
    if (on)
        callGotFocus();
    else
        callLostFocus();
}

void FTPicture::resizePictureMouseDrag(int handle, int left, int top, int x, int y,
                                       bool keepRatio)
{
    const RichTextControl &control = requireControl(*this);
    if (!decodeWithinBudget(true) && file_)
        return;   // a placeholder keeps its size, and so does a picture still decoding
    int page = 0;
    int px = x;
    int py = y;
    control.convertDisplayToPageCoordinates(x, y, page, px, py);
    int w = shownSize().width();
    int h = shownSize().height();
    int dx = 0;
    int dy = 0;
    if (keepRatio) {
        // An edge handle passes the current size for the side it does not move, and findDeltas
        // then averages the two.
        if (handle == 5)
            findDeltas(px - left, h, dx, dy);
        else if (handle == 7)
            findDeltas(w, py - top, dx, dy);
        else
            findDeltas(px - left, py - top, dx, dy);
    } else if (handle == 5) {
        // Measured from the current right edge: with left 100, w 200 and px 350, dx is 50.
        dx = px - (left + w);
    } else if (handle == 7) {
        dy = py - (top + h);
    } else if (handle == 8) {
        dx = px - (left + w);
        dy = py - (top + h);
    } else {
        return;
    }
    w += dx;
    h += dy;
    checkDimensions(w, h, textAreaLimit(true), textAreaLimit(false), keepRatio);
    if (file_) {
        // Shown at the new size: its rendering is made from the decoded pixels when drawn.
        const double s = control.getDisplayScale();
        // The drag works at display scale but the size is stored unscaled: 300 at scale 1.5 is
        // stored as 200.
        setPictureSize(qRound(w / s), qRound(h / s));
        return;
    }
    if (w == display_.width() && h == display_.height())
        resetSize();
    else
        scaledPicture_ = createNewPicture(w, h, 32);
    calculateScaleFactor();
    // Only a free drag sets the ratio here; a drag that keeps it leaves slope_ alone, so rounding
    // cannot shift it.
    if (!keepRatio && !scaledPicture_.isNull())
        slope_ = static_cast<double>(scaledPicture_.height()) / scaledPicture_.width();
}

void FTPicture::findDeltas(int width, int height, int &dx, int &dy) const
{
    const double s = requireControl(*this).getDisplayScale();
    // The mean of the given width and the width that the given height implies at slope_, which
    // must not be zero. With slope_ 0.5, width 300 and height 100, nw is 250 and nh is 125.
    const int nw = static_cast<int>((height + slope_ * width) / (2 * slope_));
    const int nh = static_cast<int>(slope_ * nw);
    int cw = 0;
    int ch = 0;
    getCurrentSize(cw, ch);
    dx = static_cast<int>(nw - cw * s);
    dy = static_cast<int>(nh - ch * s);
}
