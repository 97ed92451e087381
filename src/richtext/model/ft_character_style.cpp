/*
 * Holds character formatting as values with a flag beside each, taken from a run, an RTF
 * stylesheet entry or XML attributes and written back as XML or RTF. The setters that take a value
 * turn its flag on, so code that must leave an attribute undefined writes the fields directly.
 * getXML and the constructor from an element share one set of attribute names and have to change
 * together.
 */
#include "richtext/model/ft_character_style.h"

#include "richtext/model/defined_value_alike.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/rtf/rtf_style.h"
#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace FTUtilities;

namespace {
const QColor white(255, 255, 255);
}

FTCharacterStyle::FTCharacterStyle(RichTextControl *control, const FTStyleRun &run)
    : FTBase(control)
{
    // Assigned directly, since setBackgroundColor would mark the background as defined even for a
    // run that does not use one.
    backgroundColor_ = run.getBackgroundColor();
    backgroundColorDefined_ = run.useBackgroundColor();
    setBold(run.bold);
    setFontName(run.font());
    setFontSize(run.fontSize());
    setItalic(run.italic);
    // An unmarked run leaves the mark undefined, so the style says nothing about it;
    // setMarkColor() instead defines it as switched off.
    markColor_ = run.markColor;
    markOn_ = run.marked;
    markColorDefined_ = run.marked;
    setStrikeThrough(run.strikeThrough);
    setScriptLevel(run.scriptLevel);
    setTextColor(run.textColor);
    setUnderline(run.underline);
}

FTCharacterStyle::FTCharacterStyle(RichTextControl *control, const RTFCharacterStyle &entry)
    : FTBase(control)
{
    // Value and flag are taken over separately, because a setter would define attributes that the
    // entry leaves open. The mark is not read from the entry and stays undefined.
    id_ = entry.getStyleNumber();
    styleName_ = entry.getStyleName();
    backgroundColor_ = entry.getBackgroundColor();
    backgroundColorDefined_ = entry.isBackgroundColorDefined();
    bold_ = entry.getBold();
    boldDefined_ = entry.isBoldDefined();
    fontName_ = entry.getFontName();
    fontNameDefined_ = entry.isFontNameDefined();
    fontSize_ = entry.getFontSize();
    fontSizeDefined_ = entry.isFontSizeDefined();
    italic_ = entry.getItalic();
    italicDefined_ = entry.isItalicDefined();
    strikeThrough_ = entry.getStrikeThrough();
    strikeThroughDefined_ = entry.isStrikeThroughDefined();
    scriptLevel_ = entry.getScriptLevel();
    scriptLevelDefined_ = entry.isScriptLevelDefined();
    textColor_ = entry.getTextColor();
    textColorDefined_ = entry.isTextColorDefined();
    underline_ = entry.getUnderline();
    underlineDefined_ = entry.isUnderlineDefined();
}

FTCharacterStyle::FTCharacterStyle(RichTextControl *control, const QString &name)
    : FTBase(control), id_(getNewID()), styleName_(name)
{
}

FTCharacterStyle::FTCharacterStyle(RichTextControl *control, const QDomElement &element)
    : FTBase(control)
{
    auto text = [&](const char *name) { return element.attribute(QLatin1String(name)); };
    auto flag = [&](const char *name) { return stringToBoolean(text(name)); };
    styleName_ = text("n");
    id_ = stringToInt(text("sid"));
    backgroundColor_ = stringToColor(text("bc"), white);
    backgroundColorDefined_ = flag("bcd");
    // Bold, font, size, italic, strike-through and underline have no flag attribute in the XML;
    // the setters define them even where the attribute is absent.
    setBold(flag("b"));
    setFontName(text("f"));
    setFontSize(std::min(stringToInt(text("s")), maxFontSize));
    setItalic(flag("i"));
    markColor_ = stringToColor(text("mc"), white);
    markOn_ = flag("mo");
    markColorDefined_ = flag("md");
    scriptLevel_ = stringToInt(text("sl"));
    scriptLevelDefined_ = flag("sld");
    setStrikeThrough(flag("st"));
    textColor_ = stringToColor(text("tc"), white);
    textColorDefined_ = flag("tcd");
    setUnderline(flag("u"));
}

FTCharacterStyle::~FTCharacterStyle() = default;

std::shared_ptr<FTCharacterStyle> FTCharacterStyle::clone() const
{
    // Construction binds to the control, so cloning a style without one throws FTNullObjectError.
    // It also draws the new id, saved before the assignment overwrites it: with source id 4 and
    // new id 9, the copy holds 9, then 4, then 9 again.
    auto copy = std::make_shared<FTCharacterStyle>(parentControl, styleName_);
    const int newId = copy->id_;
    *copy = *this;   // every value and flag
    copy->tag = QVariant();   // the host's tag is not carried over
    copy->id_ = newId;
    return copy;
}

