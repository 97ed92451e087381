// Random edit scripts and chosen ones, run through the same interpreter as the fuzz target (its
// corpus is replayed by fuzz_corpus_*): invariants after every step, undo of everything back to
// the start, redo of everything back to the end.
#define VELORIN_FUZZ_REPLAY
#include "../../fuzz/richtext_edit_script.cpp"

#include <gtest/gtest.h>

#include <random>

TEST(UndoEditScripts, RandomEditsUndoAndRedoToTheStartAndTheEnd)
{
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        std::vector<uint8_t> bytes(140);
        for (auto &b : bytes)
            b = uint8_t(random());
        EXPECT_NO_THROW(editscript::run(bytes.data(), bytes.size())) << "seed " << seed;
    }
}

// Caret at the end of the second paragraph, Delete joins the tabbed line to it, a page break
// splits them again in front of the tab, and a key is typed at the start of the new
// paragraph: the key must go in front of the tab, where the typing record says it went.
TEST(UndoEditScripts, KeyTypedInFrontOfALeadingTabUndoesAndRedoesInPlace)
{
    const std::vector<uint8_t> script{3, 1, 16, 5, 0, 11, 0, 0};
    EXPECT_NO_THROW(editscript::run(script.data(), script.size()));
}

// Two page breaks at the end, then the two page-break paragraphs pasted at the document's
// start: the first paragraph must not take the page break, or layout puts an empty
// paragraph in front and the paste's recorded range misses one paragraph.
TEST(UndoEditScripts, PageBreakPastedAtTheDocumentStartUndoesToTheStart)
{
    const std::vector<uint8_t> script{11, 11, 3, 0, 0, 7, 3, 0, 4, 0};
    EXPECT_NO_THROW(editscript::run(script.data(), script.size()));
}

// Backspace, a typed key, Delete and its undo, then Backspace again: the last Backspace
// starts a record of its own instead of joining the first one below the typed key.
TEST(UndoEditScripts, BackspaceAfterTypingStartsItsOwnRecord)
{
    const std::vector<uint8_t> script{3, 1, 4, 5, 1, 0, 0, 5, 0, 14, 5, 1};
    EXPECT_NO_THROW(editscript::run(script.data(), script.size()));
}

// Keys of several units typed one after the other: "a", a character outside the basic plane,
// a dead key's two characters, "b", a text with a Return inside; all of it is one typing
// record, and undo takes back exactly what was inserted.
TEST(UndoEditScripts, KeysOfSeveralUnitsUndoToTheStart)
{
    const std::vector<uint8_t> script{0, 0, 2, 3, 2, 4, 1, 1, 2, 8, 2, 6};
    EXPECT_NO_THROW(editscript::run(script.data(), script.size()));
}

// A character outside the basic plane typed at 0:5, a selection made by offsets with an end
// between its two units, then bold twice: the selection takes the pair whole, so undo of
// everything gives the start and redo of everything the end.
TEST(UndoEditScripts, BoldTwiceOverASelectionEndingInsideAPairUndoesAndRedoes)
{
    const std::vector<std::vector<uint8_t>> scripts{
        {3, 0, 5, 2, 3, 4, 0, 0, 0, 6, 8, 8},     // the end inside the pair
        {3, 0, 5, 2, 3, 4, 0, 6, 0, 9, 8, 8},     // the start inside the pair
        {3, 0, 5, 2, 3, 4, 0, 9, 0, 6, 8, 8},     // made backwards, the start inside
        {3, 0, 5, 2, 3, 4, 0, 6, 0, 6, 8, 8},     // both ends inside the same pair
        {3, 0, 5, 2, 3, 4, 0, 6, 1, 3, 8, 8},     // over a paragraph end
    };
    for (const auto &script : scripts)
        EXPECT_NO_THROW(editscript::run(script.data(), script.size())) << ::testing::PrintToString(script);
}
