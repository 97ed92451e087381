/*
 * Sets the picture's resolution, then opens a painter on it and wraps that in the graphics.
 */
#include "richtext/model/picture_surface.h"

namespace {
// 72 / 0.0254 = 2834.6, rounded up.
constexpr int dotsPerMeterAt72Dpi = 2835;
}

void PictureSurface::setPointResolution(QImage &picture)
{
    picture.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    picture.setDotsPerMeterY(dotsPerMeterAt72Dpi);
}

PictureSurface::PictureSurface(QImage &picture)
{
    setPointResolution(picture);
    painter_.begin(&picture);
    graphics_.emplace(&painter_, picture.width(), picture.height());
}
