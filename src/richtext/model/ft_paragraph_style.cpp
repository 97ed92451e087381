/*
 * Builds paragraph styles from a name, an RTF stylesheet entry, an XML element or a live
 * paragraph, and writes them back as XML or RTF. The character half is left to FTCharacterStyle,
 * and the paragraph half sits in ParagraphStyleValues. Each value has a defined flag beside it,
 * but the two formats treat those flags differently, so a change to one attribute must be followed
 * through the reader and both writers.
 */
#include "richtext/model/ft_paragraph_style.h"

#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/rtf/rtf_style.h"
#include "richtext/rtf/rtf_writer.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using namespace FTUtilities;

FTParagraphStyle::FTParagraphStyle(RichTextControl *control, const QString &name)
    : FTCharacterStyle(control, name), ParagraphStyleValues(-1, 1.0)
{
}

// The casts pick the base constructors by type: one takes the entry's character part, the other
// copies its paragraph values along with their flags.
FTParagraphStyle::FTParagraphStyle(RichTextControl *control, const RTFParagraphStyle &entry)
    : FTCharacterStyle(control, static_cast<const RTFCharacterStyle &>(entry)),
      ParagraphStyleValues(static_cast<const ParagraphStyleValues &>(entry))
{
}

FTParagraphStyle::FTParagraphStyle(RichTextControl *control, const QDomElement &element)
    : FTCharacterStyle(control, element), ParagraphStyleValues(-1, 1.0)
{
    auto text = [&](const char *name) { return element.attribute(QLatin1String(name)); };
    auto has = [&](const char *name) { return element.hasAttribute(QLatin1String(name)); };
    // The attributes the element carries count as defined where the form has no flag.
    afterSpace_ = stringToDouble(text("as"));
    // Spacing, alignment and line spacing have no flag in the XML, so being present makes them
    // defined. As getXML writes them unconditionally, a saved style comes back with all four
    // defined.
    afterSpaceDefined_ = has("as");
    alignment_ = stringToInt(text("a"));
    alignmentDefined_ = has("a");
    beforeSpace_ = stringToDouble(text("bs"));
    beforeSpaceDefined_ = has("bs");
    firstIndent_ = stringToDouble(text("fi"));
    // The indent and the margins carry their own flag attribute, so a value can be present and
    // still count as undefined.
    firstIndentDefined_ = stringToBoolean(text("fid"));
    leftMargin_ = stringToDouble(text("lm"));
    leftMarginDefined_ = stringToBoolean(text("lmd"));
    rightMargin_ = stringToDouble(text("rm"));
    rightMarginDefined_ = stringToBoolean(text("rmd"));
    lineSpacing_ = stringToDouble(text("ls"));
    lineSpacingDefined_ = has("ls");
}

// Copies the values but sets none of the defined flags for them.
FTParagraphStyle::FTParagraphStyle(const FTParagraph &paragraph)
    : ParagraphStyleValues(-1, 1.0)
{
    afterSpace_ = paragraph.getAfterParagraphSpace();
    alignment_ = paragraph.getAlignment();
    beforeSpace_ = paragraph.getBeforeParagraphSpace();
    firstIndent_ = paragraph.getFirstIndent();
    leftMargin_ = paragraph.getLeftMargin();
    lineSpacing_ = paragraph.getLineSpacing();
    rightMargin_ = paragraph.getRightMargin();
    setBackgroundColor(paragraph.getBackgroundColor());
}

void FTParagraphStyle::getXML(QXmlStreamWriter &writer) const
{
    // The base goes first and must leave the start tag open, since QXmlStreamWriter accepts
    // attributes only before the element's content begins.
    FTCharacterStyle::getXML(writer);
    auto put = [&](const char *name, const QString &value) {
        writer.writeAttribute(QLatin1String(name), value);
    };
    put("as", doubleToString(afterSpace_));
    put("a", QString::number(alignment_));
    put("bs", doubleToString(beforeSpace_));
    put("fi", doubleToString(firstIndent_));
    put("fid", booleanToString(firstIndentDefined_));
    put("lm", doubleToString(leftMargin_));
    put("lmd", booleanToString(leftMarginDefined_));
    put("rm", doubleToString(rightMargin_));
    put("rmd", booleanToString(rightMarginDefined_));
    put("ls", doubleToString(lineSpacing_));
}

void FTParagraphStyle::getRTF(RTFWriter &writer) const
{
    auto record = std::make_unique<RTFParagraphStyle>(getStyleName());
    // The base fills in the character attributes through a plain pointer; the record stays owned
    // here until it is moved into the writer at the end.
    FTCharacterStyle::getRTF(writer, record.get());
    record->setAfterSpace(afterSpace_);
    record->setAlignment(alignment_);
    record->setBeforeSpace(beforeSpace_);
    // An undefined indent or margin is left out of the record, while the other four values are
    // passed on whatever their flags say.
    if (firstIndentDefined_)
        record->setFirstIndent(firstIndent_);
    if (leftMarginDefined_)
        record->setLeftMargin(leftMargin_);
    if (rightMarginDefined_)
        record->setRightMargin(rightMargin_);
    record->setLineSpacing(lineSpacing_);
    writer.addParagraphStyle(std::move(record));
}
