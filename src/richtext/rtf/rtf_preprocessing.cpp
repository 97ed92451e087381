#include "richtext/rtf/rtf_preprocessing.h"

#include "richtext/rtf/rtf_byte_scan.h"
#include "richtext/rtf/rtf_character_sets.h"
#include "richtext/rtf/rtf_tokens.h"
#include "richtext/rtf/rtf_utilities.h"

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace RTFPreprocessing {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

qsizetype blanksEnd(QByteArrayView text, qsizetype from)
{
    const qsizetype lineEnd = qsizetype(qstrlen(lineEndWord));
    qsizetype p = from;
    for (;;) {
        if (p < text.size() && (text[p] == ' ' || text[p] == '\t' || isLineEnd(text[p])))
            ++p;
        else if (text.size() - p >= lineEnd && std::memcmp(text.data() + p, lineEndWord, size_t(lineEnd)) == 0
                 && (text.size() - p == lineEnd || !RTFTokens::isLetter(text[p + lineEnd])))
            p += lineEnd;
        else
            return p;
    }
}

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

qsizetype indexOfNoCase(const QByteArray &text, const QByteArray &needle, qsizetype from)
{
    // Every needle here has three bytes or more: their first three find the places to look.
    const char *data = text.constData();
    const qsizetype n = needle.size();
    const RTFByteScan::CaseBlindBytes start(needle.constData());
    for (qsizetype i = RTFByteScan::find(data, text.size(), from, start); i >= 0 && i <= text.size() - n;
         i = RTFByteScan::find(data, text.size(), i + 1, start)) {
        if (qstrnicmp(data + i, needle.constData(), n) == 0)
            return i;
    }
    return -1;
}

// Whether the "\bin" at the position is a control word with a count above 0.
bool isBinCommand(const QByteArray &text, qsizetype position, qint64 &count, qsizetype &digits)
{
    count = 0;
    digits = 0;
    qsizetype before = position - 1;
    while (before >= 0 && text[before] == '\f')
        --before;
    if (before < 0 || isEscaped(text, position))
        return false;
    qsizetype p = position + 4;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        count = qMin<qint64>(count * 10 + (text[p] - '0'), qint64(1) << 40);
        ++p;
        ++digits;
    }
    return count > 0;
}

// The position of the next "\*\" from `from` on; -1 when there is none.
qsizetype indexOfStarredWord(const QByteArray &text, qsizetype from)
{
    // "*" is rare in RTF: find it, then look at the bytes around it.
    const char *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = qMax<qsizetype>(from, 0) + 1; i + 1 < size; ++i) {
        const void *star = std::memchr(data + i, '*', size_t(size - 1 - i));
        if (!star)
            return -1;
        i = static_cast<const char *>(star) - data;
        if (data[i - 1] == '\\' && data[i + 1] == '\\')
            return i - 1;
    }
    return -1;
}

// Whether a control word (a backslash, letters, an optional signed number) ends right
// before the position, so the next byte would be read as part of it.
bool endsControlWord(const QByteArray &text, qsizetype position)
{
    qsizetype i = position - 1;
    while (i >= 0 && text[i] >= '0' && text[i] <= '9')
        --i;
    if (i >= 0 && i < position - 1 && text[i] == '-')
        --i;
    const qsizetype lettersEnd = i;
    while (i >= 0 && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
        --i;
    return i < lettersEnd && i >= 0 && text[i] == '\\' && !isEscaped(text, i);
}

} // namespace

bool isCommentGroupAt(const QByteArray &text, qsizetype position)
{
    if (text.size() - position < 4 || (text[position] != '{' && !isLineEnd(text[position]))
        || qstrncmp(text.constData() + position + 1, "\\*\\", 3) != 0)
        return false;
    // Character- and table-style entries of the stylesheet, the picture group Word writes for
    // other readers and the rows of nested tables stay: the stylesheet and the body read them.
    const char *word = text.constData() + position + 4;
    const qsizetype rest = text.size() - position - 4;
    const bool styleEntry = rest >= 3 && (qstrnicmp(word, "cs", 2) == 0 || qstrnicmp(word, "ts", 2) == 0)
        && std::isdigit(static_cast<unsigned char>(word[2]));
    const bool picture = rest >= 7 && qstrnicmp(word, "shppict", 7) == 0;
    const bool nestedRow = rest >= 14 && qstrnicmp(word, "nesttableprops", 14) == 0;
    return !styleEntry && !picture && !nestedRow;
}

