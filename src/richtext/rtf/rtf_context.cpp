#include "richtext/rtf/rtf_context.h"

#include "richtext/rtf/rtf_table.h"
#include "richtext/rtf/rtf_writer.h"

using RTFUtilities::colorToString;
using RTFUtilities::inchesToTWIPS;

RTFContext *RTFContext::newSubcontext()
{
    contextList_.push_back(std::make_unique<RTFContext>());
    return contextList_.back().get();
}

void RTFContext::findFontNames(RTFTable &fonts) const
{
    if (!font.isEmpty())
        fonts.enter(font);
    for (const auto &sub : contextList_)
        sub->findFontNames(fonts);
}

void RTFContext::findColors(RTFTable &colors) const
{
    if (useBackgroundColor)
        colors.enter(colorToString(backgroundColor));
    if (useForegroundColor)
        colors.enter(colorToString(foregroundColor));
    if (useParagraphBackgroundColor)
        colors.enter(colorToString(paragraphBackgroundColor));
    for (const auto &sub : contextList_)
        sub->findColors(colors);
}

QString RTFContext::getRTF(const RTFWriter &writer) const
{
    QString out;
    appendRTF(writer, out);
    return out;
}

void RTFContext::appendRTF(const RTFWriter &writer, QString &out) const
{
    if (pageBreak)
        out += QLatin1String("\\pagebb");
    if (!paragraphStyleName.isEmpty()) {
        const QString style = writer.getParagraphStyle(paragraphStyleName);
        // The style's character words must not reach the paragraph's text.
        if (!style.isEmpty())
            out += style + QLatin1String("\\plain ");
    }
    if (!characterStyleName.isEmpty())
        out += writer.getCharacterStyle(characterStyleName);
    static const char *const alignments[] = {"\\ql ", "\\qc ", "\\qr ", "\\qf "};
    if (alignment >= 0 && alignment <= 3)
        out += QLatin1String(alignments[alignment]);
    if (beforeSpace > 0)
        out += QStringLiteral("\\sb%1 ").arg(inchesToTWIPS(beforeSpace));
    if (afterSpace > 0)
        out += QStringLiteral("\\sa%1 ").arg(inchesToTWIPS(afterSpace));
    if (lineSpacing > 0)
        out += QStringLiteral("\\sl%1 \\slmult1 ").arg(RTFUtilities::toInt32(lineSpacing * 240));
    if (leftMargin != 0)
        out += QStringLiteral("\\li%1 ").arg(inchesToTWIPS(leftMargin));
    if (rightMargin != 0)
        out += QStringLiteral("\\ri%1 ").arg(inchesToTWIPS(rightMargin));
    if (firstIndent != 0)
        out += QStringLiteral("\\fi%1 ").arg(inchesToTWIPS(firstIndent));
    if (useParagraphBackgroundColor)
        out += QLatin1String("\\cbpat") + writer.getColorNumber(paragraphBackgroundColor) + u' ';
    if (!font.isEmpty())
        out += writer.getFontNumber(font) + u' ';
    if (fontSize > 0)
        out += QStringLiteral("\\fs%1 ").arg(2 * qint64(fontSize));
    if (bold)
        out += QLatin1String("\\b ");
    if (italic)
        out += QLatin1String("\\i ");
    if (underline)
        out += QLatin1String("\\ul ");
    if (strikeThrough)
        out += QLatin1String("\\strike ");
    if (useForegroundColor)
        out += QLatin1String("\\cf") + writer.getColorNumber(foregroundColor) + u' ';
    if (useBackgroundColor) {
        const QString number = writer.getColorNumber(backgroundColor);
        out += QLatin1String("\\chshdng0\\chcbpat") + number + QLatin1String(" \\cb") + number + u' ';
    }
    if (scriptLevel_ > 0)
        out += QLatin1String("\\super ");
    else if (scriptLevel_ < 0)
        out += QLatin1String("\\sub ");
    for (double stop : tabstops)
        out += QStringLiteral("\\tx%1 ").arg(inchesToTWIPS(stop));
    if (!pictData.isEmpty())
        out += pictData;
    else
        out += text;
    for (const auto &sub : contextList_) {
        out += u'{';
        sub->appendRTF(writer, out);
        out += u'}';
    }
}

int RTFContext::Operator_Compare(const RTFContext &other) const
{
    if (text.size() == 1 && other.text.size() == 1 && (text == QLatin1String("\t") || other.text == QLatin1String("\t")))
        return 0;
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    const bool equal = afterSpace == other.afterSpace && alignment == other.alignment
        && backgroundColor == other.backgroundColor && beforeSpace == other.beforeSpace && bold == other.bold
        && same(characterStyleName, other.characterStyleName) && same(font, other.font)
        && fontSize == other.fontSize && paragraphBackgroundColor == other.paragraphBackgroundColor
        && foregroundColor == other.foregroundColor && italic == other.italic && pageBreak == other.pageBreak
        && same(paragraphStyleName, other.paragraphStyleName) && plain == other.plain
        && strikeThrough == other.strikeThrough && underline == other.underline
        && useBackgroundColor == other.useBackgroundColor && useForegroundColor == other.useForegroundColor
        && useParagraphBackgroundColor == other.useParagraphBackgroundColor;
    return equal ? 0 : -1;
}

QString RTFContext::dump() const
{
    QStringList lines;
    const std::pair<bool, const char *> flags[] = {
        {bold, "bold"}, {italic, "italic"}, {plain, "plain"}, {strikeThrough, "strikethrough"}, {underline, "underline"},
        {!pictData.isEmpty(), "picture"}};
    for (const auto &[set, label] : flags) {
        if (set)
            lines << QLatin1String(label);
    }
    lines << QStringLiteral("font = ") + font << QStringLiteral("font size = %1").arg(fontSize)
          << QStringLiteral("before space = %1").arg(beforeSpace) << QStringLiteral("after space = %1").arg(afterSpace)
          << QStringLiteral("alignment = %1").arg(alignment)
          << QStringLiteral("character style name = ") + characterStyleName
          << QStringLiteral("paragraph style name = ") + paragraphStyleName << QStringLiteral("text = ") + text;
    QString out;
    for (const QString &line : lines)
        out += QStringLiteral("  ") + line + u'\n';
    return out;
}
