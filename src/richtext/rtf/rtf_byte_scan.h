#pragma once

#include <QtGlobal>

#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>

// A search through the bytes of an RTF text, sixteen positions at a time: the first
// position whose byte and the two after it pass a test. The passes over a whole text look
// for rare pairs of bytes ("\bin", "{\*\fldinst", a header marker) between backslashes that
// stand every few bytes: looking at each backslash alone costs more than the test of
// sixteen positions at once.
namespace RTFByteScan {

// Sixteen bytes: the test's operators (==, &, |) work on all of them at once.
using Bytes = unsigned char __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little, "lane k of the bytes is byte k of their halves");

// The first position from `from` on, before `until`, whose byte and the two after it (0 beyond
// the end) pass `test`; -1 when there is none. `test(a, b, c)` is written once for single bytes
// and for `Bytes` alike: a nonzero result (in a lane) is a hit.
template <typename Test>
qsizetype findBefore(const char *data, qsizetype size, qsizetype from, qsizetype until, Test test)
{
    constexpr qsizetype lanes = sizeof(Bytes);
    qsizetype i = qMax<qsizetype>(from, 0);
    for (; i + lanes <= until && i + lanes + 2 <= size; i += lanes) {
        Bytes a;
        Bytes b;
        Bytes c;
        std::memcpy(&a, data + i, lanes);
        std::memcpy(&b, data + i + 1, lanes);
        std::memcpy(&c, data + i + 2, lanes);
        const auto hits = test(a, b, c);
        quint64 halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        // The first lane hit: the lowest nonzero byte of the halves (lane k is byte k).
        return i + (halves[0] != 0 ? std::countr_zero(halves[0]) / 8 : 8 + std::countr_zero(halves[1]) / 8);
    }
    const auto byteAt = [&](qsizetype p) { return p < size ? static_cast<unsigned char>(data[p]) : 0; };
    for (; i < until; ++i) {
        if (test(byteAt(i), byteAt(i + 1), byteAt(i + 2)))
            return i;
    }
    return -1;
}

// The same up to the end of the text.
template <typename Test>
qsizetype find(const char *data, qsizetype size, qsizetype from, Test test)
{
    return findBefore(data, size, from, size, test);
}

// A watch on a pass over a text: told at least every `step` bytes the pass goes on; it may
// throw to end the pass there. Without a watch nobody is told.
class PassWatch {
public:
    using Tell = std::function<void()>;
    static constexpr qsizetype step = 1 << 18;

    PassWatch() = default;
    explicit PassWatch(Tell tell) : tell_(std::move(tell)) {}

    // The pass reached the position (a new pass starts again from its start).
    void reached(qsizetype position)
    {
        if (tell_ && (position - told_ >= step || position < told_)) {
            told_ = position;
            tell_();
        }
    }
    // A pass starts at the position: the watch is told at once.
    void tellNow(qsizetype position)
    {
        told_ = position;
        if (tell_)
            tell_();
    }
    // How far a pass may go between two words to the watch.
    qsizetype window() const { return tell_ ? step : std::numeric_limits<qsizetype>::max() / 2; }

private:
    Tell tell_;
    qsizetype told_ = 0;
};

// `find` that tells the watch as it goes, a window of the text at a time.
template <typename Test>
qsizetype find(const char *data, qsizetype size, qsizetype from, Test test, PassWatch &watch)
{
    for (qsizetype start = qMax<qsizetype>(from, 0);; start += watch.window()) {
        const qsizetype until = size - start > watch.window() ? start + watch.window() : size;
        const qsizetype found = findBefore(data, size, start, until, test);
        watch.reached(found >= 0 ? found : until);
        if (found >= 0 || until >= size)
            return found;
    }
}

// The course of the depth over eight braces, by which of them open a group (bit k: byte k is
// "{", else "}"): its change over all eight, and the least and the greatest depth on the way.
struct BraceCourse {
    qint8 change = 0;
    qint8 lowest = 0;
    qint8 highest = 0;
};

inline constexpr std::array<BraceCourse, 256> braceCourses = [] {
    std::array<BraceCourse, 256> courses{};
    for (int opening = 0; opening < 256; ++opening) {
        int depth = 0;
        int lowest = 8;
        int highest = -8;
        for (int k = 0; k < 8; ++k) {
            depth += (opening >> k) & 1 ? 1 : -1;
            lowest = depth < lowest ? depth : lowest;
            highest = depth > highest ? depth : highest;
        }
        courses[opening] = {qint8(depth), qint8(lowest), qint8(highest)};
    }
    return courses;
}();

