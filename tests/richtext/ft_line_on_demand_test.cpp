// Lines let their pieces go after composition and make them again when asked: what they draw
// and answer must be what they drew and answered with the pieces composition gave them.
#include "layout_fixture.h"

#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "platform/graphics.h"

#include <algorithm>
#include <functional>

namespace {

// Composition keeps the lines' pieces until a test lets them go: what the lines draw and
// answer with them is the measure.
class LinePiecesTest : public LayoutFixture {
protected:
    LinePiecesTest() { FTLine::setLettingPiecesGo(false); }
    ~LinePiecesTest() override { FTLine::setLettingPiecesGo(true); }

    // Paragraphs whose lines are made of different pieces: wrapped plain text, underlined
    // runs with blanks at the line ends (split off into pieces of their own), runs of other
    // sizes and styles, pictures, centred and right-aligned lines and an empty paragraph.
    void fillSample()
    {
        setTextWidth(150);
        paragraph(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa"));
        FTParagraph *decorated = paragraph(QStringLiteral("   under  lined words   run   over  the end   "));
        decorated->changeStyle(1, decorated->getLength(), 3, true);
        FTParagraph *mixed = paragraph(QStringLiteral("small BIG small bold words and more words here"));
        mixed->changeSize(7, 9, 18);
        mixed->changeStyle(17, 26, 1, true);
        paragraph(QStringLiteral("a picture # in the text # and # more"));
        paragraph(QStringLiteral("centred words over two lines of text"), 2);
        paragraph(QStringLiteral("  right aligned words over lines  "), 3);
        paragraph(QString());
        document->compose();
    }

    std::vector<FTLine *> allLines() const
    {
        std::vector<FTLine *> lines;
        for (int i = 0; i < document->getParagraphCount(); ++i) {
            FTParagraph *p = document->getParagraph(i);
            for (int k = 0; k < p->getLineCount(); ++k)
                lines.push_back(p->getLine(k));
        }
        return lines;
    }

    // How many lines hold their pieces.
    int heldPieces() const
    {
        const std::vector<FTLine *> lines = allLines();
        return int(std::ranges::count_if(lines, &FTLine::holdsPieces));
    }

    // Lets every line's pieces go (those that can be made again) and says how many lines hold none.
    int releaseAll() const
    {
        FTLine::setLettingPiecesGo(true);
        const std::vector<FTLine *> lines = allLines();
        for (FTLine *line : lines)
            line->releasePieces();
        return int(lines.size()) - heldPieces();
    }

    // What a line answers about its pieces: their texts and places, its widths up to every
    // offset, the offsets at x positions and its measurements, at scales 1 and 1.5.
    static QStringList answers(FTLine &line)
    {
        QStringList out{line.getText()};
        for (const auto &item : line.items())
            out << QStringLiteral("%1 %2-%3 u%4").arg(item->getText(false)).arg(item->getStartPosition())
                       .arg(item->getEndPosition()).arg(item->underline);
        for (const double scale : {1.0, 1.5}) {
            out << QStringLiteral("a%1 h%2 w%3 v%4 e%5 t%6")
                       .arg(line.getAscent(scale)).arg(line.getHeight(scale)).arg(line.getWidth(scale))
                       .arg(line.getVisibleWidth(scale)).arg(line.isEmpty(false)).arg(line.hasTabs());
            for (int offset = 0; offset <= line.getLength(); ++offset)
                out << QStringLiteral("o%1 %2 %3").arg(offset).arg(line.getOffsetWidth(offset, scale))
                           .arg(line.getOffsetAscent(offset, scale));
            for (int x = -5; x < 160; x += 7)
                out << QStringLiteral("x%1 %2").arg(x).arg(line.findOffset(x, scale));
        }
        return out;
    }

    QStringList allAnswers() const
    {
        QStringList out;
        for (FTLine *line : allLines())
            out << answers(*line);
        return out;
    }

    // Each line's selection answers, as the last drawing left them.
    QStringList selectionAnswers() const
    {
        QStringList out;
        for (FTLine *line : allLines()) {
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            const bool any = line->getSelectionDimensions(x, y, w, h);
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(line->isLineSelected()).arg(line->isFirstPositionSelected())
                       .arg(line->isLastPositionSelected()).arg(any).arg(x).arg(y).arg(w).arg(h);
        }
        return out;
    }

    QStringList drawnPage(int page) const
    {
        platform::RecordingGraphics g(document->getPageWidthLength(), document->getPageHeightLength());
        document->drawPage(g, page, control.getDisplayScale(), false);
        return g.calls();
    }

    // The first page drawn at 100 % and at 150 %.
    QStringList drawnAtTwoZooms()
    {
        control.zoom = 1.0;
        QStringList calls = drawnPage(0);
        control.zoom = 1.5;
        calls << drawnPage(0);
        control.zoom = 1.0;
        return calls;
    }
};

TEST_F(LinePiecesTest, LinesMakeThePiecesTheirCompositionGaveThemAgain)
{
    fillSample();
    // Part of the text selected, so the drawing shows selection backgrounds too.
    document->setSelectionRange(1, 5, 3, 12);
    const QStringList drawn = drawnAtTwoZooms();
    const QStringList answered = allAnswers();
    const QStringList selected = selectionAnswers();
    ASSERT_GE(releaseAll(), 12);
    EXPECT_EQ(drawnAtTwoZooms(), drawn);
    EXPECT_EQ(selectionAnswers(), selected);
    releaseAll();
    EXPECT_EQ(allAnswers(), answered);
}

// Composed with letting go on, each line lets its pieces go as soon as it is made: the lines
// hold none once composed, and draw and answer as lines that kept the pieces composition gave
// them. A word longer than a line is among them.
TEST_F(LinePiecesTest, LinesLettingTheirPiecesGoWhileComposedAnswerAsLinesThatKeptThem)
{
    const auto fill = [this] {
        document->deleteAll();
        fillSample();
        paragraph(QString(200, u'w') + QStringLiteral(" und ") + QString(90, u'x'));
        document->compose();
    };
    fill();
    const QStringList drawn = drawnAtTwoZooms();
    const QStringList answered = allAnswers();
    FTLine::setLettingPiecesGo(true);
    fill();
    for (FTLine *line : allLines())
        EXPECT_FALSE(line->holdsPieces() && line->getParagraph()->getLength() > 0) << line->getText().toStdString();
    EXPECT_EQ(drawnAtTwoZooms(), drawn);
    EXPECT_EQ(allAnswers(), answered);
}

// A long text put in behind a word and a key typed behind it: of the lines composed after each
// edit only those at its place and where the caret stands keep the pieces composition gave
// them, so the paragraph never holds all their copies of its text, and every line answers as
// the same text composed anew in an empty document.
TEST_F(LinePiecesTest, LinesComposedAfterAnEditKeepPiecesOnlyAtItsPlace)
{
    const QString words = QStringLiteral("Schulfest mit Eltern und Lehrern ").repeated(300);
    // The document emptied, then holding the text alone, composed; answers its paragraph's index.
    const auto holding = [this](const QString &text) {
        document->deleteAll();
        setTextWidth(150);
        const int index = paragraph(text)->getAbsoluteIndex();
        document->compose();
        return index;
    };
    holding(QStringLiteral("Welt") + words);
    const QStringList pasted = allAnswers();
    holding(QStringLiteral("Welt") + words + QStringLiteral("x"));
    const QStringList typed = allAnswers();

    FTLine::setLettingPiecesGo(true);
    const int index = holding(QStringLiteral("Welt"));
    const FTInsertionOffset behindWord(document.get(), index, 4, false);
    document->setInsertionPoint(&behindWord, false);
    document->insertString(words, nullptr);
    document->compose();
    ASSERT_GT(document->getParagraph(index)->getLineCount(), 300);
    EXPECT_LE(heldPieces(), 3);
    EXPECT_EQ(allAnswers(), pasted);

    // The key makes every line's pieces again before the paragraph changes (its lines answer
    // as composed until composed again); those are let go as any made on demand.
    releaseAll();
    document->insertString(QStringLiteral("x"), nullptr);
    document->compose();
    EXPECT_LE(heldPieces() - FTLine::piecesMadeOnDemand(), 3);
    EXPECT_EQ(allAnswers(), typed);
}

// Between a change of a paragraph and its next composition its lines answer as composed,
// whether or not they held their pieces when the change came.
TEST_F(LinePiecesTest, ChangedParagraphsLinesAnswerAsComposedUntilComposedAgain)
{
    const std::vector<std::pair<const char *, std::function<void(FTParagraph &, FTParagraph &)>>> changes{
        {"typing", [](FTParagraph &p, FTParagraph &) { p.insertString(3, QStringLiteral("xyz")); }},
        {"deleting", [](FTParagraph &p, FTParagraph &) { p.deleteSegment(2, 9); }},
        {"bold", [](FTParagraph &p, FTParagraph &) { p.changeStyle(1, 12, 1, true); }},
        {"size", [](FTParagraph &p, FTParagraph &) { p.changeSize(4, 20, 20); }},
        {"upper case", [](FTParagraph &p, FTParagraph &) { p.changeToUpperCase(); }},
        {"joined", [](FTParagraph &p, FTParagraph &next) { p.addParagraph(next); }},
        {"emptied", [](FTParagraph &p, FTParagraph &) { p.clearItems(-1); }},
    };
    for (const auto &[what, change] : changes) {
        FTLine::setLettingPiecesGo(false);
        document->deleteAll();
        fillSample();
        FTParagraph &first = *document->getParagraph(1);
        FTParagraph &second = *document->getParagraph(2);
        const QStringList answered = allAnswers();
        ASSERT_GE(releaseAll(), 12) << what;
        change(first, second);
        EXPECT_EQ(allAnswers(), answered) << what;
    }
}

// Drawing pages far away lets the pieces of the first page's lines go; drawn again, that
// page shows and hit-tests as before.
TEST_F(LinePiecesTest, PagesDrawnAgainAfterScrollingAwayShowAndHitTestAsBefore)
{
    setTextWidth(300);
    for (int i = 0; i < 3000; ++i)
        paragraph(QStringLiteral("line %1 of plain words").arg(i));
    document->compose();
    ASSERT_GT(document->getNumberOfPages(), 40);
    FTParagraph *first = document->getParagraph(1);
    const auto hits = [&] {
        QList<int> offsets;
        const int y = first->getLine(0)->getYPos();
        for (int x = 0; x < 150; x += 5) {
            FTParagraphProxy *proxy = document->getPage(0)->findParagraph(x, y, 1.0, true);
            bool bias = true;
            offsets << (proxy ? proxy->findOffset(x, y, 0, -1, bias) : -1);
        }
        return offsets;
    };
    const QStringList drawn = drawnPage(0);
    const QList<int> hit = hits();

    ASSERT_GE(releaseAll(), 3000);
    for (int page = 1; page < document->getNumberOfPages(); ++page)
        drawnPage(page);
    EXPECT_FALSE(first->getLine(0)->holdsPieces());
    EXPECT_LE(FTLine::piecesMadeOnDemand(), 2048 + 60);

    EXPECT_EQ(drawnPage(0), drawn);
    EXPECT_EQ(hits(), hit);
}

} // namespace
