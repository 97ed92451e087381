// A snapshot of a document is taken in the thread that edits it and written as document XML
// in another: byte for byte the document's own XML at the moment it was taken, whatever
// changes afterwards, reading nothing of the document or its control.

#include "document_sample.h"

#include "richtext/model/document_snapshot.h"
#include "richtext/model/ft_hidden_text.h"
#include "platform/picture.h"


#include <functional>
#include <future>
#include <ostream>

namespace {

class DocumentSnapshotTest : public DocumentSample {
protected:
    // The sample's styles, runs, tabs and tab stops, and a paragraph of every other kind of
    // item: a picture made here, one read from a file, hidden text; a background colour and a
    // page break; composed, so the document's default tab stops join the paragraphs with tabs.
    void buildVaried()
    {
        buildSample();
        FTParagraph *items = paragraph(QStringLiteral("Bild # und\tnach dem Tab"));
        auto file = std::make_shared<const platform::EncodedPicture>(
            platform::encodedPicture(platform::pictureToBytes(picture(30, 12)->getOriginalPicture(), "PNG")));
        items->addObjectFast(std::make_shared<FTPicture>(&control, file, true));
        items->addObjectFast(std::make_shared<FTHiddenText>(&control, QByteArrayLiteral("\\v"), QStringLiteral("verborgen")));
        items->addObjectFast(run(QStringLiteral("Ende")));
        items->setBackgroundColor(QColor(230, 240, 255));
        paragraph(QStringLiteral("Neue Seite"))->setPageBreak(true);
        document->compose();
    }

