/*
 * Checks how composing breaks a paragraph into lines: where they end for each alignment, which
 * spacing they carry, how far tabs reach, and what a style does to the attributes. Tests set a
 * text width, add paragraphs, call document->compose() and read the lines back. A large part
 * guards incremental composition: an edit followed by a caret hint lets composition redo only some
 * lines, and the outcome must match a composition from the top, forced by marking the paragraph
 * dirty twice. Expected numbers rest on 6 points a character and 72 points an inch.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_paragraph_style.h"

#include <random>

using CompositionTest = LayoutFixture;

namespace {

struct CompositionCase {
    const char *name;
    QString text;
    double width;      // text width in points (6 points per character)
    int alignment;
    QStringList lines; // expected line texts
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompositionCase; failures then show the case's name instead of the struct's bytes.
void PrintTo(const CompositionCase &c, std::ostream *os) { *os << c.name; }

class CompositionTable : public LayoutFixture, public ::testing::WithParamInterface<CompositionCase> {};

// Every line starts one past the end of the one before; together they hold the paragraph.
void expectLinesTile(FTParagraph &p)
{
    int position = 1;
    for (int i = 0; i < p.getLineCount(); ++i) {
        const FTLine *line = p.getLine(i);
        if (p.getLength() > 0) {
            EXPECT_EQ(line->getParagraphOffset(), position) << "line " << i;
        }
        position += line->getLength();
    }
    // Offsets alone would miss text lost behind the last line; the summed lengths catch it.
    EXPECT_EQ(position - 1, p.getLength());
}

TEST_P(CompositionTable, BreaksLinesAsSpecified)
{
    const CompositionCase &c = GetParam();
    setTextWidth(c.width);
    FTParagraph *p = paragraph(c.text, c.alignment);
    document->compose();
    EXPECT_EQ(lineTexts(*p), c.lines);
    expectLinesTile(*p);
}

// 27 points hold four characters (24). Left and centred lines keep the blank at the break, "aaa ",
// while right-aligned ones pass it to the next line, " bbb". Blanks at the end of a left-aligned
// line may run past the edge: "aa" with its four blanks takes 36 points. A word of ten characters
// is cut into 4, 4 and 2, and a width of 0 gives one unbroken line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositionTable,
    ::testing::Values(
        CompositionCase{"left", "aaa bbb ccc", 27, 1, {"aaa ", "bbb ", "ccc"}},
        CompositionCase{"centre", "aaa bbb ccc", 27, 2, {"aaa ", "bbb ", "ccc"}},
        CompositionCase{"right", "aaa bbb ccc", 27, 3, {"aaa", " bbb", " ccc"}},
        CompositionCase{"fitsOnOneLine", "aaa bbb", 600, 1, {"aaa bbb"}},
        CompositionCase{"empty", "", 600, 1, {""}},
        CompositionCase{"wordWiderThanLine", "abcdefghij", 27, 1, {"abcd", "efgh", "ij"}},
        CompositionCase{"blanksSwallowedOnLeft", "aa    bb", 27, 1, {"aa    ", "bb"}},
        CompositionCase{"blanksAtEndStayOnRight", "aaa  ", 27, 3, {"aaa  "}},
        CompositionCase{"tabStaysOnItsLine", "a\tb", 600, 1, {"a\tb"}},
        CompositionCase{"tabCrossingTheEdge", "abcde\tfg", 40, 1, {"abcde\t", "fg"}},
        CompositionCase{"pictureMovesToNextLine", "abc#", 27, 1, {"abc", "#"}},
        CompositionCase{"pictureBetweenWords", "ab#cd", 600, 1, {"ab#cd"}},
        CompositionCase{"noWidthGivesOneLine", "aaa bbb ccc", 0, 1, {"aaa bbb ccc"}}));

TEST_F(CompositionTest, LineTypesCarryTheParagraphSpacing)
{
    setTextWidth(27);
    FTParagraph *p = paragraph(QStringLiteral("aaa bbb ccc"));
    p->setBeforeSpace(0.25);
    p->setAfterSpace(0.5);
    document->compose();
    ASSERT_EQ(p->getLineCount(), 3);
    // Type 1 is the first line, 2 a middle one and 3 the last; 4, in the next test, is a line that
    // is both first and last. The first carries the space before but none after, the last the
    // space after.
    EXPECT_EQ(p->getLine(0)->getLineType(), 1);
    EXPECT_EQ(p->getLine(1)->getLineType(), 2);
    EXPECT_EQ(p->getLine(2)->getLineType(), 3);
    EXPECT_DOUBLE_EQ(p->getLine(0)->getBeforeSpace(), 0.25);
    EXPECT_DOUBLE_EQ(p->getLine(0)->getAfterSpace(), 0);
    EXPECT_DOUBLE_EQ(p->getLine(2)->getAfterSpace(), 0.5);
    double lines = 0;
    for (int i = 0; i < 3; ++i)
        lines += p->getLine(i)->getHeight(1.0);
    // 0.25 inch before makes 18 points and 0.5 inch after makes 36; false leaves out only the
    // space before.
    EXPECT_DOUBLE_EQ(p->getHeight(true), lines + 18 + 36);
    EXPECT_DOUBLE_EQ(p->getHeight(false), lines + 36);
}

TEST_F(CompositionTest, EmptyParagraphHasOneLineOfTypeFour)
{
    FTParagraph *p = paragraph(QString());
    document->compose();
    ASSERT_EQ(p->getLineCount(), 1);
    EXPECT_EQ(p->getLine(0)->getLineType(), 4);
    EXPECT_GT(p->getHeight(true), 0);
    EXPECT_FALSE(p->isDirty());
}

TEST_F(CompositionTest, MarginsWithoutRoomStillGiveEveryCharacterALine)
{
    setTextWidth(60);
    FTParagraph *p = paragraph(QStringLiteral("aaa bbb"));
    p->setLeftMargin(0.5);
    p->setRightMargin(0.5);
    document->compose();
    // The margins ask for 36 + 36 = 72 of 60 points, leaving less than nothing; as with a width of
    // 0, the whole text stays on one line.
    EXPECT_EQ(lineTexts(*p), QStringList{QStringLiteral("aaa bbb")});
}

TEST_F(CompositionTest, TabStopsFromTheDefaultsAndExplicitOnes)
{
    setTextWidth(600);
    FTParagraph *p = paragraph(QStringLiteral("\tx"));
    document->compose();
    // A tab at the line start reaches the first default stop, half an inch.
    EXPECT_DOUBLE_EQ(p->getLine(0)->getOffsetWidth(1, 1.0), 36.0);

    FTParagraph *q = paragraph(QStringLiteral("abcdefg\tx"));   // 42 points, 0.58 inch
    document->compose();
    EXPECT_DOUBLE_EQ(q->getLine(0)->getOffsetWidth(8, 1.0), 72.0);

    FTParagraph *r = paragraph(QStringLiteral("abcdefghijkl\tx"));   // 72 points: exactly on a stop
    r->addTabStop(1, 1.0);
    r->addTabStop(1, 3.0);
    document->compose();
    // The text ends exactly on the stop at 1 inch, so the tab has to go on to the next one, at 3
    // inches or 216 points.
    EXPECT_DOUBLE_EQ(r->getLine(0)->getOffsetWidth(13, 1.0), 216.0);
    const auto &stops = r->getTabStops();
    // Default stops before the last explicit one drop out, 1.5 to 2.5 among them, and go on half
    // an inch behind it: 3.5, 4.0.
    ASSERT_GE(stops.size(), 4u);
    EXPECT_DOUBLE_EQ(stops[0]->getTabStop(), 1.0);
    EXPECT_DOUBLE_EQ(stops[1]->getTabStop(), 3.0);
    EXPECT_DOUBLE_EQ(stops[2]->getTabStop(), 3.5);
    EXPECT_DOUBLE_EQ(stops[3]->getTabStop(), 4.0);
}

TEST_F(CompositionTest, TabBeyondTheLastStopEndsAtTheMarginWidth)
{
    setTextWidth(600);
    document->addDefaultTabStops(1, 0);   // no default stops
    FTParagraph *p = paragraph(QStringLiteral("a\tb"));
    document->compose();
    EXPECT_DOUBLE_EQ(p->findTabStop(6), document->getMarginWidth());
}

TEST_F(CompositionTest, ComposingAgainWithoutAChangeDoesNothing)
{
    FTParagraph *p = paragraph(QStringLiteral("aaa bbb"));
    document->compose();
    const int id = p->getLine(0)->getId();
    p->composeLines();
    // The same id shows that composeLines() left the line in place instead of making a new one.
    EXPECT_EQ(p->getLine(0)->getId(), id);
}

// The lines as (offset, length, text), to compare two compositions.
QStringList lineRecords(const FTParagraph &p)
{
    // The line type is recorded as well, so a middle line wrongly taken for the last one makes the
    // records differ.
    QStringList records;
    const QStringList texts = LayoutFixture::lineTexts(p);
    for (int i = 0; i < p.getLineCount(); ++i) {
        records << QStringLiteral("%1 %2 %3 %4")
                       .arg(p.getLine(i)->getParagraphOffset())
                       .arg(p.getLine(i)->getLength())
                       .arg(p.getLine(i)->getLineType())
                       .arg(texts[i]);
    }
    return records;
}

// Typing composes from the line before the hint and stops once the lines meet the old
// layout again; the result must equal a composition from scratch.
TEST_F(CompositionTest, IncrementalCompositionEqualsComposingFromScratch)
{
    setTextWidth(200);
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("word%1 and more\tx ").arg(i);
    FTParagraph *p = paragraph(text);
    document->compose();
    // Each pair is an offset and a count, applied to the text the earlier pairs left. Odd offsets
    // put in letters, even ones blanks: 601 adds 40 letters, 240 points for a line of 200, so that
    // word has to be cut.
    const int edits[][2] = {{5, 1}, {300, 3}, {120, 12}, {0, 2}, {600, 1}, {601, 40}, {250, 1}};
    for (const auto &[offset, count] : edits) {
        p->insertString(offset, QString(count, QLatin1Char(offset % 2 ? 'm' : ' ')));
        // Set after the insertion, since a change that follows a hint drops it.
        p->setComposeLinesHint(offset);
        document->compose();
        const QStringList incremental = lineRecords(*p);
        p->makeDirty();
        p->makeDirty();   // two changes: no hint, composition from the top
        document->compose();
        EXPECT_EQ(incremental, lineRecords(*p)) << "insertion of " << count << " at " << offset;
    }
}

// A long paragraph typed into (its run's text then keeps room to grow) and composed anew: each
// line copies its own piece of the text, never the whole paragraph once a line.
TEST_F(CompositionTest, ALongParagraphsLinesCopyOnlyTheirOwnPieces)
{
    setTextWidth(60);   // ten characters a line
    FTParagraph *p = paragraph(QStringLiteral("aaaa bbbb ").repeated(2000));
    document->compose();
    p->insertString(p->getLength(), QStringLiteral("x"));
    const auto *run = asStyleRun(*p->getItem(0));
    // The count below is meant for a run whose text has spare capacity; typing at the end must
    // have left some, or the test would check another case.
    ASSERT_TRUE(run && run->text().capacity() > run->text().size()) << "the typed run holds no room to grow";
    p->makeDirty();
    p->makeDirty();   // composed from the top
    // The counter runs on over everything copied so far, so only the difference belongs to this
    // composition.
    const std::uint64_t before = FTStyleRun::copiedCharacters();
    document->compose();
    ASSERT_EQ(p->getLineCount(), 2001);
    // 20001 characters make a limit of 40002; copying the whole text for each of the 2001 lines
    // would come to some 40 million.
    EXPECT_LE(FTStyleRun::copiedCharacters() - before, std::uint64_t(2 * p->getLength()));
}

TEST_F(CompositionTest, SecondChangeBeforeCompositionDropsTheHint)
{
    setTextWidth(60);
    FTParagraph *p = paragraph(QStringLiteral("aaaa bbbb cccc dddd eeee ffff"));
    document->compose();
    p->insertString(20, QStringLiteral("x"));
    p->setComposeLinesHint(20);
    p->deleteCharacter(1);   // a change near the start, after the hint was set
    document->compose();
    // Composing only from the hint would leave "aaaa bbbb " as the first line.
    EXPECT_EQ(lineTexts(*p).first(), QStringLiteral("aaa bbbb "));
    EXPECT_EQ(p->getComposeLinesHint(), -1);
}

// The same for every alignment, with tabs, pictures and runs of blanks typed at random.
TEST_F(CompositionTest, IncrementalCompositionEqualsComposingFromScratchInEveryAlignment)
{
    setTextWidth(150);
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 random(1812);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    for (int alignment = 1; alignment <= 3; ++alignment) {
        FTParagraph *p = paragraph(QStringLiteral("aaa bbbb\tcc dd#ee ffff gggg   hhh iii"), alignment);
        document->compose();
        for (int step = 0; step < 40; ++step) {
            const int offset = pick(p->getLength() + 1);
            p->updatePositions(false);
            // Serves just the failure message, to show the layout the edit started from.
            const QStringList before = lineRecords(*p);
            if (step % 5 == 4) {
                p->insertTabCharacter(offset);
            } else {
                static const QString pieces[] = {QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("word "),
                                                 QStringLiteral("x"), QStringLiteral("averyveryverylongword")};
                p->insertString(offset, pieces[pick(5)]);
            }
            p->setComposeLinesHint(offset);
            document->compose();
            const QStringList incremental = lineRecords(*p);
            p->makeDirty();
            p->makeDirty();
            document->compose();
            ASSERT_EQ(incremental, lineRecords(*p)) << "alignment " << alignment << " step " << step << " offset "
                                                    << offset << "\n" << before.join(QLatin1Char('|')).toStdString()
                                                    << "\n" << incremental.join(QLatin1Char('|')).toStdString();
        }
    }
}

} // namespace

// A paragraph style gives the paragraph its attributes kept in range as their setters keep
// them, and taking it may move every line: a caret hint set after it is not kept.
TEST_F(CompositionTest, AParagraphStyleGivesItsAttributesAsTheSettersDo)
{
    struct Case {
        int alignment;
        double left, right, first, before, after, spacing;
    };
    // Ordinary values stand beside ones such as alignment 7, margins of -1.0 and a spacing of
    // -3.0, where a style handing on its numbers unchecked could differ from the setters.
    const Case cases[] = {
        {2, 0.5, 0.25, -0.25, 0.125, 0.0625, 1.5},
        {7, -1.0, -0.5, 0.5, 0, 0, 0},
        {0, 0, 0, 0, 1.0, 2.0, -3.0},
        {3, 1.0, 1.0, 0, 0, 0, 2.0},
    };
    for (const Case &c : cases) {
        auto style = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Stil"));
        style->setAlignment(c.alignment);
        style->setLeftMargin(c.left);
        style->setRightMargin(c.right);
        style->setFirstIndent(c.first);
        style->setBeforeSpace(c.before);
        style->setAfterSpace(c.after);
        style->setLineSpacing(c.spacing);
        document->addParagraphStyle(style);
        FTParagraph *styled = paragraph(QStringLiteral("aaaa bbbb cccc"));
        FTParagraph *set = paragraph(QStringLiteral("aaaa bbbb cccc"));
        // Composed before the style is taken, so that the dirty mark checked at the end comes from
        // the style.
        document->compose();
        styled->setParagraphStyle(style->getId(), true);
        styled->setComposeLinesHint(3);
        EXPECT_EQ(styled->getComposeLinesHint(), -1) << c.alignment;
        set->setFirstIndent(c.first);
        set->setLeftMargin(c.left);
        set->setRightMargin(c.right);
        set->setAlignment(c.alignment);
        set->setBeforeSpace(c.before);
        set->setAfterSpace(c.after);
        set->setLineSpacing(c.spacing);
        // The twin set by hand is the measure; it was given no style, so the style's id is filled
        // in before the two are compared.
        ParagraphAttributes expected = set->getParagraphAttributes();
        expected.paragraphStyle = style->getId();
        EXPECT_EQ(styled->getParagraphAttributes(), expected) << c.alignment;
        EXPECT_TRUE(styled->isDirty());
    }
}
