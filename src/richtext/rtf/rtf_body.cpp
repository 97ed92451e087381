// The body of an RTF text: tokens, text runs, groups with their character states, skipped
// groups, escaped and Unicode characters, and pictures.
#include "richtext/rtf/rtf_reader.h"

#include "platform/large_pages.h"
#include "richtext/rtf/rtf_byte_scan.h"
#include "richtext/rtf/rtf_character_sets.h"
#include "richtext/rtf/rtf_preprocessing.h"
#include "richtext/rtf/rtf_table_groups.h"
#include "richtext/rtf/rtf_tokens.h"


#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

void RTFReader::parseDocument()
{
    // The body's top-level pieces are looked at once, as they are met, and none is kept: only
    // the stretches between them that are no part of the text are noted (the groups of the
    // document's information, its headers and footers, the comment groups the pieces leave out,
    // and its tables). The text between those is joined where the body lies (each stretch moves
    // up behind the one before), in the reader's own copy of the text, and read up to each table,
    // which is read as its table where it stands; a body without such stretches is read as it
    // lies, in a text the reader may share with its caller.
    const char *const body = document_.constData();
    // The stretches in order; those of tables with the tables in them (`tables` from
    // `firstTable` on, their positions in the body).
    struct Gap {
        qsizetype start;
        qsizetype end;
        size_t firstTable = 0;
        size_t tableCount = 0;
    };
    std::vector<Gap> gaps;
    std::vector<RTFTableGroups::Table> tables;
    QByteArrayList infoGroups;
    // Each of those stretches holds a starred word or opens with "\info", "\header", "\footer",
    // "\fonttbl", "\filetbl", "\colortbl", "\stylesheet", "\upr" or "\ud" (any letter case): a body
    // without a backslash in front of such a byte (or such two) holds none of them, and its pieces
    // need no look.
    const auto mayBeginStretch = [](auto a, auto b, auto c) {
        const auto letter = b | 0x20;
        const auto next = c | 0x20;
        return (a == '\\')
            & ((b == '*') | (letter == 'i') | (letter == 'h') | (letter == 'f') | ((letter == 'c') & (next == 'o'))
               | ((letter == 's') & (next == 't')) | ((letter == 'u') & ((next == 'p') | (next == 'd'))));
    };
    const bool stretchesOut = RTFByteScan::find(body, document_.size(), 0, mayBeginStretch) >= 0;
    qsizetype reached = stretchesOut ? 0 : document_.size();
    const auto notePiece = [&](QByteArrayView piece) {
        const qsizetype start = piece.data() - body;
        if (start > reached)
            gaps.push_back({reached, start});
        reached = start + piece.size();
        // Only a group is one of those: a run of text that begins with such a word is text.
        if (piece.isEmpty() || piece.front() != '{')
            return;
        const RTFTableGroups::Opening opening = RTFTableGroups::openingAt(piece, 0);
        if (opening.kind == RTFTableGroups::Kind::Info) {
            infoGroups.append(piece.toByteArray());
            gaps.push_back({start, reached});
            return;
        }
        if (opening.kind != RTFTableGroups::Kind::None) {
            // The tables at the group's start: what follows them in the group is text.
            const size_t first = tables.size();
            const qsizetype end = RTFTableGroups::walkTables(piece, 0, tables);
            for (size_t t = first; t < tables.size(); ++t) {
                RTFTableGroups::Table &table = tables[t];
                for (qsizetype *position : {&table.start, &table.word, &table.entriesEnd, &table.end})
                    *position += start;
            }
            if (end > 0)
                gaps.push_back({start, start + end, first, tables.size() - first});
            return;
        }
        // Headers and footers: their first word tells them.
        const auto opensWith = [&](QByteArrayView word) {
            return opening.word.size() >= word.size() && (opening.word[1] | 0x20) == word[1]
                && RTFPreprocessing::startsWith(opening.word, word);
        };
        if (opensWith("\\footer") || opensWith("\\header"))
            gaps.push_back({start, reached});
    };
    if (stretchesOut)
        RTFPreprocessing::forEachGroupView(document_, notePiece);
    // The information groups of the part are told before its text, last first.
    for (auto info = infoGroups.crbegin(); info != infoGroups.crend(); ++info)
        InfoGroupSegment(*info);
    infoGroups.clear();
    document_.clear();
    if (gaps.empty()) {
        processText(QByteArray::fromRawData(body, reached));
        return;
    }
    const qsizetype offset = body - preprocessed_.constData();
    char *const own = preprocessed_.data() + offset;   // its own copy when it was shared
    qsizetype length = 0;
    qsizetype from = 0;
    qsizetype read = 0;   // the joined text read so far
    const auto keep = [&](qsizetype end) {
        if (end > from)
            std::memmove(own + length, own + from, size_t(end - from));
        length += qMax<qsizetype>(end - from, 0);
    };
    const auto readJoined = [&] {
        processText(QByteArray::fromRawData(own + read, length - read));
        read = length;
    };
    qsizetype joined = 0;   // where the text behind the last stretch begins
    for (const Gap &gap : gaps) {
        keep(gap.start);
        if (gap.tableCount > 0) {
            // The tables are read before the text behind them moves up over them; the text in
            // front of them, read up to its end, ends there as at the group (a word, a fallback).
            readJoined();
            for (size_t t = gap.firstTable; t < gap.firstTable + gap.tableCount; ++t)
                parseTable(tables[t], own);
            pendingLeadByte_ = -1;   // a group lies between
        } else {
            // In the stretch's place what reads as it did there (no more bytes than the stretch's),
            // told from the text behind the last stretch: a word in front of a table ended there.
            const QByteArrayView in =
                RTFPreprocessing::inPlaceOfGroup(QByteArray::fromRawData(own + joined, length - joined), 0, length - joined);
            std::memcpy(own + length, in.data(), size_t(in.size()));
            length += in.size();
        }
        joined = length;
        from = gap.end;
    }
    keep(reached);
    readJoined();
}

