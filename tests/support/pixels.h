#pragma once

#include <QColor>
#include <QImage>

// Checks on grabbed pictures of controls.
namespace pixels {

// Grid and separator lines are drawn in a dark shade; the backgrounds behind them are light.
inline bool isDark(const QColor &colour)
{
    return colour.lightness() < 180;
}

inline bool contains(const QImage &picture, const QColor &colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace pixels
