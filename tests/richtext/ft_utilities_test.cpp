/*
 * Pins down the text helpers: conversions between text and values, ids, word boundaries, text
 * clean-up, suffixes and script levels. Text that cannot be read gives a defined value instead of
 * an error. The id test is the one that changes shared state, the global counter, and it puts that
 * back.
 */
#include "richtext/model/ft_utilities.h"

#include <gtest/gtest.h>

#include <limits>

using namespace FTUtilities;

TEST(FTUtilities, BooleanForms)
{
    EXPECT_EQ(booleanToString(true), "true");
    EXPECT_EQ(booleanToString(false), "false");
    for (const char *text : {"true", "TRUE", "True", "tRuE"})
        EXPECT_TRUE(stringToBoolean(QString::fromLatin1(text))) << text;
    // Only the word itself counts, in any case; blanks are not trimmed and "1" or "yes" is not
    // true.
    for (const char *text : {"", "false", "1", "yes", " true", "truex"})
        EXPECT_FALSE(stringToBoolean(QString::fromLatin1(text))) << text;
}

TEST(FTUtilities, ColorForms)
{
    struct Case {
        const char *text;
        QColor expected;
    };
    const QColor fallback(1, 2, 3);
    // An empty first field gives the fallback for the whole colour, but later fields that are
    // empty, missing or unreadable count as 0. "10  20 30" splits into 10, empty, 20 and 30, and
    // the fourth field is dropped.
    const Case cases[] = {
        {"0 255 0", QColor(0, 255, 0)},
        {"", fallback},
        {" 10 20 30", fallback},         // empty first field
        {"255", QColor(255, 0, 0)},
        {"10  20 30", QColor(10, 0, 20)},  // two blanks make an empty field
        {"12 34", QColor(12, 34, 0)},
        {"x 5 6", QColor(0, 5, 6)},
        {"300 -4 99999999999", QColor(255, 0, 255)},   // clamped to 0..255
        {"7.9 8 9", QColor(7, 8, 9)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stringToColor(QString::fromLatin1(c.text), fallback), c.expected) << c.text;
    EXPECT_EQ(colorToString(QColor(255, 128, 0)), "255 128 0");
    EXPECT_EQ(colorToString(QColor(0, 0, 0)), "0 0 0");
}

// A number stands as fifteen significant digits give it, the whole ones written straight
// among them.
TEST(FTUtilities, NumbersStandAsFifteenSignificantDigitsGiveThem)
{
    // The values crowd around 1e15 because there the 'g' format with fifteen digits changes from
    // plain digits to an exponent: 999999999999999 is still written out, 1e15 is not.
    for (const double value : {0.0, -0.0, 1.0, -1.0, 11.0, 12.5, 0.15, 1.25, -0.25, 0.0416666666666667, 1e-5, 255.0,
                               -7200.0, 99999999999999.0, 999999999999999.0, 1e15, -1e15, 1e16, 123456789012345678.0,
                               4.5e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(doubleToString(value), QString::number(value, 'g', 15)) << value;
    }
}

TEST(FTUtilities, NumbersFromFilesAreClamped)
{
    EXPECT_EQ(stringToInt("42abc"), 42);
    EXPECT_EQ(stringToInt("abc"), 0);
    EXPECT_EQ(stringToInt("-17"), -17);
    EXPECT_EQ(stringToInt("99999999999999"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // direct literal.
    EXPECT_EQ(stringToInt("-99999999999999"), -2147483647 - 1);
    EXPECT_EQ(stringToInt("1e400"), 2147483647);
    EXPECT_DOUBLE_EQ(stringToDouble("0.25in"), 0.25);
    EXPECT_DOUBLE_EQ(stringToDouble("nan"), 0);
}

TEST(FTUtilities, IdsCountFromOneAndWrap)
{
    const int saved = nextID;
    nextID = 0;
    EXPECT_EQ(getNewID(), 1);
    EXPECT_EQ(getNewID(), 2);
    // At the largest int the counter goes back to 1, so ids stay positive and 0 is not handed out.
    nextID = 2147483647;
    EXPECT_EQ(getNewID(), 1);
    nextID = saved;
}

TEST(FTUtilities, ScaledLength)
{
    EXPECT_DOUBLE_EQ(getScaledLength(0.5, 2, 72), 72);
    EXPECT_DOUBLE_EQ(getScaledLength(1, 1.5, 72), 108);
}

TEST(FTUtilities, WordDividers)
{
    // The apostrophe belongs to a word, and empty text is no divider.
    for (const char *c : {"a", "Z", "7", "'", ""})
        EXPECT_FALSE(isWordDivider(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(isWordDivider(QStringLiteral("ä")));
    EXPECT_FALSE(isWordDivider(QStringLiteral("ß")));
    // The characters : @ [ ` { are direct neighbours of the digit and letter ranges, so a range
    // check that is off by one shows up here.
    for (const char *c : {" ", "-", ".", "_", "~", "\t", ":", "@", "[", "`", "{"})
        EXPECT_TRUE(isWordDivider(QString::fromLatin1(c))) << c;
}

TEST(FTUtilities, EndOfWord)
{
    struct Case {
        const char *text;
        int position;
        bool forward;
        int expected;
    };
    // Positions count from one. Forward gives the last character of the word, backward its first:
    // from 9, the r of "world", back to 7. Position 6 is the blank and gives 5, the character
    // before it; positions outside the text are pulled in, 9 to 5 and 0 to 1.
    const Case cases[] = {
        {"hello world", 1, true, 5},  {"hello world", 6, true, 5},
        {"hello world", 9, false, 7}, {"hello", 2, true, 5},
        {"hello", 4, false, 1},       {"hello", 9, true, 5},
        {"hello", 0, false, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findEndOfWord(QString::fromLatin1(c.text), c.position, c.forward), c.expected)
            << c.text << " " << c.position;
}

TEST(FTUtilities, PrepareTextRemovesEveryControlCharacter)
{
    EXPECT_EQ(prepareText(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a\rb\rc\rd"));
    // The literals are split because b and c are hex digits and would otherwise be read as part of
    // the escape. The tab is kept.
    EXPECT_EQ(prepareText(QStringLiteral("a\x01" "b\x02" "c\td")), QStringLiteral("abc\td"));
    EXPECT_EQ(prepareText(QStringLiteral("x\x1f\x0b\x0cy")), QStringLiteral("xy"));
}

TEST(FTUtilities, SuffixAndScriptLevel)
{
    EXPECT_EQ(getSuffix("a.b.txt"), "txt");
    EXPECT_EQ(getSuffix("name"), "");
    EXPECT_EQ(getSuffix("name."), "");
    // The flag picks the target, -1 when true and 1 when false. A level already at the target goes
    // to 0, and the opposite level jumps straight across.
    EXPECT_EQ(flipScriptLevel(0, true), -1);
    EXPECT_EQ(flipScriptLevel(-1, true), 0);
    EXPECT_EQ(flipScriptLevel(1, true), -1);
    EXPECT_EQ(flipScriptLevel(0, false), 1);
    EXPECT_EQ(flipScriptLevel(1, false), 0);
    EXPECT_EQ(flipScriptLevel(-1, false), 1);
}

TEST(FTUtilities, StringHeightDoesNotDependOnTheLastMeasurement)
{
    const int plain = getStringHeight(QStringLiteral("Liberation Serif"), 12, 1.0);
    // The result is not needed; the call only measures with other settings in between, which must
    // not leak into the next height.
    getStringWidth(QStringLiteral("x"), QStringLiteral("Liberation Serif"), 30, true, true);
    EXPECT_EQ(getStringHeight(QStringLiteral("Liberation Serif"), 12, 1.0), plain);
}