void RTFReader::processText(const QByteArray &text)
{
    braceStretch_.start = braceStretch_.end = nullptr;   // none of its braces paired yet
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype readPos = 0;
    RTFTokens::Token token;
    while (RTFTokens::findToken(data, size, readPos, token)) {
        const qsizetype start = token.start;
        const qsizetype end = token.end;
        readingReached(data + readPos);
        if (start > readPos) {
            addToSkipText(data + readPos, start - readPos);
            raiseText(data + readPos, start - readPos);
            // Text ends a group's opening: a word behind it opens no skipped group (blanks
            // and line ends end nothing, as for a table's word).
            const QByteArrayView between(data + readPos, start - readPos);
            if (RTFPreprocessing::blanksEnd(between, 0) < between.size())
                lastToken_ = between;
        }
        // An empty group, a group that opens with another, or a brace that closes no group may
        // begin a run of braces that changes nothing.
        const char c = data[start];
        if ((c == '{' && end < size && (data[end] == '{' || data[end] == '}')) || (c == '}' && closesNoGroup())) {
            if (const qsizetype passed = passBraces(data, size, start); passed > start) {
                readPos = passed;
                continue;
            }
        }
        addToSkipText(data + start, end - start);
        const int skipCount = processToken(QByteArrayView(data + start, token.wordEnd - start),
                                           QByteArrayView(data + token.wordEnd, end - token.wordEnd));
        readPos = skipCount > 0 ? end + calculateSkip(text, end, skipCount) : end;
    }
    if (readPos < size)
        raiseText(data + readPos, size - readPos);
    lastToken_ = {};   // it points into the text
}

void RTFReader::raiseText(const char *text, qsizetype length)
{
    if (pendingHighSurrogate_) {
        pendingHighSurrogate_ = 0;
        raiseCharacter(QChar::ReplacementCharacter);
    }
    // A long run (of the body, then) a piece at a time: what it holds is counted as it comes.
    for (qsizetype from = 0; from < length; from += textStep) {
        if (from > 0)
            readingReached(text + from);
        raiseTextPiece(text + from, qMin(textStep, length - from));
    }
}

