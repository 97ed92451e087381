#pragma once

#include "richtext/charts/ft_base_chart.h"

#include <vector>

// One point of a line as fractions of the plot area, and its marker.
class FTPointItem {
public:
    double xValue = 0.0;
    QColor borderColor = QColor(0, 0, 0);
    QColor fillColor = QColor(0, 255, 0);
    double yValue = 0.0;
    int style = 0;   // 1 a circle, anything else a square
    int width = 3;

    // The marker, only for a point strictly inside the plot area.
    void draw(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const;
    QString encodeData() const;
    void decodeData(const QString &data);
};

// One polyline of a line chart.
class FTLineItem {
public:
    std::vector<std::unique_ptr<FTPointItem>> points;
    QString name;   // kept with the line, never drawn
    QColor lineColor = QColor(0, 0, 0);
    int lineWidth = 1;   // pixels at every scale

    void draw(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const;
    void drawSegment(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale,
                     const FTPointItem &from, const FTPointItem &to) const;
    FTPointItem &addPoint(double x, double y);
    QString encodeData() const;
};

// The chart type "FTLineChart": lines through points over the grid, cut at the plot area.
class FTLineChart : public FTBaseChart {
public:
    using FTBaseChart::FTBaseChart;

    std::vector<std::unique_ptr<FTLineItem>> lines;

    std::unique_ptr<FTBaseChart> clone() const override;
    void Event_DrawChart(platform::Graphics &g, double scale) override;
    void Event_GridSpace(double scale, FTGrid::GridBufferSpace &buffer) const override;
    QString Event_ChartType() const override { return QStringLiteral("FTLineChart"); }
    QString Event_EncodeData() const override;
    void Event_DecodeData(const QString &data) override;

    FTLineItem &addLine();
    FTLineItem &addLine(const QString &data);
    void drawLines(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const;
};
