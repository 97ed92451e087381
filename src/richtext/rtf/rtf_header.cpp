// The header of an RTF text: preamble, font table, colour table and stylesheet, the look-ups
// the body uses and the styles rebuilt from the stylesheet.
#include "richtext/rtf/rtf_reader.h"

#include "richtext/rtf/rtf_byte_scan.h"
#include "richtext/rtf/rtf_hidden_numbers.h"
#include "richtext/rtf/rtf_preprocessing.h"
#include "richtext/rtf/rtf_table_groups.h"
#include "richtext/rtf/rtf_tokens.h"

#include <QRegularExpression>

#include <optional>

namespace {

QByteArray afterFirst(const QByteArray &piece, const char *word)
{
    QByteArray rest = piece;
    const qsizetype at = rest.indexOf(word);
    if (at >= 0)
        rest.remove(at, qstrlen(word));
    return rest.trimmed();
}

// Each control word of the text with its parameter, in order.
template <typename Use>
void forEachWord(const QByteArray &text, Use use)
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype from = 0;
    while (RTFTokens::findToken(text.constData(), text.size(), from, start, end)) {
        QByteArray word;
        QByteArray param;
        RTFReader::parseCommand(text.mid(start, end - start), word, param);
        use(word.toLower(), param);
        from = end;
    }
}

// Whether "\u" or "\uc" with a number stands at the position: characters of a name.
bool isUnicodeWord(QByteArrayView text, qsizetype at)
{
    qsizetype p = at + 1;
    if (p < text.size() && text[p] == 'u')
        ++p;
    else
        return false;
    if (p < text.size() && text[p] == 'c')
        ++p;
    if (p < text.size() && text[p] == '-')
        ++p;
    return p < text.size() && RTFTokens::isDigit(text[p]);
}

// The name in the text of a table entry: its control words (but "\u" and "\uc", characters
// of the name) and group braces left out, escapes kept for the conversion to characters.
QByteArray nameText(QByteArrayView entry)
{
    QByteArray name;
    name.reserve(entry.size());
    const char *data = entry.data();
    const qsizetype size = entry.size();
    for (qsizetype i = 0; i < size;) {
        const qsizetype end = RTFTokens::tokenAt(data, size, i);
        if (end < 0) {
            name += data[i++];
            continue;
        }
        const bool word = data[i] == '\\' && (RTFTokens::isLetter(data[i + 1]) || data[i + 1] == '*');
        if (data[i] != '{' && data[i] != '}' && (!word || isUnicodeWord(entry, i)))
            name.append(data + i, end - i);
        i = end;
    }
    return name.trimmed();
}

// The table without the words that stand for line ends of the source: entries split as they
// stand on one line.
QByteArray withoutLineEnds(const QByteArray &table)
{
    QByteArray result;
    result.reserve(table.size());
    const QByteArrayView word(RTFPreprocessing::lineEndWord);
    for (qsizetype i = 0; i < table.size();) {
        const qsizetype end = i + word.size();
        if (QByteArrayView(table).sliced(i).startsWith(word) && !RTFPreprocessing::isEscaped(table, i)
            && (end == table.size() || !RTFTokens::isLetter(table[end]))) {
            i = end < table.size() && table[end] == ' ' ? end + 1 : end;
            continue;
        }
        result += table[i++];
    }
    return result;
}

// The key of a stylesheet entry: its first "\s", "\*\cs" or "\*\ts" word with a number, as
// "s1", "cs10", "ts11", and where the definition behind the number (and one blank) begins.
struct StyleKey {
    QByteArray key;
    qsizetype definition = 0;
};

