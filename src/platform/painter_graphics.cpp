#include "platform/graphics.h"

#include "platform/shaped_texts.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <vector>
#include <utility>

namespace platform {

namespace {

using AddShape = void (QPainterPath::*)(const QRectF &);

// A rectangle or ellipse filling `bounds`; with a pen, only the ring the pen leaves inside
// the bounds (all of it when the pen is too wide for a hole). Empty for empty bounds.
QPainterPath shape(AddShape add, const QRectF &bounds, const QSizeF &pen = QSizeF())
{
    QPainterPath path;
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return path;
    path.setFillRule(Qt::OddEvenFill);
    (path.*add)(bounds);
    if (pen.isValid() && bounds.width() > 2 * pen.width() && bounds.height() > 2 * pen.height())
        (path.*add)(bounds.adjusted(pen.width(), pen.height(), -pen.width(), -pen.height()));
    return path;
}

// Device pixels are whole where a coordinate lies this close to a whole number.
bool isWholePixel(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

bool onWholePixels(const QRectF &pixels)
{
    return isWholePixel(pixels.left()) && isWholePixel(pixels.top()) && isWholePixel(pixels.right())
        && isWholePixel(pixels.bottom());
}

// Whether `source` of a picture lands on `target` one pixel on one pixel, at whole pixels.
bool copiesPixelForPixel(const QTransform &toDevice, const QRectF &target, const QRectF &source)
{
    if (toDevice.type() > QTransform::TxTranslate)
        return false;
    const QRectF pixels = toDevice.mapRect(target);
    return pixels.size() == source.size() && onWholePixels(pixels) && onWholePixels(source);
}

} // namespace

PainterGraphics::PainterGraphics(QPainter *painter, double widthPoints, double heightPoints, double scale)
    : painter_(painter), width_(widthPoints), height_(heightPoints)
{
    const QPaintDevice *device = painter_->device();
    deviceDpi_ = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 72.0;
    const double pixelsPerPoint = deviceDpi_ / 72.0 * (scale > 0 ? scale : 1.0);

    painter_->save();
    painter_->scale(pixelsPerPoint, pixelsPerPoint);
    painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                             | QPainter::SmoothPixmapTransform);
    // Measured on the whole transformation, so a caller's own zoom counts as well.
    const double devicePixelsPerPoint = std::sqrt(std::abs(painter_->deviceTransform().determinant()));
    hairline_ = devicePixelsPerPoint > 0 ? 1.0 / devicePixelsPerPoint : 1.0;
}

PainterGraphics::~PainterGraphics()
{
    painter_->restore();
}

double PainterGraphics::penX() const
{
    return state().penWidth > 0 ? state().penWidth : hairline_;
}

double PainterGraphics::penY() const
{
    return state().penHeight > 0 ? state().penHeight : hairline_;
}

void PainterGraphics::fill(const QPainterPath &outline)
{
    if (!outline.isEmpty())
        painter_->fillPath(outline, state().color);
}

void PainterGraphics::drawString(const QString &text, double x, double y)
{
    painter_->setPen(state().color);
    // On pixels a string drawn before in the same font is drawn from its kept shaping; other
    // devices (PDF, a printer, a recorded picture) keep the characters behind the glyphs.
    const bool pixels = painter_->paintEngine() && painter_->paintEngine()->type() == QPaintEngine::Raster;
    if (const ShapedText *shaped
        = pixels ? shapedText(text, *this, deviceDpi_, painter_->device(), painter_->layoutDirection()) : nullptr) {
        for (const QGlyphRun &run : shaped->runs)
            painter_->drawGlyphRun(QPointF(x, y), run);
        return;
    }
    painter_->setFont(font(deviceDpi_));
    painter_->drawText(QPointF(x, y), text);
}

void PainterGraphics::drawLine(double x1, double y1, double x2, double y2)
{
    // The area the pen rectangle sweeps from one end to the other: a hexagon, which
    // becomes a rectangle for horizontal and vertical lines.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double w = penX();
    const double h = penY();
    QPolygonF swept;
    if (y2 >= y1)
        swept << QPointF(x1, y1) << QPointF(x1 + w, y1) << QPointF(x2 + w, y2)
              << QPointF(x2 + w, y2 + h) << QPointF(x2, y2 + h) << QPointF(x1, y1 + h);
    else
        swept << QPointF(x1, y1) << QPointF(x2, y2) << QPointF(x2 + w, y2)
              << QPointF(x2 + w, y2 + h) << QPointF(x1 + w, y1 + h) << QPointF(x1, y1 + h);
    QPainterPath path;
    path.addPolygon(swept);
    path.closeSubpath();
    fill(path);
}

void PainterGraphics::drawRect(double x, double y, double w, double h)
{
    const QRectF outer(x, y, w, h);
    const QRectF inner = outer.adjusted(penX(), penY(), -penX(), -penY());
    if (inner.width() <= 0 || inner.height() <= 0) {
        fillRect(x, y, w, h);
        return;
    }
    const QRectF bands[] = {
        {outer.left(), outer.top(), outer.width(), inner.top() - outer.top()},
        {outer.left(), inner.bottom(), outer.width(), outer.bottom() - inner.bottom()},
        {outer.left(), inner.top(), inner.left() - outer.left(), inner.height()},
        {inner.right(), inner.top(), outer.right() - inner.right(), inner.height()},
    };
    if (!fillOnWholePixels(bands))
        fill(shape(&QPainterPath::addRect, outer, QSizeF(penX(), penY())));
}

void PainterGraphics::fillRect(double x, double y, double w, double h)
{
    const QRectF area[] = {{x, y, w, h}};
    if (!fillOnWholePixels(area))
        fill(shape(&QPainterPath::addRect, area[0]));
}

bool PainterGraphics::fillOnWholePixels(std::span<const QRectF> areas)
{
    // Rectangles whose edges fall on whole device pixels cover whole pixels: filled so, they
    // show what their outline filled shows, without tracing it.
    const QTransform &device = painter_->deviceTransform();
    if (device.type() > QTransform::TxScale)
        return false;
    std::vector<QRectF> unscaled;
    for (const QRectF &area : areas) {
        if (area.width() <= 0 || area.height() <= 0)
            return false;
        const QRectF pixels = device.mapRect(area);
        if (!onWholePixels(pixels))
            return false;
        unscaled.push_back(painter_->transform().mapRect(area));
    }
    painter_->save();
    painter_->resetTransform();
    for (const QRectF &area : unscaled)
        painter_->fillRect(area, state().color);
    painter_->restore();
    return true;
}

void PainterGraphics::drawOval(double x, double y, double w, double h)
{
    fill(shape(&QPainterPath::addEllipse, QRectF(x, y, w, h), QSizeF(penX(), penY())));
}

void PainterGraphics::fillOval(double x, double y, double w, double h)
{
    fill(shape(&QPainterPath::addEllipse, QRectF(x, y, w, h)));
}

void PainterGraphics::drawPicture(const QImage &picture, double x, double y, double w, double h,
                                  const QRectF &source)
{
    if (picture.isNull() || w <= 0 || h <= 0)
        return;
    const QRectF target(x, y, w, h);
    const QRectF from = source.isNull() ? QRectF(picture.rect()) : source;
    // A picture copied pixel for pixel (a page onto the display) has nothing to smooth; asked
    // to smooth it all the same, the painter blends it row by row on its thread pool instead
    // of copying it, and the pixels come out the same.
    const bool smooth = painter_->testRenderHint(QPainter::SmoothPixmapTransform);
    const bool pixelForPixel = smooth && copiesPixelForPixel(painter_->deviceTransform(), target, from);
    if (pixelForPixel)
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->drawImage(target, picture, from);
    if (pixelForPixel)
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void PainterGraphics::setClip(double x, double y, double w, double h)
{
    painter_->setClipRect(QRectF(x, y, w, h));
}

void PainterGraphics::clearClip()
{
    painter_->setClipping(false);
}

bool PainterGraphics::mayShow(double top, double bottom) const
{
    if (!painter_->hasClipping())
        return true;
    const QRectF clip = painter_->clipBoundingRect();
    return bottom >= clip.top() && top <= clip.bottom();
}

QRectF PainterGraphics::visibleArea() const
{
    // A recorded picture has no extent of its own: it keeps all that is drawn on the surface.
    const QPaintDevice *device = painter_->device();
    bool invertible = false;
    const QTransform toDrawing = painter_->combinedTransform().inverted(&invertible);
    if (!device || device->devType() == QInternal::Picture || !invertible)
        return Graphics::visibleArea();
    QRectF area = toDrawing.mapRect(QRectF(0, 0, device->width(), device->height()));
    if (painter_->hasClipping())
        area &= painter_->clipBoundingRect();
    return area;
}

} // namespace platform