bool isEscaped(const QByteArray &text, qsizetype position)
{
    qsizetype count = 0;
    for (qsizetype i = position - 1; i >= 0 && text[i] == '\\'; --i)
        ++count;
    return count % 2 == 1;
}

QByteArray convertBinaryCommands(const QByteArray &text)
{
    qsizetype found = indexOfNoCase(text, "\\bin", 0);
    if (found < 0)
        return text;
    QByteArray result;
    result.reserve(text.size());
    qsizetype copied = 0;
    while (found >= 0) {
        qint64 count = 0;
        qsizetype digits = 0;
        if (isBinCommand(text, found, count, digits)) {
            result.append(text.constData() + copied, found - copied);
            // A blank behind the count ends the word; any other byte is the data's first.
            const qsizetype countEnd = found + 4 + digits;
            const qsizetype data = countEnd < text.size() && text[countEnd] == ' ' ? countEnd + 1 : countEnd;
            const qsizetype length = qMin<qint64>(count, text.size() - data);
            result.append(binaryDataWord);
            result.append(QByteArray::number(2 * length));
            result.append(' ');
            result.append(RTFUtilities::binaryToHex(text.mid(data, length)));
            copied = data + length;
            found = indexOfNoCase(text, "\\bin", copied);
        } else {
            found = indexOfNoCase(text, "\\bin", found + 4);
        }
    }
    result.append(text.constData() + copied, text.size() - copied);
    return result;
}