namespace {

// Plain bytes as the UTF-16 units they stand for (each its own value), sixteen at a time: most
// text runs are a few words long, and the library's conversion costs more to call than to do.
void widenPlainBytes(const char *text, qsizetype length, char16_t *out)
{
    using Bytes = unsigned char __attribute__((vector_size(16)));
    using Units = unsigned short __attribute__((vector_size(32)));
    qsizetype i = 0;
    for (; i + qsizetype(sizeof(Bytes)) <= length; i += sizeof(Bytes)) {
        Bytes bytes;
        std::memcpy(&bytes, text + i, sizeof bytes);
        const Units units = __builtin_convertvector(bytes, Units);
        std::memcpy(out + i, &units, sizeof units);
    }
    for (; i < length; ++i)
        out[i] = static_cast<unsigned char>(text[i]);
}

} // namespace

void RTFReader::raiseTextPiece(const char *text, qsizetype length)
{
    if (pictureFlag_) {
        // Picture data: every hexadecimal digit of the group counts, whatever stands between.
        // Text inside a picture shows nowhere.
        if (readsPictureData())
            gatherPictureDigits(text, length);
        return;
    }
    if (skipping_)
        return;
    const int characterSet = textCharacterSet(currentStyleAttributes_->font);
    // Printable ASCII and tabs read the same in every character set but the symbol font's.
    const auto notPlain = [](auto a, auto, auto) { return (a >= 0x7F) | ((a < 0x20) & (a != '\t')); };
    const bool plain = pendingLeadByte_ < 0 && !RTFCharacterSets::isPictureFont(characterSet)
        && RTFByteScan::find(text, length, 0, notPlain) < 0;
    if (plain) {
        decoded_.resize(length);
        widenPlainBytes(text, length, reinterpret_cast<char16_t *>(decoded_.data()));
    } else {
        decoded_.resize(0);
        RTFCharacterSets::decode(text, length, characterSet, decoded_, pendingLeadByte_);
    }
    if (!decoded_.isEmpty())
        TextSegment(decoded_);
    if (decoded_.capacity() > keptBufferCharacters)
        decoded_ = QString();
}

void RTFReader::raiseCharacter(char32_t character)
{
    if (QChar::requiresSurrogates(character)) {
        const char16_t pair[2] = {QChar::highSurrogate(character), QChar::lowSurrogate(character)};
        TextSegment(QStringView(pair, 2));
    } else {
        const char16_t unit = char16_t(character);
        TextSegment(QStringView(&unit, 1));
    }
}

void RTFReader::parseCommand(const QByteArray &token, QByteArray &word, QByteArray &param)
{
    QByteArrayView wordView;
    QByteArrayView paramView;
    splitToken(token, wordView, paramView);
    word = wordView.toByteArray();
    param = paramView.toByteArray();
}

void RTFReader::splitToken(QByteArrayView token, QByteArrayView &word, QByteArrayView &param)
{
    const char *data = token.data();
    const qsizetype size = token.size();
    qsizetype p = 0;
    if (size >= 3 && data[0] == '\\' && data[1] == '*' && data[2] == '\\')
        p = 3;
    const bool letter = p + 1 < size && data[p] == '\\'
        && ((data[p + 1] >= 'a' && data[p + 1] <= 'z') || (data[p + 1] >= 'A' && data[p + 1] <= 'Z'));
    if (!letter) {
        word = token;
        param = {};
        return;
    }
    qsizetype e = p + 1;
    while (e < size && ((data[e] >= 'a' && data[e] <= 'z') || (data[e] >= 'A' && data[e] <= 'Z')))
        ++e;
    word = QByteArrayView(data, e);
    qsizetype q = e;
    if (q < size && (RTFTokens::isDigit(data[q]) || (data[q] == '-' && q + 1 < size && RTFTokens::isDigit(data[q + 1])))) {
        ++q;
        while (q < size && RTFTokens::isDigit(data[q]))
            ++q;
    }
    if (q < size && data[q] == ' ')
        ++q;
    param = QByteArrayView(data + e, q - e);
}

