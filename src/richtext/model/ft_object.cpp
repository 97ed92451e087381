/*
 * Holds the state and default behaviour shared by inline items. The public measuring and drawing
 * calls forward to overridable hooks whose defaults measure 0 and paint nothing, so a derived
 * class answers just those it needs. Colours, lines and positions are kept here; the styling is
 * read from and written to XML, sent to the RTF writer and taken from the RTF reader's state.
 * Rarely needed data sits in a block made on the first write, while reads of an item without one
 * go to a shared set of defaults.
 */
#include "richtext/model/ft_object.h"

#include "richtext/model/document_xml_output.h"
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/made_on_first_use.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/model/xml_attributes.h"
#include "richtext/rtf/rtf_style_attributes.h"
#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace {

// An item made without asking for an id keeps 0 and does not advance the shared counter.
int newIdIf(bool assignId)
{
    return assignId ? FTUtilities::getNewID() : 0;
}

} // namespace

FTObject::FTObject(RichTextControl *control, bool assignId, ItemKind kind)
    : kind_(kind), id_(newIdIf(assignId))
{
    bind(control);
}

FTObject::FTObject(RichTextControl *control, const XmlAttributes &element, bool assignId,
                   ItemKind kind)
    : kind_(kind), id_(newIdIf(assignId))
{
    // Binding has to come first, because readBaseXml needs the control to decode the tag.
    bind(control);
    readBaseXml(element);
}

FTObject::FTObject(RichTextControl *control, ItemKind kind) : kind_(kind)
{
    bind(control);
}

FTObject::~FTObject() = default;

std::shared_ptr<FTObject> FTObject::clone()
{
    // The caller gets another owner of the same item, so a change through either pointer shows in
    // both. The item must already be held by a shared_ptr, or shared_from_this fails.
    return shared_from_this();
}

bool FTObject::Event_ConstructContextualMenu(QObject *baseMenuItem, int x, int y)
{
    (void)baseMenuItem;
    (void)x;
    (void)y;
    return false;
}

bool FTObject::Event_ContextualMenuAction(QObject *menuItem)
{
    (void)menuItem;
    return false;
}

void FTObject::Event_PaintBackground(platform::Graphics &, int, int, int, int, double, double,
                                     bool, double)
{
}

void FTObject::Event_PaintForeground(platform::Graphics &, int, int, int, int, double, double,
                                     bool, double)
{
}

double FTObject::Event_PartialWidth(int first, int last, double scale, double x)
{
    (void)first;
    (void)last;
    (void)scale;
    (void)x;
    return 0;
}

bool FTObject::callConstructContextualMenu(QObject *baseMenuItem, int x, int y)
{
    return Event_ConstructContextualMenu(baseMenuItem, x, y);
}

bool FTObject::callContextualMenuAction(QObject *menuItem)
{
    return Event_ContextualMenuAction(menuItem);
}

void FTObject::callScaleChanged()
{
    Event_ScaleChanged();
}

void FTObject::changeBackgroundColor()
{
    useBackgroundColorFlag_ = false;
}

void FTObject::changeBackgroundColor(const QColor &color)
{
    setBackground(color);
    useBackgroundColorFlag_ = true;
}

void FTObject::changeColor(const QColor &color)
{
    textColor = color;
}

void FTObject::changeMark()
{
    marked = false;
}

void FTObject::changeMark(const QColor &color)
{
    marked = true;
    markColor = color;
}

void FTObject::changeStyle(int code, bool on)
{
    // Code 0 ignores `on`: it removes both lines and makes the text black, but leaves the mark and
    // the background alone. Codes other than 0, 3 and 4 change nothing here.
    switch (code) {
    case 0:
        underline = false;
        strikeThrough = false;
        textColor = QColor(0, 0, 0);
        break;
    case 3:
        underline = on;
        break;
    case 4:
        strikeThrough = on;
        break;
    default:
        break;
    }
}