bool FTCharacterStyle::sameNameAndLook(const FTCharacterStyle &other) const
{
    // The mark's on-state and colour share one flag and are compared as a pair: two styles that
    // define the same yellow differ if one has the mark on and the other off.
    const FTCharacterStyle &o = other;
    return styleName_ == o.styleName_
           && definedValueAlike(backgroundColorDefined_, backgroundColor_, o.backgroundColorDefined_, o.backgroundColor_)
           && definedValueAlike(boldDefined_, bold_, o.boldDefined_, o.bold_)
           && definedValueAlike(fontNameDefined_, fontName_, o.fontNameDefined_, o.fontName_)
           && definedValueAlike(fontSizeDefined_, fontSize_, o.fontSizeDefined_, o.fontSize_)
           && definedValueAlike(italicDefined_, italic_, o.italicDefined_, o.italic_)
           && definedValueAlike(markColorDefined_, std::pair(markOn_, markColor_), o.markColorDefined_,
                                std::pair(o.markOn_, o.markColor_))
           && definedValueAlike(scriptLevelDefined_, scriptLevel_, o.scriptLevelDefined_, o.scriptLevel_)
           && definedValueAlike(strikeThroughDefined_, strikeThrough_, o.strikeThroughDefined_, o.strikeThrough_)
           && definedValueAlike(textColorDefined_, textColor_, o.textColorDefined_, o.textColor_)
           && definedValueAlike(underlineDefined_, underline_, o.underlineDefined_, o.underline_);
}

void FTCharacterStyle::setBackgroundColor()
{
    backgroundColor_ = white;
    backgroundColorDefined_ = false;
}

void FTCharacterStyle::setBackgroundColor(const QColor &color)
{
    backgroundColor_ = color;
    backgroundColorDefined_ = true;
}

void FTCharacterStyle::setMarkColor()
{
    // Switching off is itself a definition, so the flag goes on while markOn_ goes off. The fixed
    // white keeps the earlier colour from telling two switched-off styles apart.
    markColor_ = white;
    markOn_ = false;
    markColorDefined_ = true;
}

void FTCharacterStyle::setMarkColor(const QColor &color)
{
    markColor_ = color;
    markOn_ = true;
    markColorDefined_ = true;
}

void FTCharacterStyle::setPlain()
{
    // Each call leaves its attribute defined, so plain means explicitly white, black and off, not
    // left open. Font name, size and mark keep their values and flags.
    setBackgroundColor(white);
    setBold(false);
    setItalic(false);
    setStrikeThrough(false);
    setScriptLevel(0);
    setTextColor(QColor(0, 0, 0));
    setUnderline(false);
}

void FTCharacterStyle::getXML(QXmlStreamWriter &writer) const
{
    auto put = [&](const char *name, const QString &value) {
        writer.writeAttribute(QLatin1String(name), value);
    };
    // Values go out whether defined or not; bcd, md, sld and tcd carry the flags that are written.
    put("n", styleName_);
    put("sid", QString::number(id_));
    put("bc", colorToString(backgroundColor_));
    put("bcd", booleanToString(backgroundColorDefined_));
    put("b", booleanToString(bold_));
    put("f", fontName_);
    put("s", QString::number(fontSize_));
    put("i", booleanToString(italic_));
    put("mc", colorToString(markColor_));
    put("mo", booleanToString(markOn_));
    put("md", booleanToString(markColorDefined_));
    put("sl", QString::number(scriptLevel_));
    put("sld", booleanToString(scriptLevelDefined_));
    put("st", booleanToString(strikeThrough_));
    put("tc", colorToString(textColor_));
    put("tcd", booleanToString(textColorDefined_));
    put("u", booleanToString(underline_));
}

void FTCharacterStyle::getRTF(RTFWriter &writer, RTFCharacterStyle *record) const
{
    // Owns a record only when the caller passed none; record then points to it, so both cases are
    // filled through the same pointer.
    std::unique_ptr<RTFCharacterStyle> made;
    if (!record) {
        made = std::make_unique<RTFCharacterStyle>(styleName_);
        record = made.get();
    }
    record->setBold(bold_);
    record->setFontName(fontName_);
    record->setFontSize(fontSize_);
    record->setItalic(italic_);
    record->setStrikeThrough(strikeThrough_);
    record->setUnderline(underline_);
    // An undefined colour is skipped, because its black or white would otherwise reach the record
    // as a chosen colour.
    if (backgroundColorDefined_)
        record->setBackgroundColor(backgroundColor_);
    if (textColorDefined_)
        record->setTextColor(textColor_);
    // Handed over only once filled, since the move gives up ownership.
    if (made)
        writer.addCharacterStyle(std::move(made));
}
