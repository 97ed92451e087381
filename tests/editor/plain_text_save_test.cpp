// "Als reinen Text sichern" saves the text as the text it is only where the plain text holds
// all of it: read back it would give the same text. A text with pictures or formats is written
// to the file and named by it all the same, but stays changed and kept, so that closing asks
// about it and the session's end keeps it.

#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"
#include "support/document_xml_file.h"
#include "support/program_folder.h"

#include "editor/kept_text.h"

#include <QFileInfo>
#include <QImage>

#include <functional>
#include <ostream>

namespace plain_text_save {

const QString kChangedQuestion = QStringLiteral("Das Dokument wurde verändert.");
const QString kGreeting = QStringLiteral("Viele Grüße");
const QString kAddendum = QStringLiteral(" Nachtrag");
const QString kFile = QStringLiteral("bemerkung.txt");

class PlainTextSaveTest : public EditorWindowTest {
public:
    using EditorWindowTest::click;
    void typeKeys(const QString &text) { input_events::type(window().TestDisplay(), text); }
    void pressTab() { input_events::press(window().TestDisplay(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")); }
    void insertPhoto()
    {
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        window().TestDisplay()->insertPicture(photo);
    }
    // The characters first..last (offsets) of the paragraph selected, and the format button
    // clicked.
    void format(int paragraph, int first, int last, const char *button)
    {
        doc().selectSegment(paragraph, first, paragraph, last);
        click(button);
    }
    // A text file the editor loads ("Text laden").
    void load(const QString &name, const QByteArray &bytes)
    {
        writeFile(path(name), bytes);
        dialogs.answer(path(name));
        click("StyledTextLaden");
    }

protected:
    PlainTextSaveTest() { window().show(); }

    // The text goes on with the addendum in its last paragraph, and is saved as plain text.
    void addAndSaveAsPlainText()
    {
        input_events::press(window().TestDisplay(), Qt::Key_End, Qt::ControlModifier);
        typeKeys(kAddendum);
        ASSERT_TRUE(window().isDirty());
        dialogs.answer(path(kFile));
        click("export1");
    }
    // The plain text written, under its name.
    void expectTheFileWritten()
    {
        EXPECT_EQ(fileBytes(path(kFile)), doc().getText().toUtf8());
        EXPECT_EQ(window().windowTitle(), kFile);
        EXPECT_EQ(window().currentFile(), path(kFile));
    }

    TemporaryProgramFolder programFolder;
};

// The letter of the photos: kept, then the addendum typed, then saved as plain text.
TEST_F(PlainTextSaveTest, ALetterWithPhotosStaysChangedAndKept)
{
    typeKeys(QStringLiteral("Liebe Eltern, hier die Fotos vom Ausflug.\r"));
    for (int i = 0; i < 3; ++i) {
        insertPhoto();
        typeKeys(QStringLiteral("\r"));
    }
    typeKeys(kGreeting);
    format(0, 0, 12, "BoldButton");   // "Liebe Eltern"
    TestWindow::keepTextForNextStart();
    ASSERT_TRUE(QFileInfo::exists(KeptText::path()));

    ASSERT_NO_FATAL_FAILURE(addAndSaveAsPlainText());
    expectTheFileWritten();
    EXPECT_TRUE(window().isDirty());

    // Closing asks; "Abbruch" keeps the window with the text.
    dialogs.answer(QStringLiteral("Abbruch"));
    click("Ausgang1");
    EXPECT_EQ(dialogs.questions(), QStringList{kChangedQuestion});
    ASSERT_TRUE(TestWindow::openWindow());
    EXPECT_TRUE(window().isVisible());

    // The session's end keeps it, photos and all, for the next start.
    TestWindow::keepTextForNextStart();
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kGreeting + kAddendum));
    EXPECT_EQ(fileBytes(KeptText::path()).count("<FTPicture"), 3);
}

struct Text {
    const char *name;
    std::function<void(PlainTextSaveTest &)> write;
    bool plainTextHoldsAll;
};

void PrintTo(const Text &text, std::ostream *out)
{
    *out << text.name;
}

class EachTextTest : public PlainTextSaveTest, public ::testing::WithParamInterface<Text> {};

TEST_P(EachTextTest, IsSavedAsUnchangedOnlyWhereThePlainTextHoldsAllOfIt)
{
    GetParam().write(*this);
    ASSERT_NO_FATAL_FAILURE(addAndSaveAsPlainText());
    expectTheFileWritten();
    const bool changed = !GetParam().plainTextHoldsAll;
    EXPECT_EQ(window().isDirty(), changed);

    TestWindow::keepTextForNextStart();   // the session ends: what is kept stays
    EXPECT_EQ(QFileInfo::exists(KeptText::path()), changed);
    if (changed)
        dialogs.answer(QStringLiteral("Schließen"));
    click("Ausgang1");
    EXPECT_EQ(dialogs.questions(), changed ? QStringList{kChangedQuestion} : QStringList());
    processDeferredDeletes();
    EXPECT_EQ(TestWindow::openWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    PlainAndFormatted, EachTextTest,
    ::testing::Values(
        Text{"TypedLinesAndATab",
             [](PlainTextSaveTest &t) {
                 t.typeKeys(QStringLiteral("Zeile eins\r\rZeile"));
                 t.pressTab();
                 t.typeKeys(QStringLiteral("zwei"));
             },
             true},
        Text{"BoldSetAndTakenBackAgain",
             [](PlainTextSaveTest &t) {
                 t.typeKeys(QStringLiteral("Ein Wort fett"));
                 t.format(0, 4, 8, "BoldButton");
                 t.format(0, 4, 8, "BoldButton");
             },
             true},
        Text{"LoadedPlainText", [](PlainTextSaveTest &t) { t.load(QStringLiteral("alt.txt"), "Erste\r\nZweite\tmit Tab\r\n"); }, true},
        Text{"ABoldWord",
             [](PlainTextSaveTest &t) {
                 t.typeKeys(QStringLiteral("Ein Wort fett"));
                 t.format(0, 9, 13, "BoldButton");
             },
             false},
        Text{"ACentredParagraph",
             [](PlainTextSaveTest &t) {
                 t.typeKeys(QStringLiteral("Mitte"));
                 t.click("AlignCenter");
             },
             false},
        Text{"APageBreak",
             [](PlainTextSaveTest &t) {
                 t.typeKeys(QStringLiteral("Seite eins"));
                 t.click("FindButton111");
                 t.typeKeys(QStringLiteral("Seite zwei"));
             },
             false},
        Text{"APhoto",
             [](PlainTextSaveTest &t) {
                 t.typeKeys(QStringLiteral("Foto: "));
                 t.insertPhoto();
             },
             false}),
    [](const ::testing::TestParamInfo<Text> &info) { return std::string(info.param.name); });

} // namespace plain_text_save
