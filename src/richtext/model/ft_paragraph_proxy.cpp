/*
 * Maps between points on a page and the content of the lines that one proxy covers. The hit tests
 * measure from xPos_ and yPos_, which are stored when the paragraph is drawn or set from outside,
 * so they are meaningful only after that. Line geometry is read through parent_, which clear()
 * sets to null. Line numbers are those of the whole paragraph, not counted from the proxy's start.
 */
#include "richtext/model/ft_paragraph_proxy.h"

#include "richtext/model/drawn_picture_point.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"

#include <cmath>

FTParagraphProxy::FTParagraphProxy(RichTextControl *control, FTParagraph *paragraph, int page, int lineStart,
                                   int lineEnd, double composePosition)
    : FTBase(control), composePosition_(composePosition), lineEnd_(lineEnd), lineStart_(lineStart),
      parent_(paragraph)
{
    // A negative page is not stored, which leaves page_ at 0.
    if (page >= 0)
        page_ = page;
    id_ = FTUtilities::getNewID();
}

double FTParagraphProxy::displayScale() const
{
    return parentControl ? parentControl->getDisplayScale() : 1.0;
}

void FTParagraphProxy::clear()
{
    // Keeps this proxy alive while the lists let go of it.
    FTParagraph *parent = parent_;
    // The pointer is copied to a local first, since the last step still needs the paragraph after
    // the member has been emptied.
    parent_ = nullptr;
    FTPage *page = doc ? doc->getPage(page_) : nullptr;
    if (page)
        page->removeProxy(id_);
    if (parent)
        parent->removeProxy(id_);
}

void FTParagraphProxy::audit()
{
    // The invariants are evaluated for a debugger; nothing is reported or changed.
    [[maybe_unused]] const bool broken = !parent_ || lineEnd_ < lineStart_ || page_ < 0
                                         || (doc && doc->getNumberOfPages() - 1 < page_)
                                         || (parent_ && parent_->getLineCount() - 1 < lineEnd_);
}

// Stores the number alone; no page's proxy list is changed.
void FTParagraphProxy::setPage(const FTPage &page)
{
    page_ = page.getAbsolutePage();
}

double FTParagraphProxy::getHeight(bool withBeforeSpace, double scale)
{
    if (scale != 1.0)
        return std::floor(parent_->getHeight(withBeforeSpace, lineStart_, lineEnd_, scale));
    // A cache scale of 0 marks the value as not yet computed. Other scales bypass the cache and
    // ask the paragraph each time.
    if (heightCache_.scale == 0) {
        heightCache_.scale = 1;
        heightCache_.value = parent_->getHeight(withBeforeSpace, lineStart_, lineEnd_, 1);
    }
    return std::floor(heightCache_.value);
}

bool FTParagraphProxy::isPointAfterParagraph(bool withBeforeSpace, int y) const
{
    if (!parent_)
        return false;
    const int h = int(parent_->getHeight(withBeforeSpace, lineStart_, lineEnd_, displayScale()));
    return yPos_ + h < y;
}

bool FTParagraphProxy::isPointInParagraph(bool withBeforeSpace, int x, int y, bool verticalOnly, double scale) const
{
    if (!parent_)
        return false;
    const double h = std::round(parent_->getHeight(withBeforeSpace, lineStart_, lineEnd_, scale));
    const bool inBand = yPos_ <= y && y <= yPos_ + h;
    if (verticalOnly)
        return inBand;
    // The band includes its edges on all sides. The width is scaled here because getWrapWidth is
    // unscaled, while xPos_ already includes the scale.
    return inBand && xPos_ <= x && x <= xPos_ + scale * parent_->getWrapWidth();
}

