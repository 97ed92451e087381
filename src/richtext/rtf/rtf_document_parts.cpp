#include "richtext/rtf/rtf_document_parts.h"

#include "richtext/rtf/rtf_preprocessing.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_table_groups.h"
#include "richtext/rtf/rtf_tokens.h"

#include "platform/input_limits.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {

// The longest table word looked at behind a group's end, and the byte behind it.
constexpr qsizetype tableWord = 13;
// The bytes read at first past the least end of a part from a source not in memory: its end
// mostly lies among them, and what lies behind it is copied to the next part's buffer.
constexpr qsizetype readAhead = 1 << 16;

// Where a token begins.
const auto tokenStart = [](auto a, auto, auto) { return (a == '\\') | (a == '{') | (a == '}'); };
// Where a brace stands, or a backslash that escapes a brace or a backslash, that may begin
// "\bin" (of any letter case, starred or not), or that stands among the last bytes at hand (0
// beyond them): a walk that counts braces alone stops at nothing else.
const auto braceOrEscape = [](auto a, auto b, auto c) {
    return (a == '{') | (a == '}')
        | ((a == '\\') & ((b == '\\') | (b == '{') | (b == '}') | (((b | 0x20) == 'b') & (((c | 0x20) == 'i') | (c == 0))) | (b == 0)));
};
// The same inside the bytes at hand: a brace, an escaped brace or backslash, a "\bi" that may
// begin "\bin".
const auto groupToken = [](auto a, auto b, auto c) {
    return (a == '{') | (a == '}') | ((a == '\\') & ((b == '\\') | (b == '{') | (b == '}') | (((b | 0x20) == 'b') & ((c | 0x20) == 'i'))));
};
// The same, or a backslash that begins the word "\u" or "\uc": the tokens the walk keeps count
// of at the top level.
const auto topLevelToken = [](auto a, auto b, auto c) {
    const auto lower = c | 0x20;
    return groupToken(a, b, c) | ((a == '\\') & (b == 'u') & ((c == 'c') | (lower < 'a') | (lower > 'z')));
};

// What a control word that the walk keeps count of asks for: a fallback ("\u"), the units of
// fallbacks from now on ("\uc", `value`), raw data of `value` bytes behind it ("\bin"); starred
// or not.
struct KeptWord {
    enum Kind { Other, Unicode, UnicodeUnits, Binary };
    Kind kind = Other;
    qint64 value = 0;
};

KeptWord keptWord(const char *data, qsizetype token, qsizetype end)
{
    QByteArrayView word;
    QByteArrayView param;
    RTFReader::splitToken(QByteArrayView(data + token, end - token), word, param);
    if (word.startsWith("\\*"))
        word = word.sliced(2);
    // A "\u" without its number has its fallback too, as the body reads it.
    if (word == QByteArrayView("\\u"))
        return {KeptWord::Unicode, 0};
    if (word == QByteArrayView("\\uc"))
        return {KeptWord::UnicodeUnits, qMax(0, RTFReader::integerValue(param))};
    if (word.compare("\\bin", Qt::CaseInsensitive) != 0)
        return {};
    // The raw data begins behind the word and the blank that may end it, as the rewrite reads it.
    qint64 count = 0;
    for (const char digit : param) {
        if (!RTFTokens::isDigit(digit))
            break;
        count = qMin<qint64>(count * 10 + (digit - '0'), qint64(1) << 40);
    }
    return {KeptWord::Binary, count};
}

// A byte a part may end behind or begin with inside a run of text.
bool isPlainByte(char c)
{
    return !RTFPreprocessing::isSpace(c) && c != '\\' && c != '{' && c != '}' && c != '\0';
}

