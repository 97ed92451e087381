#pragma once

#include "richtext/charts/ft_base_chart.h"
#include "richtext/charts/ft_chart_encoding.h"
#include "richtext/model/ft_custom.h"

#include <functional>
#include <memory>

// A chart inline in the text: an "FTCustomChart" element of the document XML with the
// chart type in "ct" and the chart data in "data". It also carries the chart data encoding.
class FTCustomChart : public FTCustom, public FTChartEncoding {
public:
    // Built from an "FTCustomChart" element; an unknown or missing type gives a placeholder.
    FTCustomChart(RichTextControl *control, const QDomElement &element, bool assignId);
    FTCustomChart(RichTextControl *control, int width, int height, std::unique_ptr<FTBaseChart> chart,
                  bool assignId);

    // Chart types a host adds; asked for every type name the system does not know.
    static std::function<std::unique_ptr<FTBaseChart>(RichTextControl *, const QString &)> CreateChart;

    std::unique_ptr<FTBaseChart> chart;

    std::shared_ptr<FTObject> clone() override;
    void draw(platform::Graphics &g, bool printing, double scale);

    void Event_OpenXML(const QDomElement &element) override;
    void Event_Paint(platform::Graphics &g, bool printing, double scale) override;
    void Event_Resize(platform::Graphics &g) override { draw(g, false, 1.0); }
    void Event_Resized(platform::Graphics &g) override { draw(g, false, 1.0); }
    bool Event_SaveXML(QXmlStreamWriter &writer) const override;
    void ScaleChanged(platform::Graphics &g) override { draw(g, false, 1.0); }

private:
    std::unique_ptr<FTBaseChart> constructChart(const QString &typeName) const;
};
