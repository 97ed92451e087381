// The byte buffer with outside offsets and sizes: every input is a list of operations
// (resize, write and read bytes and words at any 64-bit offset), checked against a plain model.

#include "support/fuzz_files.h"

#include "platform/byte_buffer.h"
#include "support/fuzz_application.h"

#include <cstring>
#include <vector>

using fuzzing::require;

namespace {

// Hands out the input byte by byte and answers 0 past its end, so an operation cut short still
// gets all its operands.
struct Reader {
    const uint8_t *data;
    size_t size;
    size_t at = 0;

    bool more() const { return at < size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    // Takes eight bytes, the highest first, and lets the lowest bit choose: an odd value is used
    // whole and may be negative, an even one becomes -8 to 55. The value 20 gives 10 - 8 = 2.
    int64_t offset()
    {
        uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = (value << 8) | byte();
        // Mostly small offsets near the buffer, sometimes any 64-bit value.
        return (value & 1) ? int64_t(value) : int64_t((value >> 1) % 64) - 8;
    }
};

// Subtracts the length from the size because offset + length could overflow near the largest
// offset. With 3 bytes and a length of 4 the bound is -1, so no offset fits.
bool inside(const std::vector<uint8_t> &model, int64_t offset, int64_t length)
{
    return offset >= 0 && offset <= int64_t(model.size()) - length;
}

} // namespace

// Each operation goes to the buffer with its offset unchecked, but to the model only when it lies
// wholly inside. The buffer therefore has to ignore outside writes, even those partly inside, and
// read 0 there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication("byte_buffer_fuzz");
    Reader in{data, size};
    platform::ByteBuffer buffer;
    std::vector<uint8_t> model;
    while (in.more()) {
        const uint8_t operation = in.byte() % 5;
        const int64_t offset = in.offset();
        switch (operation) {
        case 0: {
            // The sign can be turned without overflow: the smallest 64-bit value is even, so
            // offset() never answers it.
            const int64_t newSize = (offset < 0 ? -offset : offset) % 256;
            buffer.resize(newSize);
            model.resize(size_t(newSize), 0);
            break;
        }
        case 1: {
            const uint8_t value = in.byte();
            buffer.setByte(offset, value);
            if (inside(model, offset, 1))
                model[size_t(offset)] = value;
            break;
        }
        case 2:
            require(buffer.byte(offset) == (inside(model, offset, 1) ? model[size_t(offset)] : 0), "bytes read back");
            break;
        case 3: {
            const uint32_t value = uint32_t(in.byte()) << 24 | uint32_t(in.byte()) << 16 | uint32_t(in.byte()) << 8 | in.byte();
            buffer.setUint32BE(offset, value);
            if (inside(model, offset, 4)) {
                for (int i = 0; i < 4; ++i)
                    model[size_t(offset) + size_t(i)] = uint8_t(value >> (24 - 8 * i));
            }
            break;
        }
        default: {
            uint32_t expected = 0;
            if (inside(model, offset, 4)) {
                for (int i = 0; i < 4; ++i)
                    expected = expected << 8 | model[size_t(offset) + size_t(i)];
            }
            require(buffer.uint32BE(offset) == expected, "words read back big-endian");
        }
        }
        require(buffer.size() == qsizetype(model.size()), "the size follows");
    }
    return 0;
}
