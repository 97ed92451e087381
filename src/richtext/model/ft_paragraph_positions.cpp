/*
 * Works out where a caret offset falls in the paragraph's composed lines, and finds, measures and
 * deselects the pictures among its items. The caret methods let findLine turn a paragraph offset
 * into a line and an offset within it, then ask that line for widths and heights, so the lines
 * must be composed first. The picture methods walk the item list instead and do not depend on
 * lines.
 */
#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/drawn_picture_point.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"

#include <cmath>

// Caret geometry, the offset under an x position and the paragraph's pictures.

namespace {
// A paragraph without a control is measured at scale 1.
double displayScaleOf(const RichTextControl *control) { return control ? control->getDisplayScale() : 1.0; }
} // namespace

int FTParagraph::getCaretOffset(int offset, bool bias)
{
    int line = 0;
    int lineOffset = 0;
    findLine(0, offset, bias, line, lineOffset);
    // The cast drops the fraction, so a width of 37.8 gives 37. The at() call throws if findLine
    // yields an index outside the list.
    return int(lines_.at(line)->getOffsetWidth(lineOffset, displayScaleOf(parentControl)));
}

int FTParagraph::findOffsetInLine(int line, double x, double scale)
{
    return lines_.at(line)->findOffset(x, scale);
}

// y is counted from the top of firstLine, so a page part that begins in mid-paragraph gets
// positions relative to its own first line. With no lines, all four outputs stay as the caller
// passed them.
void FTParagraph::getInsertionPoint(int firstLine, const FTInsertionPoint &ip, double &x, double &y,
                                    double &ascent, double &descent)
{
    if (lines_.empty())
        return;
    const double scale = displayScaleOf(parentControl);
    const FTInsertionOffset position = ip.getOffset();
    int k = 0;
    int lineOffset = 0;
    findLine(firstLine, position.offset, position.bias, k, lineOffset);
    FTLine &line = *lines_[k];
    // With the bias set, x is not assigned here but is still added to below, so the caller must
    // pass it in as 0.
    if (!position.bias)
        x = line.getOffsetWidth(lineOffset, scale);
    const FTLine *first = getLine(firstLine);
    y = line.getYPos() - (first ? first->getYPos() : 0) + getBeforeParagraphSpaceLength();
    switch (pa_.alignment) {
    case 1:
        if (k == 0)
            x += getFirstIndentWidth(scale);
        break;
    case 2:
        // Centring shares the free room equally: for a later line with wrap width 400, scale 1.5
        // and visible width 300, x grows by (600 - 300) / 2 = 150. The first line is centred in
        // its own width and then moved by the indent.
        if (k == 0)
            x += getFirstIndentWidth(scale) + std::round((getFirstLineWidth(scale) - line.getVisibleWidth(scale)) / 2);
        else
            x += std::round((getWrapWidth() * scale - line.getVisibleWidth(scale)) / 2);
        break;
    case 3:
        x += std::round(getWrapWidth() * scale) - line.getVisibleWidth(scale);
        break;
    default:
        break;
    }
    x -= line.getOffsetWidth(line.getHiddenLeading(), scale);
    ascent = line.getOffsetAscent(lineOffset, scale);
    descent = line.getOffsetDecent(lineOffset, scale);
}

// Matches by id, so another object carrying the same id counts as contained; findOffsetOfPicture
// compares the pointers instead.
bool FTParagraph::containsPicture(const FTPicture *picture) const
{
    return picture && std::any_of(items_.begin(), items_.end(), [this, picture](const auto &item) {
               return isPictureItem(*item) && item->getId() == picture->getId();
           });
}

int FTParagraph::findOffsetOfPicture(const FTPicture *picture) const
{
    for (const auto &item : items_) {
        if (item.get() == picture)
            return item->getStartPosition();
    }
    return -1;
}

// Returns the first item of whatever kind that ends at or after the offset. The item count, not
// -1, means that the offset lies beyond the last item.
int FTParagraph::findPictureItem(int offset) const
{
    for (int i = 0; i < getItemCount(); ++i) {
        if (items_[i]->getEndPosition() >= offset)
            return i;
    }
    return getItemCount();
}

FTPicture *FTParagraph::findPictureItem(int x, int y) const
{
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    for (const auto &item : items_) {
        auto *picture = dynamic_cast<FTPicture *>(item.get());
        if (!picture)
            continue;
        const QPoint p = pageView ? pointInDrawnPicture(*picture, x, y, displayScaleOf(parentControl))
                                  : pointInDrawnPicture(*picture, x, y, displayScaleOf(parentControl),
                                                        -parentControl->getXDisplayPosition(),
                                                        -parentControl->getYDisplayPosition());
        const int px = p.x();
        const int py = p.y();
        if (picture->isPointWithin(px, py))
            return picture;
    }
    return nullptr;
}

bool FTParagraph::isOffsetPicture(int offset) const
{
    // findItem may return an index past the end, so the range is checked before the item is read.
    const int i = findItem(offset, false);
    return i <= getItemCount() - 1 && isPictureItem(*items_.at(i));
}

FTPicture *FTParagraph::hasResizeModePicture() const
{
    for (const auto &item : items_) {
        if (auto *picture = dynamic_cast<FTPicture *>(item.get()); picture && picture->isResizeMode())
            return picture;
    }
    return nullptr;
}

void FTParagraph::deselectResizePictures()
{
    for (const auto &item : items_) {
        if (auto *picture = dynamic_cast<FTPicture *>(item.get()); picture && picture->isResizeMode())
            picture->setResizeMode(false);
    }
}

void FTParagraph::checkPictureSizes()
{
    if (!doc)
        return;
    // The margin sizes are multiplied by 72 and cut to whole numbers, so a width of 6.5 allows
    // 468. A picture exactly at the limit is left alone.
    const int maxWidth = int(doc->getMarginWidth() * 72);
    const int maxHeight = int(doc->getMarginHeight() * 72);
    for (const auto &item : items_) {
        auto *picture = dynamic_cast<FTPicture *>(item.get());
        if (!picture)
            continue;
        int w = 0;
        int h = 0;
        picture->getCurrentSize(w, h);
        if (w > maxWidth || h > maxHeight) {
            picture->checkDimensions(w, h, maxWidth, maxHeight, true);
            picture->setPictureSize(w, h);
        }
    }
}

bool FTParagraph::hasSelection() const
{
    if (!doc)
        return false;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc->getSelectionRange(start, end);
    // Compares paragraph indices with both ends included and ignores the offsets within them.
    const int index = getAbsoluteIndex();
    return start.paragraph <= index && index <= end.paragraph;
}

bool FTParagraph::isFirstPositionSelected() const
{
    for (const auto &item : items_) {
        // Items of length zero hold no position, so the first item with content decides; without
        // one the answer is false.
        if (item->getLength() > 0)
            return item->isFirstPositionSelected();
    }
    return false;
}

bool FTParagraph::isLastPositionSelected() const
{
    return items_.back()->isLastPositionSelected();
}