std::optional<StyleKey> styleKeyOf(QByteArrayView entry)
{
    static const struct {
        QByteArrayView word;
        QByteArrayView key;
    } kinds[] = {{"s", "s"}, {"*\\cs", "cs"}, {"*\\ts", "ts"}};
    for (qsizetype at = entry.indexOf('\\'); at >= 0; at = entry.indexOf('\\', at + 1)) {
        const QByteArrayView behind = entry.sliced(at + 1);
        for (const auto &kind : kinds) {
            if (!behind.startsWith(kind.word))
                continue;
            qsizetype end = kind.word.size();
            while (end < behind.size() && RTFTokens::isDigit(behind[end]))
                ++end;
            if (end == kind.word.size())
                continue;
            const QByteArray key = kind.key.toByteArray() + behind.sliced(kind.word.size(), end - kind.word.size()).toByteArray();
            return StyleKey{key, at + 1 + (end < behind.size() && behind[end] == ' ' ? end + 1 : end)};
        }
    }
    return std::nullopt;
}

} // namespace

void RTFReader::parseHeaderAndDocument(const QByteArray &text)
{
    // The header lies in the first part, at its start: a copy of its own. The body points into
    // the text, which outlives its reading. The opening words act whatever follows them; without
    // a table behind them the body reads them too.
    const RTFTableGroups::Header header = RTFTableGroups::findHeader(text);
    header_ = QByteArray(text.constData(), header.end);
    document_ = QByteArray::fromRawData(text.constData() + header.end, text.size() - header.end);
    const QByteArrayView opening = QByteArrayView(text).first(header.openingEnd);
    if (RTFPreprocessing::startsWith(opening, "\\rtf"))
        parsePreamble(opening.toByteArray());
    headerGroups_.clear();
    if (header.end > 0 && header.openingEnd > 0)
        headerGroups_.append(QByteArrayView(header_).first(header.openingEnd));
    for (const RTFTableGroups::Table &table : header.tables) {
        headerGroups_.append(QByteArrayView(header_).sliced(table.start, table.end - table.start));
        parseTable(table, header_.constData());
    }
}

void RTFReader::parseTable(const RTFTableGroups::Table &table, const char *text)
{
    if (!table.isRead())
        return;
    // Only the small tables are copied to be read.
    const QByteArrayView piece(text + table.word, table.entriesEnd - table.word);
    switch (table.kind) {
    case RTFTableGroups::Kind::Fonts: parseFonts(piece.toByteArray()); break;
    case RTFTableGroups::Kind::Colours: parseColors(piece.toByteArray()); break;
    case RTFTableGroups::Kind::Styles: parseStyles(piece); break;
    default: break;
    }
}

void RTFReader::parsePreamble(const QByteArray &piece)
{
    forEachWord(piece, [this](const QByteArray &word, const QByteArray &param) {
        if (word == "\\uc") {
            currentStyleAttributes_->unicodeSkipCount = integerValue(param);
            ++styleVersion_;
        } else if (word == "\\ansi") {
            encoding_ = 0;
        } else if (word == "\\ansicpg") {
            codePage_ = integerValue(param);
        } else if (word == "\\mac") {
            encoding_ = 1;
        } else if (word == "\\pc") {
            encoding_ = 2;
        }
    });
}

void RTFReader::parseFonts(const QByteArray &piece)
{
    static const QRegularExpression number(QStringLiteral(R"(\\f(-?[0-9]+))"));
    static const QRegularExpression charset(QStringLiteral(R"(\\fcharset(-?[0-9]+))"));
    for (const QByteArray &rawPart : afterFirst(piece, "\\fonttbl").split(';')) {
        const QString part = QString::fromLatin1(rawPart.trimmed());
        if (part.isEmpty())
            continue;
        const auto numberMatch = number.match(part);
        if (!numberMatch.hasMatch())
            continue;
        RTFFont font;
        const auto charsetMatch = charset.match(part);
        font.characterSet = charsetMatch.hasMatch() ? integerValue(charsetMatch.captured(1).toLatin1()) : -1;
        font.font = RTFUtilities::convertEscapedCharacters(nameText(rawPart), textCharacterSet(font));
        fonts_.insert(integerValue(numberMatch.captured(1).toLatin1()), font);
        namesRead_ += font.font.size();
        NamesRead(namesRead_);
    }
}