// Whether the text begins a paragraph of the body: a "\par" or "\pard" word, or a group that
// opens with one. No table of the header stands behind it.
bool beginsBody(QByteArrayView text)
{
    if (text.startsWith('{'))
        text = text.sliced(1);
    if (text.size() < 4 || std::memcmp(text.data(), "\\par", 4) != 0)
        return false;
    const qsizetype end = text.size() > 4 && text[4] == 'd' ? 5 : 4;
    return end == text.size() || !RTFTokens::isLetter(text[end]);
}

} // namespace

RTFDocumentParts::RTFDocumentParts(platform::ByteSource &source, qsizetype firstBytes, qsizetype partBytes,
                                   RTFByteScan::PassWatch &watch, std::function<void(platform::TextUnit)> beyondBound)
    : source_(source), firstBytes_(qMax<qsizetype>(firstBytes, 1)), partBytes_(qMax<qsizetype>(partBytes, 1)),
      inMemory_(source.whole() != nullptr), beyondBound_(std::move(beyondBound))
{
    if (inMemory_) {
        buffer_ = *source.whole();
        sourceEnded_ = true;
    } else {
        source_.restart();
    }
    findDocument(watch);
}

void RTFDocumentParts::findDocument(RTFByteScan::PassWatch &watch)
{
    // A "{" with a backslash, a blank, a tab or a line end behind it may open the document's group.
    const auto open = [](auto a, auto b, auto) {
        return (a == '{') & ((b == '\\') | (b == ' ') | (b == '\t') | (b == '\r') | (b == '\n'));
    };
    for (qsizetype from = 0;;) {
        const char *data = buffer_.constData();
        const qsizetype size = buffer_.size();
        qsizetype undecided = -1;
        for (qsizetype i = RTFByteScan::find(data, size, from, open, watch); i >= 0;
             i = RTFByteScan::find(data, size, i + 1, open, watch)) {
            const qsizetype opening = RTFPreprocessing::documentOpening(QByteArrayView(buffer_).sliced(i));
            if (opening < 0 && !sourceEnded_) {
                undecided = i;
                break;
            }
            if (opening > 0 && !RTFPreprocessing::isEscaped(buffer_, i)) {
                partStart_ = walked_ = runStart_ = runLooked_ = i;
                topLevel_ = 1;
                return;
            }
        }
        if (sourceEnded_)
            break;
        // The last bytes may begin the group, with the backslashes in front that may escape it.
        qsizetype keep = undecided >= 0 ? undecided : qMax<qsizetype>(0, size - 1);
        while (keep > 0 && data[keep - 1] == '\\')
            --keep;
        partStart_ = keep;
        readMore(firstBytes_);
        from = 0;
    }
    // No document group: the whole text is the document.
    if (!inMemory_) {
        source_.restart();
        buffer_.clear();
        bufferStart_ = 0;
        sourceEnded_ = false;
    }
    partStart_ = walked_ = runStart_ = runLooked_ = 0;
    topLevel_ = 0;
}

bool RTFDocumentParts::readMore(qsizetype least)
{
    if (sourceEnded_)
        return false;
    const qsizetype wanted = partStart_ + least + readAhead - buffer_.size();
    if (partStart_ > 0) {
        buffer_.remove(0, partStart_);
        bufferStart_ += partStart_;
        walked_ = qMax<qsizetype>(0, walked_ - partStart_);
        runStart_ = qMax<qsizetype>(0, runStart_ - partStart_);
        runLooked_ = qMax<qsizetype>(0, runLooked_ - partStart_);
        partStart_ = 0;
    }
    // A part that goes on past its least size and the bytes read ahead reads on a part's size at
    // a time, and may take the rest of the source: room for all of it is taken at once (pages
    // are only taken as they are filled), not again at each read.
    const qint64 unread = source_.size() - bufferStart_ - buffer_.size();
    if (wanted <= 0 && unread > 0 && buffer_.capacity() < buffer_.size() + unread)
        buffer_.reserve(buffer_.size() + qsizetype(unread));
    if (!source_.readOn(buffer_, wanted > 0 ? wanted : partBytes_)) {
        sourceEnded_ = true;
        return false;
    }
    return true;
}

