#include "platform/base64.h"

#include "platform/large_pages.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kPadding = 64;   // '='
constexpr std::uint8_t kOther = 255;    // no character of Base64

// The value of each character of the alphabet, kPadding for '=', kOther for any other.
constexpr std::array<std::uint8_t, 256> kValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kOther);
    for (std::uint8_t i = 0; i < 64; ++i)
        values[std::uint8_t(kAlphabet[i])] = i;
    values['='] = kPadding;
    return values;
}();

template <typename Char>
std::uint8_t valueOf(Char c)
{
    const auto code = static_cast<std::make_unsigned_t<Char>>(c);
    return code < 256 ? kValues[code] : kOther;
}

// The text decoded; none when `alone` and it holds a character other than those of Base64.
template <typename Char>
std::optional<QByteArray> decode(const Char *text, qsizetype size, bool alone)
{
    QByteArray bytes(size / 4 * 3 + 2, Qt::Uninitialized);
    preferLargePages(bytes.data(), std::size_t(bytes.size()));   // a photo's megabytes
    auto *out = reinterpret_cast<std::uint8_t *>(bytes.data());
    std::uint32_t bits = 0;   // those not yet in a byte, `count` of them
    int count = 0;
    qsizetype i = 0;
    while (i < size) {
        // Whole blocks of four characters of the alphabet while no bits are left over.
        while (count == 0 && i + 4 <= size) {
            const std::uint8_t a = valueOf(text[i]);
            const std::uint8_t b = valueOf(text[i + 1]);
            const std::uint8_t c = valueOf(text[i + 2]);
            const std::uint8_t d = valueOf(text[i + 3]);
            if ((a | b | c | d) & 0xC0)
                break;
            const std::uint32_t block = std::uint32_t(a) << 18 | std::uint32_t(b) << 12 | std::uint32_t(c) << 6 | d;
            out[0] = std::uint8_t(block >> 16);
            out[1] = std::uint8_t(block >> 8);
            out[2] = std::uint8_t(block);
            out += 3;
            i += 4;
        }
        if (i >= size)
            break;
        // One character at a time until the bits come out even again.
        const std::uint8_t value = valueOf(text[i++]);
        if (value >= kPadding) {
            if (value == kOther && alone)
                return std::nullopt;
            continue;
        }
        bits = bits << 6 | value;
        count += 6;
        if (count >= 8) {
            count -= 8;
            *out++ = std::uint8_t(bits >> count);
            bits &= (1u << count) - 1;
        }
    }
    bytes.truncate(out - reinterpret_cast<std::uint8_t *>(bytes.data()));
    return bytes;
}

} // namespace

QByteArray fromBase64(QByteArrayView text)
{
    return *decode(text.data(), text.size(), false);
}

QByteArray fromBase64(QStringView text)
{
    return *decode(text.utf16(), text.size(), false);
}

std::optional<QByteArray> fromBase64Alone(QByteArrayView text)
{
    return decode(text.data(), text.size(), true);
}

std::optional<QByteArray> fromBase64Alone(QStringView text)
{
    return decode(text.utf16(), text.size(), true);
}

void appendBase64(QByteArray &to, QByteArrayView bytes)
{
    const qsizetype from = to.size();
    to.resize(from + (bytes.size() + 2) / 3 * 4);
    char *out = to.data() + from;
    const auto *in = reinterpret_cast<const std::uint8_t *>(bytes.data());
    qsizetype i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t block = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
        out[0] = kAlphabet[block >> 18];
        out[1] = kAlphabet[(block >> 12) & 63];
        out[2] = kAlphabet[(block >> 6) & 63];
        out[3] = kAlphabet[block & 63];
        out += 4;
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const std::uint32_t block = std::uint32_t(in[i]) << 16 | (two ? std::uint32_t(in[i + 1]) << 8 : 0);
        out[0] = kAlphabet[block >> 18];
        out[1] = kAlphabet[(block >> 12) & 63];
        out[2] = two ? kAlphabet[(block >> 6) & 63] : '=';
        out[3] = '=';
    }
}

} // namespace platform
