/*
 * Keeps a list of values and draws it as an inline graph. The values come from the random
 * generator, from the caller or from the "data" attribute, which encodeData writes and decodeData
 * reads. The mouse handlers store the position and ask for new contents through updateContents;
 * the drawing itself is done in drawGraph, which changes neither the values nor the position.
 */
#include "editor/ft_graph.h"

#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

#include <QAction>
#include <QDomElement>
#include <QMenu>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

constexpr int defaultWidth = 300;
constexpr int defaultHeight = 200;
// Serves both as the menu item's text and as the mark by which the chosen action is recognised, so
// the two uses must stay the same.
const QString newDataCaption = QStringLiteral("New Data");

// The number at the start of the text (point as separator); 0 when there is none.
double leadingNumber(const QString &text)
{
    // Only the start has to be a number, what follows is ignored: "0.5abc" gives 0.5, "1e-3" gives
    // 0.001 and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text.trimmed());
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

} // namespace

FTGraph::FTGraph(RichTextControl *control, bool assignId)
    : FTCustom(control, defaultWidth, defaultHeight, assignId)
{
    // The values are there before the construction is finished.
    generateData();
    finishConstruction();
}

FTGraph::FTGraph(RichTextControl *control, const QList<double> &values, bool assignId)
    : FTCustom(control, defaultWidth, defaultHeight, assignId), data_(values)
{
    finishConstruction();
}

FTGraph::FTGraph(RichTextControl *control, const QDomElement &element, bool assignId)
    : FTCustom(control, element, assignId)
{
    // Called from this body because a virtual call made in the base constructor, such as one to
    // Event_OpenXML, would not yet reach this class.
    finishXmlConstruction(element);
}

std::shared_ptr<FTObject> FTGraph::clone()
{
    // The mouse position is not handed over; it starts at 0, 0 in the copy.
    auto graph = std::make_shared<FTGraph>(parentControl, data_, true);
    copy(*graph);
    return graph;
}

bool FTGraph::isReadOnly() const
{
    // A graph without a control counts as writable.
    return parentControl && parentControl->readOnly;
}

void FTGraph::generateData()
{
    QRandomGenerator *random = QRandomGenerator::global();
    // generateDouble stays below 1, so the product is cut to 10 at the least and 29 at the most;
    // one more than that is the number of values.
    const int last = static_cast<int>(10 + 20 * random->generateDouble());
    data_.resize(last + 1);
    for (double &value : data_)
        value = random->generateDouble();
}

void FTGraph::drawGraph(platform::Graphics &g, bool printing, double scale) const
{
    const double w = g.width();
    const double h = g.height();
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, w, h);
    // The margin grows with the print scale to keep its proportion: at scale 4 it is 60.
    double m = 15;
    if (printing) {
        const double pen = std::round(scale);
        g.setPenWidth(pen);
        g.setPenHeight(pen);
        m = 15 * scale;
    }
    // At the default 300 by 200 and a margin of 15, the plot is 270 wide and 170 high.
    const int plotWidth = static_cast<int>(w - 2 * m);
    const int plotHeight = static_cast<int>(h - 2 * m);
    g.setForeColor(QColor(206, 206, 206));
    g.drawRect(0, 0, w, h);
    g.setForeColor(QColor(81, 170, 255));
    // Without values this is -1: the loop is passed over and only the frame and the axes are
    // drawn.
    const int last = static_cast<int>(data_.size()) - 1;
    // One value has no width to spread over: it stands at the left edge.
    const double step = last > 0 ? double(plotWidth) / last : 0.0;
    // The line starts in the corner at m, m, and the first value has the same x, so the first
    // stroke is vertical.
    int previousX = static_cast<int>(m);
    int previousY = static_cast<int>(m);
    for (int i = 0; i <= last; ++i) {
        const int x = static_cast<int>(m + step * i);
        // With a height of 200, value 0 lies at y 15 and value 1 at y 185, where the horizontal
        // axis is drawn. Values outside 0 to 1 are not clamped and leave the plot.
        const int y = static_cast<int>(m + data_[i] * plotHeight);
        g.drawLine(previousX, previousY, x, y);
        previousX = x;
        previousY = y;
    }
    g.setForeColor(Qt::black);
    g.drawLine(m, m, m, h - m);
    g.drawLine(m, h - m, w - m, h - m);
    if (isMouseInsideControl()) {
        // Dividing by the display scale shows the position in unscaled units: 100 at scale 2 reads
        // as 50.
        const double display = parentControl ? parentControl->getDisplayScale() : 1.0;
        g.setForeColor(QColor(255, 0, 0));
        g.drawString(QStringLiteral("%1 %2").arg(std::lround(xPos_ / display)).arg(std::lround(yPos_ / display)),
                     static_cast<int>(m + 10), 30);
    }
}

QString FTGraph::encodeData() const
{
    QStringList texts;
    // Seventeen significant digits are enough for a double to be read back as exactly the same
    // value.
    for (double value : data_)
        texts << QString::number(value, 'g', 17);
    return QString::fromLatin1(texts.join(u'\r').toUtf8().toBase64());
}

void FTGraph::decodeData(const QString &text)
{
    const QString decoded = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
    for (const QString &piece : decoded.split(u'\r')) {
        // Splitting an empty text still yields one empty piece; skipping it lets a missing
        // attribute give no values rather than a single 0.
        if (!piece.trimmed().isEmpty())
            data_.append(leadingNumber(piece));
    }
}

bool FTGraph::Event_ConstructContextualMenu(QObject *baseMenuItem, int x, int y)
{
    (void)x;
    (void)y;
    // The cast gives null for an object that is not a menu, and then nothing is added.
    auto *menu = qobject_cast<QMenu *>(baseMenuItem);
    if (isReadOnly() || !menu)
        return false;
    menu->addAction(newDataCaption);
    return true;
}

bool FTGraph::Event_ContextualMenuAction(QObject *menuItem)
{
    const auto *action = qobject_cast<QAction *>(menuItem);
    if (action && action->text().compare(newDataCaption, Qt::CaseInsensitive) == 0) {
        generateData();
        updateContents();
    }
    return false;
}

int FTGraph::Event_GotFocus()
{
    if (!isReadOnly())
        setCursor(Qt::PointingHandCursor);
    return 0;
}

void FTGraph::Event_MouseDown(int x, int y)
{
    xPos_ = x;
    yPos_ = y;
    updateContents();
}

void FTGraph::Event_MouseMove(int x, int y)
{
    Event_MouseDown(x, y);
}

void FTGraph::Event_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    if (!isReadOnly())
        setCursor(Qt::PointingHandCursor);
    updateContents();
}

void FTGraph::Event_OpenXML(const QDomElement &element)
{
    decodeData(element.attribute(QStringLiteral("data")));
}

void FTGraph::Event_Paint(platform::Graphics &g, bool printing, double scale)
{
    drawGraph(g, printing, scale);
}

bool FTGraph::Event_SaveXML(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("FTGraph"));
    // The element is still open on return, so further attributes can follow.
    writer.writeAttribute(QStringLiteral("data"), encodeData());
    return true;
}

void FTGraph::ScaleChanged(platform::Graphics &g)
{
    drawGraph(g, false, 1.0);
    updateContents();
}