int RTFReader::integerValue(QByteArrayView param)
{
    qsizetype i = 0;
    while (i < param.size() && param[i] == ' ')
        ++i;
    bool negative = false;
    if (i < param.size() && (param[i] == '-' || param[i] == '+')) {
        negative = param[i] == '-';
        ++i;
    }
    qint64 value = 0;
    while (i < param.size() && RTFTokens::isDigit(param[i])) {
        value = qMin<qint64>(value * 10 + (param[i] - '0'), qint64(INT_MAX) + 1);
        ++i;
    }
    if (negative)
        value = -value;
    return static_cast<int>(qBound(qint64(INT_MIN), value, qint64(INT_MAX)));
}

bool RTFReader::booleanValue(QByteArrayView param)
{
    return param.trimmed().isEmpty() || integerValue(param) != 0;
}

int RTFReader::scriptValue(int level, QByteArrayView param)
{
    if (param.trimmed().isEmpty())
        return level;
    return integerValue(param) == 0 ? 0 : level;
}

int RTFReader::processToken(QByteArrayView word, QByteArrayView param)
{
    int skip = 0;
    // "\'hh" is the only token that starts with these two bytes.
    const bool escape = word.size() == 4 && word[0] == '\\' && word[1] == '\'';
    if (!escape)
        pendingLeadByte_ = -1;   // a lead byte without its trail byte is no character
    const int command = escape ? -1 : findCommand(word);
    if (command >= 0) {
        runCommand(command, word, param);
    } else if (escape) {
        processEscapedCharacter(RTFTokens::hexValue(word[2]) * 16 + RTFTokens::hexValue(word[3]));
    } else if (word.size() == 2 && word[1] == 'u' && word[0] == '\\') {
        int code = integerValue(param);
        if (code < 0)
            code += 65536;
        raiseUnicode(code);
        skip = currentStyleAttributes_->unicodeSkipCount;
    } else if (word == QByteArrayView(RTFPreprocessing::binaryDataWord)) {
        // The raw data of "\bin" as hexadecimal digits: picture data inside a picture, else
        // no text at all.
        if (!readsPictureData())
            skip = integerValue(param);
    } else if (skipLevel_ <= stackLevel_) {
        // inside a skipped group
    } else if (isSkipGroup(lastToken_, word)) {
        skipping_ = true;
        skipGroup_ = word.toByteArray() + param.toByteArray();
        skipLevel_ = stackLevel_;
    } else {
        // not in the dictionary; the event's arrays point into the text, as the views do
        CommandSegment(QByteArray::fromRawData(word.data(), word.size()), QByteArray::fromRawData(param.data(), param.size()));
    }
    // A line end of the source separates no words: a group opened before it still starts
    // with the word after it.
    if (word != QByteArrayView(RTFPreprocessing::lineEndWord))
        lastToken_ = word;
    return skip;
}

bool RTFReader::processCommand(const QByteArray &word, const QByteArray &param)
{
    const int command = findCommand(word);
    if (command < 0)
        return false;
    runCommand(command, word, param);
    return true;
}

void RTFReader::raiseUnicode(int code)
{
    const bool low = code >= 0xDC00 && code <= 0xDFFF;
    if (pendingHighSurrogate_) {
        const char16_t high = pendingHighSurrogate_;
        pendingHighSurrogate_ = 0;
        if (low) {
            raiseCharacter(QChar::surrogateToUcs4(high, char16_t(code)));
            return;
        }
        raiseCharacter(QChar::ReplacementCharacter);
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        pendingHighSurrogate_ = char16_t(code);
        return;
    }
    if ((code < 0x20 && code != '\t') || (code >= 0x7F && code <= 0x9F))
        return;   // control characters ("\u" without a number too) are no text
    // The picture fonts' characters as Windows writes them, in the private area from U+F020.
    if (code >= 0xF020 && code <= 0xF0FF) {
        if (const char16_t shown = RTFCharacterSets::pictureCharacter(code - 0xF000, textCharacterSet(currentStyleAttributes_->font)))
            code = shown;
    }
    raiseCharacter(low || code < 0 || code > 0x10FFFF ? char32_t(QChar::ReplacementCharacter) : char32_t(code));
}

