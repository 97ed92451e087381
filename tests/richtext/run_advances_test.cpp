#include "layout_fixture.h"

#include "richtext/model/ft_utilities.h"
#include "richtext/model/run_advances.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

// Widths from a run's advance table must be exactly the widths measuring each range gives,
// and paragraphs composed with the tables must break exactly as without them.

namespace {

const QStringList runAdvancesFonts = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                      QStringLiteral("DejaVu Sans"), QStringLiteral("Courier New")};

// Words with kerning pairs and ligatures ("AV", "To", "ffi"), German letters, digits and
// signs; a few that no table covers (Arabic, a surrogate pair, a soft hyphen).
const QStringList runAdvancesWords = {
    QStringLiteral("AVATAR"), QStringLiteral("Tofu"),        QStringLiteral("Waffel"),
    QStringLiteral("official"), QStringLiteral("fjord"),    QStringLiteral("Straße"),
    QStringLiteral("Übung"),  QStringLiteral("12,50\u00a0€"), QStringLiteral("\"Yes\"—no."),
    QStringLiteral("LT-Kurs"), QStringLiteral("Schülerinnen"), QStringLiteral("r.f."),
    QStringLiteral("Ωμέγα"),  QStringLiteral("Привет"),      QStringLiteral("x"),
    QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän"), QStringLiteral("W."),
    QStringLiteral("مرحبا"),  QStringLiteral("a\U0001F600b"), QStringLiteral("Silben\u00adtrennung")};

QString randomRunText(std::mt19937 &random, int words)
{
    QString text;
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            text += random() % 7 == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        text += runAdvancesWords[random() % runAdvancesWords.size()];
    }
    return text;
}

class RunAdvancesTest : public LayoutFixture {
protected:
    std::shared_ptr<FTStyleRun> randomRun(std::mt19937 &random, int words)
    {
        auto r = run(randomRunText(random, words));
        r->setFont(runAdvancesFonts[random() % runAdvancesFonts.size()]);
        const int sizes[] = {6, 9, 11, 13, 24, 48};
        r->setFontSize(sizes[random() % 6]);
        r->bold = random() % 3 == 0;
        r->italic = random() % 4 == 0;
        return r;
    }

    ~RunAdvancesTest() override { RunAdvances::setTablesUsed(true); }
};

