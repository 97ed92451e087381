#include "platform/whole_picture.h"

#include <cstring>

namespace platform {

namespace {

using Byte = unsigned char;

qint64 bigEndian(const Byte *at, int count)
{
    qint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | at[i];
    return value;
}

// The chunks from behind the signature on: length, type, data, check sum each.
bool pngRunsToItsEnd(const Byte *bytes, qint64 size)
{
    for (qint64 at = 8; at + 12 <= size;) {
        const qint64 next = at + 12 + bigEndian(bytes + at, 4);
        if (next > size)
            return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0)
            return true;
        at = next;
    }
    return false;
}

// Where the entropy-coded data of a scan starting at `at` ends: at the next marker (0xFF
// followed by neither a stuffed 0 nor a restart marker); `size` when none comes.
qint64 scanEnd(const Byte *bytes, qint64 at, qint64 size)
{
    while (at < size) {
        const void *found = std::memchr(bytes + at, 0xFF, size_t(size - at));
        if (!found)
            return size;
        at = static_cast<const Byte *>(found) - bytes;
        if (at + 1 >= size)
            return size;
        const Byte following = bytes[at + 1];
        if (following != 0x00 && following != 0xFF && !(following >= 0xD0 && following <= 0xD7))
            return at;
        at += following == 0xFF ? 1 : 2;
    }
    return size;
}

// The markers from behind the start of image on, a scan's data passed to the marker that
// follows it, to the end of image.
bool jpegRunsToItsEnd(const Byte *bytes, qint64 size)
{
    for (qint64 at = 2; at + 1 < size;) {
        if (bytes[at] != 0xFF || bytes[at + 1] == 0xFF) {
            ++at;   // a byte between segments, or a fill byte before a marker
            continue;
        }
        const Byte marker = bytes[at + 1];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;   // a marker without a segment
            continue;
        }
        if (at + 4 > size)
            return false;
        const qint64 next = at + 2 + bigEndian(bytes + at + 2, 2);
        if (next > size)
            return false;
        at = marker == 0xDA ? scanEnd(bytes, next, size) : next;
    }
    return false;
}

} // namespace

bool isWholePicture(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const Byte *>(bytes.constData());
    const qint64 size = bytes.size();
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return pngRunsToItsEnd(data, size);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return jpegRunsToItsEnd(data, size);
    return true;
}

} // namespace platform
