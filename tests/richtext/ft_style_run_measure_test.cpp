/*
 * Checks the widths, heights and line ends of runs and tabs, and how they are painted. A
 * fixed-width font makes most expected numbers simple products of character count, 6 points and
 * scale. Runs keep measured widths between calls, so several tests repeat a question after
 * changing the scale, the style or the text. The last test compares those stored results with new
 * measurements on random runs. Painting goes to a recording graphics object whose calls are
 * compared as text.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_utilities.h"

#include "platform/graphics.h"

#include <cmath>
#include <random>

namespace {

class MeasureTest : public LayoutFixture {
};

// Courier New 10 (Liberation Mono): every character is 6 points wide at scale 1.
TEST_F(MeasureTest, SeekEndPositionTable)
{
    struct Case {
        const char *text;
        int first;
        int width;
        int expected;
    };
    // The result is the last position that fits, and never less than the first one asked for, so a
    // line takes at least one character even at width 0. For 27 points, 27 / 6 = 4.5 is estimated
    // as 5, which needs 30, so the scan steps back to 4. In "ab  cd" the letters use up the 12
    // points, and both blanks still join the line, giving 4.
    const Case cases[] = {
        {"abcdefghij", 1, 0, 1},    {"abcdefghij", 1, -5, 1},  // nothing measured
        {"abcdefghij", 1, 27, 4},   // estimate 5 too long, scan down to 4
        {"abcdefghij", 1, 45, 7},   // estimate 8 too long
        {"abcdefghij", 1, 36, 6},   // estimate exact
        {"abcdefghij", 1, 60, 10},  // the whole run exactly
        {"abcdefghij", 1, 3, 1},    // not even the first character fits
        {"abcdefghij", 3, 12, 4},
        {"ab  cd", 1, 12, 4},       // the blanks after the fitting part are absorbed
        {"abc defghij", 1, 20, 4},  // "abc" fits, the blank follows it
    };
    for (const Case &c : cases) {
        auto r = run(QString::fromLatin1(c.text));
        EXPECT_EQ(r->seekEndPosition(c.first, c.width), c.expected)
            << c.text << " from " << c.first << " in " << c.width;
    }
}

TEST_F(MeasureTest, WidthsBelongToTheirScale)
{
    auto r = run(QStringLiteral("abcdefghij"));
    EXPECT_DOUBLE_EQ(r->getWidth(1.0, 0), 60);
    EXPECT_DOUBLE_EQ(r->getWidth(2.0, 0), 120);
    // Going back to scale 1 must not return the width just stored for scale 2.
    EXPECT_DOUBLE_EQ(r->getWidth(1.0, 0), 60);
    EXPECT_DOUBLE_EQ(r->getWidth(2, 4, 1.0, 0), 18);
    // Ranges reaching outside the run measure only their part inside it.
    EXPECT_DOUBLE_EQ(r->getWidth(-3, 2, 1.0, 0), 12);
    // Only characters 9 and 10 exist, so the width is 2 * 6 = 12.
    EXPECT_DOUBLE_EQ(r->getWidth(9, 40, 1.0, 0), 12);
    EXPECT_DOUBLE_EQ(r->getWidth(1, 0, 1.0, 0), 0);
    // The length runs through 2 to 10 and then 1, three times over, so each range is asked again
    // after the others.
    for (int i = 1; i <= 30; ++i)   // more ranges than the cache keeps
        EXPECT_DOUBLE_EQ(r->getWidth(1, i % 10 + 1, 1.0, 0), 6 * (i % 10 + 1));
}

TEST_F(MeasureTest, AscentAndHeightFollowTheScale)
{
    auto r = run(QStringLiteral("abc"));
    const double ascent = r->getAscent(1.0);
    const double height = r->getHeight(1.0);
    EXPECT_GT(ascent, 0);
    EXPECT_GT(height, ascent);
    // The tight tolerance shows that the height is not rounded to whole points at either scale.
    EXPECT_NEAR(r->getHeight(2.0), 2 * height, 1e-9);
    EXPECT_NEAR(r->getDescent(1.0), height - ascent, 1e-9);
    r->changeStyle(1, true);   // bold: measured again
    // Bold may shift the height slightly, so one point of difference is allowed.
    EXPECT_NEAR(r->getHeight(1.0), height, 1.0);
}

TEST_F(MeasureTest, TabWidthReachesItsStop)
{
    FTTab tab(&control, true);
    // Without a tab position the width is 0.
    EXPECT_DOUBLE_EQ(tab.getWidth(1.0, 0), 0);
    tab.setTabPosition(1.0);
    // The position is in inches: 1 inch is 72 points, so from x 30 the tab is 42 wide. At scale
    // 1.5 the stop lies at 108, and 108 - 40.3 = 67.7 becomes 68.
    EXPECT_DOUBLE_EQ(tab.getWidth(1.0, 30), 42);
    EXPECT_DOUBLE_EQ(tab.getWidth(1.5, 40.3), 68);
    EXPECT_DOUBLE_EQ(tab.getWidth(1.0, 72), 0);
    // Text already past the stop gives a negative width and not 0, so callers must allow for it.
    EXPECT_DOUBLE_EQ(tab.getWidth(1.0, 80), -8);
    // The range is ignored, since a tab is a single character.
    EXPECT_DOUBLE_EQ(tab.getWidth(2, 9, 1.0, 30), 42);
    EXPECT_EQ(tab.getLength(), 1);
    // A tab fits even where no width is left.
    EXPECT_EQ(tab.seekEndPosition(1, 0), 1);
    EXPECT_EQ(tab.getText(true), "\t");
    EXPECT_EQ(tab.getText(false), "\t");
}

TEST_F(MeasureTest, TabMeasuresTheControlFont)
{
    auto big = run(QStringLiteral("x"));
    // The large run is there for contrast: a tab takes its height from the control's font at size
    // 10, not from text of 36 points nearby.
    big->setFontSize(36);
    FTTab tab(&control, true);
    EXPECT_DOUBLE_EQ(tab.getAscent(1.0),
                     FTUtilities::getStringAscent(control.getDefaultFont(), 10, 1.0));
    EXPECT_LT(tab.getHeight(1.0), big->getHeight(1.0));
}

TEST_F(MeasureTest, PaintingRunsOnScreenUsesTheDisplayScale)
{
    control.zoom = 2.0;
    auto r = run(QStringLiteral("ab"));
    r->underline = true;
    platform::RecordingGraphics g;
    // The 7.0 has no effect on screen, where the zoom of 2 gives font size 20. Two characters of
    // 12 points make the line run from 10 to 34, one below the baseline at 50, and it is drawn
    // before the text.
    r->drawForeground(g, 1, 10, 50, 0, 500, 0, 0, false, 7.0);
    ASSERT_EQ(g.calls().size(), 2);
    EXPECT_EQ(g.calls()[0], "line 10 51 34 51 w1");
    EXPECT_TRUE(g.calls()[1].startsWith("text 10 50 \"ab\" Courier New 20")) << g.calls()[1].toStdString();
    int page = 0, x = 0, y = 0;
    // Painting also stores page and position, and they can be read back afterwards.
    r->getLastDrawnCoordinates(page, x, y);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 50);
}

TEST_F(MeasureTest, ZoomedWidthsScaleWithFractionalSizes)
{
    auto r = run(QStringLiteral("abcdefghij"));
    r->setFontSize(11);
    platform::RecordingGraphics at165;
    at165.setTextFont(QStringLiteral("Courier New"));
    at165.setTextSize(16.5);   // 11 points at zoom 1.5, not rounded to 17
    // The run's width is cut down to whole points. Rounding the size to 17 would give about 102 in
    // place of 99.
    EXPECT_DOUBLE_EQ(r->getWidth(1.5, 0), std::floor(at165.stringWidth(QStringLiteral("abcdefghij"))));
    control.zoom = 1.5;
    platform::RecordingGraphics g;
    r->drawForeground(g, 0, 0, 20, 0, 500, 0, 0, false, 1.0);
    EXPECT_TRUE(g.calls().value(0).contains(QStringLiteral("Courier New 16.5"))) << g.calls().value(0).toStdString();
}

// Cached widths and the line ends found with them equal fresh measuring: random runs in
// proportional and fixed fonts, each asked the same ranges and line widths twice (the second
// time from the cache), across scale changes, a style changed behind the run's back and
// typed text.
TEST_F(MeasureTest, CachedMeasuringEqualsFreshMeasuring)
{
    const QStringList words = {QStringLiteral("Kurs"), QStringLiteral("Schülerin"),
                               QStringLiteral("fi"), QStringLiteral("Wahl"),
                               QStringLiteral("Äpfel"), QStringLiteral("i"),
                               QStringLiteral("AVATAR"), QStringLiteral("Tff."),
                               QStringLiteral("mmm"), QStringLiteral("-")};
    const QStringList fonts = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                               QStringLiteral("Courier New")};
    // Scale 1 comes again at the end, so widths stored for it are asked for after other scales
    // were in use.
    const double scales[] = {1.0, 1.5, 2.0, 1.0};
    // The fixed seed gives the same samples on each run with the same library, so a failing sample
    // number can be found again.
    std::mt19937 random(18102);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int sample = 0; sample < 60; ++sample) {
        QString text;
        const int count = pick(1, 40);
        // Between words come zero, one or two blanks, so some words join and some line ends have
        // several blanks to absorb.
        for (int i = 0; i < count; ++i)
            text += words[pick(0, int(words.size()) - 1)] + QString(pick(0, 2), u' ');
        auto r = run(text);
        r->setFont(fonts[pick(0, int(fonts.size()) - 1)]);
        r->setFontSize(pick(6, 24));
        r->bold = pick(0, 1) == 1;
        r->italic = pick(0, 1) == 1;
        // The ASSERT macros need a function that returns void, and a failure leaves only this
        // lambda, not the whole test.
        const auto check = [&](const char *when) {
            // Read anew on each call, because typing makes the run longer.
            const int n = r->getLength();
            for (int round = 0; round < 2; ++round) {
                std::mt19937 queries(sample);   // the same queries in both rounds
                const auto ask = [&queries](int low, int high) {
                    // The distribution requires that the low bound is not above the high one.
                    return std::uniform_int_distribution<int>(low, std::max(low, high))(queries);
                };
                for (const double scale : scales) {
                    for (int q = 0; q < 10; ++q) {
                        const int first = ask(1, n);
                        // May be one less than first, which is an empty range and must measure 0.
                        const int last = ask(first - 1, n);
                        ASSERT_EQ(r->getWidth(first, last, scale, 0),
                                  last < first ? 0
                                               : FTUtilities::getStringWidth(*r, first, last, scale))
                            << when << " sample " << sample << " " << first << ".." << last;
                    }
                }
                for (int q = 0; q < 20; ++q) {
                    const int first = ask(1, n);
                    // Zero and negative widths are included, where the first position has to come
                    // back.
                    const int width = ask(-2, 400);
                    // Each query gets its own clone, which has answered nothing before.
                    const auto fresh = std::static_pointer_cast<FTStyleRun>(r->clone());
                    ASSERT_EQ(r->seekEndPosition(first, width), fresh->seekEndPosition(first, width))
                        << when << " sample " << sample << " from " << first << " in " << width;
                }
            }
        };
        check("as built");
        // Stored widths must be recognised as stale from the style itself, as no method call
        // announces this change.
        r->bold = !r->bold;   // set directly, without dropping the caches
        check("after a style change");
        // Typed text makes both the stored widths and the line ends found with them out of date.
        r->insertText(pick(0, r->getLength() - 1), QStringLiteral("Wo"));
        check("after typing");
    }
}

} // namespace
