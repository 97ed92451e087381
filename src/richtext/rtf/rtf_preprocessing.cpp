#include "richtext/rtf/rtf_preprocessing.h"

#include "richtext/rtf/rtf_utilities.h"

#include <QRegularExpression>

#include <cctype>

namespace RTFPreprocessing {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

qsizetype indexOfNoCase(const QByteArray &text, const QByteArray &needle, qsizetype from)
{
    // Every needle here begins with a backslash: jump from one to the next.
    const qsizetype n = needle.size();
    for (qsizetype i = text.indexOf(needle[0], qMax<qsizetype>(from, 0)); i >= 0 && i + n <= text.size();
         i = text.indexOf(needle[0], i + 1)) {
        if (qstrnicmp(text.constData() + i, needle.constData(), n) == 0)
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

} // namespace

bool isCommentGroupAt(const QByteArray &text, qsizetype position)
{
    if (text.size() - position < 4 || qstrncmp(text.constData() + position, "{\\*\\", 4) != 0)
        return false;
    // Character- and table-style entries of the stylesheet and the picture group Word
    // writes for other readers stay: the stylesheet and the body read them.
    const char *word = text.constData() + position + 4;
    const qsizetype rest = text.size() - position - 4;
    const bool styleEntry = rest >= 3 && (qstrnicmp(word, "cs", 2) == 0 || qstrnicmp(word, "ts", 2) == 0)
        && std::isdigit(static_cast<unsigned char>(word[2]));
    const bool picture = rest >= 7 && qstrnicmp(word, "shppict", 7) == 0;
    return !styleEntry && !picture;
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
            const qsizetype data = qMin(found + 4 + digits + 1, text.size());
            const qsizetype length = qMin<qint64>(count, text.size() - data);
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

QByteArray makeSubsitutions(const QByteArray &text)
{
    if (indexOfNoCase(text, "fldinst", 0) < 0)
        return text;
    static const QRegularExpression field(QStringLiteral(R"(\{\\\*\\fldinst(.*?)\}\s*\{\\fldrslt(.*?)\})"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    static const QRegularExpression symbol(QStringLiteral(R"(SYMBOL([0-9]+)\\\\f"Symbol"\\\\s([0-9]+).*fldrslt(.*)\})"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Latin-1 keeps one character per byte, so positions stay byte positions.
    const QString source = QString::fromLatin1(text);
    QString result;
    qsizetype copied = 0;
    auto match = field.match(source);
    while (match.hasMatch()) {
        QString whole = match.captured(0);
        whole.remove(blanks);
        const auto sym = symbol.match(whole);
        if (sym.hasMatch()) {
            QString hex = QString::number(sym.captured(1).toULongLong() & 0xFFFFFFFF, 16).toUpper();
            if (hex.size() == 1)
                hex.prepend(u'0');
            result += source.mid(copied, match.capturedStart(0) - copied);
            result += u'{' + match.captured(2) + QStringLiteral(" \\'") + hex + u'}';
            copied = match.capturedEnd(0);
        }
        match = field.match(source, match.capturedEnd(0));
    }
    if (copied == 0)
        return text;
    result += source.mid(copied);
    return result.toLatin1();
}

QByteArray removeReturns(const QByteArray &text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\0')
            continue;
        if (c == '\\' && i + 1 < n && text[i + 1] == '\\') {
            result.append("\\\\");
            ++i;
            continue;
        }
        const bool lineEnd = c == '\r' || c == '\n';
        if (c == '\\' && i + 1 < n && (text[i + 1] == '\r' || text[i + 1] == '\n')) {
            ++i;
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            result.append("\\par ");
            continue;
        }
        if (lineEnd) {
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            result.append("\\null ");
            continue;
        }
        result.append(c);
    }
    return result;
}

QByteArray stripCommentGroups(const QByteArray &text)
{
    qsizetype found = text.indexOf("{\\*\\");
    if (found < 0)
        return text;
    QByteArray result;
    result.reserve(text.size());
    qsizetype keep = 0;
    while (found >= 0) {
        if (!isCommentGroupAt(text, found)) {
            found = text.indexOf("{\\*\\", found + 4);
            continue;
        }
        int depth = 0;
        qsizetype end = -1;
        for (qsizetype i = found + 4; i < text.size(); ++i) {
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
        keep = end + 1;
        found = text.indexOf("{\\*\\", keep);
    }
    result.append(text.constData() + keep, text.size() - keep);
    return result;
}

QByteArray stripGroup(const QByteArray &text)
{
    QByteArray stripped = text.trimmed();
    for (;;) {
        if (stripped.size() >= 2 && stripped.front() == '{' && stripped.back() == '}')
            stripped = stripped.mid(1, stripped.size() - 2).trimmed();
        if (stripped.size() >= 4 && qstrnicmp(stripped.constData(), "\\upr", 4) == 0) {
            stripped = stripped.mid(4).trimmed();
            continue;
        }
        return stripped;
    }
}

bool startsWith(const QByteArray &text, const QByteArray &prefix)
{
    qsizetype i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.size() - i >= prefix.size() && qstrnicmp(text.constData() + i, prefix.constData(), prefix.size()) == 0;
}

QByteArrayList findGroups(const QByteArray &text)
{
    QByteArrayList result;
    qsizetype depth = 0;
    qsizetype groupStart = 0;
    qsizetype rest = 0;
    qsizetype runStart = 0;   // the text run between groups: runStart..groupStart
    bool inRun = true;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '{' && !isEscaped(text, i)) {
            if (depth == 0) {
                if (inRun && i > runStart)
                    result.append(text.mid(runStart, i - runStart));
                inRun = false;
                groupStart = i;
            }
            ++depth;
        } else if (c == '}' && !isEscaped(text, i)) {
            --depth;
            if (depth == 0) {
                if (!isCommentGroupAt(text, groupStart))
                    result.append(text.mid(groupStart, i - groupStart + 1));
                rest = i + 1;
                runStart = i + 1;
                inRun = true;
            }
        }
    }
    // An unclosed group keeps the rest from its brace on; the text before it is out already.
    result.append(text.mid(depth > 0 && !inRun ? groupStart : rest));
    return result;
}

qsizetype findHeaderEnd(const QByteArray &text)
{
    static const char *const markers[] = {"\\*\\generator", "\\*\\rsidtbl", "\\*\\revtbl", "\\*\\listtable",
                                          "\\stylesheet",   "\\colortbl",   "\\filetbl",  "\\fonttbl"};
    for (const char *marker : markers) {
        const qsizetype position = indexOfNoCase(text, marker, 0);
        if (position < 0)
            continue;
        int depth = 1;
        for (qsizetype i = position; i < text.size(); ++i) {
            if (text[i] == '{') {
                ++depth;
            } else if (text[i] == '}' && --depth == 0) {
                return i + 1;
            }
        }
        return text.size();
    }
    return 0;
}

} // namespace RTFPreprocessing