// Clears exactly the flags that hasLines() tests; the colours stay.
void FTObject::clearLines()
{
    underline = false;
    strikeThrough = false;
    marked = false;
}

void FTObject::copy(FTObject &target) const
{
    FTBase::copy(target);
    target.endPosition_ = endPosition_;
    target.startPosition_ = startPosition_;
    target.useBackgroundColorFlag_ = useBackgroundColorFlag_;
    // The id goes along too, so afterwards source and target answer the same one.
    target.id_ = id_;
    target.markColor = markColor;
    target.marked = marked;
    target.strikeThrough = strikeThrough;
    target.textColor = textColor;
    target.underline = underline;
    target.trimSide = trimSide;
    // If only the target has a block, its old selection and background must still be overwritten
    // with the defaults. If neither has one, both already read as the defaults and nothing is
    // allocated.
    if (extras_ || target.extras_) {
        Extras &to = target.extras();
        to.selection = extrasOrNone().selection;
        to.background = extrasOrNone().background;
    }
}

FTObject::Extras &FTObject::extras() { return madeOnFirstUse(extras_); }

// Lets an item without a block be read without making one: white background, empty selection,
// drawn x of -11. The default object is shared by all items and so must stay const.
const FTObject::Extras &FTObject::extrasOrNone() const
{
    static const Extras none;
    return extras_ ? *extras_ : none;
}

void FTObject::setBackground(const QColor &color)
{
    // White on an item without a block is what it reports anyway, so nothing is made. Once a block
    // exists, white has to be written to replace the earlier colour.
    if (extras_ || color != extrasOrNone().background)
        extras().background = color;
}

void FTObject::drawBackground(platform::Graphics &g, int x, int y, int left, int right,
                              double top, double height, bool printing, double scale)
{
    Event_PaintBackground(g, x, y, left, right, top, height, printing, scale);
}

void FTObject::drawForeground(platform::Graphics &g, int page, int x, int y, int left, int right,
                              double beforeSpace, double afterSpace, bool printing, double scale)
{
    Event_PaintForeground(g, x, y, left, right, beforeSpace, afterSpace, printing, scale);
    // This makes the block, so an item that was never drawn does not pay for it here. The place is
    // recorded when printing as well as on screen.
    Extras &drawn = extras();
    drawn.drawnPage = page;
    drawn.drawnX = x;
    drawn.drawnY = y;
}

void FTObject::dump(QStringList &lines) const
{
    lines.append(QStringLiteral("Start Position: %1").arg(startPosition_));
    lines.append(QStringLiteral("End Position: %1").arg(endPosition_));
}

double FTObject::getAscent(double scale)
{
    return Event_Ascent(scale);
}

double FTObject::getDescent(double scale)
{
    // The descent is derived, not asked for: a height of 20 with an ascent of 15 gives 5. A class
    // that overrides the height and ascent hooks needs no third one.
    return getHeight(scale) - getAscent(scale);
}

double FTObject::getHeight(double scale)
{
    return Event_Height(scale);
}

void FTObject::getLastDrawnCoordinates(int &page, int &x, int &y) const
{
    const Extras &drawn = extrasOrNone();
    page = drawn.drawnPage;
    x = drawn.drawnX;
    y = drawn.drawnY;
}

double FTObject::getObjectScale(bool printing, double scale) const
{
    // On screen the passed scale is ignored and a control is required; when printing the control
    // is not consulted.
    return printing ? scale : requireControl(*this).getDisplayScale();
}

QString FTObject::getText(bool placeholder) const
{
    // Both answers are one character long, in step with the default length of 1. The placeholder
    // is a string holding a null character, not an empty string.
    return placeholder ? QString(QChar(0)) : QStringLiteral(" ");
}

QString FTObject::getText(int first, int last) const
{
    (void)first;
    (void)last;
    return QStringLiteral(" ");
}

double FTObject::getWidth(double scale, double x)
{
    return Event_Width(scale, x);
}

double FTObject::getWidth(int first, int last, double scale, double x)
{
    return Event_PartialWidth(first, last, scale, x);
}

