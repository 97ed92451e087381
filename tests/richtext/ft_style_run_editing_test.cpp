/*
 * Checks the editing and reading methods of a style run on plain strings, without a document or
 * layout. The table gives each case a new run, places it in its paragraph, applies one edit and
 * compares both the text and the length, since the two must not drift apart. The tests after it
 * cover the typing cache, range reading, and the empty and saved states.
 */
#include "richtext/model/ft_style_run.h"
#include "richtext/model/rich_text_control.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct EditCase {
    const char *name;
    QString text;
    // The first character of a run that starts at 5 has position 5, so edits count from there and
    // not from the start of the run's text.
    int start;   // the run's paragraph position
    std::function<void(FTStyleRun &)> edit;
    QString expected;
};

} // namespace

TEST(StyleRunEditing, Table)
{
    // Declared ahead of the runs, which hold a pointer to it, so it is destroyed after them.
    RichTextControl control;
    // Inserting puts the text after the given position: 5 in a run starting at 5 gives "aXbc".
    // Ranges include both ends, so deleteMid(2, 3) removes "bc". deleteLeft keeps the named
    // character, and deleteRight keeps everything up to it. keepPiece cuts a range down to the run
    // and empties the run if the end lies before the start. The title case argument is the text in
    // front, which decides whether the first letter begins a word. "straße" grows from 6 to 7
    // characters, so the length must be counted again.
    const EditCase cases[] = {
        {"insert in front", "abc", 1, [](FTStyleRun &r) { r.insertText(0, "X"); }, "Xabc"},
        {"typing reuses the tail", "abc", 1,
         [](FTStyleRun &r) { r.insertText(0, "X"); r.insertText(1, "Y"); }, "XYabc"},
        {"insert at the end", "abc", 1, [](FTStyleRun &r) { r.insertText(3, "d"); }, "abcd"},
        {"insert in a later run", "abc", 5, [](FTStyleRun &r) { r.insertText(5, "X"); }, "aXbc"},
        {"delete one", "abc", 5, [](FTStyleRun &r) { r.deleteText(6); }, "ac"},
        {"delete middle", "abcde", 1, [](FTStyleRun &r) { r.deleteMid(2, 3); }, "ade"},
        {"delete left", "abcde", 1, [](FTStyleRun &r) { r.deleteLeft(3); }, "cde"},
        {"delete left of 1", "abcde", 1, [](FTStyleRun &r) { r.deleteLeft(1); }, "abcde"},
        {"delete left of 0", "abcde", 1, [](FTStyleRun &r) { r.deleteLeft(0); }, "abcde"},
        {"delete right", "abcde", 1, [](FTStyleRun &r) { r.deleteRight(2); }, "ab"},
        {"delete right all", "abcde", 1, [](FTStyleRun &r) { r.deleteRight(0); }, ""},
        {"delete right beyond", "abcde", 1, [](FTStyleRun &r) { r.deleteRight(6); }, "abcde"},
        {"piece inside", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(2, 4); }, "bcd"},
        {"piece from the start", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(1, 2); }, "ab"},
        {"piece to the end", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(4, 5); }, "de"},
        {"piece of one", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(3, 3); }, "c"},
        {"empty piece", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(3, 2); }, ""},
        {"piece from 0", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(0, 2); }, "ab"},
        {"piece beyond the end", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(2, 6); }, "bcde"},
        {"piece of nothing", "abcde", 1, [](FTStyleRun &r) { r.keepPiece(1, 0); }, ""},
        {"append", "ab", 1, [](FTStyleRun &r) { r.appendText("cd"); }, "abcd"},
        {"line endings", "a\r\nb\nc\rd", 1, [](FTStyleRun &r) { r.removeLineEndings(); }, "abcd"},
        {"title case after a letter", "bc de", 1,
         [](FTStyleRun &r) { r.changeToTitleCase("a"); }, "bc De"},
        {"title case at a word start", "bc de", 1,
         [](FTStyleRun &r) { r.changeToTitleCase(""); }, "Bc De"},
        {"upper case recounts", "straße", 1, [](FTStyleRun &r) { r.changeToUpperCase(); },
         "STRASSE"},
        {"lower case", "ABC", 1, [](FTStyleRun &r) { r.changeToLowerCase(); }, "abc"},
    };
    for (const EditCase &c : cases) {
        FTStyleRun run(&control, c.text, true, -1);
        run.setPosition(c.start);
        c.edit(run);
        EXPECT_EQ(run.getText(false), c.expected) << c.name;
        EXPECT_EQ(run.getLength(), c.expected.size()) << c.name;
    }
}

TEST(StyleRunEditing, TypingCacheIsDroppedWhenTheRunMoves)
{
    RichTextControl control;
    FTStyleRun run(&control, QStringLiteral("abc"), true, -1);
    run.setPosition(1);
    run.insertText(1, QStringLiteral("X"));   // aXbc, key 2
    // The cached typing position is now stale: it would put Y behind X and give "aXYbc". Counted
    // from the new start, position 2 is the "a", so Y belongs right after it.
    run.setPosition(2);                        // an edit in front moved the run
    run.insertText(2, QStringLiteral("Y"));   // after "a" of the run
    EXPECT_EQ(run.getText(false), "aYXbc");
}

TEST(StyleRunEditing, ReadingRanges)
{
    RichTextControl control;
    FTStyleRun run(&control, QStringLiteral("abcde"), true, -1);
    EXPECT_EQ(run.getText(2, 4), "bcd");
    // An end beyond the run is cut to its last character, and a reversed range gives an empty
    // text.
    EXPECT_EQ(run.getText(4, 9), "de");
    EXPECT_EQ(run.getText(3, 2), "");
    EXPECT_EQ(run.getCharacter(5), "e");
    // One past the end gives an empty string, so callers need no length check first.
    EXPECT_EQ(run.getCharacter(6), "");
    EXPECT_EQ(run.getText(true), "abcde");
}

TEST(StyleRunEditing, EmptinessAndSavedState)
{
    RichTextControl control;
    FTStyleRun blanks(&control, QStringLiteral("  "), true, -1);
    // With false, blanks do not count as content; with true they do.
    EXPECT_TRUE(blanks.isEmpty(false));
    EXPECT_FALSE(blanks.isEmpty(true));
    blanks.setSaveState(true);
    blanks.insertText(0, QStringLiteral("x"));
    // Inserting leaves the saved mark standing, while appending clears it.
    EXPECT_TRUE(blanks.isSaved());
    blanks.appendText(QStringLiteral("y"));
    EXPECT_FALSE(blanks.isSaved());
}
