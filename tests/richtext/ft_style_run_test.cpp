/*
 * Checks how a text run carries its formatting: switching styles by number, comparing runs, taking
 * attributes from a character style or from RTF state, copying, and splitting at tabs. The fixture
 * gives its control no document, so runs are built, changed and read back directly, without
 * layout. Table cases start from newly made runs and do not depend on one another; only the steps
 * inside a script level case build on the step before.
 */
#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/rtf/rtf_style_attributes.h"

#include <gtest/gtest.h>

namespace {

struct StyleRunTest : ::testing::Test {
    RichTextControl control;
    // Sets the size explicitly, because a run whose size was never set reads the control's default
    // and does not shrink with the script level.
    std::shared_ptr<FTStyleRun> run(const QString &text, int size = 12)
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFontSize(size);
        return r;
    }
};

TEST_F(StyleRunTest, ScriptLevelChanges)
{
    struct Step {
        int code;
        bool on;
        int level;
        int size;
        double original;
    };
    struct Case {
        int startSize;
        std::vector<Step> steps;
    };
    // From 12, code 5 raises the run and shrinks it to 7; going straight on to code 6 flips the
    // level to -1 but keeps 7, and switching 6 off brings back 12. Code 0 resets the level and not
    // the size, so the next code 5 starts from 7 and ends at 4. Switching off a level that is not
    // set changes nothing, and code 1 touches neither value.
    const Case cases[] = {
        {12, {{5, true, 1, 7, 12}, {6, true, -1, 7, 12}, {6, false, 0, 12, 12}}},
        {12, {{5, true, 1, 7, 12}, {0, true, 0, 7, 12}, {5, true, 1, 4, 7}}},
        {10, {{5, false, 0, 10, 10}}},
        {12, {{5, true, 1, 7, 12}, {1, true, 1, 7, 12}}},
    };
    for (const Case &c : cases) {
        auto r = run(QStringLiteral("abc"), c.startSize);
        int index = 0;
        // One run goes through all steps of its case, so the first index reported is the one to
        // look at; later failures may only follow from it.
        for (const Step &s : c.steps) {
            r->changeStyle(s.code, s.on);
            EXPECT_EQ(r->scriptLevel, s.level) << "step " << index;
            EXPECT_EQ(r->fontSize(), s.size) << "step " << index;
            ++index;
        }
    }
}

TEST_F(StyleRunTest, PlainClearsLinesAndColourButKeepsSize)
{
    auto r = run(QStringLiteral("x"));
    r->textColor = QColor(255, 0, 0);
    r->changeStyle(3, true);
    r->changeStyle(4, true);
    r->changeStyle(1, true);
    r->changeStyle(2, true);
    // Code 0 must also undo the colour, which was assigned to the field and not switched on by a
    // code.
    r->changeStyle(0, true);
    EXPECT_FALSE(r->underline);
    EXPECT_FALSE(r->strikeThrough);
    EXPECT_FALSE(r->bold);
    EXPECT_FALSE(r->italic);
    EXPECT_EQ(r->textColor, QColor(0, 0, 0));
    EXPECT_EQ(r->fontSize(), 12);
}

TEST_F(StyleRunTest, NeverSetSizeReadsAsTheControlDefault)
{
    control.setDefaultFontSize(14);
    FTStyleRun r(&control, true);
    // The level rises, but there is no stored size to shrink, so the size still reads as 14 from
    // the control.
    r.changeStyle(5, true);
    EXPECT_EQ(r.scriptLevel, 1);
    EXPECT_EQ(r.fontSize(), 14);
    // A negative size is accepted without failing and reads as the default, just like a size never
    // set.
    r.setFontSize(-3);
    EXPECT_EQ(r.fontSize(), 14);
}

TEST_F(StyleRunTest, FontNamesAreChecked)
{
    FTStyleRun fresh(&control, true);
    EXPECT_EQ(fresh.font(), "Arial");
    // A system font name falls back to Arial, while the blanks around a usable name are dropped
    // and the name is kept.
    fresh.changeFont(QStringLiteral("System"));
    EXPECT_EQ(fresh.font(), "Arial");
    fresh.changeFont(QStringLiteral("  Liberation Serif "));
    EXPECT_EQ(fresh.font(), "Liberation Serif");
}

// Blanks at either end go, and an empty name or a system name (any case, blanks around it)
// reads as Arial; every other name stays as it is, whatever its length.
TEST(RichTextControl, FontNamesAreCheckedAtEveryLength)
{
    const std::pair<QString, QString> cases[] = {
        {"Arial", "Arial"},
        {" Arial ", "Arial"},
        {"", "Arial"},
        {"   ", "Arial"},
        {"system", "Arial"},
        {" SmallSystem\t", "Arial"},
        {"SMALLSYSTEM", "Arial"},
        {"Symbol", "Symbol"},
        {"Systems", "Systems"},
        {"SmallSystem1", "SmallSystem1"},
        {"Sys tem", "Sys tem"},
        {QStringLiteral("\u00A0Courier"), "Courier"},
        {"Courier New\n", "Courier New"},
        {"Liberation Sans", "Liberation Sans"},
    };
    for (const auto &[name, checked] : cases)
        EXPECT_EQ(RichTextControl::checkFontName(name), checked) << name.toStdString();
}