bool RTFDocumentParts::next(Part &part)
{
    if (ended_)
        return false;
    const bool first = !firstGiven_;
    const qsizetype least = first ? firstBytes_ : partBytes_;
    qsizetype end = findEnd(least, first);
    while (end < 0) {
        if (!readMore(least)) {
            // The tokens at the end are whole now that nothing follows them.
            end = findEnd(least, first);
            if (end < 0) {
                end = buffer_.size();
                ended_ = true;
            }
            break;
        }
        end = findEnd(least, first);
    }
    part.first = first;
    part.last = ended_;
    part.closed = closed_;
    part.start = bufferStart_ + partStart_;
    const char *start = buffer_.constData() + partStart_;
    if (inMemory_) {
        part.bytes = QByteArray::fromRawData(start, end - partStart_);
    } else if (partStart_ == 0) {
        // The buffer becomes the part, and what follows the part a buffer of its own.
        QByteArray rest(buffer_.constData() + end, buffer_.size() - end);
        part.bytes = std::exchange(buffer_, std::move(rest));
        part.bytes.truncate(end);
        bufferStart_ += end;
        walked_ = qMax<qsizetype>(0, walked_ - end);
        runStart_ = qMax<qsizetype>(0, runStart_ - end);
        runLooked_ = qMax<qsizetype>(0, runLooked_ - end);
        end = 0;
    } else {
        part.bytes = QByteArray(start, end - partStart_);
    }
    partStart_ = end;
    firstGiven_ = true;
    return true;
}

bool RTFDocumentParts::mayEndRunAt(qsizetype position) const
{
    const char *data = buffer_.constData();
    // At the run's start the part ends behind the whole token before it.
    return !runHasNul_ && position >= runStart_ && isPlainByte(data[position])
        && (position == runStart_ || isPlainByte(data[position - 1]));
}

qsizetype RTFDocumentParts::behindFallback(qsizetype runEnd) const
{
    // The fallback counts no line ends.
    const char *data = buffer_.constData();
    int units = 0;
    qsizetype p = runStart_;
    for (; p < runEnd && units < fallbackLeft_; ++p)
        units += data[p] != '\r' && data[p] != '\n';
    return units < fallbackLeft_ ? runEnd : p;
}

void RTFDocumentParts::openGroup()
{
    ++depth_;
    fallbackLeft_ = 0;
    if (depth_ - topLevel_ > platform::limits::TextGroupDepth && !toldTooDeep_) {
        toldTooDeep_ = true;
        if (beyondBound_)
            beyondBound_(platform::TextUnit::Nesting);
    }
    if (!bodyBegun_ && depth_ > topLevel_ && ++headerGroups_ == platform::limits::TextHeaderGroups + 1 && beyondBound_)
        beyondBound_(platform::TextUnit::HeaderGroups);
}

