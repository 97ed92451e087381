/*
 * Draws a text in blue with a line under it as an inline picture, and opens its address when the
 * mouse is released on it. A new link is measured before its picture exists; one read from XML
 * takes its fields from a Base64 attribute first and is painted afterwards. Both ways use
 * measureNudge and then drawLink, which depend on font and size being set. drawLink serves normal
 * painting as well as scale changes.
 */
#include "richtext/model/ft_custom_hyperlink.h"

#include "richtext/model/ft_utilities.h"
#include "richtext/model/picture_surface.h"
#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

constexpr int pointingHandCursor = 13;   // Qt::PointingHandCursor
constexpr int arrowCursor = 0;           // Qt::ArrowCursor
const QColor linkBlue(0, 0, 255);

struct LinkSize {
    int width = 3;
    int height = 3;
};

// The size of the link text on a scratch surface at scale 1.
LinkSize measureLink(const QString &font, int fontSize, const QString &displayText)
{
    // One pixel is enough, since nothing is drawn here and just the text measures of the surface
    // are used.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    PictureSurface surface(scratch);
    platform::Graphics &g = surface.graphics();
    g.setTextFont(font);
    g.setTextSize(fontSize);
    g.setUnderline(false);
    LinkSize size;
    // The 2 leaves one unit free on either side of the text, which drawLink starts at 1. Fractions
    // are cut: a text 57.6 wide gives 59.
    size.width = static_cast<int>(g.stringWidth(displayText) + 2);
    size.height = static_cast<int>(g.textHeight());
    return size;
}

QString displayOrUnknown(const QString &text)
{
    // An empty text would give a picture with nothing in it to see or click.
    return text.isEmpty() ? QStringLiteral("Unknown") : text;
}

} // namespace

// The base class is built before the fields, and it needs the size at once. The measuring
// therefore works from the parameters and must not read `font` or `displayText`.
FTCustomHyperlink::FTCustomHyperlink(RichTextControl *control, const QString &fontName,
                                     int size, const QString &text, const QString &address)
    : FTCustom(control, measureLink(fontName, size, displayOrUnknown(text)).width,
               measureLink(fontName, size, displayOrUnknown(text)).height, true),
      displayText(displayOrUnknown(text)), font(fontName), fontSize(size), url(address)
{
    setDrawHandles(false);
    setResizeMode(false);
    borderColor = requireControl(*this).marginGuideColor;
    measureNudge();
    finishConstruction();
}

FTCustomHyperlink::FTCustomHyperlink(RichTextControl *control, const QDomElement &element,
                                     bool assignId)
    : FTCustom(control, element, assignId)
{
    finishXmlConstruction(element);
}

std::shared_ptr<FTObject> FTCustomHyperlink::clone()
{
    auto link = std::make_shared<FTCustomHyperlink>(parentControl, font, fontSize, displayText, url);
    copy(*link);
    return link;
}

void FTCustomHyperlink::measureNudge()
{
    QImage scratch(1, 1, QImage::Format_ARGB32);
    PictureSurface surface(scratch);
    setGraphicsAttributes(surface.graphics(), 1.0);
    // This is the part of the text height below the baseline: height 15.0 and ascent 11.6 give
    // 3.4, cut to 3.
    setNudge(static_cast<int>(surface.graphics().textHeight() - surface.graphics().textAscent()));
}

void FTCustomHyperlink::setGraphicsAttributes(platform::Graphics &g, double scale) const
{
    // The pen follows the scale in whole steps but keeps at least 1, so the line stays visible
    // when zoomed out: 0.4 gives 1, 2.4 gives 2.
    const double pen = std::max(1.0, std::round(scale));
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    g.setTextFont(font);
    g.setTextSize(fontSize * scale);
    g.setForeColor(linkBlue);
    // drawLink draws the line itself, so the font's own underline would be a second one.
    g.setUnderline(false);
}

void FTCustomHyperlink::drawLink(platform::Graphics &g, bool printing, double scale)
{
    // ScaleChanged comes here without passing through callPaint, so the old drawing has to be
    // cleared here as well.
    g.setForeColor(Qt::white);
    g.fillRect(0, 0, g.width(), g.height());
    // On screen the text size follows the control's display scale, whatever `scale` was passed.
    // That is why ScaleChanged can pass 1.0; there it sets just the small offsets below.
    setGraphicsAttributes(g, printing ? scale : requireControl(*this).getDisplayScale());
    const double ascent = g.textAscent();
    // The line runs just under the baseline: ascent 12.4 at scale 1 gives 13.4, cut to 13.
    const int y = static_cast<int>(ascent + 1 * scale);
    const int x0 = static_cast<int>(1 * scale);
    g.setForeColor(linkBlue);
    g.drawLine(x0, y, g.width() - 2 * x0, y);
    g.drawString(displayText, x0, ascent);
}

void FTCustomHyperlink::Event_Paint(platform::Graphics &g, bool printing, double scale)
{
    drawLink(g, printing, scale);
}

void FTCustomHyperlink::ScaleChanged(platform::Graphics &g)
{
    drawLink(g, false, 1.0);
}

void FTCustomHyperlink::Event_MouseEnter()
{
    setCursor(pointingHandCursor);
}

void FTCustomHyperlink::Event_MouseExit()
{
    setCursor(arrowCursor);
}

void FTCustomHyperlink::Event_MouseUp(int x, int y)
{
    (void)x;
    (void)y;
    requireControl(*this).openAddress(url);
}

bool FTCustomHyperlink::Event_SaveXML(QXmlStreamWriter &writer) const
{
    // The element is left open for the caller to end. The attribute must follow directly, before
    // any content is written.
    writer.writeStartElement(QStringLiteral("FTCustomHyperlink"));
    writer.writeAttribute(QStringLiteral("data"), encodeData());
    return true;
}

void FTCustomHyperlink::Event_OpenXML(const QDomElement &element)
{
    decodeData(element.attribute(QStringLiteral("data")));
}

QString FTCustomHyperlink::encodeData() const
{
    // CR is the separator, so the text and the font name must not contain one. UTF-8 keeps
    // characters outside Latin-1, and Base64 gives plain ASCII that fits an attribute.
    const QString text = displayText + u'\r' + font + u'\r' + QString::number(fontSize) + u'\r' + url;
    return QString::fromLatin1(text.toUtf8().toBase64());
}

bool FTCustomHyperlink::decodeData(const QString &data)
{
    const QString text = FTUtilities::textFromBase64(data);
    const QStringList lines = text.split(u'\r');
    // Splitting an empty text still gives one empty line, which is why the text itself is tested
    // below. "Home" and "Arial" alone give size 12, no address and the answer false; lines after
    // the fourth are ignored.
    const bool complete = lines.size() >= 4;
    // A malformed text leaves the fields of its missing lines at their defaults.
    displayText = lines.size() >= 1 && !text.isEmpty() ? lines[0] : QStringLiteral("Unknown");
    font = lines.size() >= 2 ? RichTextControl::checkFontName(lines[1]) : QStringLiteral("Arial");
    fontSize = lines.size() >= 3 ? std::clamp(FTUtilities::stringToInt(lines[2]), 1, FTUtilities::maxFontSize)
                                 : 12;
    url = lines.size() >= 4 ? lines[3] : QString();
    // The nudge depends on font and size, so it is measured again once both are replaced.
    measureNudge();
    return complete;
}
