#include "platform/graphics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace platform {

namespace {

constexpr double measuringDpi = 72.0;
constexpr int measuringDotsPerMeter = 2835;   // 72 dpi
constexpr double defaultTextSize = 12.0;

QFontMetricsF metricsOf(const Graphics &graphics)
{
    return QFontMetricsF(graphics.font(measuringDpi), &measuringDevice());
}

} // namespace

const QPaintDevice &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(measuringDotsPerMeter);
        image.setDotsPerMeterY(measuringDotsPerMeter);
        return image;
    }();
    return device;
}

Graphics::~Graphics() = default;

QFont Graphics::font(double deviceDpi) const
{
    // Qt turns a point size into pixels with the device's resolution; the size asked for
    // here makes the font textSize units tall in the painter's point coordinates.
    if (deviceDpi <= 0)
        deviceDpi = measuringDpi;
    const double size = state_.textSize > 0 ? state_.textSize : defaultTextSize;
    QFont result(state_.fontName);
    result.setPointSizeF(size * measuringDpi / deviceDpi);
    result.setBold(state_.bold);
    result.setItalic(state_.italic);
    result.setUnderline(state_.underline);
    // Unhinted outlines scale linearly, so a text measures the same on every device.
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::PreferOutline);
    return result;
}

double Graphics::stringWidth(const QString &text) const
{
    return metricsOf(*this).horizontalAdvance(text);
}

double Graphics::textAscent() const
{
    return metricsOf(*this).ascent();
}

double Graphics::textDescent() const
{
    return metricsOf(*this).descent();
}

double Graphics::textHeight() const
{
    return metricsOf(*this).lineSpacing();
}

} // namespace platform
