// Bytes in pieces, some of them written as hex digits: handed on in blocks or joined, they
// are the same bytes, whatever the block size and however the pieces fall across blocks.
#include "platform/byte_pieces.h"

#include "support/hostile_files.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a single append adds: bytes go in unchanged, or as two hex digits each when asHex is set.
struct LaidPiece {
    QByteArray bytes;
    bool asHex = false;
};

// Called afresh for each check below, so what size, join or handOn may do to the object can't
// affect the next check.
platform::BytePieces piecesOf(const std::vector<LaidPiece> &layout)
{
    platform::BytePieces pieces;
    for (const LaidPiece &piece : layout) {
        if (piece.asHex)
            pieces.appendAsHex(piece.bytes);
        else
            pieces.append(piece.bytes);
    }
    return pieces;
}

// The reference result, joined in layout order without the class under test. Hex digits are
// expected in upper case, which toHex alone does not give: 0xff must read "FF", not "ff".
QByteArray expectedOf(const std::vector<LaidPiece> &layout)
{
    QByteArray expected;
    for (const LaidPiece &piece : layout)
        expected += piece.asHex ? piece.bytes.toHex().toUpper() : piece.bytes;
    return expected;
}

} // namespace

TEST(BytePieces, HandedOnInBlocksOrJoinedTheyAreTheSameBytes)
{
    const QByteArray binary = hostile::randomBytes(1000);
    const struct {
        std::string name;
        std::vector<LaidPiece> layout;
    } layouts[] = {
        {"nothing", {}},
        {"empty pieces", {{QByteArray(), false}, {QByteArray(), true}}},
        {"text alone", {{"{\\rtf1 Brief}", false}}},
        {"digits alone", {{binary, true}}},
        {"text, picture, text", {{"{\\pict \\pngblip ", false}, {binary, true}, {"}Ende", false}}},
        {"pictures side by side", {{binary.left(3), true}, {binary.mid(3, 500), true}, {"}", false}, {binary, true}}},
        {"text longer than a block", {{"a", false}, {QByteArray(300, 'x'), false}, {binary.left(7), true}}},
        {"every byte value", {{QByteArray("\x00\x0f\x10\x7f\x80\xff", 6), true}}},
    };
    for (const auto &layout : layouts) {
        const QByteArray expected = expectedOf(layout.layout);
        EXPECT_EQ(piecesOf(layout.layout).size(), expected.size()) << layout.name;
        EXPECT_EQ(piecesOf(layout.layout).join(), expected) << layout.name;
        // The small sizes make blocks end inside pieces and, with 3 and 7, between the two digits
        // of a byte. The last size is larger than any layout's output, at most 3007 bytes, so
        // there the block size forces no split.
        for (const qsizetype blockBytes : {2, 3, 7, 64, 1 << 20}) {
            SCOPED_TRACE(layout.name + ", blocks of " + std::to_string(blockBytes));
            QByteArray handedOn;
            const bool complete = piecesOf(layout.layout).handOn(
                [&](const char *data, qsizetype size) {
                    // Holds for the empty layouts too: they may pass without a single call, but
                    // not with a call of size 0.
                    EXPECT_GT(size, 0);
                    // Only text as it is, of a block's size or more, goes on beyond a block.
                    if (size > blockBytes) {
                        // A run such as the 300 x's may pass a block of 64 in one call. This
                        // checks its content only; order and completeness follow from the
                        // comparison after the call.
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

TEST(BytePieces, HandingOnStopsAtTheFirstRefusal)
{
    platform::BytePieces pieces;
    pieces.append("Brief ");
    pieces.appendAsHex(hostile::randomBytes(100));
    pieces.append(" Ende");
    int offered = 0;
    // Calls one and two return true, the third returns false, and handOn must report that as
    // false. With 211 bytes in all and blocks of 16, most of the output is still to come then, so
    // a further call would raise offered above 3.
    EXPECT_FALSE(pieces.handOn(
        [&offered](const char *, qsizetype) {
            ++offered;
            return offered < 3;
        },
        16));
    EXPECT_EQ(offered, 3);
}

TEST(BytePieces, ListOfByteArraysIsPiecesAsTheyAre)
{
    // The list's elements are joined in order, not turned into digits, and the empty one adds
    // nothing.
    EXPECT_EQ(platform::BytePieces(QByteArrayList{"ab", "", "cd"}).join(), QByteArray("abcd"));
}