void RTFReader::parseColors(const QByteArray &table)
{
    // Blanks between the three words are tolerated; components are cut to 255.
    static const QRegularExpression rgb(QStringLiteral(R"(\\red([0-9]+) ?\\green([0-9]+) ?\\blue([0-9]+))"));
    QByteArray rest = afterFirst(withoutLineEnds(table), "\\colortbl");
    if (rest.endsWith(';'))
        rest.chop(1);
    for (const QByteArray &rawPart : rest.split(';')) {
        const QByteArray part = rawPart.trimmed();
        if (part.isEmpty()) {
            colors_.append(QColor(0, 0, 0));
            continue;
        }
        const auto match = rgb.match(QString::fromLatin1(part));
        if (!match.hasMatch())
            continue;
        const auto component = [&](int n) { return qMin(integerValue(match.captured(n).toLatin1()), 255); };
        colors_.append(QColor(component(1), component(2), component(3)));
    }
}

HiddenTextNumbers RTFReader::hiddenNumbers(const QByteArray &inside) const
{
    HiddenTextNumbers numbers;
    // ANSI (0) and the default set (1) are what a text without a font is read in too.
    if (const RTFFont &font = getCurrentStyle().font; font.characterSet > 1)
        numbers.font = {font.font, font.characterSet};
    RTFHiddenNumbers::forEachNumber(inside, [&](RTFHiddenNumbers::Table table, int number) {
        if (table == RTFHiddenNumbers::Table::Font) {
            const RTFFont font = lookUpFont(number);
            numbers.fonts.insert(number, {font.font, font.characterSet});
        } else {
            // Entry 0 and a number outside the table name the automatic colour (no background).
            numbers.colors.insert(number, lookUpBackground(number).value_or(QColor()));
        }
    });
    return numbers;
}

void RTFReader::parseStyles(QByteArrayView piece)
{
    // The entries end at each ";", the braces of their groups left out; each one is taken as it
    // is read, its name counted before the next is gathered. The table is read where it lies,
    // behind its leading word.
    const QByteArrayView rest = piece.sliced(qstrlen("\\stylesheet")).trimmed();
    const QByteArray table = QByteArray::fromRawData(rest.data(), rest.size());
    QByteArray entry;
    const auto take = [&] {
        const QByteArrayView part = QByteArrayView(entry).trimmed();
        if (!part.isEmpty())
            addStyleEntry(part);
        entry.resize(0);
    };
    const char *data = table.constData();
    const auto stop = [](auto a, auto, auto) { return (a == ';') | (a == '{') | (a == '}'); };
    qsizetype from = 0;
    for (qsizetype at = RTFByteScan::find(data, table.size(), 0, stop); at >= 0;
         at = RTFByteScan::find(data, table.size(), at + 1, stop)) {
        if (data[at] != ';' && RTFPreprocessing::isEscaped(table, at))
            continue;
        entry.append(data + from, at - from);
        from = at + 1;
        if (data[at] == ';')
            take();
    }
    entry.append(data + from, table.size() - from);
    take();
}

void RTFReader::addStyleEntry(QByteArrayView entry)
{
    QByteArray key = "default";
    QByteArray value = entry.toByteArray();
    if (const std::optional<StyleKey> found = styleKeyOf(entry)) {
        key = found->key;
        value = entry.sliced(found->definition).toByteArray();
    }
    if (!styles_.contains(key))
        styleKeys_.append(key);
    namesRead_ += styleName(value).size();
    styles_.insert(key, std::move(value));
    NamesRead(namesRead_);
}

