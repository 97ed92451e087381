/*
 * Holds one text of a chart with its style, draws it and measures it at a given scale. The
 * measures go through cached(), which keeps the result for the last scale until a setter clears
 * it. encodeData and decodeData carry the text and style as one encoded string, and clone is a
 * round trip through the two, so the copy starts with empty caches.
 */
#include "richtext/charts/ft_chart_label.h"

#include "richtext/charts/ft_chart_encoding.h"
#include "richtext/model/ft_utilities.h"

#include "platform/graphics.h"

FTChartLabel::FTChartLabel(const QString &text) : mlabel_(text)
{
    clearSizeCaches();
}

void FTChartLabel::setLabel(const QString &text)
{
    mlabel_ = text;
    // Only the width depends on the text; ascent, descent and height follow from font and size, so
    // their caches stay.
    stringWidthCache_.invalidate();
}

void FTChartLabel::setTextSize(int size)
{
    mtextSize_ = size;
    clearSizeCaches();
}

void FTChartLabel::setTextFont(const QString &name)
{
    mtextFont_ = name;
    clearSizeCaches();
}

void FTChartLabel::clearSizeCaches()
{
    stringWidthCache_.invalidate();
    ascentCache_.invalidate();
    descentCache_.invalidate();
    heightCache_.invalidate();
}

template <typename Measure>
int FTChartLabel::cached(SizeCache &cache, double scale, Measure measure) const
{
    // One scale is kept per measure, so alternating between two scales measures anew each time.
    // The negative value of a cleared cache keeps a request at scale 0 from matching it.
    if (cache.answers(scale))
        return cache.value;
    cache.value = measure();
    cache.scale = scale;
    return cache.value;
}

void FTChartLabel::draw(platform::Graphics &g, int x, int y, int wrapWidth, double scale) const
{
    (void)wrapWidth;   // charts never wrap their labels
    g.setBold(bold);
    g.setItalic(italic);
    g.setUnderline(false);
    g.setForeColor(labelColor);
    g.setTextFont(mtextFont_);
    g.setTextSize(mtextSize_ * scale);
    g.drawString(mlabel_, x, y);
}

int FTChartLabel::getStringWidth(double scale) const
{
    return cached(stringWidthCache_, scale, [&] {
        ++measureCount_;
        // The size is cut to a whole number first: size 12 at scale 1.2 is 14.4 and is measured as
        // 14.
        const int size = static_cast<int>(scale * mtextSize_);
        return static_cast<int>(FTUtilities::getStringWidth(mlabel_, mtextFont_, size, bold, italic));
    });
}

int FTChartLabel::getHeight(double scale) const
{
    return cached(heightCache_, scale, [&] {
        ++measureCount_;
        return FTUtilities::getStringHeight(mtextFont_, mtextSize_, scale);
    });
}

int FTChartLabel::getAscent(double scale) const
{
    return cached(ascentCache_, scale, [&] {
        ++measureCount_;
        return FTUtilities::getStringAscent(mtextFont_, mtextSize_, scale);
    });
}

int FTChartLabel::getDescent(double scale) const
{
    // Takes no font measure of its own: a height of 15 and an ascent of 12 give 3, both read from
    // their caches if already asked at this scale.
    return cached(descentCache_, scale, [&] { return getHeight(scale) - getAscent(scale); });
}

QString FTChartLabel::encodeData() const
{
    FTChartEncoding::ItemList items;
    FTChartEncoding::encodeAttribute(items, QStringLiteral("b"), bold);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("i"), italic);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("l"), mlabel_);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("lc"), labelColor);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("tf"), mtextFont_);
    FTChartEncoding::encodeAttribute(items, QStringLiteral("ts"), mtextSize_);
    return FTChartEncoding::encode(items);
}

void FTChartLabel::decodeData(const QString &data)
{
    // Unknown keys are skipped, and a missing key leaves its field as it was.
    forEachChartItem(data, [this](const QString &key, const QString &value) {
        if (key == QLatin1String("b"))
            bold = FTChartEncoding::toBool(value);
        else if (key == QLatin1String("i"))
            italic = FTChartEncoding::toBool(value);
        else if (key == QLatin1String("l"))
            setLabel(value);
        else if (key == QLatin1String("lc"))
            labelColor = FTChartEncoding::toColor(value);
        else if (key == QLatin1String("tf"))
            setTextFont(value);
        else if (key == QLatin1String("ts"))
            setTextSize(FTChartEncoding::toInt(value));
    });
}

std::unique_ptr<FTChartLabel> FTChartLabel::clone() const
{
    auto copy = std::make_unique<FTChartLabel>();
    copy->decodeData(encodeData());
    return copy;
}
