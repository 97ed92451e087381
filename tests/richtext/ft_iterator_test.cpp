/*
 * Walks small documents with FTIterator and compares the callbacks, written down as strings in the
 * order they come, with an expected list. build() fills the fixture's document, run() sends the
 * iterator through it between two offsets, or through the whole of it for two nulls, and the
 * visitor's events tell what was reached.
 */
#include "layout_fixture.h"

#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_iterator.h"

namespace {

// Events pile up over several runs, so a test that walks twice clears the list in between.
class RecordingVisitor : public FTIteratorBase {
public:
    QStringList events;

protected:
    void PreParse() override { events << QStringLiteral("pre"); }
    void PostParse() override { events << QStringLiteral("post"); }
    void Yield() override { events << QStringLiteral("yield"); }
    void ParagraphStart(FTParagraph &) override { events << QStringLiteral("start"); }
    void ParagraphEnd(FTParagraph &) override { events << QStringLiteral("end"); }
    void StyleRun(FTObject &item) override
    {
        if (auto *run = dynamic_cast<FTStyleRun *>(&item)) {
            events << QStringLiteral("run:") + run->getText(false);
            run->setText(QStringLiteral("changed"), -1);   // a copy: the document stays
        } else {
            // Whatever isn't a style run lands here: the tab in "c\td" is the "item" between run:c
            // and run:d.
            events << QStringLiteral("item");
        }
    }
};

class IteratorTest : public LayoutFixture {
protected:
    void build(const QStringList &texts)
    {
        document->clearParagraphs();
        for (const QString &text : texts)
            paragraph(text);
    }
};

TEST_F(IteratorTest, WholeDocument)
{
    build({"ab", "c\td", "e"});
    RecordingVisitor visitor;
    FTIterator walker(&control, &visitor);
    walker.run(nullptr, nullptr);
    EXPECT_EQ(visitor.events,
              QStringList({"pre", "yield", "start", "run:ab", "end", "yield", "start", "run:c",
                           "item", "run:d", "end", "yield", "start", "run:e", "end", "post"}));
    EXPECT_EQ(visitor.doc, document.get());
    EXPECT_EQ(document->getParagraph(0)->getItem(0)->getText(false), "ab");
}

TEST_F(IteratorTest, RangesInsideOneParagraphAndReversed)
{
    build({"abcdef", "gh"});
    RecordingVisitor visitor;
    FTIterator walker(&control, &visitor);
    // Offsets count the characters before them: from 1 to 4 takes characters 2 to 4, "bcd", and
    // "gh" is not reached.
    const FTInsertionOffset from(document.get(), 0, 1, false);
    const FTInsertionOffset to(document.get(), 0, 4, false);
    walker.run(&from, &to);
    EXPECT_EQ(visitor.events, QStringList({"pre", "yield", "start", "run:bcd", "end", "post"}));
    visitor.events.clear();
    walker.run(&to, &from);
    // With the start behind the end only the enclosing pre and post come.
    EXPECT_EQ(visitor.events, QStringList({"pre", "post"}));
}

TEST_F(IteratorTest, NothingWithoutVisitorOrWithOneEmptyParagraph)
{
    build({""});
    FTIterator none(&control, nullptr);
    // Nothing can be recorded here; the run has only to return.
    none.run(nullptr, nullptr);
    RecordingVisitor visitor;
    FTIterator walker(&control, &visitor);
    walker.run(nullptr, nullptr);
    EXPECT_EQ(visitor.events, QStringList({"pre", "post"}));
}

} // namespace
