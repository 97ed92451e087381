#pragma once

#include <QImage>
#include <QSize>

// The three faces of an icon button, each as large as the button. White pixels of an icon
// are see-through on every face: an icon drawn on white shows only its drawing.
namespace buttonfaces {

// The normal face: the icon at its own size in the button's area (a larger icon is cut
// off, where it is smaller the area stays see-through), white made transparent.
QImage normalFace(const QImage &icon, const QSize &size);

// The pressed face: every pixel of the normal face that is not white keeps its hue and
// saturation and loses 0.2 of its value (at least 0, which is black).
QImage pressedFace(const QImage &icon, const QSize &size);

// The disabled face: every pixel that is not white shows at about half strength (opacity
// 130 of 255, a mask level of 125).
QImage disabledFace(const QImage &icon, const QSize &size);

// The opacity of a disabled face's drawn pixels.
inline constexpr int DisabledOpacity = 255 - 125;

// How much value the pressed face takes from each pixel.
inline constexpr double PressedDarkening = 0.2;

} // namespace buttonfaces
