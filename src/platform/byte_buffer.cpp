#include "byte_buffer.h"

namespace platform {

uint8_t ByteBuffer::byte(qsizetype offset) const
{
    if (offset < 0 || offset >= bytes_.size())
        return 0;
    return static_cast<uint8_t>(bytes_[offset]);
}

void ByteBuffer::setByte(qsizetype offset, uint8_t value)
{
    if (offset < 0 || offset >= bytes_.size())
        return;
    bytes_[offset] = static_cast<char>(value);
}

// A word must lie wholly inside the block: one that reaches past either end reads as 0
// and is not written at all.
uint32_t ByteBuffer::uint32BE(qsizetype offset) const
{
    if (offset < 0 || offset > bytes_.size() - 4)
        return 0;
    return uint32_t(byte(offset)) << 24 | uint32_t(byte(offset + 1)) << 16 | uint32_t(byte(offset + 2)) << 8
        | uint32_t(byte(offset + 3));
}

void ByteBuffer::setUint32BE(qsizetype offset, uint32_t value)
{
    if (offset < 0 || offset > bytes_.size() - 4)
        return;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes_[offset++] = static_cast<char>(value >> shift);
}

} // namespace platform