qsizetype RTFReader::calculateSkip(const QByteArray &text, qsizetype start, int count)
{
    const char *data = text.constData();
    const qsizetype size = text.size();
    qsizetype p = start;
    for (int unit = 0; unit < count;) {
        if (p >= size)
            return p - start + (count - unit);   // past the end each unit is one byte
        if (data[p] == '{' || data[p] == '}')
            return p - start;   // the skip ends with the group that holds it and takes no brace
        if (data[p] == '\\' && p + 1 < size && RTFTokens::isLetter(data[p + 1])) {
            // A control word is one unit, with its number and blank; a line end of the source is none.
            qsizetype letters = p + 1;
            while (letters < size && RTFTokens::isLetter(data[letters]))
                ++letters;
            if (QByteArrayView(data + p, letters - p) != QByteArrayView(RTFPreprocessing::lineEndWord))
                ++unit;
            p = RTFTokens::wordEnd(data, size, letters);
            continue;
        }
        if (data[p] == '\\')
            p += p + 1 < size && data[p + 1] == '\'' ? 4 : 2;
        else
            ++p;
        ++unit;
    }
    return p - start;
}

void RTFReader::processGroupStart()
{
    if (static_cast<int>(styleAttributes_.size()) >= maxGroupDepth) {
        ++overflowDepth_;
        return;
    }
    pushStyle();
    GroupStart();
    ++stackLevel_;
}

void RTFReader::processGroupEnd()
{
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (skipping_ && stackLevel_ <= skipLevel_) {
        const QByteArray skipped = skipGroup_;
        skipGroup_.clear();
        skipping_ = false;
        skipLevel_ = 10000000;
        SkippedGroup(skipped);
    }
    if (pictureFlag_ && getStackLevel() == pictureStackLevel_)
        closePicture();
    GroupEnd();
    popStyle();
    --stackLevel_;
}

bool RTFReader::closesNoGroup() const
{
    return styleAttributes_.empty() && overflowDepth_ == 0 && !skipping_ && !pictureFlag_;
}

qsizetype RTFReader::passBraces(const char *data, qsizetype size, qsizetype start)
{
    // Read one by one, each group would take the state in force and give it back, and each
    // closing brace that closes no group would end no skipped group and no picture and leave the
    // state as it is, but for the depth. As many at once as a text run raises, so that the
    // reading is told as often.
    BraceStretch &stretch = braceStretch_;
    const char *const at = data + start;
    if (*at == '}' && closesNoGroup() && (at < stretch.start || at >= stretch.end)) {
        // A run of closing braces that close no group, looked for at once.
        const qsizetype until = qMin(size, start + textStep);
        const qsizetype other = RTFByteScan::findBefore(data, size, start, until, RTFByteScan::notClosingBrace);
        return passedBraces(data, start, (other < 0 ? until : other) - start, (other < 0 ? until : other) - start);
    }
    if (at < stretch.start || at >= stretch.end) {
        // The braces from here on are paired once: the reading finds its way among them by the
        // braces left unpaired, however often it comes back.
        const auto notBrace = [](auto a, auto, auto) { return (a != '{') & (a != '}'); };
        const qsizetype until = qMin(size, start + textStep);
        const qsizetype other = RTFByteScan::findBefore(data, size, start, until, notBrace);
        const qsizetype length = (other < 0 ? until : other) - start;
        if (!stretch.unpaired)
            stretch.unpaired = std::make_unique<qint32[]>(textStep);
        qint32 open = 0;
        stretch.start = at;
        stretch.end = at + length;
        stretch.count = RTFByteScan::pairBraces(at, qint32(length), stretch.unpaired.get(), open);
        stretch.closing = stretch.count - open;
        stretch.next = 0;
    }
    const qsizetype offset = at - stretch.start;
    const qint32 *const unpaired = stretch.unpaired.get();
    while (stretch.next < stretch.count && unpaired[stretch.next] < offset)
        ++stretch.next;
    // A group that stays open is read as one; closing braces that close no group are passed only
    // behind the text's outermost group, up to the first group that stays open.
    const qsizetype last = closesNoGroup() ? qMax(stretch.next, stretch.closing) : stretch.next;
    const qsizetype surplus = last - stretch.next;
    const qsizetype passed = (last < stretch.count ? unpaired[last] : stretch.end - stretch.start) - offset;
    return passed > 0 ? passedBraces(data, start, passed, surplus) : start;
}

