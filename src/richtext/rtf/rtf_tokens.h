#pragma once

#include "richtext/rtf/rtf_byte_scan.h"

#include <QtGlobal>

// The RTF token scanner: finds the next control word ("\word", optional "\*" prefix,
// optional signed number, one optional blank), "\\", "\{", "\}", "{", "}", "\'hh", "\~",
// "\_", "\-" or "\ " from a byte position. A backslash that starts none of them stays text.
namespace RTFTokens {

// Control words are letters of either case: writers use words such as "\trftsWidth". A letter
// with its case bit set is a lower-case one: one range to compare.
inline bool isLetter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The value of each byte as a hexadecimal digit; -1 for a byte that is none. Picture data
// runs to millions of digits: a look-up per byte is far quicker than ranges compared.
inline constexpr auto hexValues = [] {
    struct Table {
        signed char values[256];
    } table{};
    for (int c = 0; c < 256; ++c)
        table.values[c] = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    return table;
}();
// The value of a hexadecimal digit; -1 for another byte.
inline int hexValue(char c) { return hexValues.values[static_cast<unsigned char>(c)]; }
inline bool isHex(char c) { return hexValue(c) >= 0; }

// The end of a control word's letters, from `p` (at its first letter).
inline qsizetype lettersEnd(const char *data, qsizetype size, qsizetype p)
{
    while (p < size && isLetter(data[p]))
        ++p;
    return p;
}

// The end of a control word's number and delimiting blank, from `p` (behind its letters).
inline qsizetype numberEnd(const char *data, qsizetype size, qsizetype p)
{
    if (p < size && (isDigit(data[p]) || (data[p] == '-' && p + 1 < size && isDigit(data[p + 1])))) {
        ++p;
        while (p < size && isDigit(data[p]))
            ++p;
    }
    if (p < size && data[p] == ' ')
        ++p;
    return p;
}

// The end of a control word's letters, number and delimiting blank, from `p` (at its first letter).
inline qsizetype wordEnd(const char *data, qsizetype size, qsizetype p)
{
    return numberEnd(data, size, lettersEnd(data, size, p));
}

// A token's bytes: its word from `start` to `wordEnd`, then a control word's number and blank
// up to `end`. A brace, a control symbol and a starred word ("\*\word", whose number and blank
// the reader takes as part of it) are a word all through.
struct Token {
    qsizetype start = 0;
    qsizetype wordEnd = 0;
    qsizetype end = 0;
};

// The token that starts at `i`; false when no token starts there.
inline bool tokenAt(const char *data, qsizetype size, qsizetype i, Token &token)
{
    const auto whole = [&](qsizetype end) {
        token = {i, end, end};
        return true;
    };
    const char c = data[i];
    if (c == '{' || c == '}')
        return whole(i + 1);
    if (c != '\\' || i + 1 >= size)
        return false;
    const char n = data[i + 1];
    if (isLetter(n)) {
        const qsizetype letters = lettersEnd(data, size, i + 1);
        token = {i, letters, numberEnd(data, size, letters)};
        return true;
    }
    if (n == '*' && i + 3 < size && data[i + 2] == '\\' && isLetter(data[i + 3]))
        return whole(wordEnd(data, size, i + 3));
    if (n == '\\' || n == '{' || n == '}' || n == '~' || n == '_' || n == '-' || n == ' ')
        return whole(i + 2);
    if (n == '\'' && i + 3 < size && isHex(data[i + 2]) && isHex(data[i + 3]))
        return whole(i + 4);
    return false;
}

// The token that starts at `i`, as its end; -1 when no token starts there.
inline qsizetype tokenAt(const char *data, qsizetype size, qsizetype i)
{
    Token token;
    return tokenAt(data, size, i, token) ? token.end : -1;
}

// The next token from `from` on; false when there is none.
inline bool findToken(const char *data, qsizetype size, qsizetype from, Token &token)
{
    const auto tokenStart = [](auto a, auto, auto) { return (a == '\\') | (a == '{') | (a == '}'); };
    // A token right at the start, as among words and braces one after another, needs no search.
    from = qMax<qsizetype>(from, 0);
    if (from < size && tokenStart(data[from], 0, 0)) {
        if (tokenAt(data, size, from, token))
            return true;
        ++from;
    }
    for (qsizetype i = RTFByteScan::find(data, size, from, tokenStart); i >= 0;
         i = RTFByteScan::find(data, size, i + 1, tokenStart)) {
        if (tokenAt(data, size, i, token))
            return true;
    }
    return false;
}

// The next token from `from` on: its start and end; false when there is none.
inline bool findToken(const char *data, qsizetype size, qsizetype from, qsizetype &start, qsizetype &end)
{
    Token token;
    if (!findToken(data, size, from, token))
        return false;
    start = token.start;
    end = token.end;
    return true;
}

} // namespace RTFTokens
