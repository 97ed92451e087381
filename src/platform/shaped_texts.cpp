#include "platform/shaped_texts.h"

#include "platform/graphics.h"

#include <QCache>
#include <QTextLayout>

namespace platform {

namespace {

// Everything that decides how a string is shaped.
struct ShapingKey {
    QString text;
    QString fontName;
    double size;
    double deviceDpi;
    Qt::LayoutDirection direction;
    bool bold;
    bool italic;
    bool operator==(const ShapingKey &) const = default;
};

size_t qHash(const ShapingKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.fontName, key.size, key.deviceDpi, key.direction, key.bold, key.italic);
}

// Glyphs kept per thread: some screens full of text, a few megabytes.
constexpr qsizetype kKeptGlyphs = 200'000;

// A line width no string reaches: it does not break.
constexpr double kUnbounded = 1e7;

// The string laid out on one line as a painter draws it; no runs when it breaks into more.
ShapedText shape(const QString &text, const QFont &font, const QPaintDevice *device, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(kUnbounded);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = line.isValid() && line.textLength() == text.size() && !layout.createLine().isValid();
    layout.endLayout();
    ShapedText shaped;
    if (!oneLine)
        return shaped;
    const double ascent = line.ascent();
    shaped.runs = line.glyphRuns();
    for (QGlyphRun &run : shaped.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p.ry() -= ascent;
        run.setPositions(positions);
    }
    return shaped;
}

qsizetype glyphCount(const ShapedText &shaped)
{
    qsizetype count = 1;
    for (const QGlyphRun &run : shaped.runs)
        count += run.glyphIndexes().size();
    return count;
}

} // namespace

const ShapedText *shapedText(const QString &text, const Graphics &surface, double deviceDpi,
                             const QPaintDevice *device, Qt::LayoutDirection direction)
{
    thread_local QCache<ShapingKey, ShapedText> kept(kKeptGlyphs);
    const GraphicsState &state = surface.state();
    // Glyph runs draw their underline unlike a painter's string: that stays the painter's.
    if (state.underline)
        return nullptr;
    ShapingKey key{text, state.fontName, state.textSize, deviceDpi, direction, state.bold, state.italic};
    ShapedText *found = kept.object(key);
    if (!found) {
        auto shaped = std::make_unique<ShapedText>(shape(text, surface.font(deviceDpi), device, direction));
        const qsizetype cost = glyphCount(*shaped);
        found = shaped.get();
        if (!kept.insert(std::move(key), shaped.release(), cost))
            return nullptr;
    }
    return found->runs.isEmpty() ? nullptr : found;
}

} // namespace platform
