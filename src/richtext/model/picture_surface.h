#pragma once

#include "platform/graphics.h"

#include <QImage>
#include <QPainter>

#include <optional>

// A drawing surface on a picture of the model, one unit per pixel. Lives while it draws.
class PictureSurface {
public:
    explicit PictureSurface(QImage &picture);
    PictureSurface(const PictureSurface &) = delete;
    PictureSurface &operator=(const PictureSurface &) = delete;

    platform::Graphics &graphics() { return *graphics_; }

    // Marks a picture as 72 dpi, so that one point is one pixel on it.
    static void setPointResolution(QImage &picture);

private:
    QPainter painter_;
    std::optional<platform::PainterGraphics> graphics_;
};
