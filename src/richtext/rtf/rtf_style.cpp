/*
 * Gathers the colours and fonts a style needs and writes the style as RTF control words. Filling
 * the tables is a step of its own: getAttributes takes a const writer and only looks numbers up,
 * so a style's colours and font should be entered before it is written. A paragraph style puts its
 * own words in front of its character words.
 */
#include "richtext/rtf/rtf_style.h"

#include "richtext/rtf/rtf_style_attributes.h"
#include "richtext/rtf/rtf_writer.h"

RTFCharacterStyle::RTFCharacterStyle(const RTFStyleAttributes &state)
{
    // An unused colour still holds a value in the state (black at first), so only the flag tells
    // whether it counts.
    if (state.useBackgroundColor)
        setBackgroundColor(state.backgroundColor);
    setBold(state.bold);
    setFontName(state.font.font);
    setFontSize(state.fontSize);
    setItalic(state.italic);
    setScriptLevel(state.scriptLevel);
    setStrikeThrough(state.strikeThrough);
    if (state.useForegroundColor)
        setTextColor(state.textColor);
    setUnderline(state.underline);
}

void RTFCharacterStyle::findColors(RTFTable &colors) const
{
    if (backgroundColorDefined_)
        colors.enter(RTFUtilities::colorToString(backgroundColor_));
    if (textColorDefined_)
        colors.enter(RTFUtilities::colorToString(textColor_));
}

void RTFCharacterStyle::findFontNames(RTFTable &fonts) const
{
    if (!fontName_.isEmpty())
        fonts.enter(fontName_);
}

QString RTFCharacterStyle::getAttributes(const RTFWriter &writer) const
{
    QString words;
    if (!fontName_.isEmpty())
        words += writer.getFontNumber(fontName_) + u' ';
    // "\fs" counts half points: 12 points give "\fs24". Widening first keeps the doubling from
    // overflowing an int.
    if (fontSize_ > 0)
        words += QStringLiteral("\\fs%1 ").arg(2 * qint64(fontSize_));
    // The value is tested, not its Defined flag: bold set to false writes nothing.
    if (bold_)
        words += QStringLiteral("\\b ");
    if (italic_)
        words += QStringLiteral("\\i ");
    if (underline_)
        words += QStringLiteral("\\ul ");
    if (strikeThrough_)
        words += QStringLiteral("\\strike ");
    if (textColorDefined_)
        words += QStringLiteral("\\cf") + writer.getColorNumber(textColor_) + u' ';
    if (backgroundColorDefined_)
        words += QStringLiteral("\\cb") + writer.getColorNumber(backgroundColor_) + u' ';
    return words;
}

QString RTFParagraphStyle::getAttributes(const RTFWriter &writer) const
{
    using RTFUtilities::inchesToTWIPS;
    QString words;
    if (alignmentDefined_)
        words += alignment_ == 2 ? QStringLiteral("\\qc ") : alignment_ == 3 ? QStringLiteral("\\qr ") : QStringLiteral("\\ql ");
    // Indents and margins go by their flags, so a defined 0 is written; the spaces above and below
    // are left out at 0.
    if (firstIndentDefined_)
        words += QStringLiteral("\\fi%1 ").arg(inchesToTWIPS(firstIndent_));
    if (beforeSpace_ != 0)
        words += QStringLiteral("\\sb%1 ").arg(inchesToTWIPS(beforeSpace_));
    if (afterSpace_ != 0)
        words += QStringLiteral("\\sa%1 ").arg(inchesToTWIPS(afterSpace_));
    if (leftMarginDefined_)
        words += QStringLiteral("\\li%1 ").arg(inchesToTWIPS(leftMargin_));
    if (rightMarginDefined_)
        words += QStringLiteral("\\ri%1 ").arg(inchesToTWIPS(rightMargin_));
    // With "\slmult1" the number is in 240ths of a line: a spacing of 1.5 gives "\sl360".
    if (lineSpacing_ != 0)
        words += QStringLiteral("\\sl%1 \\slmult1 ").arg(RTFUtilities::toInt32(lineSpacing_ * 240));
    // The qualified name calls the base version; a plain virtual call would come back here without
    // end.
    return words + RTFCharacterStyle::getAttributes(writer);
}
