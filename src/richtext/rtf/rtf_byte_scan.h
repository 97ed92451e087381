#pragma once

#include <QtGlobal>

#include <cstring>

// A search through the bytes of an RTF text, sixteen positions at a time: the first
// position whose byte and the two after it pass a test. The passes over a whole text look
// for rare pairs of bytes ("\bin", "{\*\fldinst", a header marker) between backslashes that
// stand every few bytes: looking at each backslash alone costs more than the test of
// sixteen positions at once.
namespace RTFByteScan {

// Sixteen bytes: the test's operators (==, &, |) work on all of them at once.
using Bytes = unsigned char __attribute__((vector_size(16)));

// The first position from `from` on whose byte and the two after it (0 beyond the end) pass
// `test`; -1 when there is none. `test(a, b, c)` is written once for single bytes and for
// `Bytes` alike: a nonzero result (in a lane) is a hit.
template <typename Test>
qsizetype find(const char *data, qsizetype size, qsizetype from, Test test)
{
    constexpr qsizetype lanes = sizeof(Bytes);
    qsizetype i = qMax<qsizetype>(from, 0);
    for (; i + lanes + 2 <= size; i += lanes) {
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
        for (qsizetype k = 0; k < lanes; ++k) {
            if (hits[k])
                return i + k;
        }
    }
    const auto byteAt = [&](qsizetype p) { return p < size ? static_cast<unsigned char>(data[p]) : 0; };
    for (; i < size; ++i) {
        if (test(byteAt(i), byteAt(i + 1), byteAt(i + 2)))
            return i;
    }
    return -1;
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