// Whether the eight bytes at `data` are braces, and which of them open a group (bit k: byte k
// is "{").
inline bool eightBraces(const char *data, unsigned &opening)
{
    constexpr quint64 ones = 0x0101010101010101;
    quint64 bytes;
    std::memcpy(&bytes, data, 8);
    // "{" is 0x7B and "}" 0x7D: against "{" a brace differs in both bits 1 and 2 or in none.
    const quint64 apart = bytes ^ (ones * '{');
    // The low bit of each byte that opens, gathered into the top byte (byte k to bit k).
    opening = unsigned(((~(apart >> 1) & ones) * 0x0102040810204080) >> 56);
    return (apart & ~(ones * 6)) == 0 && ((apart >> 1 ^ apart >> 2) & ones) == 0;
}

// Braces from `at` on, before `until`, passed eight at a time as long as the depth they take
// from `depth` stays within `lowest` and `highest`: where the first eight that would leave it
// (or hold another byte, or reach `until`) begin, with the depth there. The walk brace by brace
// goes on from there; over long runs of braces it passes most of them.
inline qsizetype passBracesWithin(const char *data, qsizetype at, qsizetype until, qint64 &depth, qint64 lowest,
                                  qint64 highest)
{
    for (unsigned opening = 0; at + 8 <= until && eightBraces(data + at, opening); at += 8) {
        const BraceCourse course = braceCourses[opening];
        if (depth + course.lowest < lowest || depth + course.highest > highest)
            break;
        depth += course.change;
    }
    return at;
}

// The braces that pair with none among the `length` braces at `data` (no other byte among
// them), by their offsets into `unpaired` (room for `length`): the closing ones, then the
// opening ones. Answers how many there are; `opening` tells how many of them open. Braces in
// which every group opened is closed and none closes one opened before them are passed eight
// at a time, tried at two braces one after another (a run of empty groups is passed whichever
// brace it is met at) before the next 254 are paired one by one.
inline qint32 pairBraces(const char *data, qint32 length, qint32 *unpaired, qint32 &opening)
{
    qint32 *top = unpaired;
    qint32 open = 0;   // the opening braces on top of the closing ones
    // The braces from `from` to `to` one by one.
    const auto pair = [&](qint32 from, qint32 to) {
        qint32 *stack = top;
        qint32 opened = open;
        for (qint32 p = from; p < to; ++p) {
            if (data[p] == '{') {
                *stack++ = p;
                ++opened;
            } else if (opened > 0) {
                --stack;
                --opened;
            } else {
                *stack++ = p;
            }
        }
        top = stack;
        open = opened;
    };
    for (qint32 p = 0; p < length;) {
        for (int tries = 0; tries < 2 && p < length; ++tries) {
            for (unsigned eight = 0; p + 8 <= length && eightBraces(data + p, eight) && braceCourses[eight].change == 0
                                     && braceCourses[eight].lowest >= 0;)
                p += 8;
            const qint32 next = qMin(length, p + 1);
            pair(p, next);
            p = next;
        }
        const qint32 stop = qMin(length, p + 254);
        pair(p, stop);
        p = stop;
    }
    opening = open;
    return qint32(top - unpaired);
}

// The test for any byte but a closing brace: the end of a run of them.
inline constexpr auto notClosingBrace = [](auto a, auto, auto) { return a != '}'; };

// Whether `length` bytes of the text equal those of the word in ASCII letter case, as
// qstrnicmp tells (a NUL in both ends the comparison), but without a call: the words looked
// for here are short and most places differ in their first bytes.
inline bool equalNoCase(const char *text, const char *word, qsizetype length)
{
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c | 0x20 : c; };
    for (qsizetype k = 0; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (lower(c) != lower(static_cast<unsigned char>(word[k])))
            return false;
        if (c == 0)
            return true;
    }
    return true;
}

// The test for three bytes equal to `first`, `second` and `third` in any letter case:
// a letter's case bit is set on both sides before they are compared.
struct CaseBlindBytes {
    unsigned char values[3];
    unsigned char caseBits[3];

    CaseBlindBytes(const char *bytes)
    {
        for (int k = 0; k < 3; ++k) {
            const auto c = static_cast<unsigned char>(bytes[k]);
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            caseBits[k] = letter ? 0x20 : 0;
            values[k] = static_cast<unsigned char>(c | caseBits[k]);
        }
    }

    template <typename B>
    auto operator()(B a, B b, B c) const
    {
        return ((a | caseBits[0]) == values[0]) & ((b | caseBits[1]) == values[1]) & ((c | caseBits[2]) == values[2]);
    }
};

} // namespace RTFByteScan
