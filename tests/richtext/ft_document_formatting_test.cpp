/*
 * Checks the commands that change character and paragraph formatting, and the queries that report
 * it for a selection or the caret. The changes take an explicit range or work on the current
 * selection; tests then read the runs and paragraphs directly or ask the selection queries. Those
 * queries have to settle mixed values, items without a font, a caret with a pending style and a
 * paragraph without items, and much of the file pins down these answers.
 */
#include "editing_fixture.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"

#include <functional>

namespace {

class FormattingTest : public EditingFixture {
protected:
    // The paragraph's characters, upper case where bold (pictures "#", tabs "\t").
    QString boldMap(int paragraphIndex)
    {
        QString map;
        for (const auto &item : document->getParagraph(paragraphIndex)->items()) {
            const auto *run = dynamic_cast<const FTStyleRun *>(item.get());
            const QString text = run ? item->getText(false) : QStringLiteral("#");
            // Bold shows only as upper case, so the test texts have to be written in lower case.
            map += run && run->bold ? text.toUpper() : text;
        }
        return map;
    }
    void selectAndCaret(int p1, int o1, int p2, int o2) { document->selectSegment(at(p1, o1), at(p2, o2)); }
};

TEST_F(FormattingTest, BoldChangesExactlyTheRange)
{
    struct Case {
        int p1, o1, p2, o2;
        QStringList bold;
    };
    // Offsets lie between characters, so 2 to 5 covers "cde". A range starting at 0:7, the end of
    // the first paragraph, changes nothing there and begins with "h" in the next.
    const Case cases[] = {
        {0, 2, 0, 5, {"abCDEfg", "hijk", "lmn", ""}},
        {1, 0, 3, 0, {"abcdefg", "HIJK", "LMN", ""}},
        {0, 3, 1, 4, {"abcDEFG", "HIJK", "lmn", ""}},
        {0, 7, 1, 2, {"abcdefg", "HIjk", "lmn", ""}},
        {2, 3, 2, 1, {"abcdefg", "hijk", "lMN", ""}},   // given the wrong way round
    };
    for (const Case &c : cases) {
        document->clearParagraphs();
        setTexts({"abcdefg", "hijk", "lmn", ""});
        document->changeBoldStyle(at(c.p1, c.o1), at(c.p2, c.o2), true);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(boldMap(i), c.bold[i]) << c.p1 << ":" << c.o1 << "-" << c.p2 << ":" << c.o2;
    }
}

TEST_F(FormattingTest, ARangeEndingInAnEmptyParagraphChangesIt)
{
    setTexts({"ab", ""});
    document->changeBoldStyle(at(0, 0), at(1, 0), true);
    // An empty paragraph still holds a run, whose style has to be read directly because it has no
    // letters to show it.
    EXPECT_TRUE(static_cast<FTStyleRun *>(document->getParagraph(1)->getItem(0))->bold);
}

TEST_F(FormattingTest, PlainKeepsTheReducedSizeAndScriptRoundTripRestoresIt)
{
    setTexts({"abc"});
    auto *run = static_cast<FTStyleRun *>(document->getParagraph(0)->getItem(0));
    // Raising the text reduces its size from 10 to 6.
    document->changeSuperscript(at(0, 0), at(0, 3), true);
    EXPECT_EQ(run->scriptLevel, 1);
    EXPECT_EQ(run->getFontSize(), 6);
    // Going straight from superscript to subscript must not lose the full size: switching the
    // subscript off brings back 10.
    document->changeSubscript(at(0, 0), at(0, 3), true);
    document->changeSubscript(at(0, 0), at(0, 3), false);
    EXPECT_EQ(run->scriptLevel, 0);
    EXPECT_EQ(run->getFontSize(), 10);
    document->changeSuperscript(at(0, 0), at(0, 3), true);
    run->textColor = Qt::red;
    // Unlike switching the script off, the plain style resets level and colour but leaves the size
    // at the reduced 6.
    document->changePlainStyle(at(0, 0), at(0, 3), false);
    EXPECT_EQ(run->scriptLevel, 0);
    EXPECT_EQ(run->getFontSize(), 6);
    EXPECT_EQ(run->textColor, QColor(0, 0, 0));
}

TEST_F(FormattingTest, FontAndSizeGoThroughTheControlsRules)
{
    setTexts({"abc"});
    // The font "System" is replaced by Arial, and a size of 0 by the control's default size.
    document->changeFont(QStringLiteral("System"), at(0, 0), at(0, 3));
    document->changeSize(0, at(0, 0), at(0, 3));
    auto *run = static_cast<FTStyleRun *>(document->getParagraph(0)->getItem(0));
    EXPECT_EQ(run->font(), QStringLiteral("Arial"));
    EXPECT_EQ(run->getFontSize(), control.getDefaultFontSize());
}

TEST_F(FormattingTest, PicturesTakeDecorationsButNotFonts)
{
    setTexts({"a#b"});
    FTObject *picture = document->getParagraph(0)->getItem(1);
    document->changeUnderlineStyle(at(0, 0), at(0, 3), true);
    document->changeFont(QStringLiteral("Courier"), at(0, 0), at(0, 3));
    // The decoration reaches the picture itself, while the font change passes over it and leaves
    // it in place as a picture.
    EXPECT_TRUE(picture->underline);
    EXPECT_TRUE(dynamic_cast<FTPicture *>(picture));
}

TEST_F(FormattingTest, FormattingKeepsTheSelection)
{
    setTexts({"abcdef"});
    selectAndCaret(0, 1, 0, 4);
    document->changeItalicStyle(at(0, 1), at(0, 4), true);
    // Making "bcd" italic divides the text into differently styled parts, yet the selection must
    // keep its ends.
    EXPECT_EQ(selection(), QStringLiteral("0:1-0:4"));
}

TEST_F(FormattingTest, ParagraphColourTakesEveryTouchedParagraph)
{
    setTexts({"a", "b", "c", "d"});
    // With an explicit range the paragraph holding the end is coloured too, even though the range
    // stops at its start. The form that works on the selection leaves such a paragraph out.
    document->changeParagraphBackgroundColor(at(1, 0), at(3, 0), Qt::yellow);
    EXPECT_NE(document->getParagraph(0)->getBackgroundColor(), QColor(Qt::yellow));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(document->getParagraph(i)->getBackgroundColor(), QColor(Qt::yellow));
}

TEST_F(FormattingTest, AlignmentAndSpacingOfTheTouchedParagraphs)
{
    setTexts({"a", "bcdefg", "c", "d", "e"});
    caretAt(0, 0);
    // Without a selection only the caret's paragraph changes.
    document->setParagraphAlignment(3);
    EXPECT_EQ(document->getParagraph(0)->getAlignment(), 3);
    EXPECT_EQ(document->getParagraph(1)->getAlignment(), 1);
    document->selectSegment(at(1, 5), at(3, 0));
    // Values out of range fall back to the defaults: alignment 7 becomes 1, and line spacing -2
    // becomes 1.0.
    document->setParagraphAlignment(7);
    document->setLineSpacing(-2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(document->getParagraph(i)->getAlignment(), 1);
        EXPECT_DOUBLE_EQ(document->getParagraph(i)->getLineSpacing(), 1.0);
    }
    document->getParagraph(2)->setAlignment(2);
    // With alignments 1 and 2 both in the selection, a query for no particular value answers 0 for
    // mixed. Asked for 2, it answers 2 as soon as one paragraph has it.
    EXPECT_EQ(document->selectionAlignment(-1), 0);
    EXPECT_EQ(document->selectionAlignment(2), 2);
    document->getParagraph(1)->setAlignment(2);
    document->getParagraph(3)->setAlignment(2);
    EXPECT_EQ(document->selectionAlignment(-1), 2);
    document->getParagraph(1)->setLineSpacing(1.5);
    // Mixed line spacing, here 1.5 beside 1.0, is answered with 0.0.
    EXPECT_DOUBLE_EQ(document->selectionLineSpacing(-1.0), 0.0);
    document->deselectAll();
    caretAt(1, 0);
    // At the caret there is nothing to mix, so the paragraph's own spacing comes back.
    EXPECT_DOUBLE_EQ(document->selectionLineSpacing(-1.0), 1.5);
}

TEST_F(FormattingTest, ParagraphStyleGoesToTheTouchedParagraphsAndKeepsTheSelection)
{
    setTexts({"ab", "cd"});
    document->getParagraph(0)->setAlignment(3);
    document->selectSegment(at(0, 1), at(1, 1));
    // The id is stored as given; no style with this number is set up here.
    document->setParagraphStyle(4711);
    EXPECT_EQ(document->getParagraph(0)->getParagraphStyle(), 4711);
    EXPECT_EQ(document->getParagraph(1)->getParagraphStyle(), 4711);
    EXPECT_EQ(selection(), QStringLiteral("0:1-1:1"));
}

// A selection that ends at the start of the next paragraph, as a triple click selects a
// paragraph, formats only the paragraph it covers text of, with every paragraph command.
TEST_F(FormattingTest, ParagraphSelectionEndingAtTheNextParagraphsStartLeavesThatOneAlone)
{
    const QColor yellow(Qt::yellow);
    // Each entry pairs a command on the current selection with a check of whether one paragraph
    // shows its effect. The value a command sets must differ from the default, or the check on the
    // untouched paragraph would fail.
    const struct {
        const char *name;
        std::function<void(FTDocument &)> change;
        std::function<bool(const FTParagraph &)> changed;
    } commands[] = {
        {"alignment", [](FTDocument &d) { d.setParagraphAlignment(2); },
         [](const FTParagraph &p) { return p.getAlignment() == 2; }},
        {"line spacing", [](FTDocument &d) { d.setLineSpacing(2); },
         [](const FTParagraph &p) { return p.getLineSpacing() == 2; }},
        {"colour", [&](FTDocument &d) { d.changeParagraphBackgroundColor(yellow); },
         [&](const FTParagraph &p) { return p.getBackgroundColor() == yellow; }},
        {"style", [](FTDocument &d) { d.setParagraphStyle(4711); },
         [](const FTParagraph &p) { return p.getParagraphStyle() == 4711; }},
        {"margins",
         [](FTDocument &d) {
             // Starts as an empty span, so the loop does nothing if no indexes are filled in. The
             // last index is inclusive.
             int first = 0;
             int last = -1;
             d.getSelectedParagraphIndexes(first, last);
             for (int i = first; i <= last; ++i)
                 d.getParagraph(i)->setLeftMargin(0.5);
         },
         [](const FTParagraph &p) { return p.getLeftMargin() == 0.5; }},
    };
    // Ten paragraphs for five commands: each gets a fresh pair, one to change and one that must
    // stay as it was. Another command needs two more.
    setTexts({"eins", "zwei", "drei", "vier", "fuenf", "sechs", "sieben", "acht", "neun", "zehn"});
    int selected = 0;
    for (const auto &command : commands) {
        document->selectSegment(at(selected, 0), at(selected + 1, 0));
        command.change(*document);
        EXPECT_TRUE(command.changed(*document->getParagraph(selected))) << command.name;
        EXPECT_FALSE(command.changed(*document->getParagraph(selected + 1))) << command.name;
        selected += 2;
    }
}

// --- attribute queries ---

TEST_F(FormattingTest, BooleanQueriesOverASelection)
{
    setTexts({"abcdef"});
    document->changeBoldStyle(at(0, 0), at(0, 3), true);
    // The argument is the value the scan stops at. With false the answer is true only if all of
    // the selected text is bold; with true it is true as soon as some of it is. For 2 to 4, "c" is
    // bold and "d" is not, which gives false and true.
    struct Case {
        int o1, o2;
        bool stopFalse, stopTrue;
    };
    // (Two ends at one place are no selection: the queries then answer for the caret.)
    const Case cases[] = {{0, 6, false, true}, {0, 3, true, true}, {3, 6, false, false}, {2, 4, false, true}};
    for (const Case &c : cases) {
        document->selectSegment(at(0, c.o1), at(0, c.o2));
        EXPECT_EQ(document->selectionBold(false), c.stopFalse) << c.o1 << "-" << c.o2;
        EXPECT_EQ(document->selectionBold(true), c.stopTrue) << c.o1 << "-" << c.o2;
    }
}

TEST_F(FormattingTest, PicturesAndTabsCountOnlyForItemQueries)
{
    setTexts({"#\t"});
    document->selectSegment(at(0, 0), at(0, 2));
    // Neither item has a bold setting, so the scan never meets its stop value and answers the
    // opposite of it, in both directions.
    EXPECT_TRUE(document->selectionBold(false));
    EXPECT_FALSE(document->selectionBold(true));
    EXPECT_EQ(document->selectionFontName(QString()), QString());
    // With no run in the selection the name is empty, the size 0 and the colour black, and the
    // colour counts as uniform.
    EXPECT_EQ(document->selectionFontSize(-1), 0);
    bool uniform = false;
    EXPECT_EQ(document->selectionFontColor(uniform), QColor(0, 0, 0));
    EXPECT_TRUE(uniform);
    // Underline belongs to the items themselves, so here the picture and the tab do count.
    EXPECT_FALSE(document->selectionUnderline(false));
    document->changeUnderlineStyle(at(0, 0), at(0, 2), true);
    EXPECT_TRUE(document->selectionUnderline(false));
}

TEST_F(FormattingTest, NameSizeAndColourQueries)
{
    setTexts({"abcdef"});
    document->changeSize(12, at(0, 3), at(0, 6));
    document->changeTextColor(at(0, 3), at(0, 6), Qt::red);
    document->selectSegment(at(0, 0), at(0, 6));
    // Sizes 10 and 12 are mixed, which gives 0, but a search for 12 finds it.
    EXPECT_EQ(document->selectionFontSize(-1), 0);
    EXPECT_EQ(document->selectionFontSize(12), 12);
    EXPECT_EQ(document->selectionFontName(QString()), QStringLiteral("Courier New"));
    // Set to the opposite of the expected result, so the query has to write it.
    bool uniform = true;
    EXPECT_EQ(document->selectionFontColor(uniform), QColor(0, 0, 0));
    EXPECT_FALSE(uniform);
    document->selectSegment(at(0, 3), at(0, 6));
    EXPECT_EQ(document->selectionFontColor(uniform), QColor(Qt::red));
    EXPECT_TRUE(uniform);
}

TEST_F(FormattingTest, AtTheCaretThePendingStyleDecidesTheBooleans)
{
    setTexts({"abc"});
    document->changeBoldStyle(at(0, 0), at(0, 3), true);
    caretAt(0, 2);
    EXPECT_TRUE(document->selectionBold(false));
    auto binding = std::make_shared<FTCharacterStyle>(&control, QStringLiteral("pending"));
    control.styleBinding = binding;
    // A pending style that says nothing about bold counts as not bold, although the text at the
    // caret is bold: the text is no longer asked.
    EXPECT_FALSE(document->selectionBold(false));
    binding->setBold(false);
    EXPECT_FALSE(document->selectionBold(false));
    binding->setBold(true);
    EXPECT_TRUE(document->selectionBold(false));
    bool uniform = false;
    EXPECT_EQ(document->selectionBackgroundColor(uniform), QColor(255, 255, 255));
    EXPECT_TRUE(uniform);
}

TEST_F(FormattingTest, CaretWithoutARunGivesTheDefaults)
{
    setTexts({""});
    // Takes away even the empty run, so the caret has no style to read.
    document->getParagraph(0)->clearItems(-1);
    caretAt(0, 0);
    bool uniform = true;
    EXPECT_FALSE(document->selectionBold(false));
    // The name passed in is not handed back as a fallback; the answer is empty.
    EXPECT_EQ(document->selectionFontName(QStringLiteral("x")), QString());
    EXPECT_EQ(document->selectionFontSize(-1), 0);
    EXPECT_EQ(document->selectionBackgroundColor(uniform), QColor(255, 255, 255));
    // The white here is only a default, so it is not reported as uniform, unlike the white under a
    // pending style.
    EXPECT_FALSE(uniform);
}

} // namespace
