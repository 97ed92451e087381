// The XML element "FTStyleRun", the RTF group and the debug lines of a text run.
#include "richtext/model/ft_style_run.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/document_xml_output.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/model/style_id_map.h"
#include "richtext/model/xml_attributes.h"
#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace FTUtilities;

// Fields start from initialize(), then the attributes overwrite them, so that call has to come
// first.
FTStyleRun::FTStyleRun(RichTextControl *control, const XmlAttributes &element, bool assignId)
    : FTObject(control, element, assignId, ItemKind::run)
{
    initialize();
    bold = stringToBoolean(element.value(QLatin1String("b")));
    setFont(element.value(QLatin1String("f")));
    italic = stringToBoolean(element.value(QLatin1String("i")));
    // Only the top is capped here. Text that does not begin with a number arrives as 0.
    setFontSize(std::min(stringToInt(element.value(QLatin1String("s"))), maxFontSize));
    // The range keeps the later casts of this value to int, in getRTF and the measuring of raised
    // or lowered text, within bounds.
    originalFontSize_ = std::clamp(stringToDouble(element.value(QLatin1String("os"))), 0.0,
                                   static_cast<double>(maxFontSize));
    characterStyle_ = stringToInt(element.value(QLatin1String("cs")));
    // When both flags are set, "sps" wins and the level is 1.
    if (stringToBoolean(element.value(QLatin1String("sps"))))
        scriptLevel = 1;
    else if (stringToBoolean(element.value(QLatin1String("sbs"))))
        scriptLevel = -1;
    const QString t = element.value(QLatin1String("t"));
    // "te" tells whether "t" holds Base64 of UTF-8 or the plain characters, so it decides how the
    // text is read before setText gets it.
    if (stringToBoolean(element.value(QLatin1String("te"))))
        setText(textFromBase64(t), -1);
    else
        setText(t, -1);
}

void FTStyleRun::remapCharacterStyle(const StyleIdMap &ids)
{
    characterStyle_ = ids.lookup(characterStyle_);
}

void FTStyleRun::getXML(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("FTStyleRun"));
    getBaseXML(writer);
    // An id of 0 means no character style. It is left out, and stringToInt turns empty text back
    // into 0.
    if (characterStyle_ != 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("cs"), QString::number(characterStyle_));
    // False flags are left out, because stringToBoolean takes everything except "true" as false.
    if (bold)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("b"), booleanToString(true));
    if (italic)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("i"), booleanToString(true));
    // Only the sign of the level is kept; the constructor reads it back as 1 or -1.
    if (scriptLevel > 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("sps"), booleanToString(true));
    if (scriptLevel < 0)
        DocumentXmlOutput::writeAttribute(writer, QLatin1String("sbs"), booleanToString(true));
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("f"), font());
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("s"), QString::number(fontSize()));
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("os"), doubleToString(originalFontSize_));
    // Written for every run, so that the constructor decodes "t" instead of taking it literally.
    DocumentXmlOutput::writeAttribute(writer, QLatin1String("te"), booleanToString(true));
    DocumentXmlOutput::writeText(writer, QLatin1String("t"), text_);
    writer.writeEndElement();
}

void FTStyleRun::getRTF(RTFWriter &writer) const
{
    // The group confines the font and style settings to this run. Each path below must reach
    // endGroup, so an early return would unbalance the output.
    writer.startGroup();
    if (characterStyle_ != 0) {
        if (FTDocument *document = requireControl(*this).getDoc()) {
            // Without a document or a matching style the run still goes out, with its direct
            // formatting alone.
            if (auto style = document->getCharacterStyle(characterStyle_)) {
                writer.setCharacterStyle(style->getStyleName());
                writer.setFormattingWhole();
            }
        }
    }
    writer.setFont(font());
    writer.setFontSize(fontSize());
    if (bold)
        writer.setBold();
    if (italic)
        writer.setItalic();
    // The original size is passed as a whole number, truncated: 10.5 becomes 10.
    if (scriptLevel > 0)
        writer.setSuperscript(static_cast<int>(originalFontSize_));
    else if (scriptLevel < 0)
        writer.setSubscript(static_cast<int>(originalFontSize_));
    // Formatting in RTF applies to what follows it, so the base part comes before the text.
    FTObject::getRTF(writer);
    writer.setText(text_);
    writer.endGroup();
}

void FTStyleRun::dump(QStringList &lines) const
{
    lines.append(QStringLiteral("Style Run"));
    lines.append(QString());
    FTObject::dump(lines);
    lines.append(QStringLiteral("Text: \"%1\"").arg(text_));
    lines.append(QStringLiteral("Length: %1").arg(length_));
    lines.append(QStringLiteral("Bold: %1").arg(booleanToString(bold)));
    lines.append(QStringLiteral("Font: %1").arg(font()));
    lines.append(QStringLiteral("Italic: %1").arg(booleanToString(italic)));
    lines.append(QStringLiteral("Font Size: %1").arg(fontSize()));
    // Colors appear as decimal red, green and blue, such as "255 0 0".
    lines.append(QStringLiteral("Text Color: %1").arg(colorToString(textColor)));
    lines.append(QStringLiteral("Underline: %1").arg(booleanToString(underline)));
    lines.append(QStringLiteral("Script Level: %1").arg(scriptLevel));
    lines.append(QStringLiteral("Background Color: %1").arg(colorToString(getBackgroundColor())));
    lines.append(QString());
}
