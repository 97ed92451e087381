/*
 * Checks that a block of bytes reads and writes 32-bit words most significant byte first at any
 * offset, and that an access reaching past either end reads zero or leaves the block unchanged.
 */
#include "platform/byte_buffer.h"

#include <gtest/gtest.h>

namespace {

using platform::ByteBuffer;

TEST(ByteBuffer, WordsAreBigEndian)
{
    ByteBuffer buffer(8);
    buffer.setUint32BE(0, 0x01020304u);
    buffer.setUint32BE(4, 0xFFFEFDFCu);
    EXPECT_EQ(buffer.bytes(), QByteArray::fromHex("01020304fffefdfc"));
    EXPECT_EQ(buffer.uint32BE(4), 0xFFFEFDFCu);
    // Spans both words written above: 03 04 end the first, FF FE begin the second.
    EXPECT_EQ(buffer.uint32BE(2), 0x0304FFFEu);   // unaligned
    EXPECT_EQ(buffer.byte(7), 0xFC);

    buffer.setByte(0, 0xAB);
    EXPECT_EQ(buffer.uint32BE(0), 0xAB020304u);
}

TEST(ByteBuffer, OutsideTheBlockReadsZeroAndWritesNothing)
{
    const QByteArray original = QByteArray::fromHex("1122334455");
    ByteBuffer buffer(original);
    // Words that reach past either end, in part or whole.
    for (qsizetype offset : {qsizetype(-4), qsizetype(-1), qsizetype(2), qsizetype(5), qsizetype(100)}) {
        EXPECT_EQ(buffer.uint32BE(offset), 0u) << offset;
        buffer.setUint32BE(offset, 0xFFFFFFFFu);
    }
    for (qsizetype offset : {qsizetype(-1), qsizetype(5)}) {
        EXPECT_EQ(buffer.byte(offset), 0) << offset;
        buffer.setByte(offset, 0xFF);
    }
    EXPECT_EQ(buffer.bytes(), original);
    // Offset 1 is the last that fits, as 1 + 4 = 5; offset 2 would need a sixth byte.
    EXPECT_EQ(buffer.uint32BE(1), 0x22334455u);   // the last whole word

    buffer.resize(8);   // grows with zero bytes
    EXPECT_EQ(buffer.uint32BE(4), 0x55000000u);
}

} // namespace
