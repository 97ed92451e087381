/*
 * Collects formatting in contexts and turns it into RTF, one paragraph behind the caller. The
 * setters fill the context in force, `newParagraph` writes out the paragraph before it, and
 * `getRTFPieces` writes the last one and puts the header in front. The font and colour lists are
 * shared by body, styles and header: writing the body adds entries, so the tables can only be
 * written once the body is finished. Default settings belong before the first `newParagraph`,
 * because that call fixes the numbering.
 */
#include "richtext/rtf/rtf_writer.h"

#include <algorithm>
#include <iterator>
#include <utility>

using RTFUtilities::colorToString;
using RTFUtilities::inchesToTWIPS;

// Until the first `newParagraph`, the setters describe the document's defaults, among them the
// font that becomes font 0.
RTFWriter::RTFWriter() : currentContext_(&defaultContext_) {}

RTFWriter::~RTFWriter() = default;

void RTFWriter::newParagraph()
{
    // Numbering has to start before any paragraph is written, since the paragraph's words contain
    // those numbers.
    startNumbering();
    // The previous paragraph is still in `paragraph_` and must be written before the clearing
    // below.
    writeParagraph();
    paragraph_.clear();
    paragraphOpen_ = true;
    currentContext_ = &paragraph_;
    // A group left open belonged to the previous paragraph; without this reset the setters would
    // go on writing to it.
    subcontext_ = nullptr;
}

// Groups do not nest: each is made from the paragraph's (or default) context, so a second call
// without `endGroup` opens a sibling. Ending a group only sends the setters back to the outer
// context.
void RTFWriter::startGroup() { subcontext_ = currentContext_->newSubcontext(); }
void RTFWriter::endGroup() { subcontext_ = nullptr; }

void RTFWriter::addCharacterStyle(std::unique_ptr<RTFCharacterStyle> style)
{
    characterStyles_.push_back(std::move(style));
    // Before numbering has started the style just waits in the list; afterwards it needs its
    // number at once, as `startNumbering` does not run a second time.
    if (numbering_)
        numberCharacterStyle(*characterStyles_.back());
}

void RTFWriter::addParagraphStyle(std::unique_ptr<RTFParagraphStyle> style)
{
    paragraphStyles_.push_back(std::move(style));
    if (numbering_)
        numberStyle(*paragraphStyles_.back());
}

// Paragraph and character styles draw from one counter, so no number is used for both kinds.
void RTFWriter::numberStyle(RTFCharacterStyle &style) { style.setStyleNumber(numberedStyles_++); }

void RTFWriter::numberCharacterStyle(RTFCharacterStyle &style)
{
    // "\cs0" is no style to readers: character styles are numbered from 1.
    numberedStyles_ = qMax(numberedStyles_, 1);
    // With two paragraph styles numbered 0 and 1 the counter stands at 2 and is left alone; with
    // none it moves from 0 to 1 first.
    numberStyle(style);
}

void RTFWriter::startNumbering()
{
    if (numbering_)
        return;
    numbering_ = true;
    // With a default font the other fonts count from 1; without one the list keeps its start at 0,
    // and the first font found becomes font 0.
    if (!defaultContext_.font.isEmpty()) {
        fontList_.preset(defaultContext_.font, "\\f0");
        fontList_.setFirstNumber(1);
    }
    defaultContext_.findFontNames(fontList_);
    // Entered before any other colour so that black gets the list's first number, 1.
    colorList_.enter(colorToString(QColor(0, 0, 0)));
    defaultContext_.findColors(colorList_);
    for (const auto &style : paragraphStyles_)
        numberStyle(*style);
    for (const auto &style : characterStyles_)
        numberCharacterStyle(*style);
}

void RTFWriter::writeParagraph()
{
    if (!paragraphOpen_)
        return;
    paragraph_.findFontNames(fontList_);
    paragraph_.findColors(colorList_);
    // The text is cut only between paragraphs, so a piece may run past `pieceBytes`. The reserve
    // of a quarter more leaves room for the paragraph that crosses the mark without another
    // reallocation.
    if (content_.size() >= pieceBytes) {
        written_.append(std::exchange(content_, QByteArray()));
        content_.reserve(pieceBytes + pieceBytes / 4);
    }
    // A paragraph's group stays open until the next one starts. The last is closed by
    // `getRTFPieces` without "\par", which would otherwise add an empty paragraph at the end.
    if (paragraphsWritten_ > 0)
        content_ += "\\par}";
    content_ += "{\\pard ";
    // Both buffers are passed because a picture ends the current text: that text and the picture's
    // bytes go to `written_`, and `content_` continues behind them.
    paragraph_.appendRTF(*this, written_, content_);
    ++paragraphsWritten_;
    paragraphOpen_ = false;
}