void RTFDocumentParts::passTokensBefore(qsizetype target, bool toTheEnd)
{
    const char *data = buffer_.constData();
    const qsizetype size = buffer_.size();
    // Near the end of the bytes read (where a token may go on in the bytes still to come, or the
    // first part's walk looks for a table behind one) the walk goes on token by token.
    const qsizetype until = toTheEnd ? size : qMin(target, sourceEnded_ ? size : size - tableWord);
    // From token to token the walk keeps count of, the bytes between passed at once, an escaped
    // brace or backslash with its backslash. The walk goes on in front of a token left to it
    // (`stop`), or in front of the last "\u" passed at the top level since the last brace, with
    // the units of fallback in force there: how far its fallback reaches is the walk's to find.
    qsizetype at = walked_;
    qsizetype stop = -1;
    qsizetype unicode = -1;
    int unicodeUnits = 0;
    for (;;) {
        const bool atTopLevel = depth_ == topLevel_ && !toTheEnd;
        // Among braces one after another the next needs no search.
        const bool brace = at < until && (data[at] == '{' || data[at] == '}');
        if (brace) {
            // A run of them that changes nothing but the depth, counted in one go: groups opened
            // within the nesting bound (or past it, once told), closed above the top level, and
            // single braces that close no group (a run of them is passed below at once), short
            // of the least end.
            const qsizetype from = at;
            const qint64 deepest = toldTooDeep_ ? std::numeric_limits<qint64>::max() : topLevel_ + platform::limits::TextGroupDepth;
            const qsizetype closingUntil = qMin(until, target - 1);
            qint64 depth = depth_;
            // Eight at a time as long as the depth stays within its bounds, then the next 64
            // one by one.
            for (bool passing = true; passing && at < until;) {
                at = RTFByteScan::passBracesWithin(data, at, closingUntil, depth, topLevel_, deepest);
                for (const qsizetype stop = qMin(until, at + 64); at < stop; ++at) {
                    const char c = data[at];
                    if (c == '{' && depth < deepest)
                        ++depth;
                    else if (c == '}' && depth > topLevel_ && at < closingUntil)
                        --depth;
                    else if (c == '}' && depth == 0 && at + 1 < closingUntil && data[at + 1] != '}')
                        continue;
                    else {
                        passing = false;
                        break;
                    }
                }
            }
            depth_ = depth;
            if (at > from) {
                unicode = -1;
                continue;
            }
        }
        const qsizetype mark = brace        ? at
                             : atTopLevel ? RTFByteScan::findBefore(data, size, at, until, topLevelToken)
                                          : RTFByteScan::findBefore(data, size, at, until, groupToken);
        if (mark < 0)
            break;
        const char c = data[mark];
        const char next = mark + 1 < size ? data[mark + 1] : 0;
        if (c == '\\' && (next == '\\' || next == '{' || next == '}')) {
            at = mark + 2;
            continue;
        }
        if (c == '{') {
            at = mark + 1;
            unicode = -1;
            openGroup();
            continue;
        }
        // A brace that closes the document, or one that a part may end behind, is left to the
        // walk. One that closes no group (in a text without the document's group) changes
        // nothing the walk keeps short of the least end.
        if (c == '}') {
            if ((depth_ == topLevel_ && topLevel_ > 0) || mark + 1 >= target) {
                stop = mark;
                break;
            }
            unicode = -1;
            if (depth_ > 0) {
                --depth_;
                at = mark + 1;
                continue;
            }
            // A run of them at once, each short of the least end.
            const qsizetype runLimit = qMin(until, target - 1);
            const qsizetype other = RTFByteScan::findBefore(data, size, mark, runLimit, RTFByteScan::notClosingBrace);
            at = other < 0 ? runLimit : other;
            continue;
        }
        // A starred word ("\*\uc0") counts as the word behind its star, but not where the walk
        // takes tokens one by one, as it does from a "\u" on to the end of its fallback: a
        // starred word behind a "\u" passed is left to the walk.
        if (unicode >= 0 && data[mark - 1] == '*' && data[mark - 2] == '\\') {
            stop = mark;
            break;
        }
        // Behind "\u" stands no letter but the "c" of "\uc": the word is "\u", and its number
        // holds nothing the pass stops at.
        if (next == 'u' && (mark + 2 >= size || data[mark + 2] != 'c')) {
            unicode = mark;
            unicodeUnits = fallbackUnits_;
            at = mark + 2;
            continue;
        }
        const qsizetype end = RTFTokens::tokenAt(data, size, mark);
        if (end < 0 || end >= until) {
            stop = mark;
            break;
        }
        const KeptWord kept = keptWord(data, mark, end);
        at = end;
        if (kept.kind == KeptWord::Unicode) {
            unicode = mark;
            unicodeUnits = fallbackUnits_;
        } else if (kept.kind == KeptWord::UnicodeUnits) {
            fallbackUnits_ = int(kept.value);
        } else if (kept.kind == KeptWord::Binary && kept.value > 0) {
            if (kept.value >= until - end) {
                stop = mark;
                break;
            }
            at = end + kept.value;
        }
    }
    if (unicode >= 0) {
        stop = unicode;
        fallbackUnits_ = unicodeUnits;
    }
    // None before the least end at the top level: the rest of the way token by token.
    for (; stop < 0 && depth_ == topLevel_ && !toTheEnd;) {
        const qsizetype token = RTFByteScan::findBefore(data, size, at, until, tokenStart);
        if (token < 0 || data[token] != '\\' || token + 1 >= size)
            break;
        // "\u" and "\uc" set a fallback, "\bin" raw data; a starred word may be either.
        const char next = data[token + 1];
        if ((next | 0x20) == 'u' || (next | 0x20) == 'b' || next == '*')
            break;
        const qsizetype end = RTFTokens::tokenAt(data, size, token);
        // A backslash that begins no token is text of the run.
        if (end < 0 || (!sourceEnded_ && size - end < tableWord))
            break;
        at = end;
    }
    const qsizetype resume = stop >= 0 ? stop : at;
    if (resume > walked_) {
        walked_ = runStart_ = runLooked_ = resume;
        runHasNul_ = false;
    }
}

