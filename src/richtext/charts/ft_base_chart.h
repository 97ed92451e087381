#pragma once

#include "richtext/charts/ft_chart_label.h"
#include "richtext/charts/ft_grid.h"
#include "richtext/model/ft_base.h"

#include <QImage>
#include <QString>

#include <memory>

namespace platform {
class Graphics;
}

// The model of one chart: its title, its grid and a cached picture of the drawn chart.
// A chart type answers the Event_ functions; unanswered ones draw nothing, reserve no
// margin and keep no data.
class FTBaseChart : public FTBase {
public:
    explicit FTBaseChart(RichTextControl *control);

    std::unique_ptr<FTGrid> grid;
    std::unique_ptr<FTChartLabel> title;

    // Draws the chart over the whole surface. The cached picture is drawn again only when
    // its size changes or after a printout; `scale` counts only while printing.
    void draw(platform::Graphics &g, bool printing, double scale);
    QString callEncodeData() const;
    void callDecodeData(const QString &data);
    QString callChartType() const { return Event_ChartType(); }
    // Gives the target the tag and copies of the title and the grid.
    void copy(FTBaseChart &target) const;
    // An independent chart of the same type; the base has none.
    virtual std::unique_ptr<FTBaseChart> clone() const { return nullptr; }

    // --- events of the chart types ---------------------------------------------------------
    // g is the surface of the chart picture, one unit per pixel.
    virtual void Event_DrawChart(platform::Graphics &g, double scale) { (void)g; (void)scale; }
    virtual void Event_GridSpace(double scale, FTGrid::GridBufferSpace &buffer) const
    {
        (void)scale;
        (void)buffer;
    }
    virtual QString Event_EncodeData() const { return QString(); }
    virtual void Event_DecodeData(const QString &data) { (void)data; }
    virtual QString Event_ChartType() const { return QString(); }

    const QImage &chartPicture() const { return chartPicture_; }

protected:
    // The title centred over the plot area, its bottom on the plot area's top edge.
    void drawTitle(platform::Graphics &g, const FTGrid::GridInteriorData &interior, double scale) const;

private:
    double displayScale() const;

    bool dirty_ = false;
    QImage chartPicture_;
};

// Stands in for a chart type the system does not know: keeps its name and data unread and
// shows "Unknown Chart".
class FTNullChart : public FTBaseChart {
public:
    FTNullChart(RichTextControl *control, const QString &typeName);

    QString data;
    QString chartType;

    std::unique_ptr<FTBaseChart> clone() const override;
    void Event_DrawChart(platform::Graphics &g, double scale) override;
    void Event_DecodeData(const QString &text) override { data = text; }
    QString Event_EncodeData() const override { return data; }
    QString Event_ChartType() const override { return chartType; }
};