void RTFWriter::setPageSize(double width, double height)
{
    // For example, 8.5 inches become 12240 twips.
    docAttributes_.pageWidth = inchesToTWIPS(width);
    docAttributes_.pageHeight = inchesToTWIPS(height);
}

void RTFWriter::setDocumentMargins(double left, double right, double top, double bottom)
{
    docAttributes_.leftMargin = inchesToTWIPS(left);
    docAttributes_.rightMargin = inchesToTWIPS(right);
    docAttributes_.topMargin = inchesToTWIPS(top);
    docAttributes_.bottomMargin = inchesToTWIPS(bottom);
}

void RTFWriter::addTabStop(double inches) { getContext().addTabStop(inches); }
void RTFWriter::setAfterSpace(double inches) { getContext().afterSpace = inches; }
void RTFWriter::setAlignment(int alignment) { getContext().alignment = alignment; }
void RTFWriter::setBackgroundColor(const QColor &color)
{
    getContext().backgroundColor = color;
    // The flag records that a colour was given, which the colour value alone would not tell.
    getContext().useBackgroundColor = true;
}
void RTFWriter::setBeforeSpace(double inches) { getContext().beforeSpace = inches; }
void RTFWriter::setBold() { getContext().bold = true; }
void RTFWriter::setCharacterStyle(const QString &name) { getContext().characterStyleName = name; }
void RTFWriter::setFormattingWhole() { getContext().formattingWhole = true; }
void RTFWriter::setFirstIndent(double inches) { getContext().firstIndent = inches; }
void RTFWriter::setFont(const QString &name) { getContext().font = name; }
void RTFWriter::setFontSize(int points) { getContext().fontSize = points; }
void RTFWriter::setForegroundColor(const QColor &color)
{
    getContext().foregroundColor = color;
    getContext().useForegroundColor = true;
}
void RTFWriter::setHiddenText(const QByteArray &inside, const HiddenTextNumbers &numbers)
{
    RTFContext &context = getContext();
    context.hidden = inside;
    context.hiddenNumbers = numbers;
    // Hidden content takes the place of any text set on this context earlier.
    context.text.clear();
}
void RTFWriter::setItalic() { getContext().italic = true; }
void RTFWriter::setLeftMargin(double inches) { getContext().leftMargin = inches; }
void RTFWriter::setLineSpacing(double multiple) { getContext().lineSpacing = multiple; }
void RTFWriter::setPageBreak() { getContext().pageBreak = true; }
void RTFWriter::setParagraphBackgroundColor(const QColor &color)
{
    getContext().paragraphBackgroundColor = color;
    getContext().useParagraphBackgroundColor = true;
}
void RTFWriter::setParagraphStyle(const QString &name) { getContext().paragraphStyleName = name; }
void RTFWriter::setPicture(const RTFUtilities::PictureGroup &picture) { getContext().picture = picture; }
void RTFWriter::setPlain() { getContext().plain = true; }
void RTFWriter::setRightMargin(double inches) { getContext().rightMargin = inches; }
void RTFWriter::setStrikeThrough() { getContext().strikeThrough = true; }
void RTFWriter::setSubscript(int points) { getContext().setSubscript(points); }
void RTFWriter::setSuperscript(int points) { getContext().setSuperscript(points); }
void RTFWriter::setText(const QString &text)
{
    // The context holds its text already escaped, and a second call replaces the first text
    // instead of adding to it.
    QByteArray &escaped = getContext().text;
    escaped.clear();
    appendEscapedText(text, escaped);
}
void RTFWriter::setUnderline() { getContext().underline = true; }

QByteArray RTFWriter::escapeText(const QString &text)
{
    QByteArray out;
    appendEscapedText(text, out);
    return out;
}

void RTFWriter::appendEscapedText(const QString &text, QByteArray &out)
{
    appendEscaped(text, out, true);
}