qsizetype RTFReader::passedBraces(const char *data, qsizetype start, qsizetype passed, qsizetype surplus)
{
    const qsizetype end = start + passed;
    addToSkipText(data + start, passed);
    pendingLeadByte_ = -1;
    ++styleVersion_;
    // Groups beyond the depth limit raise nothing; those within raise their start and end once.
    const bool groupsKept = passed > surplus && static_cast<int>(styleAttributes_.size()) < maxGroupDepth;
    if (groupsKept)
        GroupStart();
    if (groupsKept || surplus > 0)
        GroupEnd();
    stackLevel_ -= int(surplus);
    lastToken_ = QByteArrayView(data + end - 1, 1);
    return end;
}

void RTFReader::pushStyle()
{
    ++styleVersion_;
    // A state that a closed group left behind takes the copy: no allocation per group.
    std::unique_ptr<RTFStyleAttributes> copy;
    if (spareStyleAttributes_) {
        copy = std::move(spareStyleAttributes_);
        *copy = *currentStyleAttributes_;
    } else {
        copy = std::make_unique<RTFStyleAttributes>(*currentStyleAttributes_);
    }
    styleAttributes_.push_back(std::move(currentStyleAttributes_));
    currentStyleAttributes_ = std::move(copy);
}

void RTFReader::popStyle()
{
    ++styleVersion_;
    if (styleAttributes_.empty())
        return;
    spareStyleAttributes_ = std::exchange(currentStyleAttributes_, std::move(styleAttributes_.back()));
    styleAttributes_.pop_back();
}

int RTFReader::textCharacterSet(const RTFFont &font) const
{
    const KeptCharacterSet *kept = lastCharacterSet_ ? &*lastCharacterSet_ : nullptr;
    if (!kept || kept->codePage != codePage_ || kept->encoding != encoding_ || kept->font != font)
        kept = &lastCharacterSet_.emplace(KeptCharacterSet{font, codePage_, encoding_, characterSetOf(font)});
    return kept->characterSet;
}

int RTFReader::characterSetOf(const RTFFont &font) const
{
    // Symbol and Wingdings show their pictures whatever character set the table declares for
    // them; a table that declares none is this program's own, whose text is characters already.
    const int pictureFont = font.hasCharSet() ? RTFCharacterSets::ofPictureFont(font.font) : RTFCharacterSets::none;
    if (pictureFont != RTFCharacterSets::none)
        return pictureFont;
    if (font.characterSet == RTFCharacterSets::symbol)
        return RTFCharacterSets::otherSymbolFont;
    if (font.hasCharSet() && RTFCharacterSets::isKnown(font.characterSet))
        return font.characterSet;
    const int ofCodePage = RTFCharacterSets::ofCodePage(codePage_);
    if (ofCodePage >= 0)
        return ofCodePage;
    switch (encoding_) {
    case 1: return 77;
    case 2: return 254;
    default: return 0;
    }
}

