#pragma once

#include "richtext/charts/ft_chart_label.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

namespace platform {
class Graphics;
}

// A horizontal or vertical line at a relative place in a chart's plot area, with an
// optional label at each end.
class FTGridLine {
public:
    enum Orientation { Vertical = 0, Horizontal = 1 };

    FTGridLine();
    // position is a percentage, clamped to 0..100.
    FTGridLine(int orientation, double position, const QString &beforeText, const QString &afterText);

    QColor lineColor = QColor(206, 206, 206);
    int penWidth = 1;
    double position = 0.0;   // fraction 0..1 of the plot height (upwards) or width
    int lineOrientation = Horizontal;
    double labelSpace = 0.1; // inches
    std::unique_ptr<FTChartLabel> beforeLabel;
    std::unique_ptr<FTChartLabel> afterLabel;
    int spacingWidth = 0;    // labelSpace in pixels at scale 1
    bool drawLine = true;

    bool isHorizontal() const { return lineOrientation == Horizontal; }
    // The line and its labels; (x, y, width, height) is the plot area.
    void draw(platform::Graphics &g, int x, int y, int width, int height, double scale) const;
    int getMaxLabelVertical(double scale) const;
    QString encodeData() const;
    void decodeData(const QString &data);

private:
    void calculateLabelSizes();
};

// The plot area of a chart, its background, grid lines and frame.
class FTGrid {
public:
    struct GridInteriorData {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        int borderWidth = 0;
    };
    struct GridBufferSpace {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    struct Placement {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    bool useBackgroundColor = true;
    QColor backgroundColor = QColor(255, 255, 255);
    std::vector<std::unique_ptr<FTGridLine>> gridLines;
    QColor borderColor = QColor(62, 62, 62);
    int borderPenWidth = 1;
    bool useBorder = false;
    GridInteriorData gridInterior;
    GridBufferSpace gridBuffer;

    // Lays out and draws into (x, y, width, height); gridInterior then holds the plot area.
    void draw(platform::Graphics &g, int x, int y, int width, int height, double scale);
    FTGridLine &addLine(int orientation, double position, const QString &beforeText,
                        const QString &afterText);
    FTGridLine &addLine(const QString &data);
    void clear() { gridLines.clear(); }
    // The plot area of a width × height picture, relative to its top-left corner.
    Placement getGridDimensions(int width, int height, double scale) const;
    void drawBorder(platform::Graphics &g, double scale) const;
    void drawBorderLines(platform::Graphics &g, double scale, bool leftSide, bool topSide,
                         bool rightSide, bool bottomSide) const;
    QString encodeData() const;
    void decodeData(const QString &data);
    std::unique_ptr<FTGrid> clone() const;
};