// Two runs have the same style when their visible formatting agrees. The text, the number of the
// character style and the letter case of the font name do not count, and a colour that is not in
// use does not count either.
TEST_F(StyleRunTest, SameStyleTable)
{
    struct Case {
        const char *name;
        std::function<void(FTStyleRun &)> change;
        bool same;
    };
    // The mark colour alone changes nothing while the run is unmarked. For the background, the
    // call with a colour switches it on and the call without one switches it off, so the leftover
    // 9 9 9 is ignored; white switched on still differs from a background that is off.
    const Case cases[] = {
        {"identical", [](FTStyleRun &) {}, true},
        {"character style only", [](FTStyleRun &r) { r.changeCharacterStyle(5); }, true},
        {"strike-through", [](FTStyleRun &r) { r.strikeThrough = true; }, false},
        {"bold", [](FTStyleRun &r) { r.bold = true; }, false},
        {"font case", [](FTStyleRun &r) { r.setFont("ARIAL"); }, true},
        {"another font as long", [](FTStyleRun &r) { r.setFont("Arimo"); }, false},
        {"another font, longer", [](FTStyleRun &r) { r.setFont("ARIAL Narrow"); }, false},
        {"size", [](FTStyleRun &r) { r.setFontSize(13); }, false},
        {"unmarked colour", [](FTStyleRun &r) { r.markColor = QColor(1, 2, 3); }, true},
        {"marked", [](FTStyleRun &r) { r.changeMark(QColor(0, 255, 0)); }, false},
        {"background switched on", [](FTStyleRun &r) { r.changeBackgroundColor(QColor(255, 255, 255)); }, false},
        {"background colour unused", [](FTStyleRun &r) { r.changeBackgroundColor(QColor(9, 9, 9)); r.changeBackgroundColor(); }, true},
        {"script level", [](FTStyleRun &r) { r.scriptLevel = 1; }, false},
        {"text colour", [](FTStyleRun &r) { r.textColor = QColor(0, 0, 1); }, false},
    };
    for (const Case &c : cases) {
        auto a = run(QStringLiteral("one"));
        // The texts differ on purpose, so each case that expects equality also shows that the text
        // is left out of the comparison.
        auto b = run(QStringLiteral("other text"));
        c.change(*b);
        EXPECT_EQ(a->isSameStyle(*b), c.same) << c.name;
        // Asked from both sides, since a comparison that looks only at its own run's flags could
        // answer differently when turned round.
        EXPECT_EQ(b->isSameStyle(*a), c.same) << c.name;
    }
}

TEST_F(StyleRunTest, MarkedRunsCompareTheirMarkColour)
{
    auto a = run(QStringLiteral("a"));
    auto b = run(QStringLiteral("b"));
    a->changeMark(QColor(0, 255, 0));
    b->changeMark(QColor(0, 0, 255));
    // Both runs are marked here, so now the colours decide: green against blue differs, green
    // against green does not.
    EXPECT_FALSE(a->isSameStyle(*b));
    b->changeMark(QColor(0, 255, 0));
    EXPECT_TRUE(a->isSameStyle(*b));
}

TEST_F(StyleRunTest, BackgroundColoursCountWhereBothAreUsed)
{
    auto a = run(QStringLiteral("a"));
    auto b = run(QStringLiteral("b"));
    a->changeBackgroundColor(QColor(255, 255, 0));
    b->changeBackgroundColor(QColor(255, 255, 0));
    EXPECT_TRUE(a->isSameStyle(*b));
    b->changeBackgroundColor(QColor(0, 255, 255));
    EXPECT_FALSE(a->isSameStyle(*b));
}

// Only what the style defines is carried over: bold comes in, while italic and the size of 10
// survive because the style leaves them undefined. Text colour is the exception.
TEST_F(StyleRunTest, UpdateWithStyleTakesDefinedAttributesOnly)
{
    auto r = run(QStringLiteral("abc"), 10);
    r->textColor = QColor(200, 0, 0);
    r->italic = true;
    FTCharacterStyle style(&control, QStringLiteral("Fett"));
    style.setBold(true);
    r->updateWithStyle(&style);
    EXPECT_TRUE(r->bold);
    EXPECT_TRUE(r->italic);
    EXPECT_EQ(r->fontSize(), 10);
    EXPECT_EQ(r->textColor, QColor(0, 0, 0));   // an undefined text colour makes it black
    EXPECT_FALSE(r->marked);

    FTCharacterStyle marking(&control, QStringLiteral("Mark"));
    marking.setMarkColor(QColor(0, 255, 0));
    marking.setBackgroundColor(QColor(1, 2, 3));
    // Defining a mark colour or a background colour is enough to switch the matching flag on in
    // the run; the style has no separate switch set here.
    r->updateWithStyle(&marking);
    EXPECT_TRUE(r->marked);
    EXPECT_EQ(r->markColor, QColor(0, 255, 0));
    EXPECT_TRUE(r->useBackgroundColor());
    EXPECT_EQ(r->getBackgroundColor(), QColor(1, 2, 3));
}

