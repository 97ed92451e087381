/*
 * Draws the document to the screen by way of an off-screen image, and prints it straight to the
 * printer's graphics. On screen, draw stores the display size, fits the image to it, then paints
 * into the image and copies the result to the display, so the stored size must be set before the
 * image is fitted. Page view repeats the painting page by page with the same image, while the
 * other views paint the front page once. Printing changes the shared page size, margins and zoom
 * for a while, and a guard object restores them afterwards. Both ways end in drawPage for a single
 * page.
 */
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/rich_text_control.h"
#include "platform/graphics.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Drawing a page, printing, and finding pictures on pages.

double FTDocument::displayScale() const
{
    return parentControl ? parentControl->getDisplayScale() : 1.0;
}

// One page at the display scale in page view; the display's size in the other views, enlarged
// by the inverse of a zoom below 1.
void FTDocument::adjustClippingPage()
{
    const double ds = displayScale();
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    const double zoom = parentControl ? parentControl->getScale() : 1.0;
    // Below zoom 1 the image is made larger and draw shrinks it again while copying. A display 800
    // wide at zoom 0.5 gets an image 1600 wide, copied at 0.5 back to 800. The lower limit of 1
    // keeps the image from being null, which a painter could not open.
    const double shrink = zoom < 1 ? zoom : 1.0;
    const int w = pageView ? std::max(int(std::floor(ds * getPageWidthLength())), 1)
                           : std::max(int(displayWidth_ / shrink), 1);
    const int h = pageView ? std::max(int(std::floor(ds * docMargins_.pageHeight * 72)), 1)
                           : std::max(int(displayHeight() / shrink), 1);
    if (clippingPage_.width() == w && clippingPage_.height() == h)
        return;
    clippingPage_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    // One pixel a point at scale 1: 72 dots per inch.
    clippingPage_.setDotsPerMeterX(2835);
    clippingPage_.setDotsPerMeterY(2835);
}

void FTDocument::drawOnClippingPage(const std::function<void(platform::Graphics &)> &paint)
{
    // The painter lives just for this call, so it has let go of the image before draw copies it or
    // a later resize replaces it.
    QPainter painter(&clippingPage_);
    platform::PainterGraphics g(&painter, clippingPage_.width(), clippingPage_.height());
    paint(g);
}

bool FTDocument::showMarginGuides() const
{
    return parentControl && parentControl->ShowMarginGuides;
}

void FTDocument::draw(platform::Graphics &display, int x, int y, int width, int height)
{
    displayWidth_ = std::max(width, 1);
    displayHeight_ = std::max(height, 1);
    adjustClippingPage();
    const double zoom = parentControl ? parentControl->getScale() : 1.0;
    const double ds = displayScale();
    const double shrink = zoom < 1 ? zoom : 1.0;
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    if (!pageView) {
        if (pages_.empty())
            return;
        // The scroll position y goes to the page's own drawing, which is why the finished image is
        // then copied to the display at 0 and not at y.
        drawOnClippingPage([&](platform::Graphics &g) {
            g.setForeColor(pageBackgroundColor_);
            g.fillRect(0, 0, clippingPage_.width(), clippingPage_.height());
            pages_.front()->drawNormalViewMode(g, y, insertionPoint_.get());
        });
        display.drawPicture(clippingPage_, x, 0, clippingPage_.width() * shrink, clippingPage_.height() * shrink);
        return;
    }
    const int first = findVisiblePage(std::abs(y));
    // Pagination must reach the bottom of the display before the last page is worked out, because
    // the page count read below limits it.
    paginateThrough(findVisiblePage(std::abs(y) + height), -1);
    const int last = std::min(findVisiblePage(std::abs(y) + height), getNumberOfPages() - 1);
    const int stride = int(zoom * getPageHeightLength() + getPageSpace());
    // The remainder keeps the sign of y: with y at -2500 and a stride of 1000, top is -500, so the
    // first page starts 500 above the display. A stride of zero would make the division undefined,
    // hence the test.
    int top = stride != 0 ? y % stride : y;
    for (int p = first; p <= last; ++p) {
        display.setPenWidth(2);
        display.setPenHeight(2);
        // The seven frames share their top left corner and grow by one pixel a step, so the border
        // thickens to the right and below.
        for (int i = 0; i < 7; ++i) {
            display.setForeColor(borderColors_[i]);
            display.drawRect(x, top, int(getPageWidthLength() * zoom + i), int(zoom * getPageHeightLength() + i));
        }
        display.setPenWidth(1);
        display.setPenHeight(1);
        // Only the rows of the page the display shows are drawn and copied.
        const int shownTop = std::clamp(int(std::floor(-top / shrink)), 0, clippingPage_.height());
        // With top -100, height 400 and shrink 0.5, rows 200 to 1000 are shown, cut to the image
        // height, and row 200 lands at -100 + 200 * 0.5 = 0. Using shownTop as the lower bound
        // gives an empty span for a page outside the display, which is then skipped.
        const int shownBottom = std::clamp(int(std::ceil((height - top) / shrink)), shownTop, clippingPage_.height());
        if (shownBottom > shownTop) {
            const QRect shown(0, shownTop, clippingPage_.width(), shownBottom - shownTop);
            drawOnClippingPage([&](platform::Graphics &g) {
                g.setClip(shown.x(), shown.y(), shown.width(), shown.height());
                drawPage(g, p, ds, false);
            });
            display.drawPicture(clippingPage_, x, top + shownTop * shrink, shown.width() * shrink,
                                shown.height() * shrink, shown);
        }
        top += stride;
    }
}

