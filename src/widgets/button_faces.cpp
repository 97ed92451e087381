/*
 * Builds each face in two steps: the icon is painted onto a white area of the button's size, then
 * every pixel is visited once, white becoming transparent and the rest going through the face's
 * own colour change. The area left free by a small icon thus vanishes together with the icon's
 * white.
 */
#include "button_faces.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace buttonfaces {

namespace {

constexpr QRgb White = 0xFFFFFF;

// The icon drawn onto a white area of the button's size, as the faces start out.
QImage iconOnWhite(const QImage &icon, const QSize &size)
{
    QImage area(size, QImage::Format_ARGB32);
    area.fill(Qt::white);
    if (!icon.isNull()) {
        QPainter painter(&area);
        painter.drawImage(0, 0, icon);
    }
    return area;
}

// Makes white pixels transparent and turns every other pixel with `change`.
QImage withWhiteTransparent(QImage area, const std::function<QRgb(QRgb)> &change)
{
    for (int y = 0; y < area.height(); ++y) {
        // The cast holds because iconOnWhite() makes a 32-bit ARGB image.
        auto *line = reinterpret_cast<QRgb *>(area.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const QRgb pixel = line[x];
            // Only exact white matches; 0xFEFEFE is still drawn.
            line[x] = (pixel & 0xFFFFFF) == White ? qRgba(255, 255, 255, 0) : change(pixel);
        }
    }
    return area;
}

} // namespace

QImage normalFace(const QImage &icon, const QSize &size)
{
    return withWhiteTransparent(iconOnWhite(icon, size), [](QRgb pixel) { return pixel; });
}

QImage pressedFace(const QImage &icon, const QSize &size)
{
    return withWhiteTransparent(iconOnWhite(icon, size), [](QRgb pixel) {
        float hue = 0;
        float saturation = 0;
        float value = 0;
        QColor(pixel).getHsvF(&hue, &saturation, &value);
        // A value of 0.9 becomes 0.7, and 0.1 stops at 0. Greys have hue -1, which fromHsvF()
        // accepts.
        const float darker = std::max(0.0f, value - float(PressedDarkening));
        return QColor::fromHsvF(hue, saturation, darker).rgb();
    });
}

QImage disabledFace(const QImage &icon, const QSize &size)
{
    return withWhiteTransparent(iconOnWhite(icon, size), [](QRgb pixel) {
        return qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), DisabledOpacity);
    });
}

} // namespace buttonfaces
