#include "platform/graphics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>

#include <memory>

namespace platform {

namespace {

constexpr double measuringDpi = 72.0;
constexpr int measuringDotsPerMeter = 2835;   // 72 dpi
constexpr double defaultTextSize = 12.0;

// The state fields that decide the font a text is measured in.
struct FontKey {
    QString name;
    double size;
    bool bold;
    bool italic;
    bool underline;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.size, key.bold, key.italic, key.underline);
}

// The measuring metrics of the current font. Building them is costly and text is measured
// thousands of times while a document is laid out, so they are kept per font key (one
// table per thread, as fonts are).
const QFontMetricsF &metricsOf(const Graphics &graphics)
{
    thread_local QHash<FontKey, std::shared_ptr<const QFontMetricsF>> cache;
    const GraphicsState &state = graphics.state();
    const FontKey key{state.fontName, state.textSize, state.bold, state.italic, state.underline};
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        if (cache.size() >= 512)
            cache.clear();
        found = cache.insert(key, std::make_shared<const QFontMetricsF>(
                                      graphics.font(measuringDpi), &measuringDevice()));
    }
    return *found.value();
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

bool Graphics::mayShow(double, double) const
{
    return true;
}

QRectF Graphics::visibleArea() const
{
    return {0, 0, width(), height()};
}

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