void RTFReader::processEscapedCharacter(int byte)
{
    if (pendingHighSurrogate_) {
        pendingHighSurrogate_ = 0;
        raiseCharacter(QChar::ReplacementCharacter);
    }
    const int characterSet = textCharacterSet(currentStyleAttributes_->font);
    if (pendingLeadByte_ < 0) {
        if (const char16_t unit = RTFCharacterSets::singleUnit(byte, characterSet)) {
            EscapedCharacter(QStringView(&unit, 1));
            return;
        }
    }
    const char value = static_cast<char>(byte);
    decoded_.resize(0);
    RTFCharacterSets::decode(&value, 1, characterSet, decoded_, pendingLeadByte_);
    if (!decoded_.isEmpty())
        EscapedCharacter(decoded_);
}

namespace {

// Sixteen hexadecimal digits from `text` turned into the eight bytes they give at `out`; false
// (and nothing written) when one of them is no digit. A photo's digits run unbroken for
// megabytes: sixteen at a time they are read several times faster than a pair at a time.
bool sixteenDigitsToBytes(const char *text, char *out)
{
    static_assert(std::endian::native == std::endian::little, "two digits are paired as one little-endian lane");
    using Bytes = unsigned char __attribute__((vector_size(16)));
    using Pairs = unsigned short __attribute__((vector_size(16)));
    using Eight = unsigned char __attribute__((vector_size(8)));
    Bytes c;
    std::memcpy(&c, text, sizeof c);
    const Bytes digit = c - '0';
    const Bytes letter = (c | 0x20) - 'a';
    const auto isDigit = digit < 10;
    const auto isLetter = letter < 6;
    quint64 valid[2];
    const auto either = isDigit | isLetter;
    std::memcpy(valid, &either, sizeof valid);
    if ((valid[0] & valid[1]) != ~quint64(0))
        return false;
    const Bytes values = isDigit ? digit : Bytes(letter + 10);
    Pairs pairs;
    std::memcpy(&pairs, &values, sizeof pairs);
    // Each lane holds a digit pair, the first digit in its low byte.
    const Eight bytes = __builtin_convertvector(((pairs & 0xF) << 4) | (pairs >> 8), Eight);
    std::memcpy(out, &bytes, sizeof bytes);
    return true;
}

} // namespace

bool RTFReader::readsPictureData() const
{
    return pictureFlag_ && (stackLevel_ == pictureStackLevel_ || !(skipping_ && skipLevel_ > pictureStackLevel_));
}

void RTFReader::gatherPictureDigits(const char *text, qsizetype length)
{
    // Decoded as they come, two digits a byte, whatever stands between them: a photo's
    // digits run to tens of megabytes, read once.
    const qsizetype held = pictureData_.size();
    const qsizetype room = qMin(length / 2 + 1, RTFUtilities::maxPictureBytes - held);
    if (room <= 0)
        return;
    pictureData_.resize(held + room);
    platform::preferLargePages(pictureData_.data() + held, size_t(room));
    char *out = pictureData_.data() + held;
    const char *const end = out + room;
    int high = pictureHighDigit_;
    qsizetype i = 0;
    while (i < length && out < end) {
        if (high < 0 && length - i >= 16 && end - out >= 8 && sixteenDigitsToBytes(text + i, out)) {
            out += 8;
            i += 16;
            continue;
        }
        if (high < 0 && i + 1 < length) {
            const int first = RTFTokens::hexValue(text[i]);
            const int second = RTFTokens::hexValue(text[i + 1]);
            if ((first | second) >= 0) {
                *out++ = static_cast<char>(first * 16 + second);
                i += 2;
                continue;
            }
        }
        const int digit = RTFTokens::hexValue(text[i++]);
        if (digit < 0)
            continue;
        if (high < 0) {
            high = digit;
        } else {
            *out++ = static_cast<char>(high * 16 + digit);
            high = -1;
        }
    }
    pictureHighDigit_ = high;
    pictureData_.resize(out - pictureData_.constData());
}

void RTFReader::keepPictureKindWord(QByteArrayView word, QByteArrayView param)
{
    if (!pictureFlag_)
        return;
    // Its number as it is read, to be written back as any other is.
    pictureKindWords_ += word;
    if (!param.trimmed().isEmpty())
        pictureKindWords_ += QByteArray::number(integerValue(param));
}

