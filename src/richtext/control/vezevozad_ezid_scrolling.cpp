/*
 * Keeps the scroll bars and the display position in step. The position is the negated bar value,
 * so a bar at 300 puts the display at -300, and code that needs a distance takes its absolute
 * value. Scrolling by program sets a bar within its range, and the handlers that take a bar's
 * value move the display, redraw and tell the host. Targets for the caret and the mouse come from
 * scroll_arithmetic, where a negative result means no scrolling. Bar ranges must be current before
 * a scroll, or the target is cut off at the old maximum.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/ft_scrollbar.h"
#include "richtext/control/scroll_arithmetic.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_utilities.h"

#include <QWheelEvent>

#include <cstdlib>

// Scroll bars, scrolling by program, keeping the caret in view and the mouse wheel.

void VezevozadEzid::openScrollbars()
{
    // The host supplies the bars through these hooks. A missing hook or a null result leaves the
    // control without that bar, so the methods below test each pointer before use.
    hScrollbar_ = GetHorizontalScrollbar ? GetHorizontalScrollbar() : nullptr;
    vScrollbar_ = GetVerticalScrollbar ? GetVerticalScrollbar() : nullptr;
    for (FTScrollbar *bar : {hScrollbar_.data(), vScrollbar_.data()}) {
        if (!bar)
            continue;
        bar->setTarget(this);
        // In Qt a widget is hidden when it gets a new parent, so show() has to come after this.
        bar->setParent(this);
        bar->Event_Open();
        bar->show();
    }
}

void VezevozadEzid::adjustScrollbarParameters()
{
    if (!doc_)
        return;
    bool visibilityChanged = false;
    auto apply = [&](FTScrollbar *bar, const scroll_arithmetic::BarRange &range, bool autoHide) {
        bar->setMaximum(range.maximum);
        bar->setPageStep(range.pageStep);
        // isVisibleTo tells whether the bar would show if the control did. isVisible is false for
        // as long as the control itself is hidden and would report a change where there is none.
        if (autoHide && bar->isVisibleTo(this) != range.needed) {
            bar->setVisible(range.needed);
            visibilityChanged = true;
        }
    };
    if (vScrollbar_)
        apply(vScrollbar_, scroll_arithmetic::verticalRange(doc_->getTotalPageLength(), getDisplayHeight()),
              VScrollbarAutoHide);
    if (hScrollbar_)
        apply(hScrollbar_,
              scroll_arithmetic::horizontalRange(scale_ * doc_->getPageWidthLength() + doc_->getPageSpace(),
                                                 getDisplayWidth()),
              HScrollbarAutoHide);
    // Called once after both bars are set, however many of them appeared or vanished.
    if (visibilityChanged)
        resize();
}

// Each bar gives way to the other where both show. In a control 400 high with a horizontal bar of
// 16, the vertical bar is 384 high; alone it gets 398.
void VezevozadEzid::adjustScrollbars()
{
    const bool hVisible = hScrollbar_ && hScrollbar_->isVisibleTo(this);
    const bool vVisible = vScrollbar_ && vScrollbar_->isVisibleTo(this);
    if (vScrollbar_) {
        const int barWidth = vScrollbar_->sizeHint().width();
        const int h = hVisible ? height() - hScrollbar_->sizeHint().height() : height() - 2;
        vScrollbar_->setGeometry(width() - barWidth, 1, barWidth, h);
    }
    if (hScrollbar_) {
        const int barHeight = hScrollbar_->sizeHint().height();
        const int w = vVisible ? width() - vScrollbar_->sizeHint().width() : width() - 2;
        hScrollbar_->setGeometry(1, height() - barHeight, w, barHeight);
    }
}

void VezevozadEzid::showHorizontalScrollbar(bool show)
{
    if (!hScrollbar_ || hScrollbar_->isVisibleTo(this) == show)
        return;
    // Visibility is switched first because adjustScrollbars reads it to share out the edges; the
    // display is fitted to the new room after that.
    hScrollbar_->setVisible(show);
    adjustScrollbars();
    adjustDisplayPicture();
    resize();
}

void VezevozadEzid::showVerticalScrollbar(bool show)
{
    if (!vScrollbar_ || vScrollbar_->isVisibleTo(this) == show)
        return;
    vScrollbar_->setVisible(show);
    adjustScrollbars();
    adjustDisplayPicture();
    resize();
}

void VezevozadEzid::hScroll(int value)
{
    if (inhibitScroll_)
        return;
    xDisplayPosition_ = -value;
    // While this flag is set the new position is only stored and the drawing is left to whoever
    // set it. The host is told in either case, vertical position first.
    if (!drawAfterScrollbarRange_)
        update(false, true);
    if (ScrollChanged)
        ScrollChanged(yDisplayPosition_, xDisplayPosition_);
}

void VezevozadEzid::vScroll(int value)
{
    if (inhibitScroll_)
        return;
    // Outside page view, at a scale below 1, the bar's value is converted back to unscaled
    // distance: at 0.5 a value of 100 gives -200, where page view gives -100.
    yDisplayPosition_ = (Mode == PageView || scale_ >= 1) ? -value : -int(value / scale_);
    if (!drawAfterScrollbarRange_)
        update(false, true);
    if (ScrollChanged)
        ScrollChanged(yDisplayPosition_, xDisplayPosition_);
}

void VezevozadEzid::hScrollTo(int value)
{
    if (!hScrollbar_)
        return;
    const int v = scroll_arithmetic::clampValue(value, hScrollbar_->maximum());
    if (v != hScrollbar_->value())
        hScrollbar_->setValue(v);
}

// Without a bar there is no scrolling at all: the display position is not changed directly. Values
// outside the bar's range are clamped.
void VezevozadEzid::vScrollTo(int value)
{
    if (!vScrollbar_)
        return;
    const int v = scroll_arithmetic::clampValue(value, vScrollbar_->maximum());
    if (v != vScrollbar_->value())
        vScrollbar_->setValue(v);
}

// Brings the selection's start into view: the caret goes there for the scroll, then the same
// range is selected again. Nothing without a selection.
void VezevozadEzid::scrollToSelection()
{
    if (!doc_ || !doc_->isSelected())
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    doc_->setInsertionPoint(start, false);
    scrollToCaret();
    doc_->selectSegment(start, end);
    update(true, true);
}

// Where a page part lies on its page in page view: below the top margin and the parts before it,
// as the page draws them. (A part's drawn position is known only once its page was drawn; the
// caret may have gone to a page that never was.)
double VezevozadEzid::pageViewPartTop(const FTParagraphProxy &part, double scale) const
{
    double y = FTUtilities::getScaledLength(doc_->getTopMargin(), scale, 72);
    const FTPage *page = doc_->getPage(part.getAbsolutePage());
    // The first part on a page is measured without its space before, hence i != 0. If the part is
    // not found, the result is the bottom of the page's last part; without a page it is the top
    // margin.
    for (int i = 0; page && i < page->getParagraphCount(); ++i) {
        FTParagraphProxy *before = page->getParagraph(i);
        if (before == &part)
            break;
        y += before->getHeight(i != 0, scale);
    }
    return y;
}

void VezevozadEzid::scrollToCaret()
{
    if (!doc_)
        return;
    FTInsertionPoint *ip = doc_->getInsertionPoint();
    if (ip && ip->getCurrentParagraph()) {
        const int pages = doc_->estimatedPageCount();
        // The caret's paragraph may lie beyond what has been laid out. It is paginated first, and
        // the bars get new ranges if the page count changed, since vScrollTo clamps to the
        // maximum.
        doc_->paginateThrough(-1, ip->getCurrentParagraph()->getAbsoluteIndex());
        if (doc_->estimatedPageCount() != pages)
            adjustScrollbarParameters();
    }
    // Fetched only after the pagination above, which may divide the paragraph into parts anew.
    FTParagraphProxy *proxy = ip ? ip->getCurrentProxyParagraph() : nullptr;
    if (!proxy)
        return;
    const int offset = ip->getOffset().offset;
    const int margin = int(displayScale_ * 30);
    const int toBottom = int(proxy->findLineHeightToOffset(offset, false, scale_));
    int lineBottom = int(proxy->getYPosition() + toBottom);
    // In page view the stored y position is replaced by the page's start plus the part's place on
    // it, which also holds for pages not drawn yet.
    if (Mode == PageView)
        lineBottom = int(doc_->getStartOfPageDistance(proxy->getAbsolutePage()) + pageViewPartTop(*proxy, scale_)
                         + toBottom);
    if (lineBottom < 0)
        return;
    const int toTop = int(proxy->findLineHeightToOffset(offset, true, scale_));
    const int v = scroll_arithmetic::caretVerticalTarget(std::abs(yDisplayPosition_), getDisplayHeight(), margin,
                                                         lineBottom, toBottom, toTop);
    if (v >= 0)
        vScrollTo(v);
    // Edit view follows the caret vertically only.
    if (Mode == EditView)
        return;
    FTParagraph *paragraph = proxy->getParent();
    const int caretX = int(doc_->getLeftMarginWidth() + (paragraph ? paragraph->getLeftMarginWidth() : 0)
                           + ip->getCaretOffset(false));
    const int h = scroll_arithmetic::caretHorizontalTarget(std::abs(xDisplayPosition_), getDisplayWidth(), margin,
                                                           caretX);
    if (h >= 0)
        hScrollTo(h);
}

void VezevozadEzid::scrollToCaretWhenAsked()
{
    if (!scrollToCaretFlag)
        return;
    // Cleared before scrolling, so that a redraw set off by the scroll cannot start the same
    // request again.
    scrollToCaretFlag = false;
    scrollToCaret();
}

void VezevozadEzid::scrollToMouse(int x, int y)
{
    const int v = scroll_arithmetic::dragTarget(std::abs(yDisplayPosition_), getDisplayHeight(), y);
    if (v >= 0)
        vScrollTo(v);
    const int h = scroll_arithmetic::dragTarget(std::abs(xDisplayPosition_), getDisplayWidth(), x);
    if (h >= 0)
        hScrollTo(h);
}

// Moves the bars first, then passes the same units, not pixels, to the host's hook. The hook's
// answer is only handed back and does not hold up the scrolling.
bool VezevozadEzid::callMouseWheel(int x, int y, int deltaX, int deltaY)
{
    constexpr int kPixelsPerUnit = 4;
    if (hScrollbar_ && deltaX != 0)
        hScrollbar_->setValue(hScrollbar_->value() + deltaX * kPixelsPerUnit);
    if (vScrollbar_ && deltaY != 0)
        vScrollbar_->setValue(vScrollbar_->value() + deltaY * kPixelsPerUnit);
    return MouseWheel ? MouseWheel(x, y, deltaX, deltaY) : false;
}

// A wheel notch of 120 gives -120 / 8 = -15 units, and at 4 pixels each the bar goes back by 60.
// Devices that report pixels are divided by 4 instead, which the later factor cancels: a delta of
// 40 scrolls 40 pixels.
void VezevozadEzid::wheelEvent(QWheelEvent *event)
{
    // One wheel unit is one pixel of Qt's angle delta divided by its step of 8 per degree,
    // downward positive like the bar's values.
    const QPoint units = event->pixelDelta().isNull() ? -event->angleDelta() / 8 : -event->pixelDelta() / 4;
    const QPoint at = event->position().toPoint();
    callMouseWheel(at.x(), at.y(), units.x(), units.y());
    event->accept();
}