qsizetype RTFDocumentParts::findEnd(qsizetype least, bool first)
{
    const char *data = buffer_.constData();
    const qsizetype size = buffer_.size();
    const qsizetype target = partStart_ + least;
    // With the whole rest of the document at hand and shorter than the part, no place to end a
    // part is looked for: only the end of the document, and the raw data of "\bin" on the way
    // (and, in front of the body, what begins it: the groups there are counted).
    const bool toTheEnd = sourceEnded_ && target >= size;
    for (;;) {
        if (binaryLeft_ > 0) {
            const qsizetype passed = qMin<qint64>(binaryLeft_, size - walked_);
            walked_ += passed;
            binaryLeft_ -= passed;
            if (binaryLeft_ > 0)
                return -1;
            runStart_ = runLooked_ = walked_;
        }
        // Short of the least end (with the rest of the document at hand, up to its end), runs,
        // groups and the tokens that change nothing the walk keeps are passed in one go, once the
        // body has begun: in front of it the walk looks for what begins it, and counts the groups
        // it passes there.
        if (fallbackLeft_ == 0 && bodyBegun_)
            passTokensBefore(target, toTheEnd);
        const bool bracesOnly = depth_ > topLevel_ || (toTheEnd && bodyBegun_);
        const qsizetype token = bracesOnly ? RTFByteScan::find(data, size, walked_, braceOrEscape)
                                           : RTFByteScan::find(data, size, walked_, tokenStart);
        const qsizetype runEnd = token < 0 ? size : token;
        if (runLooked_ < runEnd && depth_ == topLevel_ && !(toTheEnd && bodyBegun_)) {
            runHasNul_ = runHasNul_ || std::memchr(data + runLooked_, 0, size_t(runEnd - runLooked_)) != nullptr;
            // The body begins with its first byte of text, if not before.
            bodyBegun_ = bodyBegun_ || std::any_of(data + runLooked_, data + runEnd, isPlainByte);
            qsizetype from = std::max({runLooked_, target, runStart_});
            // A part ends behind the byte that follows the fallback.
            if (fallbackLeft_ > 0)
                from = qMax(from, behindFallback(runEnd) + 1);
            for (qsizetype p = from; p < runEnd && (bodyBegun_ || !first); ++p) {
                if (mayEndRunAt(p)) {
                    runLooked_ = p;
                    return p;
                }
            }
        }
        runLooked_ = runEnd;
        if (token < 0) {
            walked_ = size;
            return -1;
        }
        // Below the top level only braces count, and the raw data of "\bin": a backslash is
        // passed over with the brace or backslash it escapes.
        if (bracesOnly && data[token] == '\\') {
            if (token + 1 >= size && !sourceEnded_) {
                walked_ = token;
                return -1;
            }
            const char next = token + 1 < size ? data[token + 1] : 0;
            if ((next | 0x20) != 'b' && next != '*') {
                walked_ = token + (next == '\\' || next == '{' || next == '}' ? 2 : 1);
                continue;
            }
        }
        const qsizetype end = RTFTokens::tokenAt(data, size, token);
        // A token at the end of the buffer may go on in the bytes still to come: a word's number
        // may begin behind its sign; and behind a group's end a table may begin.
        const qsizetype behind = end < 0 ? -1 : size - end;
        if (!sourceEnded_
            && (end < 0 ? size - token < 4 : behind < (data[token] == '\\' ? 2 : 1) || (first && behind < tableWord))) {
            walked_ = token;
            return -1;
        }
        if (end < 0) {
            walked_ = token + 1;   // a backslash that begins no token is text
            continue;
        }
        if (fallbackLeft_ > 0) {
            for (qsizetype p = runStart_; p < token && fallbackLeft_ > 0; ++p)
                fallbackLeft_ -= data[p] != '\r' && data[p] != '\n';
        }
        walked_ = runStart_ = runLooked_ = end;
        runHasNul_ = false;
        const char c = data[token];
        const bool atTopLevel = depth_ == topLevel_;
        bodyBegun_ = bodyBegun_ || (atTopLevel && c != '}' && beginsBody(QByteArrayView(data + token, size - token)));
        if (c == '{') {
            openGroup();
            continue;
        }
        if (c == '}') {
            fallbackLeft_ = 0;
            // Only in a text without the document's group does a "}" close no group.
            const bool surplus = depth_ == 0;
            depth_ = qMax<qint64>(0, depth_ - 1);
            if (topLevel_ == 1 && depth_ == 0) {
                ended_ = closed_ = true;
                return end;
            }
            // The first part ends behind the header: in front of the body, and of no table.
            const QByteArrayView behind = QByteArrayView(buffer_).sliced(end);
            if (surplus) {
                bodyBegun_ = true;
                // In a run of such braces no table begins behind any but the last: the run is
                // passed at once, to the first place a part may end in it, else to its last brace.
                const qsizetype stop = qMax(end, target);
                const qsizetype other = RTFByteScan::findBefore(data, size, end, qMin(size, stop + 1), RTFByteScan::notClosingBrace);
                if (other < 0 && stop < size) {
                    walked_ = runStart_ = runLooked_ = stop;
                    return stop;
                }
                const qsizetype last = (other < 0 ? size : other) - 1;
                if (last > token) {
                    walked_ = runStart_ = runLooked_ = last;
                    continue;
                }
                if (end >= target && end < size && !(first && RTFTableGroups::opensTable(behind)))
                    return end;
                continue;
            }
            if (depth_ == topLevel_ && end >= target && end < size && data[end] == '{'
                && !(first && (RTFTableGroups::opensTable(behind) || !(bodyBegun_ || beginsBody(behind)))))
                return end;
            continue;
        }
        fallbackLeft_ = qMax(0, fallbackLeft_ - 1);
        // Only "\u" and "\bin" (starred or not) ask for more.
        const char letter = data[token + 1] | 0x20;
        if (letter != 'u' && letter != 'b' && letter != '*')
            continue;
        const KeptWord kept = keptWord(data, token, end);
        if (kept.kind == KeptWord::Unicode)
            fallbackLeft_ = fallbackUnits_;
        else if (kept.kind == KeptWord::UnicodeUnits && atTopLevel)
            fallbackUnits_ = int(kept.value);
        else if (kept.kind == KeptWord::Binary && kept.value > 0)
            binaryLeft_ = kept.value;
    }
}
