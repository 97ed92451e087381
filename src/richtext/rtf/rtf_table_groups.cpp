/*
 * Finds table groups in raw RTF text by position, without copying any of it. openingWithin tells
 * from a group's first tokens what it opens, looking through wrappers; tableEnd then finds how far
 * a table reaches, even when its braces do not match. walkTables joins the two for a run of
 * tables, and findHeader runs it behind the document's opening words. Words and positions found
 * refer to the caller's bytes, so they hold only while that text lives unchanged.
 */
#include "richtext/rtf/rtf_table_groups.h"

#include "richtext/rtf/rtf_byte_scan.h"
#include "richtext/rtf/rtf_preprocessing.h"
#include "richtext/rtf/rtf_tokens.h"

#include <cstring>

namespace RTFTableGroups {

namespace {

// The wrappers seen through in one look at a group.
constexpr int maxWrappers = 2;

bool isWord(QByteArrayView word, QByteArrayView name)
{
    return word.compare(name, Qt::CaseInsensitive) == 0;
}

// Case does not matter here: "\FontTbl" is Fonts too. An unknown word gives None, which callers
// take as "not a table".
Kind kindOf(QByteArrayView word)
{
    static const struct {
        QByteArrayView word;
        Kind kind;
    } kinds[] = {{"\\fonttbl", Kind::Fonts},   {"\\filetbl", Kind::Files},          {"\\colortbl", Kind::Colours},
                 {"\\stylesheet", Kind::Styles}, {"\\listtable", Kind::Lists},     {"\\listoverridetable", Kind::Lists},
                 {"\\revtbl", Kind::Revisions}, {"\\rsidtbl", Kind::Rsids},        {"\\info", Kind::Info},
                 {"\\generator", Kind::Generator}};
    // Most groups are told by their length alone.
    for (const auto &kind : kinds) {
        if (kind.word.size() == word.size() && isWord(word, kind.word))
            return kind.kind;
    }
    return Kind::None;
}

bool isWrapperWord(QByteArrayView word) { return isWord(word, "\\upr") || isWord(word, "\\ud"); }

Opening openingWithin(QByteArrayView text, qsizetype brace, int wrappers)
{
    using RTFPreprocessing::blanksEnd;
    const char *data = text.data();
    const qsizetype size = text.size();
    qsizetype p = blanksEnd(text, brace + 1);
    const bool starred = size - p >= 2 && data[p] == '\\' && data[p + 1] == '*';
    if (starred)
        p = blanksEnd(text, p + 2);
    // A wrapper's table behind the wrapper's own tokens, at `inner`.
    const auto wrapping = [&](qsizetype inner, bool twin) {
        // Another group must follow the wrapper's tokens at once; with text there, or no wrappers
        // left to spend, the group counts as no table.
        if (wrappers == 0 || inner >= size || data[inner] != '{')
            return Opening();
        Opening opening = openingWithin(text, inner, wrappers - 1);
        if (opening.kind == Kind::None)
            return Opening();
        // Replaces the inner group's answer: this flag speaks of this wrapper alone, since
        // walkTables notes each wrapper as it enters it. setAside below adds up over all of them.
        opening.wrapperSetsAside = starred || twin;
        opening.setAside = opening.setAside || opening.wrapperSetsAside;
        opening.wraps = true;
        opening.inside = inner;
        return opening;
    };
    if (p < size && data[p] == '{')
        return wrapping(p, false);
    if (size - p < 2 || data[p] != '\\' || !RTFTokens::isLetter(data[p + 1]))
        return {};
    const qsizetype letters = RTFTokens::lettersEnd(data, size, p + 1);
    const QByteArrayView word(data + p, letters - p);
    // A wrapper's number and delimiting blank are passed before its inner brace is looked for.
    if (isWrapperWord(word))
        return wrapping(blanksEnd(text, RTFTokens::numberEnd(data, size, letters)), isWord(word, "\\ud"));
    Opening opening;
    opening.kind = kindOf(word);
    opening.word = word;
    opening.setAside = starred && opening.kind != Kind::None;
    return opening;
}

// Whether "\par" or "\pard" (a whole word) begins at the position.
bool isParagraphWord(const char *data, qsizetype size, qsizetype at)
{
    if (size - at < 4 || std::memcmp(data + at, "\\par", 4) != 0)
        return false;
    // The next byte must not be a letter, so "\pararsid" is no match, while "\par" at the very end
    // of the text is.
    const qsizetype end = size - at > 4 && data[at + 4] == 'd' ? at + 5 : at + 4;
    return end == size || !RTFTokens::isLetter(data[end]);
}

struct TableEnd {
    qsizetype entries;
    qsizetype group;
};

// Where the table whose "{" stands at the position ends: at its closing brace, or in front of
// another table inside it or a paragraph's word among its entries.
TableEnd tableEnd(QByteArrayView text, qsizetype brace)
{
    // A backslash stops the search only in front of a byte that matters: an escaped character,
    // whose brace must not be counted, or a "p" that may begin "\par". Other control words cannot
    // change the depth and are run over.
    const auto stop = [](auto a, auto b, auto) {
        return (a == '{') | (a == '}') | ((a == '\\') & ((b == '\\') | (b == '{') | (b == '}') | (b == 'p')));
    };
    const char *data = text.data();
    const qsizetype size = text.size();
    qsizetype depth = 1;
    for (qsizetype i = RTFByteScan::find(data, size, brace + 1, stop); i >= 0;) {
        qsizetype next = i + 1;
        if (data[i] == '\\') {
            // Only at the table's own level: a "\pard" within an entry such as "{\s1\pard
            // Normal;}" stands at depth 2 and belongs to the entry.
            if (depth == 1 && isParagraphWord(data, size, i))
                return {i, i};
            // Both bytes are passed, so the brace in "\{" is not counted, while the one in "\\{"
            // is.
            if (i + 1 < size && data[i + 1] != 'p')
                next = i + 2;   // an escaped brace or backslash
        } else if (data[i] == '{') {
            // A table inside a table means a closing brace was lost; both ends are set in front of
            // it, so the caller goes on with that group.
            if (openingWithin(text, i, maxWrappers).kind != Kind::None)
                return {i, i};
            ++depth;
        } else if (--depth == 0) {
            return {i, i + 1};
        }
        i = RTFByteScan::find(data, size, next, stop);
    }
    // Never closed: the table takes the rest of the text.
    return {size, size};
}

// Whether the control word begins the body: a paragraph's word ("\\par", "\\pard") or a character ("\\u").
bool beginsBody(QByteArrayView word)
{
    return word == QByteArrayView("\\par") || word == QByteArrayView("\\pard") || word == QByteArrayView("\\u");
}

} // namespace

Opening openingAt(QByteArrayView text, qsizetype brace)
{
    return openingWithin(text, brace, maxWrappers);
}

bool opensTable(QByteArrayView text)
{
    if (!text.startsWith('{'))
        return false;
    const Kind kind = openingAt(text, 0).kind;
    return kind != Kind::None && kind != Kind::Info;
}

bool isTableWord(QByteArrayView word)
{
    if (word.startsWith("\\*"))
        word = word.sliced(2);
    return kindOf(word) != Kind::None || isWrapperWord(word);
}

qsizetype walkTables(QByteArrayView text, qsizetype from, std::vector<Table> &tables)
{
    const char *data = text.data();
    const qsizetype size = text.size();
    std::vector<bool> setAsideBy;   // the wrappers entered, and whether each sets aside
    qsizetype setAsideWrappers = 0;
    qsizetype end = from;
    for (qsizetype p = RTFPreprocessing::blanksEnd(text, from); p < size; p = RTFPreprocessing::blanksEnd(text, p)) {
        if (data[p] == '}' && !setAsideBy.empty()) {
            setAsideWrappers -= setAsideBy.back();
            setAsideBy.pop_back();
            end = p = p + 1;
            continue;
        }
        if (data[p] != '{')
            break;
        const Opening opening = openingAt(text, p);
        if (opening.kind == Kind::None || opening.kind == Kind::Info)
            break;
        if (opening.wraps) {
            setAsideBy.push_back(opening.wrapperSetsAside);
            setAsideWrappers += opening.wrapperSetsAside;
            // `end` stays where it is: a wrapper moves it only once a table in it is found or its
            // brace is passed.
            p = opening.inside;
            continue;
        }
        const TableEnd ends = tableEnd(text, p);
        // The difference is a valid offset because the word is a view into this same text, not
        // into the list of names.
        tables.push_back({opening.kind, opening.setAside || setAsideWrappers > 0, p, opening.word.data() - data,
                          ends.entries, ends.group});
        end = p = ends.group;
    }
    return end;
}

Header findHeader(QByteArrayView text)
{
    const char *data = text.data();
    const qsizetype size = text.size();
    Header header;
    qsizetype p = RTFPreprocessing::blanksEnd(text, 0);
    RTFTokens::Token token;
    // Stops at anything but a control word, so a text that still has the document's own "{" in
    // front gets no opening words. For "\rtf1\ansi{\fonttbl…}" openingEnd is 10.
    while (size - p >= 2 && data[p] == '\\' && RTFTokens::isLetter(data[p + 1]) && RTFTokens::tokenAt(data, size, p, token)
           && !beginsBody(QByteArrayView(data + p, token.wordEnd - p)))
        p = RTFPreprocessing::blanksEnd(text, token.end);
    header.openingEnd = p;
    const qsizetype end = walkTables(text, p, header.tables);
    header.end = header.tables.empty() ? 0 : end;
    return header;
}

} // namespace RTFTableGroups
