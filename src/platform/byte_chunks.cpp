/*
 * Gathers byte arrays, each flagged to go out raw or as hexadecimal digits, and converts only on
 * output. The append calls fill one ordered list; size(), join() and handOn() walk it in that
 * order and count a flagged chunk at twice its stored bytes. join() empties the list, while
 * handOn() leaves it as it was and can run again.
 */
#include "platform/byte_chunks.h"

#include <array>
#include <cstring>
#include <utility>

namespace platform {

void writeHexDigits(QByteArrayView bytes, char *out)
{
    // Both digits of a byte looked up and stored at once: photos of many megabytes go out so.
    static constexpr auto pairs = [] {
        constexpr char digits[] = "0123456789ABCDEF";
        std::array<std::array<char, 2>, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = {digits[byte >> 4], digits[byte & 0xF]};
        return table;
    }();
    for (const char c : bytes) {
        // The cast keeps the index within 0 to 255 where char is signed: byte 0xE9 picks entry
        // 233, the digits E9.
        std::memcpy(out, pairs[static_cast<unsigned char>(c)].data(), 2);
        out += 2;
    }
}

ByteChunks::ByteChunks(const QByteArrayList &chunks)
{
    chunks_.reserve(size_t(chunks.size()));
    for (const QByteArray &chunk : chunks)
        chunks_.push_back({chunk, false});
}

void ByteChunks::append(QByteArray bytes) { chunks_.push_back({std::move(bytes), false}); }

void ByteChunks::appendAsHex(QByteArray bytes) { chunks_.push_back({std::move(bytes), true}); }

void ByteChunks::append(ByteChunks &&chunks)
{
    for (Chunk &chunk : chunks.chunks_)
        chunks_.push_back(std::move(chunk));
    chunks.chunks_.clear();
}

qsizetype ByteChunks::size() const
{
    qsizetype size = 0;
    for (const Chunk &chunk : chunks_)
        size += chunk.asHex ? 2 * chunk.bytes.size() : chunk.bytes.size();
    return size;
}

QByteArray ByteChunks::join() &&
{
    QByteArray joined(size(), Qt::Uninitialized);
    char *out = joined.data();
    for (Chunk &chunk : chunks_) {
        const qsizetype size = chunk.bytes.size();
        if (chunk.asHex)
            writeHexDigits(chunk.bytes, out);
        else
            std::memcpy(out, chunk.bytes.constData(), size_t(size));
        out += chunk.asHex ? 2 * size : size;
        // Dropping the share here frees the chunk's memory before the next one is copied, unless
        // someone else still holds it.
        chunk.bytes = QByteArray();
    }
    chunks_.clear();
    return joined;
}

bool ByteChunks::handOn(const Take &take, qsizetype blockBytes) const
{
    blockBytes = qMax<qsizetype>(blockBytes, 2);   // room for the digits of one byte
    QByteArray block(blockBytes, Qt::Uninitialized);
    qsizetype filled = 0;
    const auto passBlock = [&] {
        const bool taken = filled == 0 || take(block.constData(), filled);
        filled = 0;
        return taken;
    };
    for (const Chunk &chunk : chunks_) {
        const char *data = chunk.bytes.constData();
        qsizetype left = chunk.bytes.size();
        if (!chunk.asHex && left >= blockBytes) {
            // What was gathered from earlier chunks goes first, or this chunk would overtake it.
            if (!passBlock() || !take(data, left))
                return false;
            continue;
        }
        const qsizetype perByte = chunk.asHex ? 2 : 1;
        while (left > 0) {
            // With blocks of 5, a hex chunk of 3 bytes first puts 2 bytes (4 digits) in the block;
            // the fifth place fits no pair, so count is then 0, the block goes out 4 long, and the
            // last byte starts the next.
            const qsizetype count = qMin(left, (blockBytes - filled) / perByte);
            if (count == 0) {
                if (!passBlock())
                    return false;
                continue;
            }
            if (chunk.asHex)
                writeHexDigits(QByteArrayView(data, count), block.data() + filled);
            else
                std::memcpy(block.data() + filled, data, size_t(count));
            filled += perByte * count;
            data += count;
            left -= count;
        }
    }
    return passBlock();
}

} // namespace platform
