/*
 * Places a chart in the text by wrapping a chart model and forwarding drawing, loading and saving
 * to it. When an element is read, "ct" picks the model and "data" fills it; saving writes the same
 * two attributes back. An object may hold no model, in which case it draws nothing and saves both
 * attributes empty.
 */
#include "richtext/charts/ft_custom_chart.h"

#include "richtext/charts/ft_line_chart.h"
#include "richtext/charts/ft_vertical_bar_chart.h"

#include <QDomElement>
#include <QXmlStreamWriter>

std::function<std::unique_ptr<FTBaseChart>(RichTextControl *, const QString &)> FTCustomChart::CreateChart;

FTCustomChart::FTCustomChart(RichTextControl *control, const QDomElement &element, bool assignId)
    : FTCustom(control, element, assignId)
{
    // The model has to exist before the construction is finished, because Event_OpenXML ignores
    // the data when there is no chart to take it.
    chart = constructChart(element.attribute(QStringLiteral("ct")));
    finishXmlConstruction(element);
}

FTCustomChart::FTCustomChart(RichTextControl *control, int width, int height,
                             std::unique_ptr<FTBaseChart> model, bool assignId)
    : FTCustom(control, width, height, assignId), chart(std::move(model))
{
    finishConstruction();
}

std::unique_ptr<FTBaseChart> FTCustomChart::constructChart(const QString &typeName) const
{
    const auto is = [&typeName](const char *name) {
        return typeName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("FTVerticalBarChart"))
        return std::make_unique<FTVerticalBarChart>(parentControl);
    if (is("FTLineChart"))
        return std::make_unique<FTLineChart>(parentControl);
    // Calling an empty std::function throws, so an unset hook is passed over. A hook that returns
    // null falls through to the placeholder, so the result is never null.
    if (CreateChart) {
        if (auto hosted = CreateChart(parentControl, typeName))
            return hosted;
    }
    return std::make_unique<FTNullChart>(parentControl, typeName);
}

std::shared_ptr<FTObject> FTCustomChart::clone()
{
    const int width = static_cast<int>(getWidth(1.0, 0));
    const int height = static_cast<int>(getHeight(1.0));
    auto object = std::make_shared<FTCustomChart>(parentControl, width, height,
                                                  chart ? chart->clone() : nullptr, true);
    copy(*object);
    return object;
}

void FTCustomChart::draw(platform::Graphics &g, bool printing, double scale)
{
    if (chart)
        chart->draw(g, printing, scale);
}

void FTCustomChart::Event_OpenXML(const QDomElement &element)
{
    if (chart)
        chart->callDecodeData(element.attribute(QStringLiteral("data")));
}

void FTCustomChart::Event_Paint(platform::Graphics &g, bool printing, double scale)
{
    draw(g, printing, scale);
}

bool FTCustomChart::Event_SaveXML(QXmlStreamWriter &writer) const
{
    // No end element is written here, so the element is still open on return.
    writer.writeStartElement(QStringLiteral("FTCustomChart"));
    writer.writeAttribute(QStringLiteral("ct"), chart ? chart->callChartType() : QString());
    writer.writeAttribute(QStringLiteral("data"), chart ? chart->callEncodeData() : QString());
    return true;
}
