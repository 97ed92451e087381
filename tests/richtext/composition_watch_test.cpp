// A composition under a watch tells it now and then how far it is, in steps of paragraphs and
// of lines, with the control's updates held back; a watch that throws ends it there, and the
// control's zoom and updates come back as they were.
#include "layout_fixture.h"

#include "platform/text_size.h"

#include <vector>

namespace {

struct Told {
    qint64 done;
    qint64 inAll;
};

} // namespace

class CompositionWatchTest : public LayoutFixture {
protected:
    CompositionWatchTest() { setTextWidth(300); }

    // `count` paragraphs of one line each.
    void shortParagraphs(int count)
    {
        for (int i = 0; i < count; ++i)
            paragraph(QStringLiteral("Zeile %1").arg(i));
    }

    // The paragraphs whose lines are composed.
    int composed() const
    {
        int count = 0;
        for (int i = 0; i < document->getParagraphCount(); ++i)
            count += !document->getParagraph(i)->isDirty();
        return count;
    }

    // Marks every paragraph and composes them, as a text just read is shown.
    void composeAll()
    {
        document->markAllParagraphsDirty();
        document->compose();
    }
};

TEST_F(CompositionWatchTest, TheWatchHearsEachFewDozenParagraphsHowFarTheCompositionIsAndChangesNothing)
{
    shortParagraphs(1000);
    composeAll();
    const int pages = document->getNumberOfPages();
    std::vector<Told> told;
    {
        const FTDocument::CompositionWatch watched(*document, [&](qint64 done, qint64 inAll) {
            EXPECT_TRUE(control.isInhibitUpdates());
            told.push_back({done, inAll});
        });
        composeAll();
    }
    // Each paragraph is marked, composed and cut: three steps.
    EXPECT_EQ(int(told.size()), 3 * document->getParagraphCount() / FTDocument::kComposingStepsWatched);
    for (const Told &t : told) {
        EXPECT_GE(t.done, 0);
        EXPECT_LT(t.done, t.inAll);
        EXPECT_EQ(t.inAll, document->getParagraphCount());
    }
    EXPECT_EQ(document->getNumberOfPages(), pages);
    EXPECT_EQ(composed(), document->getParagraphCount());
    EXPECT_FALSE(control.isInhibitUpdates());

    told.clear();
    composeAll();
    EXPECT_TRUE(told.empty());
}

// A paragraph of many lines is no single step: its lines are.
TEST_F(CompositionWatchTest, TheLinesOfALongParagraphAreStepsOfTheirOwn)
{
    constexpr int kLines = 1000;
    QString text;
    for (int i = 0; i < kLines; ++i)
        text += QString(49, QLatin1Char('a')) + QLatin1Char(' ');
    paragraph(text.trimmed());
    int told = 0;
    const FTDocument::CompositionWatch watched(*document, [&](qint64 done, qint64) {
        EXPECT_EQ(done, 0);
        ++told;
    });
    composeAll();
    ASSERT_EQ(document->getParagraph(document->getParagraphCount() - 1)->getLineCount(), kLines);
    EXPECT_GE(told, kLines / FTDocument::kComposingStepsWatched);
}

TEST_F(CompositionWatchTest, AWatchThatThrowsEndsTheCompositionThereAndTheZoomAndUpdatesComeBack)
{
    shortParagraphs(1000);
    control.zoom = 1.5;
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "while composing" : "while marking");
        // Marked before the watch is held: its steps are those of the composition alone.
        if (marked)
            document->markAllParagraphsDirty();
        int told = 0;
        const FTDocument::CompositionWatch watched(*document, [&](qint64, qint64) {
            ++told;
            throw platform::ReadingStopped();
        });
        EXPECT_THROW(marked ? document->compose() : composeAll(), platform::ReadingStopped);
        EXPECT_EQ(told, 1);
        EXPECT_LT(composed(), document->getParagraphCount() / 2);
        EXPECT_EQ(control.zoom, 1.5);
        EXPECT_FALSE(control.isInhibitUpdates());
    }
}
