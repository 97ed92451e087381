/*
 * Keeps an ordered list of byte arrays, each marked to go out raw or as hexadecimal digits, and
 * makes the digits only while writing the output. join() fills one array and gives up the list;
 * handOn() streams the same bytes through a reused buffer and leaves the list intact. Both rely on
 * writeHexDigits(), which needs room for two characters per input byte.
 */
#include "platform/byte_pieces.h"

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
        std::memcpy(out, pairs[static_cast<unsigned char>(c)].data(), 2);
        out += 2;
    }
}

BytePieces::BytePieces(const QByteArrayList &pieces)
{
    pieces_.reserve(size_t(pieces.size()));
    for (const QByteArray &piece : pieces)
        pieces_.push_back({piece, false});
}

void BytePieces::append(QByteArray bytes) { pieces_.push_back({std::move(bytes), false}); }

void BytePieces::appendAsHex(QByteArray bytes) { pieces_.push_back({std::move(bytes), true}); }

void BytePieces::append(BytePieces &&pieces)
{
    for (Piece &piece : pieces.pieces_)
        pieces_.push_back(std::move(piece));
    // The moved-from entries still stand in the source's list; clearing leaves it empty instead of
    // full of hollow pieces.
    pieces.pieces_.clear();
}

qsizetype BytePieces::size() const
{
    qsizetype size = 0;
    for (const Piece &piece : pieces_)
        size += piece.asHex ? 2 * piece.bytes.size() : piece.bytes.size();
    return size;
}

QByteArray BytePieces::join() &&
{
    // size() counts exactly what the loop below writes, so the uninitialized array is filled to
    // its end.
    QByteArray joined(size(), Qt::Uninitialized);
    char *out = joined.data();
    for (Piece &piece : pieces_) {
        const qsizetype size = piece.bytes.size();
        if (piece.asHex)
            writeHexDigits(piece.bytes, out);
        else
            std::memcpy(out, piece.bytes.constData(), size_t(size));
        out += piece.asHex ? 2 * size : size;
        piece.bytes = QByteArray();
    }
    pieces_.clear();
    return joined;
}

bool BytePieces::handOn(const Take &take, qsizetype blockBytes) const
{
    // With a block of 1, a hex piece would get a count of 0 every time and the loop below would
    // never end.
    blockBytes = qMax<qsizetype>(blockBytes, 2);   // room for the digits of one byte
    QByteArray block(blockBytes, Qt::Uninitialized);
    qsizetype filled = 0;
    const auto passBlock = [&] {
        // An empty block counts as taken, so `take` is never called with no bytes.
        const bool taken = filled == 0 || take(block.constData(), filled);
        filled = 0;
        return taken;
    };
    for (const Piece &piece : pieces_) {
        const char *data = piece.bytes.constData();
        qsizetype left = piece.bytes.size();
        if (!piece.asHex && left >= blockBytes) {
            if (!passBlock() || !take(data, left))
                return false;
            continue;
        }
        const qsizetype perByte = piece.asHex ? 2 : 1;
        while (left > 0) {
            const qsizetype count = qMin(left, (blockBytes - filled) / perByte);
            if (count == 0) {
                if (!passBlock())
                    return false;
                continue;
            }
            if (piece.asHex)
                writeHexDigits(QByteArrayView(data, count), block.data() + filled);
            else
                std::memcpy(block.data() + filled, data, size_t(count));
            filled += perByte * count;
            data += count;
            left -= count;
        }
    }
    // The last, partly filled block goes out here and its answer is the result; with nothing left
    // to pass, the result is true.
    return passBlock();
}

} // namespace platform
