#pragma once

#include "richtext/charts/ft_base_chart.h"

#include <vector>

// One upright bar with its name under it and a label at its top.
class FTVerticalBar {
public:
    FTVerticalBar();
    // value is a percentage of the plot height, clamped to 0..100.
    explicit FTVerticalBar(double percent);

    QColor borderColor = QColor(0, 0, 0);
    QColor fillColor = QColor(0, 255, 0);
    QString valueLabel;   // kept with the bar, never drawn
    bool useBorder = false;
    double value = 0.0;   // fraction 0..1 of the plot height
    int borderPenWidth = 1;
    std::unique_ptr<FTChartLabel> mainLabel;
    std::unique_ptr<FTChartLabel> barLabel;

    void draw(platform::Graphics &g, int x, int y, int width, int height, double scale) const;
    int getBottomLabelHeight(double scale) const { return mainLabel->getHeight(scale); }
    QString encodeData() const;
    void decodeData(const QString &data);
};

// The chart type "FTVerticalBarChart": a row of bars standing on the plot area's bottom.
class FTVerticalBarChart : public FTBaseChart {
public:
    using FTBaseChart::FTBaseChart;

    std::vector<std::unique_ptr<FTVerticalBar>> bars;
    double barWidth = 0.5;   // share of a bar's slot

    std::unique_ptr<FTBaseChart> clone() const override;
    void Event_DrawChart(platform::Graphics &g, double scale) override;
    void Event_GridSpace(double scale, FTGrid::GridBufferSpace &buffer) const override;
    QString Event_ChartType() const override { return QStringLiteral("FTVerticalBarChart"); }
    QString Event_EncodeData() const override;
    void Event_DecodeData(const QString &data) override;

    void drawBars(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const;
    FTVerticalBar &addBar(double percent, const QString &barText, const QString &mainText);
    FTVerticalBar &addBar(const QString &data);
    int findMaxMainLabelHeight(double scale) const;
};
