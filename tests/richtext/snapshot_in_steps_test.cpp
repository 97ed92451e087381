// The paragraphs' XML a snapshot needs is made ahead in steps while the text is edited between
// them. Whatever the edits, the snapshot taken after the last step holds the text as it is then,
// whole and of that moment only, and keeps it through the edits that follow.

#include "editing_fixture.h"

#include "richtext/model/document_snapshot.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/paragraph_xml.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

namespace {

constexpr int kParagraphs = 60;

class SnapshotInStepsTest;

struct EditBetweenSteps {
    const char *name;
    std::function<void(SnapshotInStepsTest &)> apply;
};

void PrintTo(const EditBetweenSteps &edit, std::ostream *out)
{
    *out << edit.name;
}

class SnapshotInStepsTest : public EditingFixture, public ::testing::WithParamInterface<EditBetweenSteps> {
public:
    using EditingFixture::at;
    using LayoutFixture::control;
    using LayoutFixture::document;

    SnapshotInStepsTest()
    {
        QStringList texts;
        for (int i = 0; i < kParagraphs; ++i)
            texts << QStringLiteral("Absatz %1 mit etwas Text").arg(i);
        setTexts(texts);
        auto heading = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Überschrift"));
        document->addParagraphStyle(heading);
        for (int i = 0; i < kParagraphs; i += 7)
            document->getParagraph(i)->setParagraphStyle(heading->getId(), true);
        document->compose();
        manager.clear();
    }

    // Where the edits go: before the place the steps have reached and behind it.
    int place() const { return edits_ % 2 == 0 ? 5 : document->getParagraphCount() - 10; }
    void select(int first, int last)
    {
        document->selectSegment(at(first, 2), at(last, 3));
        document->setInsertionPoint(at(last, 3), true);
        document->setAnchor();
    }
    void applyEdit()
    {
        GetParam().apply(*this);
        document->compose();
        ++edits_;
    }

    RUZUndoManager manager{control, 128};

private:
    int edits_ = 0;
};

// Each round is a refresh: the first writes every paragraph, the later ones, with the snapshot
// before held, only the changed ones. Edits fall between the steps, before and behind the
// paragraph the steps have reached, and after the snapshot is taken; the steps that saw an
// edit go over the paragraphs again, and the snapshot takes what the last of them holds.
TEST_P(SnapshotInStepsTest, TheSnapshotAfterTheLastStepHoldsTheTextOfThatMoment)
{
    std::unique_ptr<DocumentSnapshot> held;
    for (int round = 0; round < 3; ++round) {
        SnapshotPreparation preparation;
        for (int step = 1; !preparation.copyMore(*document, std::chrono::microseconds(0)); ++step) {
            if (step == 10 || step == 40)
                applyEdit();
        }
        const QString atTheTake = document->getXML();
        auto whole = preparation.takeWhole(*document);
        // The round of steps the edits fell into was taken again: the last one saw no change.
        EXPECT_EQ(whole.size(), std::size_t(document->getParagraphCount())) << round;
        auto taken = std::make_unique<DocumentSnapshot>(*document, std::move(whole));
        preparation.restart();
        EXPECT_EQ(taken->xml(), atTheTake) << round;
        applyEdit();
        EXPECT_NE(document->getXML(), atTheTake) << round;
        EXPECT_EQ(taken->xml(), atTheTake) << round;
        held = std::move(taken);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfEdit, SnapshotInStepsTest,
    ::testing::Values(
        EditBetweenSteps{"Typed",
                         [](SnapshotInStepsTest &t) {
                             RecordedEdits::placeCaret(t.manager, t.at(t.place(), 4));
                             RecordedEdits::typeKey(t.manager, QStringLiteral("ä"), nullptr);
                         }},
        EditBetweenSteps{"ParagraphsDeleted",
                         [](SnapshotInStepsTest &t) {
                             t.select(t.place(), t.place() + 3);
                             RecordedEdits::deleteKey(t.manager, true);
                         }},
        EditBetweenSteps{"DeletionUndone",
                         [](SnapshotInStepsTest &t) {
                             t.select(t.place(), t.place() + 3);
                             RecordedEdits::deleteSelection(t.manager, QStringLiteral("Cut"));
                             RecordedEdits::typeKey(t.manager, QStringLiteral("x"), nullptr);
                             t.manager.undo();
                             t.manager.undo();
                             RecordedEdits::placeCaret(t.manager, t.at(t.place() + 1, 1));
                             RecordedEdits::typeKey(t.manager, QStringLiteral("y"), nullptr);
                         }},
        EditBetweenSteps{"Pasted",
                         [](SnapshotInStepsTest &t) {
                             const QString copied = t.document->getXML(t.at(1, 3), t.at(4, 5));
                             RecordedEdits::placeCaret(t.manager, t.at(t.place(), 2));
                             RecordedEdits::paste(t.manager, copied);
                         }},
        EditBetweenSteps{"ParagraphStyleReplaced",
                         [](SnapshotInStepsTest &t) {
                             // The paragraphs of the style replaced keep its number: they name the default style now.
                             t.document->addParagraphStyle(std::make_shared<FTParagraphStyle>(&t.control, QStringLiteral("Überschrift")));
                             RecordedEdits::placeCaret(t.manager, t.at(t.place(), 1));
                             RecordedEdits::typeKey(t.manager, QStringLiteral("z"), nullptr);
                         }}),
    [](const ::testing::TestParamInfo<EditBetweenSteps> &info) { return std::string(info.param.name); });

// A paragraph without pictures is held as its XML's bytes around its runs' texts, which it shares
// with the runs (the bytes between them once for all paragraphs alike); one with a picture,
// whose data is encoded only as it is written, as a copy written in the other thread.
class SharedParagraphXmlTest : public EditingFixture {};

TEST_F(SharedParagraphXmlTest, AParagraphIsHeldAsItsXmlSharingItsTextsUnlessItHasAPicture)
{
    setTexts({QStringLiteral("nur Text\tmit Tab"), QStringLiteral("ein Bild # im Text"), QStringLiteral("nur Text\tmit Tab")});
    const auto text = document->getParagraph(0)->sharedXml();
    const auto withPicture = document->getParagraph(1)->sharedXml();
    EXPECT_FALSE(text->copy);
    ASSERT_EQ(text->runs.size(), 2u);
    const auto *run = dynamic_cast<const FTStyleRun *>(document->getParagraph(0)->items().front().get());
    ASSERT_TRUE(run);
    EXPECT_TRUE(text->runs.front().text.isSharedWith(run->getText(false)));
    EXPECT_TRUE(text->end.isSharedWith(document->getParagraph(2)->sharedXml()->end));
    QByteArrayList pieces;
    text->appendUtf8(pieces);
    EXPECT_TRUE(document->getXML().contains(QString::fromUtf8(pieces.join())));
    EXPECT_TRUE(withPicture->copy);
    EXPECT_TRUE(withPicture->runs.empty());
}

} // namespace
