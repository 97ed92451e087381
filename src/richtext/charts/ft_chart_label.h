#pragma once

#include <QColor>
#include <QString>

#include <memory>

namespace platform {
class Graphics;
}

// One text of a chart (title, grid-line and bar labels) with its measures cached for the
// last scale asked.
class FTChartLabel {
public:
    explicit FTChartLabel(const QString &text = QString());

    bool bold = false;
    bool italic = false;
    QColor labelColor = Qt::black;

    QString label() const { return mlabel_; }
    void setLabel(const QString &text);
    bool hasText() const { return !mlabel_.isEmpty(); }
    int textSize() const { return mtextSize_; }
    void setTextSize(int size);
    QString textFont() const { return mtextFont_; }
    void setTextFont(const QString &name);

    // The text with its left edge at x and its baseline at y; the surface keeps the settings.
    void draw(platform::Graphics &g, int x, int y, int wrapWidth, double scale) const;
    int getStringWidth(double scale) const;
    int getHeight(double scale) const;
    int getAscent(double scale) const;
    int getDescent(double scale) const;

    QString encodeData() const;
    void decodeData(const QString &data);
    std::unique_ptr<FTChartLabel> clone() const;

    // How often a measure was taken from the font rather than from a cache.
    int measureCount() const { return measureCount_; }

private:
    struct SizeCache {
        double scale = 0.0;
        int value = -1;
        bool answers(double s) const { return scale == s && value >= 0; }
        void invalidate() { scale = 0.0; value = -1; }
    };

    void clearSizeCaches();
    template <typename Measure>
    int cached(SizeCache &cache, double scale, Measure measure) const;

    int mtextSize_ = 12;
    QString mtextFont_ = QStringLiteral("Arial");
    QString mlabel_;
    mutable SizeCache stringWidthCache_;
    mutable SizeCache ascentCache_;
    mutable SizeCache descentCache_;
    mutable SizeCache heightCache_;
    mutable int measureCount_ = 0;
};
