/*
 * Routes each mouse-drag step by the document's state and, once a press qualifies, hands the
 * chosen range to Qt as a drag. Both kinds of drag pack the range's data together with a source
 * mark that names this control and the range, then meet in runDrag. That call blocks until the
 * drop is over, so a drop onto this same control runs inside it and reports back through
 * movedWithinControl_. The outline is measured in the coordinates of the control's parent, from
 * the picture in resize mode or from the selected lines, and falls back to the control's bounds.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/drag_data.h"
#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/view_geometry.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_picture.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPainter>

#include <climits>

// One step of a mouse drag: resizing a picture, dragging the selection or a picture out of
// the control, or extending the selection; and the outline a drag shows.

namespace {

// A press counts as a drag out only after this long (ticks) since the last press that was
// made while nothing was selected, so that a quick press after selecting does not drag.
constexpr int kDragOutDelayTicks = 15;

} // namespace

void VezevozadEzid::callMouseDrag(int x, int y)
{
    if (!doc_)
        return;
    scrollToMouse(x, y);
    mouseDragX_ = x;
    mouseDragY_ = y;
    doc_->blinkCaret(false);
    if (MouseDrag)
        MouseDrag(x, y);
    setMousePointer(x, y);
    // A drag out waits until the pointer has left the press's spot, as everywhere on this
    // platform.
    const bool movedAway = (QPoint(x, y) - QPoint(mouseDownX_, mouseDownY_)).manhattanLength()
                           >= QApplication::startDragDistance();
    // A held resize handle wins. Otherwise the picture itself is offered the step first, and only
    // when it declines can the picture be dragged out.
    if (FTPicture *picture = doc_->getResizePicture()) {
        if (doc_->getResizeHandle() > 0)
            resizePictureStep(x, y);
        else if (!picture->callMouseDrag(x, y) && dragStartHolds() && movedAway)
            handlePictureDrag(x, y);
    } else if (doc_->isSelected() && dragStartHolds()) {
        // Until the pointer is far enough away the step does nothing; falling through to
        // mouseDragSelection would change the very selection that is about to be dragged.
        if (movedAway)
            handleContentDrag(x, y);
    } else {
        mouseDragSelection(x, y);
    }
    if (!doc_->isSelected())   // a selection or a picture in resize mode shows no caret
        doc_->blinkCaret(true);
}

bool VezevozadEzid::dragStartHolds() const
{
    // With a delay of 15, a time stamp of 100 lets a drag start from tick 115 on, not at 114. A
    // double click or a selection drag already under way rules it out at any time.
    return !inMouseDrag_ && clickCount_ == 1 && ticksNow() - absoluteMouseDownTime_ >= kDragOutDelayTicks;
}

void VezevozadEzid::handleContentDrag(int x, int y)
{
    if (!DragAndDrop)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    QMimeData *data = selectionMimeData();
    // dropContent decodes this mark and refuses a move within the control unless the range still
    // equals the current selection. The last value tells it whether to move text (false) or a
    // picture (true).
    data->setData(QLatin1String(drag_data::kSourceType),
                  drag_data::encode({quintptr(this), start.paragraph, start.offset, end.paragraph, end.offset, false}));
    runDrag(data, x, y);
}

void VezevozadEzid::handlePictureDrag(int x, int y)
{
    FTPicture *picture = doc_->getResizePicture();
    FTParagraph *paragraph = doc_->getResizeParagraph();
    if (!DragAndDrop || !picture || !paragraph)
        return;
    const int position = paragraph->findOffsetOfPicture(picture);
    if (position < 1)
        return;   // the picture is not where the document says: nothing sensible to drag
    // The offset found lies behind the picture, so 4 means the range 3 to 4. handleMovePicture
    // relies on the same one-character width when it steps back from the range's end.
    const FTInsertionOffset start = doc_->newInsertionOffset(paragraph->getAbsoluteIndex(), position - 1);
    const FTInsertionOffset end = start + 1;
    QMimeData *data = selectionMimeData(start, end);
    data->setData(QLatin1String(drag_data::kSourceType),
                  drag_data::encode({quintptr(this), start.paragraph, start.offset, end.paragraph, end.offset, true}));
    runDrag(data, x, y);
}

void VezevozadEzid::runDrag(QMimeData *data, int x, int y)
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    findSelectionRectangle(left, top, width, height);
    // The outline follows the pointer; it is drawn relative to the pointer's spot.
    left += x - mouseDownX_ - this->x();
    top += y - mouseDownY_ - this->y();
    auto *drag = new QDrag(this);
    // The drag owns the data from here on, which is why the callers make all their checks before
    // creating it.
    drag->setMimeData(data);
    if (width > 0 && height > 0) {
        QPixmap outline(width, height);
        outline.fill(Qt::transparent);
        QPainter painter(&outline);
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        // A one-pixel pen draws one pixel beyond the given size, so the full width and height
        // would lose the right and bottom edges.
        painter.drawRect(0, 0, width - 1, height - 1);
        painter.end();
        drag->setPixmap(outline);
        // This is the press's place within the outline: with the control at 10, the outline at 60,
        // the press at 70 and the pointer at 75, left becomes 55 and the hot spot 20.
        drag->setHotSpot(QPoint(x - left, y - top));
    }
    // Cleared before the drag because dropContent sets it during the drag; finishContentDrag then
    // knows that the content has already been moved and must not be deleted again. A read-only
    // control offers only a copy.
    movedWithinControl_ = false;
    const Qt::DropAction action = execDrag(*drag, readOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction);
    finishContentDrag(action);
    endPress();   // the drag took the button's release: no click comes of the press
}

Qt::DropAction VezevozadEzid::execDrag(QDrag &drag, Qt::DropActions actions)
{
    return drag.exec(actions, Qt::MoveAction);
}

void VezevozadEzid::findSelectionRectangle(int &left, int &top, int &width, int &height) const
{
    left = x();
    top = y();
    width = this->width();
    height = this->height();
    if (!doc_ || !doc_->isSelected())
        return;
    const double s = getScale();
    // Only a reduced view is scaled here: 200 becomes 100 at 0.5 but stays 200 at 2.0.
    const auto shrink = [s](int value) { return s < 1.0 ? int(value * s) : value; };
    if (FTPicture *picture = doc_->getResizePicture()) {
        int page = 0;
        int px = 0;
        int py = 0;
        picture->getLastDrawnCoordinates(page, px, py);
        if (isPageViewMode()) {
            int n = 0;
            if (FTParagraphProxy *part = doc_->getInsertionPoint()->getCurrentProxyParagraph())
                n = part->getAbsolutePage();
            convertPageToDisplayCoordinates(n, px, py, px, py);
        }
        width = int(picture->getWidth(s, 0.0));
        height = int(picture->getHeight(s));
        left = shrink(px) + x() + xDisplayAlignmentOffset;
        // The drawn y is taken as the picture's bottom edge, hence the height is subtracted.
        top = shrink(py) + y() - height;
    } else if (!selectionOutline(left, top, width, height)) {
        return;   // no line reports a selected part: the control's bounds
    }
    view_geometry::constrainToArea(left, top, width, height, x(), y(), this->width(), this->height(),
                                   vScrollbar_ && vScrollbar_->isVisible() ? vScrollbar_->width() : 0,
                                   hScrollbar_ && hScrollbar_->isVisible() ? hScrollbar_->height() : 0);
}

// Returns false before writing to any of the outputs, so the bounds the caller has filled in stay
// valid.
bool VezevozadEzid::selectionOutline(int &left, int &top, int &width, int &height) const
{
    int minX = INT_MAX;
    int maxX = -INT_MAX;
    int firstPage = INT_MAX;
    int lastPage = 0;
    int lineTop = 0;
    int lineBottom = 0;
    bool first = true;
    for (FTParagraph *paragraph : doc_->getSelectedParagraphs()) {
        for (int j = 0; j < paragraph->getProxyItemCount(); ++j) {
            FTParagraphProxy *part = paragraph->getProxyItem(j);
            for (int k = part->getLineStart(); k <= part->getLineEnd(); ++k) {
                FTLine *line = paragraph->getLine(k);
                int lx = 0;
                int ly = 0;
                int lw = 0;
                int lh = 0;
                if (!line || !line->getSelectionDimensions(lx, ly, lw, lh))
                    continue;
                // The top comes from the first selected line and the bottom from the last, each
                // converted below with its own page, while left and right are the extremes over
                // all selected lines.
                if (first)
                    lineTop = ly;
                first = false;
                lineBottom = ly + lh;
                minX = std::min(minX, lx);
                maxX = std::max(maxX, lx + lw);
                firstPage = std::min(firstPage, part->getPage());
                lastPage = std::max(lastPage, part->getPage());
            }
        }
    }
    if (first)
        return false;
    const double s = getScale();
    int unused = 0;
    int convertedTop = 0;
    int convertedBottom = 0;
    convertPageToDisplayCoordinates(firstPage, 0, lineTop, unused, convertedTop);
    convertPageToDisplayCoordinates(lastPage, 0, lineBottom, unused, convertedBottom);
    width = maxX - minX;
    height = convertedBottom - convertedTop;
    left = minX;
    top = convertedTop;
    if (isPageViewMode()) {
        if (s < 1.0) {
            // The gaps between pages keep their size when the view shrinks, so they are taken out
            // before scaling and added back. With a gap of 10, first page 2 and scale 0.5, a top
            // of 1020 becomes 1000 * 0.5 + 20 = 520.
            const int g = doc_->getPageSpace() * firstPage;
            left = int(left * s);
            top = int((top - g) * s + g);
            // For the height only the gaps between the first and last page count; a selection
            // within one page has none.
            const int g2 = doc_->getPageSpace() * (lastPage - firstPage);
            width = int(width * s);
            height = int((height - g2) * s + g2);
        }
        left += x() + xDisplayPosition_;
        top += y();
    } else {
        if (s < 1.0) {
            left = int(left * s);
            top = int(top * s);
            width = int(width * s);
            height = int(height * s);
        }
        left += x();
        top += y() - yDisplayPosition_;
    }
    left += xDisplayAlignmentOffset;
    return true;
}