namespace {

// The position of the next "{\*\fldinst" (any letter case) from `from` on; -1 when there is
// none. Its rare "*" finds the places to look.
qsizetype indexOfFieldInstruction(const QByteArray &text, qsizetype from)
{
    static constexpr char word[] = "{\\*\\fldinst";
    constexpr qsizetype length = qsizetype(sizeof word) - 1;
    for (qsizetype starred = indexOfStarredWord(text, from + 1); starred >= 0;
         starred = indexOfStarredWord(text, starred + 1)) {
        const qsizetype start = starred - 1;
        if (text.size() - start >= length && RTFByteScan::equalNoCase(text.constData() + start, word, length))
            return start;
    }
    return -1;
}

// The next field "{\*\fldinst ...}<white space>{\fldrslt ...}" from the position: its start,
// the "}" that ends its instruction, its end and the start and end of its result; false when
// there is none. The instruction ends at the first "}" that white space and "{\fldrslt"
// follow, the result at the first "}" after that. One forward scan: a text without another
// result has no further field.
struct Field {
    qsizetype start = 0;
    qsizetype instructionEnd = 0;
    qsizetype resultStart = 0;
    qsizetype resultEnd = 0;
    qsizetype end = 0;
};

bool findField(const QByteArray &text, qsizetype from, Field &field)
{
    field.start = indexOfFieldInstruction(text, from);
    if (field.start < 0)
        return false;
    const qsizetype instructionStart = field.start + 11;
    for (qsizetype result = indexOfNoCase(text, "{\\fldrslt", instructionStart); result >= 0;
         result = indexOfNoCase(text, "{\\fldrslt", result + 9)) {
        qsizetype before = result - 1;
        while (before >= instructionStart && isSpace(text[before]))
            --before;
        if (before < instructionStart || text[before] != '}')
            continue;
        field.instructionEnd = before;
        field.resultStart = result + 9;
        field.resultEnd = text.indexOf('}', field.resultStart);
        if (field.resultEnd < 0)
            return false;
        field.end = field.resultEnd + 1;
        return true;
    }
    return false;
}

// Whether the field result from the position on, up to the "}" that closes it, shows
// text: anything but white space, braces and control words other than "\u".
bool resultShowsText(const QByteArray &text, qsizetype from)
{
    const char *data = text.constData();
    const qsizetype size = text.size();
    int depth = 0;
    for (qsizetype i = from; i < size;) {
        const char c = data[i];
        if (c == '{') {
            ++depth;
            ++i;
        } else if (c == '}') {
            if (--depth < 0)
                return false;
            ++i;
        } else if (c == '\\' && i + 1 < size && RTFTokens::isLetter(data[i + 1])) {
            const qsizetype end = RTFTokens::wordEnd(data, size, i + 1);
            if (data[i + 1] == 'u' && i + 2 < size && !RTFTokens::isLetter(data[i + 2]) && end > i + 2)
                return true;
            i = end;
        } else if (isSpace(c)) {
            ++i;
        } else {
            return true;
        }
    }
    return false;
}

// The braces and control words in front of a field instruction's code (its formatting), without
// the white space between them; `codeStart` becomes the position of the code's first byte.
QByteArray formattingBeforeCode(QByteArrayView instruction, qsizetype &codeStart)
{
    QByteArray formatting;
    const char *data = instruction.data();
    const qsizetype size = instruction.size();
    qsizetype i = 0;
    while (i < size) {
        const qsizetype tokenEnd = RTFTokens::tokenAt(data, size, i);
        const bool word = tokenEnd > i && (data[i] == '{' || data[i] == '}' || RTFTokens::isLetter(data[i + 1])
                                           || data[i + 1] == '*');
        if (word) {
            formatting.append(data + i, tokenEnd - i);
            i = tokenEnd;
        } else if (isSpace(data[i])) {
            ++i;
        } else {
            break;
        }
    }
    codeStart = i;
    return formatting;
}

// The character as a "\u" word that needs no fallback.
QByteArray unicodeWord(char16_t character)
{
    return "\\uc0\\u" + QByteArray::number(character < 0x8000 ? int(character) : int(character) - 0x10000) + ' ';
}

// The braces of the text in their order (escaped ones are no braces).
QByteArray bracesOf(QByteArrayView text)
{
    QByteArray braces;
    const char *data = text.data();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype tokenEnd = RTFTokens::tokenAt(data, text.size(), i);
        if (tokenEnd == i + 1)
            braces += data[i];
        i = qMax(tokenEnd, i + 1);
    }
    return braces;
}

// The piece appended to `out`, a blank between when `out` ends with a control word.
void appendDelimited(QByteArray &out, QByteArrayView piece)
{
    if (piece.isEmpty())
        return;
    if (endsControlWord(out, out.size()))
        out += ' ';
    out += piece;
}