QString RTFReader::styleName(const QByteArray &definition, qsizetype *nameStart) const
{
    // The words at the start of the definition, then the name.
    qsizetype start = 0;
    for (;;) {
        qsizetype end = 0;
        if (start < definition.size() && definition[start] == '\\'
            && (end = RTFTokens::tokenAt(definition.constData(), definition.size(), start)) > start + 1
            && RTFTokens::isLetter(definition[start + 1]) && !isUnicodeWord(definition, start))
            start = end;
        else
            break;
    }
    if (nameStart)
        *nameStart = start;
    return RTFUtilities::convertEscapedCharacters(nameText(QByteArrayView(definition).sliced(start)),
                                                  textCharacterSet(RTFFont()));
}

void RTFReader::processStyle(const QByteArray &number)
{
    const QByteArray definition = lookUpStyle("s" + number);
    // A style that names itself (directly or through others) is not replayed again.
    if (definition.isEmpty() || replayDepth_ > 0)
        return;
    ++replayDepth_;
    forEachWord(definition, [this](const QByteArray &word, const QByteArray &param) { processCommand(word, param); });
    --replayDepth_;
}

template <typename Style>
std::vector<std::unique_ptr<Style>> RTFReader::rebuildStyles(const char *prefix, bool paragraph) const
{
    using RTFUtilities::TWIPSToInches;
    std::vector<std::unique_ptr<Style>> result;
    for (const QByteArray &key : styleKeys_) {
        if (!key.startsWith(prefix) || (qstrlen(prefix) == 1 && (key.size() < 2 || !RTFTokens::isDigit(key.at(1)))))
            continue;
        QByteArray word;
        QByteArray param;
        parseCommand("\\" + key, word, param);
        // The words at the start of the definition, then the style's name.
        const QByteArray definition = styles_.value(key);
        qsizetype nameStart = 0;
        const QString name = styleName(definition, &nameStart);
        auto style = std::make_unique<Style>(name);
        style->setStyleNumber(integerValue(param));
        forEachWord(definition.left(nameStart), [&](const QByteArray &w, const QByteArray &p) {
            const int value = integerValue(p);
            if (w == "\\cb" && lookUpBackground(value))
                style->setBackgroundColor(*lookUpBackground(value));
            else if (w == "\\b")
                style->setBold(booleanValue(p));
            else if (w == "\\f")
                style->setFontName(lookUpFont(value).font);
            else if (w == "\\fs")
                style->setFontSize(fontSizeValue(p));
            else if (w == "\\i")
                style->setItalic(booleanValue(p));
            else if (w == "\\super")
                style->setScriptLevel(scriptValue(1, p));
            else if (w == "\\sub")
                style->setScriptLevel(scriptValue(-1, p));
            else if (w == "\\strike")
                style->setStrikeThrough(booleanValue(p));
            else if (w == "\\cf")
                style->setTextColor(lookUpColor(value));
            else if (w == "\\ul")
                style->setUnderline(booleanValue(p));
            if constexpr (std::is_same_v<Style, RTFParagraphStyle>) {
                if (!paragraph)
                    return;
                if (w == "\\ql")
                    style->setAlignment(1);
                else if (w == "\\qc")
                    style->setAlignment(2);
                else if (w == "\\qr")
                    style->setAlignment(3);
                else if (w == "\\fi")
                    style->setFirstIndent(TWIPSToInches(value));
                else if (w == "\\sb")
                    style->setBeforeSpace(TWIPSToInches(value));
                else if (w == "\\sa")
                    style->setAfterSpace(TWIPSToInches(value));
                else if (w == "\\li")
                    style->setLeftMargin(TWIPSToInches(value));
                else if (w == "\\ri")
                    style->setRightMargin(TWIPSToInches(value));
                else if (w == "\\sl")
                    style->setLineSpacing(value / 240.0);
            }
        });
        result.push_back(std::move(style));
    }
    return result;
}

std::vector<std::unique_ptr<RTFParagraphStyle>> RTFReader::getParagraphStyles() const
{
    return rebuildStyles<RTFParagraphStyle>("s", true);
}

std::vector<std::unique_ptr<RTFCharacterStyle>> RTFReader::getCharacterStyles() const
{
    return rebuildStyles<RTFCharacterStyle>("cs", false);
}
