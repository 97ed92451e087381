/*
 * Turns a loaded document into plain text that can be compared line by line. describeDocument
 * starts a list of lines with the page, then hands that list first to describeStyles and then to
 * describeParagraph for each paragraph in turn, and both append to it. The small formatters at the
 * top (quoted, colour, number) give text, colours and measures one fixed spelling, so that equal
 * content gives equal lines. Item lines are put together from what is peculiar to the kind of item
 * and, for runs, tabs and pictures, from the shared look().
 */
#include "document_description.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_object.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"

#include <QCryptographicHash>
#include <QStringList>

#include <algorithm>

namespace {

// Text on one line: backslashes doubled, control characters as \xNN.
QString quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // A quote or backslash gets its escape here and is then added itself by the else branch
        // below, so a"b comes out as "a\"b".
        if (c == u'\\' || c == u'"')
            out += u'\\';
        // A line feed becomes \x0a, while the typed characters \x0a become \\x0a, so the two stay
        // distinct.
        if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out + u'"';
}

QString colour(const QColor &color)
{
    // An invalid QColor would give the name of black, so it needs a word of its own. The name is
    // #rrggbb and leaves out alpha.
    return color.isValid() ? color.name() : QStringLiteral("none");
}

QString number(double value)
{
    // Six significant digits hide rounding noise: 0.1 + 0.2 gives 0.3, and 12.3456789 gives
    // 12.3457. Differences behind the sixth digit don't show.
    return QString::number(value, 'g', 6);
}

// The attributes the style defines, each as name=value.
QString definedCharacterValues(const FTCharacterStyle &style)
{
    // An attribute the style leaves open adds nothing, which differs from one defined as off:
    // bold=0 means the style defines bold and turns it off.
    QStringList values;
    if (style.isFontNameDefined())
        values << QStringLiteral("font=") + quoted(style.getFontName());
    if (style.isFontSizeDefined())
        values << QStringLiteral("size=%1").arg(style.getFontSize());
    if (style.isBoldDefined())
        values << QStringLiteral("bold=%1").arg(int(style.getBold()));
    if (style.isItalicDefined())
        values << QStringLiteral("italic=%1").arg(int(style.getItalic()));
    if (style.isUnderlineDefined())
        values << QStringLiteral("underline=%1").arg(int(style.getUnderline()));
    if (style.isStrikeThroughDefined())
        values << QStringLiteral("strike=%1").arg(int(style.getStrikeThrough()));
    if (style.isScriptLevelDefined())
        values << QStringLiteral("script=%1").arg(style.getScriptLevel());
    if (style.isTextColorDefined())
        values << QStringLiteral("colour=") + colour(style.getTextColor());
    if (style.isBackgroundColorDefined())
        values << QStringLiteral("background=") + colour(style.getBackgroundColor());
    // There are three outcomes: no entry when the mark isn't defined, mark=off when it is defined
    // but off, and the colour when it is on.
    bool markOn = false;
    if (style.isMarkDefined(markOn))
        values << QStringLiteral("mark=") + (markOn ? colour(style.getMarkColor()) : QStringLiteral("off"));
    return values.join(u' ');
}

QString definedParagraphValues(const FTParagraphStyle &style)
{
    QStringList values;
    if (style.isAlignmentDefined())
        values << QStringLiteral("align=%1").arg(style.getAlignment());
    if (style.isLineSpacingDefined())
        values << QStringLiteral("spacing=") + number(style.getLineSpacing());
    if (style.isBeforeSpaceDefined())
        values << QStringLiteral("before=") + number(style.getBeforeSpace());
    if (style.isAfterSpaceDefined())
        values << QStringLiteral("after=") + number(style.getAfterSpace());
    if (style.isFirstIndentDefined())
        values << QStringLiteral("first=") + number(style.getFirstIndent());
    if (style.isLeftMarginDefined())
        values << QStringLiteral("left=") + number(style.getLeftMargin());
    if (style.isRightMarginDefined())
        values << QStringLiteral("right=") + number(style.getRightMargin());
    return values.join(u' ');
}

void describeStyles(const FTDocument &document, QStringList &lines)
{
    // Collected apart from the caller's list, so that the sort below leaves the page line at its
    // head.
    QStringList styles;
    for (const auto &style : document.getCharacterStyles())
        styles << QStringLiteral("character style %1 %2").arg(quoted(style->getStyleName()), definedCharacterValues(*style));
    // One arg() call with several strings fills the places in a single pass, so a style name that
    // holds "%2" is left as it is. Chained calls would replace it.
    for (const auto &style : document.getParagraphStyles())
        styles << QStringLiteral("paragraph style %1 %2 %3")
                      .arg(quoted(style->getStyleName()), definedCharacterValues(*style), definedParagraphValues(*style));
    // Sorts whole lines, so the order in which the document keeps its styles doesn't matter;
    // styles of the same name fall in order of their values.
    std::sort(styles.begin(), styles.end());
    lines << styles;
}

QString styleName(const FTCharacterStyle *style)
{
    // The bare word none stands for a null style; a style called none would appear in quotes.
    return style ? quoted(style->getStyleName()) : QStringLiteral("none");
}