TEST_F(RunAdvancesTest, EveryRangeMeasuresAsTheShaperMeasuresIt)
{
    std::mt19937 random(18);
    const double scales[] = {1.0, 0.75, 1.25, 1.5, 2.0, 4.0 / 3};
    int mismatches = 0;
    for (int i = 0; i < 120; ++i) {
        auto r = randomRun(random, 1 + int(random() % 6));
        const double scale = scales[random() % 6];
        const int n = r->getLength();
        for (int first = 1; first <= n; ++first) {
            for (int last = first - 1; last <= n; ++last) {
                const double expected = FTUtilities::getStringWidth(*r, first, last, scale);
                if (r->getWidth(first, last, scale, 0) != expected && ++mismatches <= 10)
                    ADD_FAILURE() << r->getText(false).toStdString() << " " << r->font().toStdString() << " "
                                  << r->fontSize() << " at " << scale << ": " << first << ".." << last
                                  << " gives " << r->getWidth(first, last, scale, 0) << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Everything composition decides about a paragraph's lines, at several scales.
QStringList composedLines(FTParagraph &p)
{
    QStringList records = LayoutFixture::lineTexts(p);
    for (int i = 0; i < p.getLineCount(); ++i) {
        FTLine *line = p.getLine(i);
        QString record = QStringLiteral("%1 %2 %3 %4 %5").arg(line->getParagraphOffset()).arg(line->getLength())
                             .arg(line->getHiddenLeading()).arg(line->getReach()).arg(line->getLineType());
        for (const double scale : {1.0, 0.5, 1.5, 2.0})
            record += QStringLiteral(" %1/%2").arg(line->getWidth(scale)).arg(line->getHeight(scale));
        for (int offset = 1; offset <= line->getLength(); offset += 3)
            record += QStringLiteral(" %1").arg(line->getOffsetWidth(offset, 1.0));
        records << record;
    }
    return records;
}

// Random paragraphs of runs in mixed fonts, sizes and styles, with tabs, pictures and long
// words, at widths from none to wide and every alignment.
TEST_F(RunAdvancesTest, ParagraphsBreakAsWhenEveryRangeIsMeasured)
{
    const auto compose = [this](std::uint32_t seed, bool tables) {
        RunAdvances::setTablesUsed(tables);
        std::mt19937 random(seed);
        setTextWidth(double(random() % 400));
        FTParagraph *p = document->addNewParagraph(nullptr);
        p->clearItems(-1);
        const int items = 1 + int(random() % 8);
        for (int i = 0; i < items; ++i) {
            switch (random() % 6) {
            case 0:
                p->addObjectFast(std::make_shared<FTTab>(&control, true));
                break;
            case 1:
                p->addObjectFast(picture(1 + int(random() % 120), 10));
                break;
            default:
                p->addObjectFast(randomRun(random, 1 + int(random() % 12)));
            }
        }
        p->setAlignment(1 + int(random() % 3));
        p->setLeftMargin((random() % 3) * 0.25);
        p->setFirstIndent((random() % 3) * 0.125);
        document->compose();
        QStringList lines = composedLines(*p);
        document->deleteAll();
        return lines;
    };
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        const QStringList withTables = compose(seed, true);
        EXPECT_EQ(withTables, compose(seed, false)) << "paragraph " << seed;
    }
}

// Lines exactly as wide as a run's first characters, and a point either side: the break
// must not move where a measured width equals the line width.
TEST_F(RunAdvancesTest, LinesExactlyAsWideAsAPrefixBreakAsBefore)
{
    struct Case {
        const char *font;
        int size;
        bool bold;
        const char *text;
    };
    const Case cases[] = {
        {"Arial", 11, false, "AVATAR Tofu, Waffel; 12,50 € To Yo"},
        {"Times New Roman", 13, true, "Schülerinnen und Schüler wählen Kurse"},
        {"DejaVu Sans", 9, false, "official fjord Straße LT-Kurs"},
        {"Courier New", 10, false, "abc defghij klmnop"},
        {"Arial", 48, false, "WAVY Typo"},
    };
    for (const Case &c : cases) {
        auto probe = run(QString::fromUtf8(c.text));
        probe->setFont(QString::fromLatin1(c.font));
        probe->setFontSize(c.size);
        probe->bold = c.bold;
        for (int q = 1; q <= probe->getLength(); ++q) {
            const double prefix = FTUtilities::getStringWidth(*probe, 1, q, 1.0);
            for (const double width : {prefix - 1, prefix, prefix + 1}) {
                QStringList lines[2];
                for (const bool tables : {true, false}) {
                    RunAdvances::setTablesUsed(tables);
                    setTextWidth(width);
                    FTParagraph *p = document->addNewParagraph(nullptr);
                    p->clearItems(-1);
                    p->addObjectFast(probe->clone());
                    document->compose();
                    lines[tables] = composedLines(*p);
                    document->deleteAll();
                }
                EXPECT_EQ(lines[true], lines[false]) << c.text << " in " << width;
            }
        }
    }
}

// Every text item of the document and of its lines measures as the shaper measures it.
void expectWidthsAsMeasured(FTDocument &document)
{
    const auto check = [](FTObject &item, const char *where) {
        auto *run = dynamic_cast<FTStyleRun *>(&item);
        if (!run || run->getLength() == 0)
            return;
        const int n = run->getLength();
        for (const double scale : {1.0, 1.5}) {
            for (const auto &[first, last] : {std::pair{1, n}, std::pair{1, (n + 1) / 2}, std::pair{n / 2 + 1, n}}) {
                EXPECT_EQ(run->getWidth(first, last, scale, 0), FTUtilities::getStringWidth(*run, first, last, scale))
                    << where << " \"" << run->getText(false).toStdString() << "\" " << first << ".." << last;
            }
        }
    };
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        FTParagraph &p = *document.getParagraph(i);
        for (int k = 0; k < p.getItemCount(); ++k)
            check(*p.getItem(k), "paragraph");
        for (int l = 0; l < p.getLineCount(); ++l) {
            for (const auto &item : p.getLine(l)->items())
                check(*item, "line");
        }
    }
}

// Typing, deleting, style, font, size and case changes leave no width measured for the text
// or style a run had before.
TEST_F(RunAdvancesTest, EditsLeaveNoWidthsOfTheOldTextOrStyle)
{
    setTextWidth(300);
    std::mt19937 random(1918);
    for (int i = 0; i < 6; ++i) {
        FTParagraph *p = document->addNewParagraph(nullptr);
        p->clearItems(-1);
        p->addObjectFast(randomRun(random, 12));
        p->addObjectFast(randomRun(random, 8));
    }
    document->compose();
    const auto pick = [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
    for (int step = 0; step < 80; ++step) {
        const int index = pick(document->getParagraphCount());
        FTParagraph *p = document->getParagraph(index);
        const int a = pick(p->getLength() + 1);
        const int b = std::min(p->getLength(), a + pick(30));
        const FTInsertionOffset start = document->newInsertionOffset(index, a);
        const FTInsertionOffset end = document->newInsertionOffset(index, b);
        const int operation = pick(8);
        switch (operation) {
        case 0:
            p->updatePositions(false);
            p->insertString(a, randomRunText(random, 1 + pick(3)));
            p->setComposeLinesHint(a);
            break;
        case 1:
            if (b > a) {
                p->deleteSegment(a + 1, b);
                p->makeDirty();
            }
            break;
        case 2:
            document->changeBoldStyle(start, end, pick(2) == 0);
            break;
        case 3:
            document->changeItalicStyle(start, end, pick(2) == 0);
            break;
        case 4:
            document->changeFont(runAdvancesFonts[pick(runAdvancesFonts.size())], start, end);
            break;
        case 5:
            document->changeSize(6 + pick(30), start, end);
            break;
        case 6:
            document->changeSuperscript(start, end, pick(2) == 0);
            break;
        default:
            document->changeToUpperCase(start, end);
            break;
        }
        document->compose();
        SCOPED_TRACE(testing::Message() << "step " << step << " operation " << operation);
        expectWidthsAsMeasured(*document);
        if (HasFailure())
            FAIL();
    }
}

// Copies of a run share what it measured until one of them measures something new or
// changes (a line's piece of a run reads the run's table): each copy keeps measuring its own
// text as the shaper does, whatever the others do, in any order.
TEST_F(RunAdvancesTest, CopiesMeasureTheirOwnTextWhateverTheOthersDo)
{
    auto original = run(QStringLiteral("AVATAR Tofu official Stra\u00dfe \u00dcbung"));
    original->setFont(QStringLiteral("Arial"));
    original->setFontSize(13);
    original->getWidth(1.0, 0);
    const auto copy = [&original] { return std::static_pointer_cast<FTStyleRun>(original->clone()); };
    auto head = copy();
    head->deleteRight(10);
    auto tail = copy();
    tail->deleteLeft(8);
    auto middle = copy();
    middle->deleteRight(25);
    middle->deleteLeft(5);
    middle->deleteLeft(3);
    auto whole = copy();
    tail->getWidth(1.5, 0);
    middle->getWidth(3, 9, 1.0, 0);
    original->appendText(QStringLiteral(" To"));
    for (const double scale : {1.0, 1.5, 1.0}) {
        for (const auto &r : {original, head, tail, middle, whole}) {
            const int n = r->getLength();
            for (int first = 1; first <= n; ++first) {
                for (int last = first; last <= n; ++last) {
                    ASSERT_EQ(r->getWidth(first, last, scale, 0), FTUtilities::getStringWidth(*r, first, last, scale))
                        << '"' << r->getText(false).toStdString() << "\" " << first << ".." << last << " at " << scale;
                }
            }
        }
    }
}

// Once a paragraph is composed its runs and line pieces let their tables go and keep only
// their whole width in the font they were composed in: every width asked later, in that font
// or after a style set directly on the run, at another scale, or after an edit and a
// composition started at the caret, is the shaper's.
TEST_F(RunAdvancesTest, ComposedRunsMeasureAsTheShaperAfterLettingTheirTablesGo)
{
    setTextWidth(200);
    std::mt19937 random(2212);
    FTParagraph *p = document->addNewParagraph(nullptr);
    p->clearItems(-1);
    p->addObjectFast(randomRun(random, 14));
    p->addObjectFast(randomRun(random, 9));
    document->compose();
    ASSERT_GT(p->getLineCount(), 2);
    expectWidthsAsMeasured(*document);
    // A style or a font set directly on the runs and pieces, without dropping anything.
    const auto changeEveryRun = [p](const std::function<void(FTStyleRun &)> &change) {
        for (int i = 0; i < p->getItemCount(); ++i)
            change(dynamic_cast<FTStyleRun &>(*p->getItem(i)));
        for (int l = 0; l < p->getLineCount(); ++l) {
            for (const auto &item : p->getLine(l)->items()) {
                if (auto *piece = dynamic_cast<FTStyleRun *>(item.get()))
                    change(*piece);
            }
        }
    };
    changeEveryRun([](FTStyleRun &r) { r.bold = !r.bold; });
    expectWidthsAsMeasured(*document);
    changeEveryRun([](FTStyleRun &r) { r.bold = !r.bold; });
    changeEveryRun([](FTStyleRun &r) {
        r.setFont(r.font() == runAdvancesFonts[0] ? runAdvancesFonts[1] : runAdvancesFonts[0]);
    });
    expectWidthsAsMeasured(*document);
    p->updatePositions(false);
    p->insertString(5, QStringLiteral("Wo "));
    p->setComposeLinesHint(5);
    document->compose();
    expectWidthsAsMeasured(*document);
}

// The shaper cuts texts longer than 4,096 characters into pieces and adjusts no kerning pair
// across a cut: ranges that long measure as the shaper measures them, and a paragraph of such
// a run breaks as when every range is measured.
TEST_F(RunAdvancesTest, RunsLongerThanTheShapersPiecesMeasureAsItMeasuresThem)
{
    QString text;
    while (text.size() < 5000)
        text += QStringLiteral("AVAVATAR To ");
    auto r = run(text);
    r->setFont(QStringLiteral("Arial"));
    r->setFontSize(11);
    const int n = r->getLength();
    for (const auto &[first, last] : {std::pair{1, n}, std::pair{2, n}, std::pair{1, 4096}, std::pair{1, 4097},
                                      std::pair{5, 4100}, std::pair{100, 4200}, std::pair{900, n}})
        EXPECT_EQ(r->getWidth(first, last, 1.0, 0), FTUtilities::getStringWidth(*r, first, last, 1.0)) << first << ".." << last;
    setTextWidth(300);
    QStringList lines[2];
    for (const bool tables : {true, false}) {
        RunAdvances::setTablesUsed(tables);
        FTParagraph *p = document->addNewParagraph(nullptr);
        p->clearItems(-1);
        p->addObjectFast(run(text));
        document->compose();
        lines[tables] = composedLines(*p);
        document->deleteAll();
    }
    EXPECT_EQ(lines[true], lines[false]);
}

// A word of more characters than a run's table is measured for at once (its table is measured
// in parts as composition walks through it), with kerned pairs all along, breaks into lines
// exactly as when every range is measured, left-aligned and right-aligned.
TEST_F(RunAdvancesTest, WordsLongerThanATablesPartBreakAsWhenEveryRangeIsMeasured)
{
    QString word;
    while (word.size() < 70'000)
        word += QStringLiteral("AVATARTofuWaffel");
    setTextWidth(300);
    for (const int alignment : {1, 3}) {
        QStringList lines[2];
        for (const bool tables : {true, false}) {
            RunAdvances::setTablesUsed(tables);
            FTParagraph *p = document->addNewParagraph(nullptr);
            p->clearItems(-1);
            auto r = run(word);
            r->setFont(QStringLiteral("Arial"));
            r->setFontSize(11);
            p->addObjectFast(r);
            p->setAlignment(alignment);
            document->compose();
            lines[tables] = composedLines(*p);
            document->deleteAll();
        }
        ASSERT_GT(lines[true].size(), 1000);
        EXPECT_EQ(lines[true], lines[false]) << "alignment " << alignment;
    }
}

// A run joined to the one before it (paragraphs joined by Backspace, runs of one style made
// one) measures from both runs' tables: every range measures as the shaper measures the joined
// text, also across the pair where they meet (kerned, a ligature), for parts of runs, runs
// measured at two scales or only one, and runs longer than the shaper shapes in one piece.
TEST_F(RunAdvancesTest, JoinedRunsMeasureAsTheShaperMeasuresTheirJoinedText)
{
    QString longText;
    while (longText.size() < 5000)
        longText += QStringLiteral("AVATAR Tofu ");
    struct Case {
        const char *name;
        QString front;
        QString back;
        int frontDropped;   // characters the front run lost at its start before the join
        std::vector<double> frontScales;
        std::vector<double> backScales;
    };
    const Case cases[] = {
        {"a kerned pair where they meet", QStringLiteral("Schüler A"), QStringLiteral("VATAR To"), 0, {1.0}, {1.0}},
        {"a ligature where they meet", QStringLiteral("Waf"), QStringLiteral("fel of"), 0, {1.0}, {1.0}},
        {"a part of a run", QStringLiteral("Übung LT-Kurs T"), QStringLiteral("ofu 12,50\u00a0€"), 6, {1.0}, {1.0}},
        {"two scales and one", QStringLiteral("Ωμέγα AV"), QStringLiteral("A Привет"), 0, {1.5, 1.0}, {1.0}},
        {"one measured, the other not", QStringLiteral("AVATAR"), QStringLiteral(" To"), 0, {1.0}, {}},
        {"the other measured, this one not", QStringLiteral("Waffel"), QStringLiteral(" AVATAR"), 0, {}, {1.5}},
        {"a text no table covers behind", QStringLiteral("Tofu "), QStringLiteral("مرحبا"), 0, {1.0}, {1.0}},
        {"longer than the shaper's pieces", longText, longText, 0, {1.0}, {1.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto front = run(c.front);
        auto back = run(c.back);
        for (const auto &r : {front, back}) {
            r->setFont(QStringLiteral("Arial"));
            r->setFontSize(11);
        }
        for (const double scale : c.frontScales)
            front->getWidth(scale, 0);
        front->deleteLeft(c.frontDropped + 1);
        for (const double scale : c.backScales)
            back->getWidth(scale, 0);
        front->appendRun(*back);
        const int n = front->getLength();
        ASSERT_EQ(front->getText(false), c.front.mid(c.frontDropped) + c.back);
        const int step = n > 100 ? 397 : 1;
        for (const double scale : {1.0, 1.5}) {
            for (int first = 1; first <= n; first += step) {
                for (int last = first; last <= std::min(n, first + 4200); last += step) {
                    ASSERT_EQ(front->getWidth(first, last, scale, 0), FTUtilities::getStringWidth(*front, first, last, scale))
                        << first << ".." << last << " at " << scale;
                }
            }
        }
    }
}

// Texts a table adds up without shaping them whole sit beside texts that must be shaped: tone
// letters joined by a ligature among Latin letters (but not alone), a mark that attaches,
// fractions, digits and signs kerned among Latin letters, other scripts. Every range of each,
// in every carried family and style, measures as the shaper measures it.
TEST_F(RunAdvancesTest, TextsWithLigaturesMarksAndSignsMeasureAsTheShaperMeasuresThem)
{
    const QString texts[] = {QStringLiteral("a\u02e5\u02e9\u02e6b \u02e5\u02e9 x"), QStringLiteral("\u025a\u02de x\u02de y"),
                             QStringLiteral("1\u20442 und 3\u20444"), QStringLiteral("Raum 11, 1.1. \u201e11\u201c 1111"),
                             QStringLiteral("11 1.1 \u201e11\u201c"), QStringLiteral("Kurs T. V. \"W\" Y, P. 7/11"),
                             QStringLiteral("Ωμέγα AV Привет To")};
    for (const QString &text : texts) {
        for (const char *font : {"Arial", "Times New Roman", "Courier New"}) {
            for (const int style : {0, 1, 2, 3}) {
                auto r = run(text);
                r->setFont(QString::fromLatin1(font));
                r->setFontSize(11);
                r->bold = style & 1;
                r->italic = style & 2;
                const int n = r->getLength();
                for (int first = 1; first <= n; ++first) {
                    for (int last = first; last <= n; ++last)
                        ASSERT_EQ(r->getWidth(first, last, 1.0, 0), FTUtilities::getStringWidth(*r, first, last, 1.0))
                            << text.toStdString() << " in " << font << " style " << style << ": " << first << ".." << last;
                }
            }
        }
    }
}

// Measurements kept per font serve every document: documents in different fonts, sizes and
// styles, composed one after another in one process, break and measure as each does with
// every range measured alone.
TEST_F(RunAdvancesTest, DocumentsInDifferentFontsBreakAsEachMeasuredAlone)
{
    struct Style {
        const char *font;
        int size;
        bool bold;
        bool italic;
    };
    const Style styles[] = {{"Arial", 11, false, false}, {"Times New Roman", 13, true, false}, {"Courier New", 10, false, true},
                            {"Arial", 9, true, true},    {"Times New Roman", 11, false, false}, {"Arial", 11, false, false}};
    const QString text = QStringLiteral(
        "Die Neigungskurse des Jahrgangs 11 beginnen in der zweiten Schulwoche. Jede Sch\u00fclerin und jeder "
        "Sch\u00fcler w\u00e4hlt einen Kurs; die Listen h\u00e4ngen im Foyer aus (\u201eAVATAR\u201c, Tofu, Waffel).");
    const auto compose = [&](const Style &style, bool tables) {
        RunAdvances::setTablesUsed(tables);
        document->deleteAll();
        setTextWidth(250);
        QStringList lines;
        for (int i = 0; i < 3; ++i) {
            FTParagraph *p = document->addNewParagraph(nullptr);
            p->clearItems(-1);
            auto r = run(text.left(text.size() - 17 * i));
            r->setFont(QString::fromLatin1(style.font));
            r->setFontSize(style.size);
            r->bold = style.bold;
            r->italic = style.italic;
            p->addObjectFast(r);
        }
        document->compose();
        for (int i = 0; i < document->getParagraphCount(); ++i)
            lines << composedLines(*document->getParagraph(i));
        return lines;
    };
    for (const Style &style : styles) {
        const QStringList withTables = compose(style, true);
        EXPECT_EQ(withTables, compose(style, false)) << style.font << " " << style.size;
    }
}

// Random texts over every Latin and common character a table may serve (Latin letters with
// their accented and extended forms, digits, signs, spaces, dashes, quotes, currency), in every
// carried family and style at several sizes and scales: random ranges and the whole text
// measure as the shaper measures them.
TEST_F(RunAdvancesTest, RandomLatinAndCommonTextsMeasureAsTheShaperMeasuresThem)
{
    QString repertoire;
    for (const auto &[from, to] : {std::pair{0x20, 0x7e}, std::pair{0xa0, 0x2ff}, std::pair{0x2010, 0x2027},
                                   std::pair{0x2030, 0x205e}, std::pair{0x20a0, 0x20c0}}) {
        for (int c = from; c <= to; ++c) {
            const QChar character(c);
            if (character.script() == QChar::Script_Latin || character.script() == QChar::Script_Common)
                repertoire += character;
        }
    }
    std::mt19937 random(2026);
    const double scales[] = {1.0, 1.5};
    const int sizes[] = {7, 11, 19};
    int mismatches = 0;
    for (int i = 0; i < 240; ++i) {
        QString text;
        const int length = 2 + int(random() % 40);
        for (int k = 0; k < length; ++k)
            text += repertoire.at(random() % repertoire.size());
        auto r = run(text);
        r->setFont(runAdvancesFonts[random() % runAdvancesFonts.size()]);
        r->setFontSize(sizes[random() % 3]);
        r->bold = random() % 2 == 0;
        r->italic = random() % 2 == 0;
        const double scale = scales[random() % 2];
        const int n = r->getLength();
        for (int k = 0; k < 40; ++k) {
            const int first = k == 0 ? 1 : 1 + int(random() % n);
            const int last = k == 0 ? n : first + int(random() % (n - first + 1));
            const double expected = FTUtilities::getStringWidth(*r, first, last, scale);
            if (r->getWidth(first, last, scale, 0) != expected && ++mismatches <= 10)
                ADD_FAILURE() << r->getText(false).toStdString() << " " << r->font().toStdString() << " " << r->fontSize()
                              << " at " << scale << ": " << first << ".." << last << " gives "
                              << r->getWidth(first, last, scale, 0) << ", not " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A text far wider than 2^31 of the shaper's steps (a word of millions of characters, here
// fewer characters in a large font) keeps its table: ranges anywhere in it, also where the
// running sum passes 32 bits, measure from the table as the shaper measures them.
TEST_F(RunAdvancesTest, TextsWiderThanThirtyTwoBitsOfStepsKeepTheirTable)
{
    QString text;
    while (text.size() < 100'000)
        text += QStringLiteral("AVATAR Tofu ");
    const RunAdvances::Font font{QStringLiteral("Arial"), 1000, false, false};
    const auto table = RunAdvances::measure(text, font);
    ASSERT_NE(table, nullptr);
    for (int first = 1; first < text.size(); first += 4999) {
        for (const int length : {1, 2, 77, RunAdvances::longestRange}) {
            const int last = std::min(int(text.size()), first + length - 1);
            const double shaped = std::floor(FTUtilities::getUnroundedStringWidth(
                text.mid(first - 1, last - first + 1), font.name, font.size, font.bold, font.italic));
            const double rough = table->roughWidth(first, last).value_or(-1);
            EXPECT_TRUE(rough == shaped || rough == shaped - 1) << first << ".." << last;
            EXPECT_EQ(table->flooredWidth(first, last).value_or(shaped), shaped) << first << ".." << last;
        }
    }
}

} // namespace