// The result names the character before the caret, and the bias says that the caret stands ahead
// of the next one instead. A lastLine of -1 means up to the paragraph's last line.
int FTParagraphProxy::findOffset(int x, int y, int firstLine, int lastLine, bool &bias) const
{
    bias = false;
    if (isPointAfterParagraph(drawBeforeSpace_, y)) {
        const FTLine *last = parent_->getLine(parent_->getLineCount() - 1);
        return last->getParagraphOffset() + last->getLength();
    }
    const double s = displayScale();
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    const int px = pageView ? int(x - xPos_) : int((x + parentControl->getXDisplayPosition()) - xPos_);
    const int py = int(y - yPos_);
    // A point above the paragraph's first line gives its very start.
    if (firstLine == 0 && py < 0) {
        bias = true;
        return 0;
    }
    if (lastLine == -1)
        lastLine = parent_->getLineCount() - 1;
    int index = -1;
    for (int i = firstLine; i <= lastLine; ++i) {
        // isPointInLine takes a page coordinate, so yPos_ is added back.
        if (parent_->getLine(i)->isPointInLine(px, int(py + yPos_), true)) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return 0;
    FTLine *line = parent_->getLine(index);
    const double fi = parent_->getFirstIndentWidth(s);
    int lx = px;
    // Takes away the shift that the alignment gave the line, so that lx counts from the line's own
    // left edge. For a centred later line with wrap width 400, line width 300 and scale 1.5, the
    // shift is 50 * 1.5 = 75, and px 100 becomes 25.
    switch (parent_->getAlignment()) {
    case 1:
        lx = index == 0 ? int(px - fi) : px;
        break;
    case 2:
        if (index == 0)
            lx = int(px - std::round((parent_->getFirstLineWidth(s) - line->getWidth(s)) / 2) - fi);
        else
            lx = int(px - std::round((parent_->getWrapWidth() - line->getWidth(1)) / 2) * s);
        break;
    case 3:
        lx = int(px - (parent_->getWrapWidth() - line->getWidth(1)) * s);
        break;
    default:
        break;
    }
    // A point left of the line, or on the front half of its first character or picture, names
    // the line's start on this line, not the end of the line above.
    const int inLine = lx < 0 ? 0 : line->findOffset(lx, s);
    bias = inLine == 0;
    // In a line starting at offset 10, an inLine of 3 gives 12 without bias, while 0 gives 9 with
    // bias, the start of this line. On the first line, -1 is raised to 0.
    return std::max(line->getParagraphOffset() + inLine - 1, 0);
}

double FTParagraphProxy::findLineHeightToOffset(int offset, bool toTop, double scale) const
{
    // Offsets count from the paragraph's start, so the lengths of the lines before this proxy are
    // added up first.
    int pos = lineStart_ > 0 ? parent_->getLineLength(0, lineStart_ - 1) : 0;
    double above = 0;
    double sum = 0;
    for (int i = lineStart_; i <= lineEnd_; ++i) {
        FTLine *line = parent_->getLine(i);
        const int next = pos + line->getLength();
        above = sum;
        sum += line->getHeight(1) * scale;
        // With two lines of lengths 10 and 8, each 20 high at scale 1, offset 12 stops at the
        // second: its top is 20 and its bottom 40. An offset not found in these lines gives the
        // top or bottom of the last one.
        if (pos <= offset && offset < next)
            break;
        pos = next;
    }
    return toTop ? above : sum;
}

bool FTParagraphProxy::containsPicture(const FTPicture *picture) const
{
    int x = 0;
    int y = 0;
    // The coordinates are thrown away; only the success of the search counts.
    return findPictureCoordinates(picture, x, y);
}

bool FTParagraphProxy::findPictureCoordinates(const FTPicture *picture, int &x, int &y) const
{
    x = 0;
    y = 0;
    // Testing parent_ in the loop condition makes a cleared proxy find nothing.
    for (int i = lineStart_; parent_ && i <= lineEnd_; ++i) {
        if (const FTLine *line = parent_->getLine(i); line && line->containsPicture(picture))
            return line->findPictureCoordinates(picture, x, y);
    }
    return false;
}

FTPicture *FTParagraphProxy::isPointInPicture(int x, int y, double scale) const
{
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    for (int i = lineStart_; parent_ && i <= lineEnd_; ++i) {
        const FTLine *line = parent_->getLine(i);
        if (!line)
            continue;
        for (const auto &item : line->items()) {
            auto *picture = dynamic_cast<FTPicture *>(item.get());
            if (!picture)
                continue;
            if (scale < 1) {
                const QPoint p = pointInDrawnPicture(*picture, x, y, scale);
                if (picture->isPointWithin(p.x(), p.y()))
                    return picture;
                continue;
            }
            const int shift = pageView ? 0 : -parentControl->getXDisplayPosition();
            const QPoint p = pointInDrawnPicture(*picture, x, y, scale, shift);
            if (picture->isPointWithin(int(p.x() / scale), int(p.y() / scale)))
                return picture;
        }
    }
    return nullptr;
}
