/*
 * Treats a tab as a one-character item whose width depends on where it begins in the line. Layout
 * stores the stop through setTabPosition, and the width is then the distance from the item's x to
 * that stop, so the stop has to be set before widths are asked for. Both paint methods derive the
 * same width through drawnWidth. The RTF and text forms carry a tab character, while the XML form
 * is an element with the base attributes and without the stop.
 */
#include "richtext/model/ft_tab.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/xml_attributes.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/rtf/rtf_writer.h"

#include "platform/graphics.h"

#include <QXmlStreamWriter>

#include <cmath>

FTTab::FTTab(RichTextControl *control, bool assignId) : FTObject(control, assignId, ItemKind::tab)
{
    reset();
}

FTTab::FTTab(RichTextControl *control, const QDomElement &element, bool assignId)
    : FTObject(control, element, assignId, ItemKind::tab)
{
    reset();
}

std::shared_ptr<FTObject> FTTab::clone()
{
    auto tab = std::make_shared<FTTab>(parentControl, false);
    copy(*tab);
    // The base class's copy cannot know this field, so it is carried over separately.
    tab->tabPosition_ = tabPosition_;
    return tab;
}

QString FTTab::getText(bool placeholder) const
{
    (void)placeholder;
    return QStringLiteral("\t");
}

double FTTab::Event_Width(double scale, double x)
{
    FTDocument *document = requireControl(*this).getDoc();
    const double resolution = document ? document->getResolution() : 72.0;
    // A stop at 1 inch, resolution 72, scale 1 and x = 30.5 give ceil(72 - 30.5) = 42. Nothing is
    // clamped here: a stop to the left of x gives a negative width.
    return std::ceil(tabPosition_ * resolution * scale - x);
}

double FTTab::Event_PartialWidth(int first, int last, double scale, double x)
{
    (void)first;
    (void)last;
    // A tab cannot be divided, so any range measures as the whole tab.
    return Event_Width(scale, x);
}

double FTTab::Event_Ascent(double scale)
{
    const RichTextControl &control = requireControl(*this);
    // A tab holds no font of its own, so the control's default font sets its ascent and height.
    return FTUtilities::getStringAscent(control.getDefaultFont(), control.getDefaultFontSize(),
                                        scale);
}

double FTTab::Event_Height(double scale)
{
    const RichTextControl &control = requireControl(*this);
    return FTUtilities::getStringHeight(control.getDefaultFont(), control.getDefaultFontSize(),
                                        scale);
}

int FTTab::drawnWidth(bool printing, double scale, int x, int left)
{
    const double objectScale = getObjectScale(printing, scale);
    // Painting works in surface coordinates, while getWidth wants an offset within the line: x =
    // 111 and left = 10 give 100.
    return static_cast<int>(getWidth(objectScale, static_cast<double>(x - left - 1)));
}

void FTTab::Event_PaintBackground(platform::Graphics &g, int x, int y, int left, int right,
                                  double top, double lineHeight, bool printing, double scale)
{
    (void)y;
    int w = 0;
    // Selection takes precedence over a background color. With neither, the method returns before
    // measuring.
    if (isSelected()) {
        w = drawnWidth(printing, scale, x, left);
        g.setForeColor(getObjectColor());
        // Saved before the cut below, so the recorded width is the tab's full one.
        saveSelectDimensions(x, static_cast<int>(top), w, static_cast<int>(lineHeight));
    } else if (useBackgroundColor()) {
        w = drawnWidth(printing, scale, x, left);
        g.setForeColor(getBackgroundColor());
    } else {
        return;
    }
    // The fill stops at the right edge: x = 90, w = 40 and right = 100 leave 10.
    if (right < x + w)
        w = right - x;
    g.fillRect(x, static_cast<int>(top), w, static_cast<int>(lineHeight));
}

void FTTab::Event_PaintForeground(platform::Graphics &g, int x, int y, int left, int right,
                                  double beforeSpace, double afterSpace, bool printing,
                                  double scale)
{
    (void)right;
    (void)beforeSpace;
    (void)afterSpace;
    const int w = hasLines() ? drawnWidth(printing, scale, x, left) : 0;
    drawUnderline(g, w, x, y, printing, scale);
    drawMark(g, w, x, y, printing, scale);
    drawStrikethrough(g, w, x, y, printing, scale);
    const RichTextControl &control = requireControl(*this);
    // The dot that stands for a tab is a screen aid and is never printed.
    if (control.showInvisibles && !printing) {
        g.setForeColor(control.invisiblesColor);
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(static_cast<float>(24 * scale));
        g.setUnderline(false);
        g.setBold(false);
        g.setItalic(false);
        g.drawString(QStringLiteral("."), x, y);
    }
}

void FTTab::getRTF(RTFWriter &writer) const
{
    writer.startGroup();
    FTObject::getRTF(writer);
    writer.setText(QStringLiteral("\t"));
    writer.endGroup();
}

void FTTab::getXML(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("FTTab"));
    getBaseXML(writer);
    writer.writeEndElement();
}