void RTFWriter::appendEscapedName(const QString &name, QByteArray &out)
{
    appendEscaped(name, out, false);
}

// The order of the branches matters: the special hyphens, the no-break space and the quotes must
// be caught before the general branches that would write them by code.
void RTFWriter::appendEscaped(const QString &text, QByteArray &out, bool quoteWords)
{
    // The typographic quotes as the words that readers know them by (a name keeps its
    // characters by code: the name's reader leaves words out).
    static const std::pair<char16_t, const char *> quotes[] = {
        {0x2018, "\\lquote "}, {0x2019, "\\rquote "}, {0x201C, "\\ldblquote "}, {0x201D, "\\rdblquote "}};
    static constexpr char hex[] = "0123456789abcdef";
    const auto appendUnicode = [&out](int value) {
        out += "\\uc0\\u";
        out += QByteArray::number(value);
        out += ' ';
    };
    out.reserve(out.size() + text.size());
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c < 128) {
            out += char(c);
        } else if (c == 0x00AD || c == 0x2011 || c == 0x00A0) {
            // The optional and the non-breaking hyphen, the no-break space.
            out += c == 0x00AD ? "\\-" : c == 0x2011 ? "\\_" : "\\~";
        } else if (const auto *quote = std::find_if(std::begin(quotes), std::end(quotes),
                                                    [c](const auto &entry) { return entry.first == c; });
                   quoteWords && quote != std::end(quotes)) {
            out += quote->second;
        } else if (c < 256) {
            // One byte as two digits: U+00E9 gives "\'e9".
            out += "\\'";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else if (c < 32768) {
            appendUnicode(c);
        } else {
            // Above 32767 as negative numbers; a character beyond the first 65536 as the two
            // halves of its surrogate pair, so readers get the one character.
            appendUnicode(int(c) - 65536);
            if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
                ++p;
                out += "\\u";
                out += QByteArray::number(int(*p) - 65536);
                out += ' ';
            }
        }
    }
}

// Const although it may add an entry: styles ask for numbers through a const writer, which is why
// the lists are mutable.
QByteArray RTFWriter::getFontNumber(const QString &name) const { return fontList_.enter(name); }

namespace {

// A font of a character set is entered under its name, a NUL (which no name holds) and the set.
constexpr QChar characterSetMark = QChar(0);

} // namespace

QByteArray RTFWriter::getFontNumber(const QString &name, int characterSet) const
{
    // "Arial" with set 204 and plain "Arial" are different keys and get separate numbers; a
    // negative set uses the bare name.
    return fontList_.enter(characterSet < 0 ? name : name + characterSetMark + QString::number(characterSet));
}

// The key is the "r g b" text that `writeColorTable` splits again.
QByteArray RTFWriter::getColorNumber(const QColor &color) const { return colorList_.enter(colorToString(color)); }

namespace {

// Names match regardless of case, and among duplicates the style added first wins.
template <typename Style>
const Style *findStyle(const std::vector<std::unique_ptr<Style>> &styles, const QString &name)
{
    for (const auto &style : styles) {
        if (style->getStyleName().compare(name, Qt::CaseInsensitive) == 0)
            return style.get();
    }
    return nullptr;
}

template <typename Style>
QByteArray styleWords(const std::vector<std::unique_ptr<Style>> &styles, const QString &name, const char *word,
                      const RTFWriter &writer)
{
    // Asking for the style's attributes can enter fonts and colours, so this has to happen before
    // the tables are written.
    const Style *style = findStyle(styles, name);
    return style ? word + QByteArray::number(style->getStyleNumber()) + ' ' + style->getAttributes(writer).toLatin1()
                 : QByteArray();
}

} // namespace

const RTFCharacterStyle *RTFWriter::findCharacterStyle(const QString &name) const
{
    return findStyle(characterStyles_, name);
}

QByteArray RTFWriter::getParagraphStyle(const QString &name) const
{
    return styleWords(paragraphStyles_, name, "\\s", *this);
}

QByteArray RTFWriter::getCharacterStyle(const QString &name) const
{
    return styleWords(characterStyles_, name, "\\cs", *this);
}