void RTFReader::closePicture()
{
    const QByteArray data = std::exchange(pictureData_, QByteArray());
    pictureHighDigit_ = -1;
    const PictureType type = std::exchange(pictureType_, PictureType::None);
    pictureFlag_ = false;
    // The picture Word writes again for readers without the picture group is left out.
    if (skipping_ && skipGroup_.startsWith("\\nonshppict"))
        return;
    platform::EncodedPicture picture;
    switch (type) {
    case PictureType::Png:
    case PictureType::Jpeg: picture = platform::encodedPicture(data); break;
    case PictureType::QuickDraw: picture = statedPicture(QByteArray(512, '\0') + data); break;
    case PictureType::Metafile:
    case PictureType::Bitmap: picture = statedPicture(data); break;
    case PictureType::None: break;
    }
    if (picture.size.isValid() && !picture.size.isEmpty()) {
        // Only the header is read here: the pixels are decoded when the picture is drawn. A
        // picture beyond the limit is kept as it came: the text shows a placeholder of its size
        // and writes its bytes back unchanged.
        pictureKindWords_.clear();
    } else if (!data.isEmpty()) {
        // Bytes the reader cannot size (a metafile, a header cut off or one no reader takes) are
        // kept as they came at the size the group shows them, with the words naming their kind.
        picture = platform::EncodedPicture();
        picture.bytes = data;
        picture.size = statedPictureSize(type);
    } else if (const QSize stated = sizeWithoutData(); stated.isValid()) {
        // A group without data that states a size stands for a picture no longer there, as a
        // picture element without data does: a placeholder of that size, written back alike.
        picture = platform::EncodedPicture();
        picture.size = stated;
        pictureKindWords_.clear();
    } else {
        return;
    }
    AddPicture(picture);
}

QSize RTFReader::statedPictureSize(PictureType type) const
{
    if (const QSize goal = pictureGoal_.shownSize(); goal.isValid())
        return goal;
    // Hundredths of a millimetre for metafiles, pixels (a point each) for the others.
    const double unit = type == PictureType::Metafile ? 72.0 / 2540.0 : 1.0;
    const double width = std::max(std::round(picw_ * unit), 1.0);
    const double height = std::max(std::round(pich_ * unit), 1.0);
    if (picw_ > 0 && pich_ > 0 && platform::isSizeWithinLimit(width, height))
        return {static_cast<int>(width), static_cast<int>(height)};
    return {72, 72};
}

QSize RTFReader::sizeWithoutData() const
{
    // In pixels, as the picture groups written here state it; else the size it is shown at.
    if (picw_ > 0 && pich_ > 0 && platform::isSizeWithinLimit(picw_, pich_))
        return {picw_, pich_};
    return pictureGoal_.shownSize();
}

namespace {

// A device-independent bitmap as a BMP file: the file header the data lacks in front.
QByteArray bitmapFile(const QByteArray &dib)
{
    if (dib.size() < 40)
        return {};
    const auto word = [&](int at, int size) {
        quint32 value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(dib[at + i]);
        return value;
    };
    const quint32 headerSize = word(0, 4);
    if (headerSize < 40 || headerSize > quint32(dib.size()))
        return {};
    const quint32 bitCount = word(14, 2);
    quint32 colours = word(32, 4);
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    const quint64 offset = 14 + quint64(headerSize) + quint64(qMin<quint32>(colours, 256)) * 4;
    QByteArray file("BM");
    const quint64 total = 14 + quint64(dib.size());
    for (quint64 value : {total, quint64(0), offset}) {
        for (int i = 0; i < 4; ++i)
            file.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return file + dib;
}

} // namespace

platform::EncodedPicture RTFReader::statedPicture(const QByteArray &data) const
{
    platform::EncodedPicture picture = platform::encodedPicture(data);
    if (!picture.size.isValid())
        picture = platform::encodedPicture(bitmapFile(data));
    platform::stateSize(picture, QSize(picw_, pich_));
    return picture;
}
