/*
 * Builds a tree of formatted text pieces and turns it into RTF. A context holds the formatting and
 * text or picture of one piece, and newSubcontext hangs further pieces below it. Two walks over
 * the tree gather the fonts and colours into tables, and appendRTF then writes words, content and
 * nested groups in one pass, asking the writer for style, font and colour numbers. Every walk
 * stops at `used_`, because `contextList_` may also hold cleared contexts waiting for reuse.
 */
#include "richtext/rtf/rtf_context.h"

#include "richtext/rtf/rtf_hidden_numbers.h"
#include "richtext/rtf/rtf_table.h"
#include "richtext/rtf/rtf_writer.h"

using RTFUtilities::colorToString;
using RTFUtilities::inchesToTWIPS;

// The parent owns the result. Growth of the list moves only the owning pointers, so contexts
// handed out earlier stay where they are.
RTFContext *RTFContext::newSubcontext()
{
    // After a clear() of three subcontexts, the next three calls hand out the same three objects
    // in order; only the fourth allocates.
    if (used_ == contextList_.size())
        contextList_.push_back(std::make_unique<RTFContext>());
    return contextList_[used_++].get();
}

void RTFContext::clear()
{
    // Taken out first, since the assignment below would otherwise destroy the subcontexts and
    // reset their count.
    std::vector<std::unique_ptr<RTFContext>> subcontexts = std::move(contextList_);
    const size_t used = used_;
    QByteArray keptText = std::move(text);
    *this = RTFContext();
    keptText.clear();
    text = std::move(keptText);
    // Those past `used` were cleared earlier or never handed out. A pointer kept from before the
    // clear now refers to a blank context that may be handed out again.
    for (size_t i = 0; i < used; ++i)
        subcontexts[i]->clear();
    contextList_ = std::move(subcontexts);
}

void RTFContext::findFontNames(RTFTable &fonts) const
{
    if (!font.isEmpty())
        fonts.enter(font);
    for (size_t i = 0; i < used_; ++i)
        contextList_[i]->findFontNames(fonts);
}

void RTFContext::findColors(RTFTable &colors) const
{
    // A colour counts only while its flag is set; the value behind an unset flag is ignored.
    if (useBackgroundColor)
        colors.enter(colorToString(backgroundColor));
    if (useForegroundColor)
        colors.enter(colorToString(foregroundColor));
    if (useParagraphBackgroundColor)
        colors.enter(colorToString(paragraphBackgroundColor));
    for (size_t i = 0; i < used_; ++i)
        contextList_[i]->findColors(colors);
}

namespace {

// A control word with a decimal number and its delimiting blank.
void appendWord(QByteArray &out, const char *word, qint64 number)
{
    // The blank keeps text that follows from running into the number: "\fs24 5" shows a 5,
    // "\fs245" would be another size.
    out += word;
    out += QByteArray::number(number);
    out += ' ';
}

} // namespace

void RTFContext::appendDeparturesFrom(const RTFCharacterStyle &style, const RTFWriter &writer, QByteArray &out) const
{
    // What the style turns on and the text does not; the text's own words follow.
    if (style.getBold() && !bold)
        out += "\\b0 ";
    if (style.getItalic() && !italic)
        out += "\\i0 ";
    if (style.getUnderline() && !underline)
        out += "\\ulnone ";
    if (style.getStrikeThrough() && !strikeThrough)
        out += "\\strike0 ";
    if (style.isTextColorDefined() && !useForegroundColor)
        out += "\\cf" + writer.getColorNumber(QColor(0, 0, 0)) + ' ';
}