TEST_F(StyleRunTest, SameCharacterStyleIgnoresUndefinedAttributes)
{
    auto r = run(QStringLiteral("abc"));
    FTCharacterStyle nothing(&control, QStringLiteral("leer"));
    // A style that defines nothing matches, because there is no attribute left that could differ.
    EXPECT_TRUE(r->isSameCharacterStyle(nothing));
    FTCharacterStyle background(&control, QStringLiteral("bg"));
    background.setBackgroundColor(QColor(255, 255, 255));
    EXPECT_TRUE(r->isSameCharacterStyle(background));   // the value counts, not the flag
    background.setBackgroundColor(QColor(1, 1, 1));
    EXPECT_FALSE(r->isSameCharacterStyle(background));
    FTCharacterStyle font(&control, QStringLiteral("f"));
    font.setFontName(QStringLiteral("arial"));
    // Font names are compared without regard to case here too, so "arial" matches the run's Arial.
    EXPECT_TRUE(r->isSameCharacterStyle(font));
}

TEST_F(StyleRunTest, CharacterStyleWithoutDocumentSavesAndRestoresDefaults)
{
    auto r = run(QStringLiteral("abc"), 10);
    r->bold = true;
    // The number is kept even though no style can be looked up for it, and the run's present
    // attributes, bold and size 10, are saved as its defaults.
    r->changeCharacterStyle(3);   // no document: the style is unknown
    EXPECT_EQ(r->getCharacterStyle(), 3);
    ASSERT_TRUE(r->defaultCharacterStyle());
    r->bold = false;
    r->setFontSize(20);
    // Going back to style 0 restores the saved attributes over the changes made in between, so
    // size 20 becomes 10 again, and then drops the saved copy.
    r->changeCharacterStyle(0);
    EXPECT_EQ(r->getCharacterStyle(), 0);
    EXPECT_TRUE(r->bold);
    EXPECT_EQ(r->fontSize(), 10);
    EXPECT_FALSE(r->defaultCharacterStyle());
}

// A copy keeps text, id and character style but starts out as not saved. Its saved defaults must
// be an object of its own, or restoring or changing one run would reach into the other.
TEST_F(StyleRunTest, CloneIsIndependent)
{
    auto r = run(QStringLiteral("abc"), 10);
    r->changeCharacterStyle(7);
    r->setSaveState(true);
    auto copy = std::static_pointer_cast<FTStyleRun>(r->clone());
    EXPECT_EQ(copy->getText(false), "abc");
    EXPECT_EQ(copy->getId(), r->getId());
    EXPECT_EQ(copy->getCharacterStyle(), 7);
    EXPECT_FALSE(copy->isSaved());
    ASSERT_TRUE(copy->defaultCharacterStyle());
    EXPECT_NE(copy->defaultCharacterStyle().get(), r->defaultCharacterStyle().get());
}

TEST_F(StyleRunTest, RtfStateIsTaken)
{
    FTStyleRun r(&control, true);
    RTFStyleAttributes state;
    state.bold = true;
    // The state holds the full size, and the run shrinks it because of the script level: 12 at
    // level -1 is stored as 7, as in the script level cases.
    state.fontSize = 12;
    state.scriptLevel = -1;
    state.font.font = QStringLiteral("Liberation Serif");
    state.underline = true;
    state.useForegroundColor = true;
    state.textColor = QColor(0, 0, 200);
    r.copyStyleData(state);
    EXPECT_TRUE(r.bold);
    EXPECT_EQ(r.fontSize(), 7);
    EXPECT_EQ(r.scriptLevel, -1);
    EXPECT_EQ(r.font(), "Liberation Serif");
    EXPECT_TRUE(r.underline);
    EXPECT_EQ(r.textColor, QColor(0, 0, 200));
    // The state never asked for a background, so the run must not switch one on.
    EXPECT_FALSE(r.useBackgroundColor());
}

// Each tab becomes an item of its own with a run on either side, even an empty one, so n tabs give
// n + 1 runs. For "a\t\tb" that is a, tab, empty run, tab, b.
TEST_F(StyleRunTest, SplitOnTabs)
{
    struct Case {
        QString text;
        QStringList kinds;   // "R:text" or "T"
    };
    const Case cases[] = {
        {"", {"R:"}},
        {"abc", {"R:abc"}},
        {"\t", {"R:", "T", "R:"}},
        {"a\t\tb", {"R:a", "T", "R:", "T", "R:b"}},
    };
    for (const Case &c : cases) {
        auto r = run(c.text);
        QStringList kinds;
        for (const auto &item : r->splitOnTabs()) {
            if (auto *piece = dynamic_cast<FTStyleRun *>(item.get()))
                kinds << QStringLiteral("R:") + piece->getText(false);
            else if (dynamic_cast<FTTab *>(item.get()))
                kinds << QStringLiteral("T");
        }
        EXPECT_EQ(kinds, c.kinds) << c.text.toStdString();
        // Splitting builds new items and leaves the run it was called on unchanged.
        EXPECT_EQ(r->getText(false), c.text);
    }
}

} // namespace
