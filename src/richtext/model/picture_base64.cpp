#include "richtext/model/picture_base64.h"

#include "platform/large_pages.h"

namespace PictureBase64 {

namespace {

// The value of each byte as a Base64 digit; -1 for a byte that is none.
constexpr auto digitValues = [] {
    struct Table {
        signed char values[256];
    } table{};
    for (int c = 0; c < 256; ++c) {
        table.values[c] = c >= 'A' && c <= 'Z' ? c - 'A'
            : c >= 'a' && c <= 'z'             ? c - 'a' + 26
            : c >= '0' && c <= '9'             ? c - '0' + 52
            : c == '+'                         ? 62
            : c == '/'                         ? 63
                                               : -1;
    }
    return table;
}();

int valueOf(char c) { return digitValues.values[static_cast<unsigned char>(c)]; }

} // namespace

QByteArray bytesOf(QByteArrayView text)
{
    const char *const data = text.data();
    const qsizetype size = text.size();
    QByteArray bytes(size / 4 * 3 + 3, Qt::Uninitialized);
    platform::preferLargePages(bytes.data(), size_t(bytes.size()));
    char *out = bytes.data();
    quint64 pending = 0;   // the bits of digits read that make no whole byte yet
    int pendingBits = 0;
    qsizetype i = 0;
    while (i < size) {
        // Eight digits in a row, with no bits waiting: six bytes at once.
        if (pendingBits == 0 && size - i >= 8) {
            quint64 word = 0;
            int all = 0;
            for (int k = 0; k < 8; ++k) {
                const int value = valueOf(data[i + k]);
                all |= value;
                word = word << 6 | quint64(value & 63);
            }
            if (all >= 0) {
                for (int k = 0; k < 6; ++k)
                    out[k] = char(word >> (40 - 8 * k));
                out += 6;
                i += 8;
                continue;
            }
        }
        const int value = valueOf(data[i++]);
        if (value < 0)
            continue;
        pending = pending << 6 | quint64(value);
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            *out++ = char(pending >> pendingBits);
            pending &= (quint64(1) << pendingBits) - 1;
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

} // namespace PictureBase64
