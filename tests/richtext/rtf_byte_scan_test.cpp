#include "richtext/rtf/rtf_byte_scan.h"
#include "richtext/rtf/rtf_preprocessing.h"
#include "richtext/rtf/rtf_table_groups.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The first position from `from` on that passes the test, position by position.
template <typename Test>
qsizetype plainFind(const QByteArray &text, qsizetype from, Test test)
{
    const auto byteAt = [&](qsizetype p) { return p < text.size() ? static_cast<unsigned char>(text[p]) : 0; };
    for (qsizetype i = qMax<qsizetype>(from, 0); i < text.size(); ++i) {
        if (test(byteAt(i), byteAt(i + 1), byteAt(i + 2)))
            return i;
    }
    return -1;
}

// Texts of every length up to a few blocks, of bytes the tests look for, their neighbours in
// the other letter case, and bytes above 0x7F.
QByteArray randomText(std::mt19937 &random, qsizetype length)
{
    static const char alphabet[] = "\\bBiInN{}*x\xe4\xff";
    std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
    QByteArray text;
    for (qsizetype i = 0; i < length; ++i)
        text.append(alphabet[pick(random)]);
    return text;
}

} // namespace

// The search sixteen positions at a time finds what a walk position by position finds, from
// every start, in texts whose hits lie inside blocks, across their edges and in the last bytes.
TEST(RtfByteScan, FindsWhatAPlainWalkFinds)
{
    const RTFByteScan::CaseBlindBytes binWord("\\bin");
    const auto brace = [](auto a, auto, auto) { return (a == '{') | (a == '}'); };
    const auto highAfterBrace = [](auto a, auto b, auto c) { return (a == '}') & (b >= 0x80) & (c != 'x'); };
    std::mt19937 random(20261215);
    for (int round = 0; round < 40; ++round) {
        for (qsizetype length = 0; length <= 70; ++length) {
            const QByteArray text = randomText(random, length);
            for (qsizetype from = 0; from <= length + 1; ++from) {
                const char *data = text.constData();
                ASSERT_EQ(RTFByteScan::find(data, length, from, binWord), plainFind(text, from, binWord))
                    << text.toStdString() << " from " << from;
                ASSERT_EQ(RTFByteScan::find(data, length, from, brace), plainFind(text, from, brace))
                    << text.toStdString() << " from " << from;
                ASSERT_EQ(RTFByteScan::find(data, length, from, highAfterBrace), plainFind(text, from, highAfterBrace))
                    << text.toStdString() << " from " << from;
            }
        }
    }
}

// Tables, their ends and words found wherever they stand in a longer text: in the first block, across a
// block edge, in the last bytes, and in the other letter case.
TEST(RtfByteScan, PassesFindWordsAtEveryPlace)
{
    using namespace RTFPreprocessing;
    const QByteArray filler(40, 'x');
    for (qsizetype at = 0; at <= filler.size(); ++at) {
        const QByteArray before = filler.left(at);
        const QByteArray after = filler.mid(at);
        EXPECT_EQ(RTFTableGroups::findHeaderEnd("{\\fonttbl " + before + "}{\\Stylesheet a}" + after), 26 + at) << at;
        EXPECT_EQ(RTFTableGroups::findHeaderEnd("{\\colortbl " + before + "\\}}" + after), 14 + at) << at;
        EXPECT_EQ(convertBinaryCommands("a" + before + "\\BIN2 yz" + after), "a" + before + "\\binhex4 797A" + after) << at;
        EXPECT_EQ(convertBinaryCommands("a" + before + "\\bi\\bin1 q"), "a" + before + "\\bi\\binhex2 71") << at;
        const QByteArrayList groups = before.isEmpty() ? QByteArrayList{"{a}", after} : QByteArrayList{before, "{a}", after};
        EXPECT_EQ(findGroups(before + "{a}" + after), groups) << at;
    }
}

// Braces passed eight at a time end where a walk brace by brace within the same bounds stops, at
// the last whole eight in front of it, with the same depth: over runs of braces that stay within
// the bounds, leave them at any brace, or hold another byte.
TEST(RtfByteScan, PassesBracesAsAWalkBraceByBrace)
{
    std::mt19937 random(7);
    const char *const pieces[] = {"{", "}", "}{", "{}", "{{", "}}", "x", "\\"};
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> weight(0, 9);
    for (int round = 0; round < 4000; ++round) {
        QByteArray text;
        while (text.size() < 80)
            text.append(weight(random) < 8 ? pieces[pick(random) % 4] : pieces[pick(random)]);
        const qsizetype from = round % 9;
        const qsizetype until = from + round % 70;
        const qint64 start = round % 5;
        const qint64 lowest = start - round % 4;
        const qint64 highest = start + round % 6;
        // The walk: the first brace that leaves the bounds, or another byte.
        qint64 walked = start;
        qsizetype stop = from;
        for (; stop < until && (text[stop] == '{' || text[stop] == '}'); ++stop) {
            const qint64 next = walked + (text[stop] == '{' ? 1 : -1);
            if (next < lowest || next > highest)
                break;
            walked = next;
        }
        qint64 depth = start;
        const qsizetype passed = RTFByteScan::passBracesWithin(text.constData(), from, until, depth, lowest, highest);
        SCOPED_TRACE(text.toStdString() + " from " + std::to_string(from) + " until " + std::to_string(until));
        EXPECT_EQ(passed, from + (stop - from) / 8 * 8);
        qint64 expected = start;
        for (qsizetype p = from; p < passed; ++p)
            expected += text[p] == '{' ? 1 : -1;
        EXPECT_EQ(depth, expected);
    }
}

// Braces paired eight at a time leave unpaired what a walk brace by brace with a stack leaves:
// runs of empty and nested groups, with closing braces that close nothing and groups left open,
// at every alignment.
TEST(RtfByteScan, PairsBracesAsAWalkWithAStack)
{
    std::mt19937 random(11);
    const char *const pieces[] = {"{}", "{}", "{{}}", "}{", "{", "}"};
    std::uniform_int_distribution<int> pick(0, int(std::size(pieces)) - 1);
    for (int round = 0; round < 3000; ++round) {
        QByteArray braces;
        while (braces.size() < 40 + round % 160)
            braces.append(pieces[round % 3 == 0 ? pick(random) : pick(random) % 4]);
        std::vector<qint32> expected;
        qint32 expectedOpening = 0;
        for (qint32 p = 0; p < braces.size(); ++p) {
            if (braces[p] == '}' && expectedOpening > 0) {
                expected.pop_back();
                --expectedOpening;
            } else {
                expected.push_back(p);
                expectedOpening += braces[p] == '{';
            }
        }
        std::vector<qint32> unpaired(braces.size());
        qint32 opening = -1;
        const qint32 count = RTFByteScan::pairBraces(braces.constData(), qint32(braces.size()), unpaired.data(), opening);
        unpaired.resize(count);
        SCOPED_TRACE(braces.toStdString());
        EXPECT_EQ(unpaired, expected);
        EXPECT_EQ(opening, expectedOpening);
    }
}