    FTInsertionOffset at(int paragraph, int offset) { return document->newInsertionOffset(paragraph, offset); }
};

TEST_F(DocumentSnapshotTest, WritesWhatTheDocumentWritesAtThatMoment)
{
    buildVaried();
    const QString expected = document->getXML();
    EXPECT_EQ(DocumentSnapshot(*document).xml(), expected);
    ASSERT_TRUE(expected.contains(QStringLiteral("FTHiddenText")) && expected.contains(QStringLiteral("FTPicture")));
}

TEST_F(DocumentSnapshotTest, AParagraphAnswersTheSameCopyUntilItChanges)
{
    buildVaried();
    FTParagraph &first = *document->getParagraph(0);
    const auto copy = first.sharedXml();
    EXPECT_EQ(first.sharedXml(), copy);
    document->setInsertionPoint(0, 2, true);
    document->insertString(QStringLiteral("x"), nullptr);
    EXPECT_NE(first.sharedXml(), copy);
}

// The copies a snapshot needs are made ahead in steps, each stopping once its time is spent
// (with none to spend, after one paragraph), and held until the snapshot is taken:
// it copies only the paragraph changed since.
TEST_F(DocumentSnapshotTest, CopiesMadeAheadInStepsAreHeldForTheSnapshot)
{
    buildVaried();
    for (int i = 0; i < 150; ++i)
        paragraph(QStringLiteral("Zeile %1").arg(i));
    const auto heldElsewhere = [](const auto &copy) { return copy.use_count() > 1; };
    SnapshotPreparation preparation;
    int steps = 1;
    while (!preparation.copyMore(*document, std::chrono::microseconds(0)))
        ++steps;
    EXPECT_EQ(steps, document->getParagraphCount());
    for (int i = 0; i < document->getParagraphCount(); ++i)
        ASSERT_TRUE(heldElsewhere(document->getParagraph(i)->sharedXml())) << i;
    document->setInsertionPoint(0, 2, true);
    document->insertString(QStringLiteral("x"), nullptr);
    const QString expected = document->getXML();
    EXPECT_FALSE(heldElsewhere(document->getParagraph(0)->sharedXml()));
    DocumentSnapshot snapshot(*document);
    preparation.restart();
    EXPECT_EQ(snapshot.xml(), expected);
    for (int i = 0; i < document->getParagraphCount(); ++i)
        ASSERT_TRUE(heldElsewhere(document->getParagraph(i)->sharedXml())) << i;
    preparation.copyMore(*document, std::chrono::microseconds(0));
    preparation.restart();   // copies it held let go: the snapshot's remain
    EXPECT_TRUE(heldElsewhere(document->getParagraph(5)->sharedXml()));
}

struct Edit {
    const char *name;
    std::function<void(DocumentSnapshotTest &, FTDocument &)> apply;
};

void PrintTo(const Edit &edit, std::ostream *out)
{
    *out << edit.name;
}

class EditedWhileWrittenTest : public DocumentSnapshotTest, public ::testing::WithParamInterface<Edit> {
public:
    FTInsertionOffset offset(int paragraph, int at) { return this->at(paragraph, at); }
    FTParagraph &itemsParagraph() { return *document->getParagraph(3); }
    FTPicture &madePicture()
    {
        for (const auto &item : itemsParagraph().items()) {
            if (auto *picture = dynamic_cast<FTPicture *>(item.get()); picture && !picture->isReadFromFile())
                return *picture;
        }
        throw std::logic_error("no picture made here");
    }
};

// Each edit is made while another thread writes a snapshot taken before it: that snapshot
// holds the text before the edit, the next one the text after it.
TEST_P(EditedWhileWrittenTest, TheSnapshotKeepsTheTextBeforeTheEditAndTheNextOneTheTextAfter)
{
    buildVaried();
    const QString before = document->getXML();
    DocumentSnapshot taken(*document);
    auto written = std::async(std::launch::async, [&taken] { return taken.xml(); });
    GetParam().apply(*this, *document);
    document->compose();
    EXPECT_EQ(written.get(), before);
    EXPECT_EQ(taken.xml(), before);
    const QString after = document->getXML();
    EXPECT_NE(after, before);
    EXPECT_EQ(DocumentSnapshot(*document).xml(), after);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfEdit, EditedWhileWrittenTest,
    ::testing::Values(
        Edit{"Typed",
             [](DocumentSnapshotTest &, FTDocument &d) {
                 d.setInsertionPoint(0, 3, true);
                 d.insertString(QStringLiteral("neu"), nullptr);
             }},
        Edit{"BoldOverParagraphs",
             [](DocumentSnapshotTest &t, FTDocument &d) {
                 auto &e = static_cast<EditedWhileWrittenTest &>(t);
                 d.changeBoldStyle(e.offset(0, 1), e.offset(2, 3), true);
             }},
        Edit{"UpperCase",
             [](DocumentSnapshotTest &t, FTDocument &d) {
                 auto &e = static_cast<EditedWhileWrittenTest &>(t);
                 d.changeToUpperCase(e.offset(3, 0), e.offset(3, 4));
             }},
        Edit{"ReturnAndJoin",
             [](DocumentSnapshotTest &, FTDocument &d) {
                 d.setInsertionPoint(0, 4, true);
                 d.insertNewParagraph();
                 d.combineParagraphs(3);
             }},
        Edit{"ParagraphRemoved", [](DocumentSnapshotTest &, FTDocument &d) { d.removeParagraph(1); }},
        Edit{"BackgroundAndPageBreak",
             [](DocumentSnapshotTest &t, FTDocument &) {
                 auto &e = static_cast<EditedWhileWrittenTest &>(t);
                 e.itemsParagraph().setBackgroundColor(QColor(1, 2, 3));
                 e.itemsParagraph().setPageBreak(true);
             }},
        Edit{"TabStopAndParagraphStyle",
             [](DocumentSnapshotTest &, FTDocument &d) {
                 d.getParagraph(0)->addTabStop(1, 2.25);
                 d.getParagraph(3)->setParagraphStyle(d.getParagraph(2)->getParagraphStyle(), true);
             }},
        Edit{"PictureResized",
             [](DocumentSnapshotTest &t, FTDocument &) {
                 auto &e = static_cast<EditedWhileWrittenTest &>(t);
                 e.madePicture().setPictureSize(44, 33);
                 e.itemsParagraph().makeDirty();
             }},
        Edit{"StyleChangedAndPageResized",
             [](DocumentSnapshotTest &, FTDocument &d) {
                 d.getParagraphStyle(d.getParagraph(2)->getParagraphStyle())->setFontName(QStringLiteral("Courier New"));
                 d.setPageSize(5.5, 8.5);
             }},
        Edit{"TextReplaced", [](DocumentSnapshotTest &, FTDocument &d) { d.setText(QStringLiteral("Alles\nneu")); }}),
    [](const ::testing::TestParamInfo<Edit> &info) { return std::string(info.param.name); });

// The proof that writing reads nothing but the snapshot: the document and its control are
// gone (freed, so any read of them is an error the address sanitizer reports) before it is
// written.
TEST_F(DocumentSnapshotTest, IsWrittenAfterTheDocumentAndItsControlAreGone)
{
    buildVaried();
    auto ownControl = std::make_unique<RichTextControl>();
    ownControl->setDefaultFontSize(14);
    auto own = std::make_unique<FTDocument>(ownControl.get(), QColor(255, 255, 255));
    ownControl->setDoc(own.get());
    own->setXML(document->getXML());
    own->compose();
    const QString expected = own->getXML();
    DocumentSnapshot snapshot(*own);
    own.reset();
    ownControl.reset();
    EXPECT_EQ(snapshot.xml(), expected);
}

} // namespace