// The character a SYMBOL field shows: a code above 255 or one with the "\u" switch as that
// Unicode character, else the byte in the font the field names (Symbol and Wingdings by their
// pictures) or in the font in force.
QByteArray symbolFieldText(QByteArrayView code)
{
    QByteArray compact = code.toByteArray();
    compact.removeIf([](char c) { return isSpace(c); });
    static const QRegularExpression symbol(QStringLiteral(R"(^SYMBOL([0-9]+))"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression font(QStringLiteral(R"re(\\\\f"([^"]*)")re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unicode(QStringLiteral(R"(\\\\u(?![a-z]))"), QRegularExpression::CaseInsensitiveOption);
    const QString instruction = QString::fromLatin1(compact);
    const auto match = symbol.match(instruction);
    if (!match.hasMatch())
        return {};
    const quint64 number = qMin<quint64>(match.captured(1).toULongLong(), 0xFFFF);
    if (number > 0xFF || unicode.match(instruction).hasMatch())
        return QChar::isSurrogate(char16_t(number)) ? QByteArray() : unicodeWord(char16_t(number));
    const int pictureFont = RTFCharacterSets::ofPictureFont(font.match(instruction).captured(1));
    if (const char16_t shown = RTFCharacterSets::pictureCharacter(int(number), pictureFont))
        return unicodeWord(shown);
    static constexpr char hex[] = "0123456789ABCDEF";
    return QByteArray("\\'") + hex[number >> 4] + hex[number & 0xF];
}

// Whether an "eq" switch takes a character after its name: the bracket switches ("\\lc\\[") and
// the integral's ("\\fc\\|").
bool takesCharacter(QByteArrayView name)
{
    static const char *const switches[] = {"lc", "rc", "bc", "fc", "vc"};
    return std::any_of(std::begin(switches), std::end(switches),
                       [&](const char *s) { return name.compare(s, Qt::CaseInsensitive) == 0; });
}

// The text an "eq" field shows: the characters of its arguments in reading order, with the
// formatting around them; its switches ("\\o", "\\up 5", "\\lc\\[") with their numbers and
// characters, its brackets and commas left out; a character its code escapes ("\\,", "\\(",
// "\\\\") shown as itself. Line ends of the source are no part of the code: one may split a switch.
QByteArray equationFieldText(QByteArrayView instruction)
{
    QByteArray code = instruction.toByteArray();
    code.removeIf(isLineEnd);
    QByteArray shown;
    const char *data = code.constData();
    const qsizetype size = code.size();
    const auto skipSpace = [&](qsizetype i) {
        while (i < size && isSpace(data[i]))
            ++i;
        return i;
    };
    // The end of the character from the position on: one token of RTF, or one byte.
    const auto characterEnd = [&](qsizetype i) {
        const qsizetype tokenEnd = RTFTokens::tokenAt(data, size, i);
        return tokenEnd > i ? tokenEnd : i + 1;
    };
    // A backslash of the code, written "\\" in RTF, with something behind it.
    const auto codeBackslash = [&](qsizetype i) { return i + 2 < size && data[i] == '\\' && data[i + 1] == '\\'; };
    for (qsizetype i = skipSpace(2); i < size;) {
        if (codeBackslash(i) && RTFTokens::isLetter(data[i + 2])) {
            const qsizetype name = i + 2;
            i = name;
            while (i < size && RTFTokens::isLetter(data[i]))
                ++i;
            const QByteArrayView switchName(data + name, i - name);
            i = skipSpace(i);
            while (i < size && (RTFTokens::isDigit(data[i]) || data[i] == '-'))
                ++i;
            i = skipSpace(i);
            if (takesCharacter(switchName) && codeBackslash(i))
                i = skipSpace(characterEnd(i + 2));
        } else if (codeBackslash(i)) {
            const qsizetype end = characterEnd(i + 2);
            shown.append(data + i + 2, end - (i + 2));
            i = end;
        } else if (const qsizetype tokenEnd = RTFTokens::tokenAt(data, size, i); tokenEnd > i) {
            shown.append(data + i, tokenEnd - i);
            i = tokenEnd;
        } else {
            if (data[i] != '(' && data[i] != ')' && data[i] != ',')
                shown += data[i];
            ++i;
        }
    }
    return shown;
}

// What a field with an empty result shows, as RTF: a SYMBOL field's character, an "eq"
// field's arguments; nothing for other fields.
QByteArray instructionText(QByteArrayView instruction)
{
    qsizetype codeStart = 0;
    const QByteArray formatting = formattingBeforeCode(instruction, codeStart);
    const QByteArrayView code = instruction.sliced(codeStart);
    const auto startsWord = [&](const char *word) {
        const qsizetype length = qsizetype(qstrlen(word));
        return code.size() > length && qstrnicmp(code.data(), word, length) == 0
            && !RTFTokens::isLetter(code[length]);
    };
    QByteArray shown;
    if (startsWord("symbol") && !(shown = symbolFieldText(code)).isEmpty())
        shown += bracesOf(code);
    else if (startsWord("eq"))
        shown = equationFieldText(code);
    if (shown.isEmpty())
        return {};
    QByteArray text = formatting;
    appendDelimited(text, shown);
    return text;
}

} // namespace

QByteArray makeSubsitutions(const QByteArray &text)
{
    QByteArray result;
    qsizetype copied = 0;
    Field field;
    for (qsizetype from = 0; findField(text, from, field); from = field.end) {
        if (resultShowsText(text, field.resultStart))
            continue;
        const qsizetype instructionStart = field.start + 11;
        const QByteArray shown = instructionText(
            QByteArrayView(text.constData() + instructionStart, field.instructionEnd - instructionStart));
        if (shown.isEmpty())
            continue;
        // The result's words and groups stay around the text (they keep the braces in step).
        result.append(text.constData() + copied, field.start - copied);
        QByteArray group = "{" + text.mid(field.resultStart, field.resultEnd - field.resultStart).trimmed();
        appendDelimited(group, shown);
        result += group + '}';
        copied = field.end;
    }
    if (copied == 0)
        return text;
    result.append(text.constData() + copied, text.size() - copied);
    return result;
}

QByteArray removeNulBytes(const QByteArray &text)
{
    if (!text.contains('\0'))
        return text;
    QByteArray result = text;
    result.removeIf([](char c) { return c == '\0'; });
    return result;
}

QByteArray removeReturns(const QByteArray &text, RTFByteScan::PassWatch watch)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 16);
    const char *data = text.constData();
    const qsizetype n = text.size();
    qsizetype run = 0;   // the start of the bytes to copy as they are
    const auto copyRun = [&](qsizetype end) { result.append(data + run, end - run); };
    // The bytes that need a look are rare: NUL and the line ends, each found by its own jump.
    // A line end after an odd number of backslashes ends a paragraph (the last backslash is no
    // escaped one); backslashes are counted only there, not paired off along the whole text.
    const auto nextOf = [&](char c, qsizetype from) {
        const void *found = from < n ? std::memchr(data + from, c, size_t(n - from)) : nullptr;
        return found ? static_cast<const char *>(found) - data : n;
    };
    qsizetype nextNul = nextOf('\0', 0);
    qsizetype nextReturn = nextOf('\r', 0);
    qsizetype nextFeed = nextOf('\n', 0);
    for (qsizetype i = std::min({nextNul, nextReturn, nextFeed}); i < n; i = std::min({nextNul, nextReturn, nextFeed})) {
        const char c = data[i];
        if (c == '\0') {
            copyRun(i);
            run = i + 1;
        } else {
            qsizetype backslashes = 0;
            while (backslashes < i && data[i - 1 - backslashes] == '\\')
                ++backslashes;
            const bool paragraph = backslashes % 2 == 1;
            copyRun(paragraph ? i - 1 : i);
            if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
                ++i;
            if (paragraph) {
                result.append("\\par ");
            } else {
                result.append(lineEndWord);
                result.append(' ');
            }
            run = i + 1;
        }
        watch.reached(run);
        if (nextNul < run)
            nextNul = nextOf('\0', run);
        if (nextReturn < run)
            nextReturn = nextOf('\r', run);
        if (nextFeed < run)
            nextFeed = nextOf('\n', run);
    }
    copyRun(n);
    return result;
}

namespace {

// The "{" of a group whose first word is starred ("\*\" at the position), line ends between
// them passed over; -1 when the "\*\" opens no group.
qsizetype starredGroupStart(const QByteArray &text, qsizetype star)
{
    qsizetype brace = star - 1;
    while (brace >= 0 && isLineEnd(text[brace]))
        --brace;
    return brace >= 0 && text[brace] == '{' && !isEscaped(text, brace) ? brace : -1;
}

} // namespace

QByteArray stripCommentGroups(const QByteArray &text)
{
    qsizetype star = indexOfStarredWord(text, 0);
    if (star < 0)
        return text;
    QByteArray result;
    result.reserve(text.size());
    qsizetype keep = 0;
    for (; star >= 0; star = indexOfStarredWord(text, star + 3)) {
        const qsizetype found = starredGroupStart(text, star);
        if (found < keep || !isCommentGroupAt(text, star - 1))
            continue;
        int depth = 0;
        qsizetype end = -1;
        for (qsizetype i = star + 3; i < text.size(); ++i) {
            if (text[i] == '{') {
                ++depth;
            } else if (text[i] == '}') {
                if (depth == 0) {
                    end = i;
                    break;
                }
                --depth;
            }
        }
        if (end < 0)
            break;
        result.append(text.constData() + keep, found - keep);
        result.append(inPlaceOfGroup(text, keep, found));
        keep = end + 1;
        star = end - 2;
    }
    result.append(text.constData() + keep, text.size() - keep);
    return result;
}

QByteArrayView inPlaceOfGroup(const QByteArray &text, qsizetype from, qsizetype position)
{
    const char *data = text.constData();
    for (qsizetype i = position - 1; i >= from; --i) {
        if ((data[i] == '{' || data[i] == '}') && !isEscaped(text, i))
            break;
        const bool unicodeWord = data[i] == '\\' && i + 1 < position && data[i + 1] == 'u'
            && (i + 2 == position || !RTFTokens::isLetter(data[i + 2]));
        if (unicodeWord && !isEscaped(text, i))
            return "{}";
    }
    return endsControlWord(text, position) ? " " : "";
}

bool startsWith(QByteArrayView text, QByteArrayView prefix)
{
    qsizetype i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.size() - i >= prefix.size() && RTFByteScan::equalNoCase(text.data() + i, prefix.data(), prefix.size());
}

QList<QByteArrayView> groupViews(const QByteArray &text)
{
    QList<QByteArrayView> result;
    forEachGroupView(text, [&result](QByteArrayView piece) { result.append(piece); });
    return result;
}

void forEachGroupView(const QByteArray &text, const std::function<void(QByteArrayView)> &use)
{
    const QByteArrayView all(text);
    qsizetype depth = 0;
    qsizetype groupStart = 0;
    qsizetype rest = 0;
    qsizetype runStart = 0;   // the text run between groups: runStart..groupStart
    bool inRun = true;
    const char *data = text.constData();
    const qsizetype n = text.size();
    // Between groups only a "{" counts: a surplus "}" belongs to the text run it stands in.
    const auto brace = [](auto a, auto, auto) { return (a == '{') | (a == '}'); };
    const auto opening = [](auto a, auto, auto) { return a == '{'; };
    const auto next = [&](qsizetype from) {
        // Among braces one after another the next needs no search.
        if (from < n && (data[from] == '{' || (depth > 0 && data[from] == '}')))
            return from;
        return depth == 0 ? RTFByteScan::find(data, n, from, opening) : RTFByteScan::find(data, n, from, brace);
    };
    for (qsizetype i = next(0); i >= 0; i = next(i + 1)) {
        const char c = data[i];
        if (c == '{' && !isEscaped(text, i)) {
            if (depth == 0) {
                if (inRun && i > runStart)
                    use(all.sliced(runStart, i - runStart));
                inRun = false;
                groupStart = i;
            }
            ++depth;
        } else if (c == '}' && depth > 0 && !isEscaped(text, i)) {
            --depth;
            if (depth == 0) {
                if (!isCommentGroupAt(text, groupStart))
                    use(all.sliced(groupStart, i - groupStart + 1));
                rest = i + 1;
                runStart = i + 1;
                inRun = true;
            }
        }
    }
    // An unclosed group keeps the rest from its brace on; the text before it is out already.
    use(all.sliced(depth > 0 && !inRun ? groupStart : rest));
}

void FormCheck::matchStart(QByteArrayView part)
{
    static constexpr char mark[] = "\xEF\xBB\xBF";
    static constexpr char word[] = "{\\rtf";
    for (qsizetype i = 0; i < part.size();) {
        const char c = part[i];
        switch (start_) {
        case Start::Mark:
            // A mark begun and broken off leaves a byte that is neither white space nor a group.
            if (c != mark[matched_]) {
                start_ = matched_ == 0 ? Start::Space : Start::Other;
                continue;
            }
            if (++matched_ == qsizetype(qstrlen(mark))) {
                start_ = Start::Space;
                matched_ = 0;
            }
            break;
        case Start::Space:
            if (!isSpace(c)) {
                start_ = Start::Word;
                continue;
            }
            break;
        case Start::Word:
            if (lowerAscii(c) != word[matched_])
                start_ = Start::Other;
            else if (++matched_ == qsizetype(qstrlen(word)))
                start_ = Start::Document;
            break;
        case Start::Document:
        case Start::Other:
            return;
        }
        ++i;
    }
}

bool FormCheck::take(QByteArrayView part)
{
    if (part.isEmpty())
        return true;
    matchStart(part);
    if (start_ == Start::Document)
        return false;
    // Bytes of another kind show mostly by a NUL among their first.
    nul_ = nul_ || std::memchr(part.data(), '\0', size_t(part.size())) != nullptr;
    if (nul_)
        return false;
    const auto form = [](auto a, auto b, auto) {
        return (a == '{') | (a == '}') | ((a == '\\') & ((b | 0x20) >= 'a') & ((b | 0x20) <= 'z'));
    };
    const char first = char(part.front() | 0x20);
    form_ = form_ || (afterBackslash_ && first >= 'a' && first <= 'z')
        || RTFByteScan::find(part.data(), part.size(), 0, form) >= 0;
    afterBackslash_ = part.back() == '\\';
    return true;
}

QByteArrayList findGroups(const QByteArray &text)
{
    QByteArrayList result;
    for (const QByteArrayView piece : groupViews(text))
        result.append(piece.toByteArray());
    return result;
}

namespace {

// The white space at the ends asked for taken off.
QByteArray trimmedAt(const QByteArray &text, Ends ends)
{
    const char *data = text.constData();
    qsizetype start = 0;
    qsizetype end = text.size();
    while (ends.first && start < end && isSpace(data[start]))
        ++start;
    while (ends.last && end > start && isSpace(data[end - 1]))
        --end;
    return start == 0 && end == text.size() ? text : QByteArray(data + start, end - start);
}

} // namespace

QByteArray rewriteForReading(const QByteArray &rtf, RTFByteScan::PassWatch watch, Ends ends)
{
    // "\bin", "*" (comment groups and fields begin so) and NUL bytes need the passes in turn;
    // line ends only the last one.
    const auto rewritten = [](auto a, auto b, auto c) {
        return ((a == '\\') & ((b | 0x20) == 'b') & ((c | 0x20) == 'i')) | (a == '*') | (a == '\0');
    };
    const auto lineEnd = [](auto a) { return (a == '\r') | (a == '\n'); };
    // One pass looks for both: what a rewrite changes and the first line end; after the first
    // line end only the others are stopped at.
    const auto any = [&](auto a, auto b, auto c) { return rewritten(a, b, c) | lineEnd(a); };
    const char *data = rtf.constData();
    const auto byteAt = [&](qsizetype p) { return p < rtf.size() ? static_cast<unsigned char>(data[p]) : 0; };
    bool lineEnds = false;
    for (qsizetype i = RTFByteScan::find(data, rtf.size(), 0, any, watch); i >= 0;
         i = lineEnds ? RTFByteScan::find(data, rtf.size(), i + 1, rewritten, watch)
                      : RTFByteScan::find(data, rtf.size(), i + 1, any, watch)) {
        if (rewritten(byteAt(i), byteAt(i + 1), byteAt(i + 2))) {
            // Each pass begins with a word to the watch; the scans among them tell as they go.
            watch.tellNow(0);
            QByteArray bytes = convertBinaryCommands(rtf);
            watch.tellNow(0);
            bytes = trimmedAt(removeNulBytes(bytes), ends);
            watch.tellNow(0);
            bytes = makeSubsitutions(bytes);
            watch.tellNow(0);
            bytes = stripCommentGroups(bytes);
            watch.tellNow(0);
            return removeReturns(bytes, watch);
        }
        lineEnds = true;
    }
    const QByteArray trimmed = trimmedAt(rtf, ends);
    return lineEnds ? removeReturns(trimmed, watch) : trimmed;
}

qsizetype documentOpening(QByteArrayView text)
{
    if (!text.startsWith('{'))
        return 0;
    const qsizetype word = blanksEnd(text, 1);
    const qsizetype compared = qMin<qsizetype>(4, text.size() - word);
    if (qstrnicmp(text.data() + word, "\\rtf", compared) != 0)
        return 0;
    return compared < 4 ? -1 : word;
}

} // namespace RTFPreprocessing