void RTFContext::appendHidden(const RTFWriter &writer, QByteArray &out) const
{
    if (hiddenNumbers.isEmpty()) {
        out += hidden;
        return;
    }
    // Its bytes are read in the font it stood in until it names one.
    if (!hiddenNumbers.font.name.isEmpty())
        out += writer.getFontNumber(hiddenNumbers.font.name, hiddenNumbers.font.characterSet) + ' ';
    // A font or colour its file's tables did not hold is the default font, the automatic colour.
    out += RTFHiddenNumbers::renumbered(hidden, [&](RTFHiddenNumbers::Table table, int number) -> QByteArray {
        if (table == RTFHiddenNumbers::Table::Font) {
            const auto font = hiddenNumbers.fonts.constFind(number);
            if (font == hiddenNumbers.fonts.constEnd())
                return {};
            // getFontNumber gives a whole word such as "\f3"; without its first two bytes the bare
            // number "3" remains.
            return font->name.isEmpty() ? QByteArray("0") : writer.getFontNumber(font->name, font->characterSet).sliced(2);
        }
        const auto color = hiddenNumbers.colors.constFind(number);
        if (color == hiddenNumbers.colors.constEnd())
            return {};
        return color->isValid() ? writer.getColorNumber(*color) : QByteArray("0");
    });
}

void RTFContext::appendRTF(const RTFWriter &writer, platform::ByteChunks &pieces, QByteArray &out) const
{
    if (pageBreak)
        out += "\\pagebb";
    if (!paragraphStyleName.isEmpty()) {
        const QByteArray style = writer.getParagraphStyle(paragraphStyleName);
        // The style's character words must not reach the paragraph's text.
        if (!style.isEmpty())
            out += style + "\\plain ";
    }
    // Must come after the paragraph style, whose "\plain" would undo the character style, and
    // before the text's own words, which override it.
    if (!characterStyleName.isEmpty()) {
        out += writer.getCharacterStyle(characterStyleName);
        const RTFCharacterStyle *style = writer.findCharacterStyle(characterStyleName);
        if (style && formattingWhole)
            appendDeparturesFrom(*style, writer, out);
    }
    // Indexed by `alignment`: 0 left, 1 centred, 2 right, 3 justified. Another value writes no
    // word.
    static const char *const alignments[] = {"\\ql ", "\\qc ", "\\qr ", "\\qf "};
    if (alignment >= 0 && alignment <= 3)
        out += alignments[alignment];
    if (beforeSpace > 0)
        appendWord(out, "\\sb", inchesToTWIPS(beforeSpace));
    if (afterSpace > 0)
        appendWord(out, "\\sa", inchesToTWIPS(afterSpace));
    // Spacing is a multiple of single spacing, which is 240: 1.5 gives "\sl360 \slmult1 ".
    if (lineSpacing > 0) {
        appendWord(out, "\\sl", RTFUtilities::toInt32(lineSpacing * 240));
        out += "\\slmult1 ";
    }
    // Indents may be negative, unlike the spacings above, so only zero is left out: a first line
    // hanging by a quarter inch is "\fi-360 ".
    if (leftMargin != 0)
        appendWord(out, "\\li", inchesToTWIPS(leftMargin));
    if (rightMargin != 0)
        appendWord(out, "\\ri", inchesToTWIPS(rightMargin));
    if (firstIndent != 0)
        appendWord(out, "\\fi", inchesToTWIPS(firstIndent));
    if (useParagraphBackgroundColor)
        out += "\\cbpat" + writer.getColorNumber(paragraphBackgroundColor) + ' ';
    if (!font.isEmpty())
        out += writer.getFontNumber(font) + ' ';
    // RTF counts font sizes in half points: 12 becomes "\fs24 ". Widened before doubling so that a
    // large size cannot overflow.
    if (fontSize > 0)
        appendWord(out, "\\fs", 2 * qint64(fontSize));
    if (bold)
        out += "\\b ";
    if (italic)
        out += "\\i ";
    if (underline)
        out += "\\ul ";
    if (strikeThrough)
        out += "\\strike ";
    if (useForegroundColor)
        out += "\\cf" + writer.getColorNumber(foregroundColor) + ' ';
    // The same colour number goes into both background words; number 3 gives "\chshdng0\chcbpat3
    // \cb3 ". RTFReader takes either one as the background.
    if (useBackgroundColor) {
        const QByteArray number = writer.getColorNumber(backgroundColor);
        out += "\\chshdng0\\chcbpat" + number + " \\cb" + number + ' ';
    }
    // Only the sign counts: levels 1 and 2 both write "\super ".
    if (scriptLevel_ > 0)
        out += "\\super ";
    else if (scriptLevel_ < 0)
        out += "\\sub ";
    for (double stop : tabstops)
        appendWord(out, "\\tx", inchesToTWIPS(stop));
    appendHidden(writer, out);
    // A picture replaces the context's own text; with both set, the text is not written.
    if (!picture.isEmpty())
        picture.appendTo(pieces, out);
    else
        out += text;
    // Braces end a subcontext's formatting with its group, while it inherits what was written
    // before: in "\b a{\i b}c" the b is bold italic and the c only bold.
    for (size_t i = 0; i < used_; ++i) {
        out += '{';
        contextList_[i]->appendRTF(writer, pieces, out);
        out += '}';
    }
}