void RTFWriter::writeFontTable(QByteArray &out) const
{
    out += "{\\fonttbl ";
    // `startNumbering` preset this font to "\f0", so its entry carries that fixed number.
    if (!defaultContext_.font.isEmpty()) {
        out += "{\\f0\\fnil ";
        appendEscapedName(defaultContext_.font, out);
        out += ";}";
    }
    for (const QString &key : fontList_.keys()) {
        // Splits the key made by `getFontNumber`. Without a mark the position is -1, and
        // `left(-1)` below returns the whole name.
        const qsizetype mark = key.lastIndexOf(characterSetMark);
        out += '{' + fontList_.word(key) + "\\fnil";
        if (mark >= 0)
            out += "\\fcharset" + QStringView(key).sliced(mark + 1).toLatin1();
        out += ' ';
        appendEscapedName(key.left(mark), out);
        out += ";}";
    }
    out += '}';
}

void RTFWriter::writeColorTable(QByteArray &out) const
{
    // The lone semicolon is entry 0, the reader's automatic colour. Readers number colours by
    // their position, so the entries must follow in the order of their numbers, from 1.
    out += "{\\colortbl ;";
    for (const QString &key : colorList_.keys()) {
        const QStringList parts = key.split(u' ');
        out += "\\red" + parts.value(0).toLatin1() + "\\green" + parts.value(1).toLatin1() + "\\blue"
            + parts.value(2).toLatin1() + ';';
    }
    out += '}';
}

void RTFWriter::writeStylesheet(QByteArray &out) const
{
    if (paragraphStyles_.empty() && characterStyles_.empty())
        return;
    out += "{\\stylesheet ";
    for (const auto &style : paragraphStyles_) {
        // The words come first, then the name, which the semicolon ends; the number is the one the
        // body uses for this style.
        out += "{\\s" + QByteArray::number(style->getStyleNumber()) + ' ' + style->getAttributes(*this).toLatin1();
        appendEscapedName(style->getStyleName(), out);
        out += ";}";
    }
    for (const auto &style : characterStyles_) {
        // "\*" lets a reader that does not know character styles skip the group; "\additive" lays
        // the style over the paragraph's formatting.
        out += "{\\*\\cs" + QByteArray::number(style->getStyleNumber()) + " \\additive "
            + style->getAttributes(*this).toLatin1();
        appendEscapedName(style->getStyleName(), out);
        out += ";}";
    }
    out += '}';
}

void RTFWriter::writePreliminaries(QByteArray &out) const
{
    const std::pair<const char *, int> words[] = {
        {"\\margl", docAttributes_.leftMargin},  {"\\margr", docAttributes_.rightMargin},
        {"\\margt", docAttributes_.topMargin},   {"\\margb", docAttributes_.bottomMargin},
        {"\\paperw", docAttributes_.pageWidth}, {"\\paperh", docAttributes_.pageHeight},
    };
    // All six words are written, whether or not the caller set a page size or margins.
    for (const auto &[word, value] : words)
        out += word + QByteArray::number(value) + ' ';
}

platform::ByteChunks RTFWriter::getRTFPieces()
{
    // Does nothing after a `newParagraph`; a document without paragraphs gets its numbers here.
    startNumbering();
    writeParagraph();
    if (paragraphsWritten_ > 0)
        content_ += '}';
    // Fonts and colours that only a style names belong in the tables too.
    for (const auto &style : paragraphStyles_)
        style->findFontNames(fontList_);
    for (const auto &style : characterStyles_)
        style->findFontNames(fontList_);
    for (const auto &style : characterStyles_)
        style->findColors(colorList_);
    for (const auto &style : paragraphStyles_)
        style->findColors(colorList_);
    // The header is built after the body and the styles have entered their fonts and colours; one
    // entered later would have a number but no entry in its table.
    QByteArray header = "{\\rtf1 \\ansi \\deff0 ";
    writeFontTable(header);
    writeColorTable(header);
    writeStylesheet(header);
    writePreliminaries(header);
    // Closes the "{\rtf1" group that the header opens.
    content_ += '}';
    platform::ByteChunks pieces;
    pieces.append(std::move(header));
    // The finished pieces come before the text still being filled, which holds the end of the
    // document. Both are emptied here, so the body can be fetched only once.
    pieces.append(std::move(written_));
    pieces.append(std::exchange(content_, QByteArray()));
    return pieces;
}
