// Bytes in chunks, some of them written as hex digits: handed on in blocks or joined, they
// are the same bytes, whatever the block size and however the chunks fall across blocks.
#include "platform/byte_chunks.h"

#include "support/hostile_files.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One append of a layout. With asHex set, each byte comes out as two digits, so the output is
// twice as long as bytes.
struct LaidChunk {
    QByteArray bytes;
    bool asHex = false;
};

// Builds new chunks on each call, so that size, join and handOn are each checked on an object no
// earlier call has touched.
platform::ByteChunks chunksOf(const std::vector<LaidChunk> &layout)
{
    platform::ByteChunks chunks;
    for (const LaidChunk &chunk : layout) {
        if (chunk.asHex)
            chunks.appendAsHex(chunk.bytes);
        else
            chunks.append(chunk.bytes);
    }
    return chunks;
}

// Works out the result with Qt alone, as one plain byte array. toHex gives lower case, so toUpper
// sets the rule that digits are upper case: 0x0f becomes "0F".
QByteArray expectedOf(const std::vector<LaidChunk> &layout)
{
    QByteArray expected;
    for (const LaidChunk &chunk : layout)
        expected += chunk.asHex ? chunk.bytes.toHex().toUpper() : chunk.bytes;
    return expected;
}

} // namespace

TEST(ByteChunks, HandedOnInBlocksOrJoinedTheyAreTheSameBytes)
{
    const QByteArray binary = hostile::randomBytes(1000);
    const struct {
        std::string name;
        std::vector<LaidChunk> layout;
    } layouts[] = {
        {"nothing", {}},
        {"empty chunks", {{QByteArray(), false}, {QByteArray(), true}}},
        {"text alone", {{"{\\rtf1 Brief}", false}}},
        {"digits alone", {{binary, true}}},
        {"text, picture, text", {{"{\\pict \\pngblip ", false}, {binary, true}, {"}Ende", false}}},
        {"pictures side by side", {{binary.left(3), true}, {binary.mid(3, 500), true}, {"}", false}, {binary, true}}},
        {"text longer than a block", {{"a", false}, {QByteArray(300, 'x'), false}, {binary.left(7), true}}},
        {"every byte value", {{QByteArray("\x00\x0f\x10\x7f\x80\xff", 6), true}}},
    };
    for (const auto &layout : layouts) {
        const QByteArray expected = expectedOf(layout.layout);
        EXPECT_EQ(chunksOf(layout.layout).size(), expected.size()) << layout.name;
        EXPECT_EQ(chunksOf(layout.layout).join(), expected) << layout.name;
        // A block of 2 holds the digits of just one byte, while 3 and 7 are odd, so pairs of
        // digits don't fill them evenly. 1 << 20 exceeds the longest layout, whose output is 6 +
        // 1000 + 1 + 2000 = 3007 bytes.
        for (const qsizetype blockBytes : {2, 3, 7, 64, 1 << 20}) {
            SCOPED_TRACE(layout.name + ", blocks of " + std::to_string(blockBytes));
            QByteArray handedOn;
            const bool complete = chunksOf(layout.layout).handOn(
                [&](const char *data, qsizetype size) {
                    // An empty chunk must not lead to a call with no data.
                    EXPECT_GT(size, 0);
                    // Only text as it is, of a block's size or more, goes on beyond a block.
                    if (size > blockBytes) {
                        // Shows only that the run occurs somewhere in the result; its place is
                        // settled by comparing handedOn once all is handed on.
                        EXPECT_TRUE(expected.contains(QByteArray(data, size)));
                    }
                    handedOn.append(data, size);
                    return true;
                },
                blockBytes);
            EXPECT_TRUE(complete);
            EXPECT_EQ(handedOn, expected);
        }
    }
}

TEST(ByteChunks, HandingOnStopsAtTheFirstRefusal)
{
    platform::ByteChunks chunks;
    chunks.append("Brief ");
    chunks.appendAsHex(hostile::randomBytes(100));
    chunks.append(" Ende");
    int offered = 0;
    // The receiver's false ends the handing on and becomes its result. The output is 6 + 200 + 5 =
    // 211 bytes and no text here reaches 16, so blocks of 16 would take at least 14 calls; the
    // count stays at 3 only if nothing is offered after the refusal.
    EXPECT_FALSE(chunks.handOn(
        [&offered](const char *, qsizetype) {
            ++offered;
            return offered < 3;
        },
        16));
    EXPECT_EQ(offered, 3);
}

TEST(ByteChunks, ListOfByteArraysIsChunksAsTheyAre)
{
    EXPECT_EQ(platform::ByteChunks(QByteArrayList{"ab", "", "cd"}).join(), QByteArray("abcd"));
}