// Tells only equal (0) from different (-1), so it gives no order to sort by. Text, picture and
// subcontexts take no part beyond the tab case.
int RTFContext::Operator_Compare(const RTFContext &other) const
{
    // A lone tab matches any one-byte text whatever the formatting of either. Equality therefore
    // does not carry over: a bold "a" and an italic "b" each match a tab but not each other.
    if (text.size() == 1 && other.text.size() == 1 && (text == "\t" || other.text == "\t"))
        return 0;
    const auto same = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    // Colours are compared even when their flags are off, so a leftover value makes two contexts
    // differ.
    const bool equal = afterSpace == other.afterSpace && alignment == other.alignment
        && backgroundColor == other.backgroundColor && beforeSpace == other.beforeSpace && bold == other.bold
        && same(characterStyleName, other.characterStyleName) && same(font, other.font)
        && fontSize == other.fontSize && paragraphBackgroundColor == other.paragraphBackgroundColor
        && foregroundColor == other.foregroundColor && formattingWhole == other.formattingWhole && hidden == other.hidden
        && hiddenNumbers == other.hiddenNumbers
        && italic == other.italic && pageBreak == other.pageBreak
        && same(paragraphStyleName, other.paragraphStyleName) && plain == other.plain
        && strikeThrough == other.strikeThrough && underline == other.underline
        && useBackgroundColor == other.useBackgroundColor && useForegroundColor == other.useForegroundColor
        && useParagraphBackgroundColor == other.useParagraphBackgroundColor;
    return equal ? 0 : -1;
}

// Describes this context alone, without its subcontexts; flags appear only when set.
QString RTFContext::dump() const
{
    QStringList lines;
    const std::pair<bool, const char *> flags[] = {
        {bold, "bold"}, {italic, "italic"}, {plain, "plain"}, {strikeThrough, "strikethrough"}, {underline, "underline"},
        {!picture.isEmpty(), "picture"}};
    for (const auto &[set, label] : flags) {
        if (set)
            lines << QLatin1String(label);
    }
    // Latin-1 turns each byte into one character, so the text shows its raw RTF bytes.
    lines << QStringLiteral("font = ") + font << QStringLiteral("font size = %1").arg(fontSize)
          << QStringLiteral("before space = %1").arg(beforeSpace) << QStringLiteral("after space = %1").arg(afterSpace)
          << QStringLiteral("alignment = %1").arg(alignment)
          << QStringLiteral("character style name = ") + characterStyleName
          << QStringLiteral("paragraph style name = ") + paragraphStyleName
          << QStringLiteral("text = ") + QString::fromLatin1(text);
    QString out;
    for (const QString &line : lines)
        out += QStringLiteral("  ") + line + u'\n';
    return out;
}
