/*
 * Checks findFirst on three short paragraphs, which it reads through a function from index to
 * text, with ranges that take in, cut off or miss a match.
 */
#include "richtext/control/text_search.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace text_search;

namespace {

const QStringList kParagraphs = {QStringLiteral("Theater am Montag"), QStringLiteral("Robotik, THEATER"),
                                 QStringLiteral("theater")};

Match find(const QString &text, Position from, Position to)
{
    // value() gives an empty string for an index outside the list, where at() would assert.
    return findFirst([](int i) { return kParagraphs.value(i); }, text, from, to);
}

} // namespace

TEST(TextSearch, FindsWithoutRegardToCaseInsideTheRange)
{
    struct Case { Position from, to; bool found; int paragraph, offset; };
    // "Robotik, " is 9 characters long, so THEATER spans 9 to 16 and a range ending at 15 cuts off
    // its last letter.
    const Case cases[] = {
        {{0, 0}, {2, 7}, true, 0, 0},
        {{0, 1}, {2, 7}, true, 1, 9},      // begins at or after the start
        {{1, 0}, {1, 15}, false, 0, 0},    // must end at or before the end
        {{2, 0}, {2, 7}, true, 2, 0},
        {{2, 7}, {2, 7}, false, 0, 0},     // an empty range
        {{2, 0}, {1, 0}, false, 0, 0},     // a backward range
    };
    for (const Case &c : cases) {
        const Match m = find(QStringLiteral("theater"), c.from, c.to);
        EXPECT_EQ(m.found, c.found) << c.from.paragraph << ":" << c.from.offset;
        // The zeros in the rows without a match are placeholders and are not compared.
        if (m.found && c.found) {
            EXPECT_EQ(m.start.paragraph, c.paragraph);
            EXPECT_EQ(m.start.offset, c.offset);
            EXPECT_EQ(m.end.offset, c.offset + 7);
        }
    }
}

TEST(TextSearch, AnEmptyTextFindsNothing)
{
    EXPECT_FALSE(find(QString(), {0, 0}, {2, 7}).found);
}