void FTDocument::drawPage(platform::Graphics &g, int page, double scale, bool printing)
{
    FTLine::releaseIdlePieces();
    FTPage *p = getPage(page);
    g.setForeColor(pageBackgroundColor_);
    // The background is filled before the page is tested, so a page number without a page still
    // gives a blank sheet.
    g.fillRect(0, 0, getPageWidthLength() * scale, docMargins_.pageHeight * 72 * scale);
    if (!p)
        return;
    p->drawPageViewMode(g, printing ? nullptr : insertionPoint_.get(), printing, scale);
}

namespace {

// Puts the document's page size, margins and zoom back when printing ends, however it ends.
class PrintLayoutGuard {
public:
    // Must be built before print changes anything, since the values to restore are read here. It
    // needs a document with a parent control.
    explicit PrintLayoutGuard(FTDocument &document)
        : document_(document), size_(document.getDocumentMargins()), margins_(document.getDisplayMargins()),
          zoom_(document.parentControl->zoom)
    {
    }
    ~PrintLayoutGuard()
    {
        document_.setDocumentMargins(size_);
        document_.setMargins(margins_);
        document_.parentControl->zoom = zoom_;
        // An exception leaving a destructor would end the program, so a failed composition stops
        // here.
        try {
            document_.compose();
        } catch (...) {
            // The screen layout is rebuilt by the next composition; the geometry is back.
        }
    }
    PrintLayoutGuard(const PrintLayoutGuard &) = delete;
    PrintLayoutGuard &operator=(const PrintLayoutGuard &) = delete;

private:
    FTDocument &document_;
    DocumentMargins size_;
    DisplayMargins margins_;
    double zoom_;
};

} // namespace

void FTDocument::print(platform::Graphics &g, const PrinterSetup &setup, int firstPage, int lastPage,
                       const std::function<void()> &nextSheet)
{
    PrintLayoutGuard guard(*this);
    const double res = setup.resolution;
    // A copy, because setMargins below overwrites margins_ while its arguments are still based on
    // the screen margins.
    const DisplayMargins saved = margins_;
    parentControl->zoom = 1.0;
    setPageSize(setup.printableWidth / res, setup.printableHeight / res);
    const double left = std::abs(setup.paperLeft);
    const double top = std::abs(setup.paperTop);
    // The page is now just the printable area, so each margin gives up the strip the printer
    // cannot reach. At 600 dots an inch a paperLeft of 150 is 0.25 inch: a left margin of 1
    // becomes 0.75, and the text still starts 1 inch from the paper's edge when the print offset
    // is 0.
    setMargins(printOffset_.left + saved.left - left / res,
               printOffset_.right + saved.right - (setup.paperWidth - setup.printableWidth - left) / res,
               printOffset_.top + saved.top - top / res,
               printOffset_.bottom + saved.bottom - (setup.paperHeight - setup.printableHeight - top) / res);
    const double printScale = res / 72;
    // The paragraphs were composed for the screen's page size, so they are marked before
    // composing. Pagination must then be finished, or the page count that limits lastPage would be
    // too low.
    markAllParagraphsDirty();
    compose();
    finishPagination();
    firstPage = std::max(firstPage, 0);
    lastPage = std::min(lastPage, getNumberOfPages() - 1);
    for (int i = firstPage; i <= lastPage; ++i) {
        // Called between sheets, not before the first or after the last: three pages make two
        // calls.
        if (i != firstPage && nextSheet)
            nextSheet();
        drawPage(g, i, printScale, true);
    }
}

FTPage *FTDocument::findPageContainingPicture(const FTPicture *picture) const
{
    if (!picture)
        return nullptr;
    for (const auto &page : pages_) {
        if (page->containsPicture(picture))
            return page.get();
    }
    return nullptr;
}
