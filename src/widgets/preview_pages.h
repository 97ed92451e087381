#pragma once

#include <QHash>
#include <QImage>
#include <QPicture>
#include <QSize>
#include <QVector>

// The pages of a previewed printout and how they are shown: the page list
// `globalsModule::p` holds one recorded page per slot from index 0 on, and the first
// empty slot ends the list. A page is shown rasterised at its zoom; only the page on show
// is kept as a bitmap.
namespace preview {

inline constexpr double MinZoom = 0.25;
inline constexpr double MaxZoom = 2.5;
inline constexpr double ZoomStep = 0.25;

// The number of pages: the filled slots before the first empty one.
int pageCount(const QVector<QPicture> &pages);

// Whether the slot holds a page; an index outside the list holds none.
bool hasPage(const QVector<QPicture> &pages, int index);

// A page's size in pixels at zoom 1: from the origin to the far edges of its bounding
// rectangle, which the page routines set to the whole page.
QSize pageSize(const QPicture &page);

// The page drawn on white at the zoom; a null image when it cannot be made.
QImage renderPage(const QPicture &page, double zoom);

// A whole pixel count for a length in floating point (the fraction is cut off).
int wholePixels(double length);

// The range of a scroll bar for a picture and a canvas of the given extents on one axis:
// from -E to E with E = picture extent - half the canvas extent, or 0 to 0 when E is not
// positive. A value v shows the picture moved by v towards the start.
struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
    bool operator==(const ScrollRange &) const = default;
};
ScrollRange scrollRange(int pictureExtent, int canvasExtent);

// The window's size when it opens on a first page of `pageWidth` pixels: as wide as the
// page and its scroll bar when that fits the screen, else as wide as the screen allows up
// to 1200 pixels; always the screen's height less 180.
QSize openingSize(int pageWidth, int besideCanvas, const QSize &screen);

// The page on show in the preview window, its zoom and its bitmap. The zoom of each page
// stays with it while the user pages through the printout; it lies between 0.25 and 2.5.
class Pager {
public:
    explicit Pager(const QVector<QPicture> &pages);

    int pageCount() const { return pageCount_; }
    int current() const { return current_; }
    double zoom() const { return zooms_.value(current_, 1.0); }

    // The page steps; false when there is no page to go to.
    bool next();
    bool previous();
    bool goTo(int index);

    // Zoom steps of 0.25 within the bounds; false when the zoom stays.
    bool zoomIn();
    bool zoomOut();

    // The current page at its zoom; null when the slot is empty or the bitmap cannot be
    // made. Made on first use after a page or zoom change.
    const QImage &raster();
    // Size of the current page's bitmap at its zoom, without making it.
    QSize rasterSize() const;

    // Bytes kept: the bitmap on show and the recorded pages.
    qint64 bytesHeld() const;

private:
    bool setZoom(double zoom);

    const QVector<QPicture> &pages_;
    int pageCount_;
    int current_ = 0;
    QHash<int, double> zooms_;
    QImage raster_;
    int rasterPage_ = -1;
    double rasterZoom_ = 0;
};

} // namespace preview