void FTObject::getSelectionDimensions(int &x, int &y, int &width, int &height) const
{
    const QRect &box = extrasOrNone().selection;
    x = box.x();
    y = box.y();
    width = box.width();
    height = box.height();
}

void FTObject::saveSelectDimensions(int x, int y, int width, int height)
{
    extras().selection = QRect(x, y, width, height);
}

void FTObject::setPosition(int start)
{
    startPosition_ = start;
    // A start of 5 and a length of 3 end at 7; a length of 0 ends at 4, before the start. The end
    // is stored, so this has to be called again when the length changes.
    endPosition_ = start + getLength() - 1;
}

void FTObject::updateWithStyle(const FTCharacterStyle *style)
{
    // A null style, or one that defines no background, leaves the item's background as it is.
    if (style && style->isBackgroundColorDefined())
        changeBackgroundColor(style->getBackgroundColor());
}

// --- XML and RTF ------------------------------------------------------------------------------

void FTObject::getBaseXML(QXmlStreamWriter &writer) const
{
    using namespace FTUtilities;
    // The colour is written only while the flag is on, so a colour kept with its flag off is not
    // saved. These are attributes, so they must be written before the open element gets any text
    // or child.
    if (useBackgroundColorFlag_) {
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("bc"), colorToString(getBackgroundColor()));
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("bcd"), booleanToString(true));
    }
    if (marked) {
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("m"), booleanToString(true));
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("mc"), colorToString(markColor));
    }
    if (strikeThrough)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("st"), booleanToString(true));
    // Comparing rgb() values ignores transparency and the colour model in which black was stored,
    // which comparing QColor objects would not.
    if (textColor.rgb() != QColor(0, 0, 0).rgb())
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("tc"), colorToString(textColor));
    if (underline)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("u"), booleanToString(true));
    getXMLTagData(writer);
}

void FTObject::readBaseXml(const XmlAttributes &element)
{
    using namespace FTUtilities;
    const QColor white(255, 255, 255);
    // The colour is set without touching the flag, because the flag has its own attribute on the
    // next line.
    setBackground(stringToColor(element.value(QLatin1String("bc")), white));
    useBackgroundColorFlag_ = stringToBoolean(element.value(QLatin1String("bcd")));
    markColor = stringToColor(element.value(QLatin1String("mc")), white);
    marked = stringToBoolean(element.value(QLatin1String("m")));
    strikeThrough = stringToBoolean(element.value(QLatin1String("st")));
    textColor = stringToColor(element.value(QLatin1String("tc")), QColor(0, 0, 0));
    underline = stringToBoolean(element.value(QLatin1String("u")));
    // The tag is decoded last, when the other attributes are already in place. This runs inside
    // the base constructor, so virtual calls made on the item here reach the versions in this
    // class, not those of a derived one.
    requireControl(*this).callXmlDecodeTag(element.value(QLatin1String("tg")), *this);
}

void FTObject::getRTF(RTFWriter &writer) const
{
    if (useBackgroundColor())
        writer.setBackgroundColor(getBackgroundColor());
    if (strikeThrough)
        writer.setStrikeThrough();
    if (underline)
        writer.setUnderline();
    // Black text sends no colour. The components are compared one by one, so transparency plays no
    // part.
    if (textColor.red() != 0 || textColor.green() != 0 || textColor.blue() != 0)
        writer.setForegroundColor(textColor);
}

void FTObject::copyStyleData(const RTFStyleAttributes &state)
{
    strikeThrough = state.strikeThrough;
    underline = state.underline;
    // The lines above are taken over whether on or off, but a colour only when the state uses one;
    // otherwise the item keeps the colour it had.
    if (state.useForegroundColor)
        changeColor(state.textColor);
    if (state.useBackgroundColor)
        changeBackgroundColor(state.backgroundColor);
    // Derived classes may have cached measurements from before the change, and this virtual call
    // lets them drop those.
    reset();
}