// What every item shows: lines, mark and colours.
QString look(const FTObject &item)
{
    // The colour is always given, the rest only where it applies, so a plain item shows nothing
    // but its colour.
    QStringList values{QStringLiteral("colour=") + colour(item.textColor)};
    if (item.underline)
        values << QStringLiteral("underline");
    if (item.strikeThrough)
        values << QStringLiteral("strike");
    if (item.marked)
        values << QStringLiteral("mark=") + colour(item.markColor);
    if (item.useBackgroundColor())
        values << QStringLiteral("background=") + colour(item.getBackgroundColor());
    return values.join(u' ');
}

QString runLook(const FTDocument &document, const FTStyleRun &run)
{
    QStringList values{QStringLiteral("font=") + quoted(run.font()), QStringLiteral("size=%1").arg(run.fontSize())};
    if (run.bold)
        values << QStringLiteral("bold");
    if (run.italic)
        values << QStringLiteral("italic");
    if (run.scriptLevel != 0)
        values << QStringLiteral("script=%1").arg(run.scriptLevel);
    // Number 0 adds no entry. Any other number is looked up, and one that finds no style shows as
    // style=none.
    if (run.getCharacterStyle() != 0)
        values << QStringLiteral("style=") + styleName(document.getCharacterStyle(run.getCharacterStyle()));
    return values.join(u' ');
}

QString pictureDescription(const FTPicture &picture)
{
    int width = 0;
    int height = 0;
    picture.getCurrentSize(width, height);
    const FTPicture::Encoding encoding = picture.encoding();
    // The hash covers all the encoded bytes, so the same image encoded differently shows as a
    // difference. Sixteen hex digits are the first 8 of SHA-1's 20 bytes.
    const QByteArray hash = QCryptographicHash::hash(encoding.bytes, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("%1x%2 %3 %4 bytes sha1=%5")
        .arg(QString::number(width), QString::number(height), QString::fromLatin1(encoding.format),
             QString::number(encoding.bytes.size()), QString::fromLatin1(hash));
}

QString itemDescription(const FTDocument &document, FTObject &item)
{
    // The casts below are unchecked and rely on kind() agreeing with the item's real class. A kind
    // without a case of its own ends at the last return, which shows the item's text.
    switch (item.kind()) {
    case ItemKind::run: {
        const auto &run = static_cast<const FTStyleRun &>(item);
        return QStringLiteral("run %1 %2 %3").arg(quoted(run.text()), runLook(document, run), look(item));
    }
    case ItemKind::tab:
        return QStringLiteral("tab ") + look(item);
    case ItemKind::marker:
        return QStringLiteral("marker");
    case ItemKind::hiddenText: {
        const auto &hidden = static_cast<const FTHiddenText &>(item);
        return QStringLiteral("hidden %1 numbers=%2")
            .arg(quoted(QString::fromLatin1(hidden.inside())), quoted(hidden.numbers().toText()));
    }
    case ItemKind::picture:
        return QStringLiteral("picture %1 %2").arg(pictureDescription(static_cast<const FTPicture &>(item)), look(item));
    case ItemKind::other:
        break;
    }
    return QStringLiteral("other item ") + quoted(item.getText(true));
}

void describeParagraph(const FTDocument &document, FTParagraph &paragraph, QStringList &lines)
{
    const ParagraphAttributes a = paragraph.getParagraphAttributes();
    QStringList tabs;
    for (const double stop : paragraph.ownTabStops())
        tabs << number(stop);
    // Unlike a style's line, this one gives every value, set or not. The parts are joined first so
    // that they enter the list as one line; a paragraph without tab stops of its own ends in
    // tabs=[].
    lines << QStringList{QStringLiteral("paragraph style=") + styleName(document.getParagraphStyle(a.paragraphStyle)),
                         QStringLiteral("align=%1").arg(a.alignment),
                         QStringLiteral("spacing=") + number(a.lineSpacing),
                         QStringLiteral("before=") + number(a.beforeSpace),
                         QStringLiteral("after=") + number(a.afterSpace),
                         QStringLiteral("first=") + number(a.firstIndent),
                         QStringLiteral("left=") + number(a.leftMargin),
                         QStringLiteral("right=") + number(a.rightMargin),
                         QStringLiteral("background=") + colour(a.backgroundColor),
                         QStringLiteral("break=%1").arg(int(a.pageBreak)),
                         QStringLiteral("tabs=[%1]").arg(tabs.join(u','))}
                 .join(u' ');
    lines << QStringLiteral("  text ") + quoted(paragraph.getText(true));
    // Items keep their order in the paragraph, since that order is part of what is compared. Each
    // index below the count must give an item, as the pointer is dereferenced unchecked.
    for (int i = 0; i < paragraph.getItemCount(); ++i)
        lines << QStringLiteral("  ") + itemDescription(document, *paragraph.getItem(i));
}

} // namespace

QString describeDocument(FTDocument &document)
{
    QStringList lines;
    lines << QStringLiteral("page %1x%2 margins %3 %4 %5 %6")
                 .arg(number(document.getPageWidth()), number(document.getPageHeight()),
                      number(document.getTopMargin()), number(document.getBottomMargin()),
                      number(document.getLeftMargin()), number(document.getRightMargin()));
    describeStyles(document, lines);
    for (int i = 0; i < document.getParagraphCount(); ++i)
        describeParagraph(document, *document.getParagraph(i), lines);
    // The page line is always there, so the result is never empty; the added line feed ends the
    // last line too.
    return lines.join(u'\n') + u'\n';
}
