// "Als reinen Text sichern" saves the text as the text it is only where the plain text holds
// all of it: read back it would give the same text. A text with pictures or formats is written
// to the file and named by it all the same, but stays changed and kept, so that closing asks
// about it and the session's end keeps it.

#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"
#include "support/document_xml_file.h"
#include "support/program_folder.h"

#include "editor/kept_text.h"

#include <QComboBox>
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

// A letter of names from many languages, saved as plain text in an encoding the user chooses.
const QString kNames = QStringLiteral("Łukasz Ağaoğlu und Nguyễn … Ωμέγα");

struct Encoding {
    const char *popup;
    bool holdsTheNames;
};

void PrintTo(const Encoding &encoding, std::ostream *out)
{
    *out << encoding.popup;
}

// Where the encoding lacks a character of the text, the file holds "?" in its place: it is
// written and names the text, but the text counts as changed afterwards, whatever it was
// before, so that it is kept and closing asks.
class EachEncodingTest : public PlainTextSaveTest, public ::testing::WithParamInterface<Encoding> {
protected:
    void choose(const char *popup) { static_cast<QComboBox *>(window().control(QStringLiteral("PopCode")))->setCurrentText(QLatin1String(popup)); }
    void saveAsPlainText()
    {
        choose(GetParam().popup);
        if (QLatin1String(GetParam().popup) != QLatin1String("UTF-8"))
            dialogs.answer(QStringLiteral("Speichern"));
        dialogs.answer(path(kFile));
        click("export1");
        EXPECT_EQ(window().windowTitle(), kFile);
        EXPECT_EQ(window().currentFile(), path(kFile));
    }
    // The text counts as changed exactly where the encoding lacks one of its characters: kept at
    // the session's end, and asked about by closing.
    void expectChangedWhereCharactersAreLacking()
    {
        const bool changed = !GetParam().holdsTheNames;
        EXPECT_EQ(window().isDirty(), changed);
        TestWindow::keepTextForNextStart();
        EXPECT_EQ(documentXmlHoldsText(KeptText::path(), kNames), changed);
        if (changed)
            dialogs.answer(QStringLiteral("Schließen"));
        click("Ausgang1");
        EXPECT_EQ(dialogs.questions().endsWith(kChangedQuestion), changed);
        processDeferredDeletes();
        EXPECT_EQ(TestWindow::openWindow(), nullptr);
    }
};

TEST_P(EachEncodingTest, ATypedLetterStaysChangedWhereTheEncodingLacksACharacter)
{
    typeKeys(kNames);
    TestWindow::keepTextForNextStart();
    ASSERT_TRUE(QFileInfo::exists(KeptText::path()));
    ASSERT_NO_FATAL_FAILURE(saveAsPlainText());
    EXPECT_EQ(fileBytes(path(kFile)).contains('?'), !GetParam().holdsTheNames);
    expectChangedWhereCharactersAreLacking();
}

TEST_P(EachEncodingTest, ALoadedLetterBecomesChangedWhereTheEncodingLacksACharacter)
{
    choose("UTF-8");
    load(QStringLiteral("namen.txt"), kNames.toUtf8());
    ASSERT_EQ(doc().getText(), kNames);
    ASSERT_FALSE(window().isDirty());
    ASSERT_NO_FATAL_FAILURE(saveAsPlainText());
    expectChangedWhereCharactersAreLacking();
}

INSTANTIATE_TEST_SUITE_P(ChosenEncodings, EachEncodingTest,
                         ::testing::Values(Encoding{"WindowsLatin1", false}, Encoding{"MacRoman", false},
                                           Encoding{"UTF-8", true}),
                         [](const ::testing::TestParamInfo<Encoding> &info) {
                             return QString::fromLatin1(info.param.popup).remove(QLatin1Char('-')).toStdString();
                         });

// An opened letter with a photo and a bold word, unchanged, saved as plain text over its own
// file or under another name: the photo and the bold are in no file afterwards but the kept
// copy, so the text counts as changed, is kept and closing asks.
TEST_F(PlainTextSaveTest, AnOpenedPhotoLetterSavedAsPlainTextBecomesChanged)
{
    const QString letter = path(QStringLiteral("brief.rtf"));
    for (const QString &target : {letter, path(QStringLiteral("brief.txt"))}) {
        SCOPED_TRACE(QFileInfo(target).fileName().toStdString());
        typeKeys(QStringLiteral("Liebe Eltern, das Foto:\r"));
        insertPhoto();
        format(0, 0, 12, "BoldButton");
        dialogs.answer(letter);
        click("export");
        ASSERT_TRUE(window().loadFile(letter));
        ASSERT_FALSE(window().isDirty());

        dialogs.answer(target);
        click("export1");
        EXPECT_EQ(fileBytes(target), doc().getText().toUtf8());
        EXPECT_EQ(window().windowTitle(), QFileInfo(target).fileName());
        EXPECT_TRUE(window().isDirty());
        TestWindow::keepTextForNextStart();
        EXPECT_EQ(fileBytes(KeptText::path()).count("<FTPicture"), 1);

        const qsizetype asked = dialogs.questions().size();
        dialogs.answer(QStringLiteral("Schließen"));
        click("Ausgang1");
        EXPECT_EQ(dialogs.questions().mid(asked), QStringList{kChangedQuestion});
        processDeferredDeletes();
        ASSERT_EQ(TestWindow::openWindow(), nullptr);
        window().show();
    }
}

} // namespace plain_text_save
