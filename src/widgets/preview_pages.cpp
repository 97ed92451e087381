/*
 * Measures, scales and draws recorded pages, and keeps track of which page is on show and at what
 * zoom. The free functions hold the arithmetic; Pager adds the current page, a zoom for each page
 * and one cached bitmap. Changing page or zoom draws nothing: raster compares the cache with the
 * current state and renders when they differ.
 */
#include "preview_pages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace preview {

namespace {

constexpr double InchesPerMeter = 39.37007874;
constexpr int ScreenHeightLeft = 180;
constexpr int WidestWindow = 1200;
constexpr int ScreenWidthLeft = 60;
constexpr int ScreenEdge = 10;

// Zoom values are multiples of 0.25 and stay exact; this only guards the comparisons.
constexpr double ZoomTolerance = 1e-9;

} // namespace

int pageCount(const QVector<QPicture> &pages)
{
    int count = 0;
    while (hasPage(pages, count))
        ++count;
    return count;
}

bool hasPage(const QVector<QPicture> &pages, int index)
{
    return index >= 0 && index < pages.size() && !pages[index].isNull();
}

QSize pageSize(const QPicture &page)
{
    const QRect bounds = page.boundingRect();
    if (page.isNull() || !bounds.isValid())
        return QSize();
    // QRect::right is the last pixel inside, hence the 1. Bounds from x 10 with width 90 end at 99
    // and give a width of 100; the empty strip before them counts too.
    return QSize(std::max(0, bounds.right() + 1), std::max(0, bounds.bottom() + 1));
}

int wholePixels(double length)
{
    return int(length);
}

QImage renderPage(const QPicture &page, double zoom)
{
    const QSize size = pageSize(page);
    // A page of 595 by 842 at zoom 1.25 gives 743 by 1052 pixels.
    const int width = wholePixels(size.width() * zoom);
    const int height = wholePixels(size.height() * zoom);
    if (width <= 0 || height <= 0)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Played back at the resolution it was recorded at, so its text keeps its size.
    image.setDotsPerMeterX(qRound(page.logicalDpiX() * InchesPerMeter));
    image.setDotsPerMeterY(qRound(page.logicalDpiY() * InchesPerMeter));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(zoom, zoom);
    painter.drawPicture(0, 0, page);
    return image;
}

ScrollRange scrollRange(int pictureExtent, int canvasExtent)
{
    // A picture of 800 on a canvas of 600 gives 500, so the bar runs from -500 to 500.
    const int extent = wholePixels(pictureExtent - canvasExtent / 2.0);
    if (extent > 0)
        return {-extent, extent};
    return {};
}

QSize openingSize(int pageWidth, int besideCanvas, const QSize &screen)
{
    const int height = screen.height() - ScreenHeightLeft;
    const int wanted = pageWidth + besideCanvas;
    // On a 1920 by 1080 screen, a page of 595 with 15 beside it opens at 610 by 900, and one of
    // 2000 at 1200 by 900.
    if (wanted < screen.width() - ScreenEdge)
        return QSize(wanted, height);
    return QSize(std::min(WidestWindow, screen.width() - ScreenWidthLeft), height);
}

// The list is held by reference and counted once, so it must outlive the pager and keep the
// counted slots.
Pager::Pager(const QVector<QPicture> &pages)
    : pages_(pages), pageCount_(preview::pageCount(pages))
{
}

bool Pager::goTo(int index)
{
    if (index < 0 || index >= pageCount_ || index == current_)
        return false;
    current_ = index;
    return true;
}

bool Pager::next()
{
    return goTo(current_ + 1);
}

bool Pager::previous()
{
    return goTo(current_ - 1);
}

bool Pager::setZoom(double zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // Clamping comes first, so a step beyond a bound ends at the present zoom and reports no
    // change.
    if (std::abs(zoom - this->zoom()) < ZoomTolerance)
        return false;
    zooms_[current_] = zoom;
    return true;
}

bool Pager::zoomIn()
{
    return setZoom(zoom() + ZoomStep);
}

bool Pager::zoomOut()
{
    return setZoom(zoom() - ZoomStep);
}

QSize Pager::rasterSize() const
{
    if (!hasPage(pages_, current_))
        return QSize();
    const QSize size = pageSize(pages_[current_]);
    // Cut off in the same way as in renderPage, so scroll ranges match the bitmap.
    return QSize(wholePixels(size.width() * zoom()), wholePixels(size.height() * zoom()));
}

const QImage &Pager::raster()
{
    if (rasterPage_ != current_ || rasterZoom_ != zoom()) {
        // The old bitmap goes first, so two never stand in memory at once.
        raster_ = QImage();
        // The key is stored even if rendering then fails, so a null bitmap is not tried again
        // until the page or zoom changes.
        rasterPage_ = current_;
        rasterZoom_ = zoom();
        if (hasPage(pages_, current_))
            raster_ = renderPage(pages_[current_], rasterZoom_);
    }
    return raster_;
}

qint64 Pager::bytesHeld() const
{
    qint64 bytes = raster_.sizeInBytes();
    for (int index = 0; index < pageCount_; ++index)
        bytes += pages_[index].size();
    return bytes;
}

} // namespace preview
