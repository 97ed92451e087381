// Every road that would replace a changed text asks first or keeps it: the text, its undo
// steps and its kept copy stay unless the user gives the text up or saves it first.

#include "editor_window_fixture.h"
#include "richtext_control/input_events.h"
#include "support/document_xml_file.h"
#include "support/program_folder.h"

#include "editor/kept_text.h"

#include <QMimeData>
#include <QUrl>

#include <functional>
#include <ostream>

namespace changed_text_roads {

const QString kLetter = QStringLiteral("Wichtiger Brief");
const QString kOther = QStringLiteral("Ein anderer Text");
const QString kChanged = QStringLiteral("Das Dokument wurde verändert.");
const QString kPlainQuestion = QStringLiteral("Sollen die Textattribute wirklich gelöscht werden?");
const QString kClearQuestion = QStringLiteral("Soll der gesamte Text  wirklich gelöscht werden?");

// A generous limit, only against a hang: the outcome is the awaited file state itself.
constexpr int kHangLimitMs = 60000;

// The editor shown, with a text file to load and one to drop in the test's folder.
class LetterEditorTest : public EditorWindowTest {
public:
    // What a user does, for the cases' steps.
    void press(const char *button) { click(button); }
    void typeKeys(const QString &text) { input_events::type(control(), text); }
    // The user's answers: a caption, or "@name" for a file of the test's folder.
    void answer(const QStringList &answers)
    {
        for (const QString &a : answers)
            dialogs.answer(a.startsWith(u'@') ? path(a.mid(1)) : a);
    }
    void write(const QString &name, const QByteArray &bytes) { writeFile(path(name), bytes); }
    void dropFile(const QString &name)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(name))});
        input_events::dropBehindText(*control(), data);
    }

protected:
    LetterEditorTest()
    {
        window().show();
        write(QStringLiteral("Anderer Text.txt"), kOther.toUtf8());
        write(QStringLiteral("Anlage.txt"), QByteArrayLiteral(" mit Anlage"));
    }
    VezevozadEzid *control() { return window().TestDisplay(); }
    // Types the letter into the new text and waits for its kept copy.
    void typeTheLetter()
    {
        typeKeys(kLetter);
        ASSERT_TRUE(QTest::qWaitFor([] { return documentXmlHoldsText(KeptText::path(), kLetter); }, kHangLimitMs));
    }
    bool canUndo() { return control()->isUndoActionAvailable(); }
    // Takes back every step with the undo button; the text then.
    QString undoAll()
    {
        for (int step = 0; step < 100 && canUndo(); ++step)
            click("Undo1");
        return doc().getText();
    }

    TemporaryProgramFolder programFolder;
};

struct Road {
    const char *name;
    QStringList answers;
    std::function<void(LetterEditorTest &)> take;
    QString question;   // the question asked last; empty: none
    QString text;       // the text afterwards
    bool undoable;      // the typing can still be taken back
    QString kept;       // the kept copy afterwards, and the text still counts as changed; empty: none
    QString saved;      // a file of the test's folder that holds the letter afterwards
};

void PrintTo(const Road &road, std::ostream *out)
{
    *out << road.name;
}

class ChangedTextRoadTest : public LetterEditorTest, public ::testing::WithParamInterface<Road> {};

const auto load = [](LetterEditorTest &t) { t.press("StyledTextLaden"); };
const auto convert = [](LetterEditorTest &t) { t.press("PushButton1"); };
const auto clear = [](LetterEditorTest &t) { t.press("TextLoesch"); };
const auto closeButton = [](LetterEditorTest &t) { t.press("Ausgang1"); };
// The next start's offer, while the editor holds the letter changed again since its copy.
const auto offer = [](LetterEditorTest &t) {
    t.typeKeys(QStringLiteral(" und mehr"));
    TestWindow::offerKeptText();
};
const auto drop = [](LetterEditorTest &t) { t.dropFile(QStringLiteral("Anlage.txt")); };

const QString kMore = kLetter + QStringLiteral(" und mehr");
const QString kWithAttachment = kLetter + QStringLiteral(" mit Anlage");

TEST_P(ChangedTextRoadTest, KeepsTheChangedTextUnlessTheUserGivesItUp)
{
    const Road &road = GetParam();
    typeTheLetter();
    answer(road.answers);
    road.take(*this);
    TestWindow::keepTextForNextStart();   // what the kept copy holds once the writer is done

    if (road.question.isEmpty()) {
        EXPECT_TRUE(dialogs.questions().isEmpty()) << dialogs.questions().join(" / ").toStdString();
    } else {
        ASSERT_FALSE(dialogs.questions().isEmpty());
        EXPECT_EQ(dialogs.questions().last(), road.question);
    }
    EXPECT_EQ(dialogs.answersLeft(), 0);
    ASSERT_TRUE(TestWindow::openWindow());
    EXPECT_EQ(doc().getText(), road.text);
    EXPECT_EQ(window().isDirty(), !road.kept.isEmpty());
    if (road.kept.isEmpty()) {
        EXPECT_FALSE(QFile::exists(KeptText::path()));
    } else {
        EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), road.kept));
    }
    if (!road.saved.isEmpty()) {
        EXPECT_TRUE(fileBytes(path(road.saved)).contains(kLetter.toUtf8()));
    }
    if (road.undoable) {
        EXPECT_EQ(undoAll(), QString());
    } else {
        EXPECT_FALSE(canUndo());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoad, ChangedTextRoadTest,
    ::testing::Values(
        Road{"LoadAbbruch", {"Abbruch"}, load, kChanged, kLetter, true, kLetter, {}},
        Road{"LoadEscape", {platform::ScriptedDialogService::escape()}, load, kChanged, kLetter, true, kLetter, {}},
        Road{"LoadReplaceButNoFileChosen", {"Ersetzen", ""}, load, kChanged, kLetter, true, kLetter, {}},
        Road{"LoadReplace", {"Ersetzen", "@Anderer Text.txt"}, load, kChanged, kOther, false, {}, {}},
        Road{"LoadSaveFirst", {"Speichern", "@Brief.rtf", "@Anderer Text.txt"}, load, kChanged, kOther, false, {}, "Brief.rtf"},
        Road{"LoadSaveDialogLeft", {"Speichern", ""}, load, kChanged, kLetter, true, kLetter, {}},
        Road{"OfferedKeptTextAbbruch", {"Öffnen", "Abbruch"}, offer, kChanged, kMore, true, kMore, {}},
        Road{"OfferedKeptTextReplace", {"Öffnen", "Ersetzen"}, offer, kChanged, kLetter, false, kLetter, {}},
        Road{"OfferedKeptTextSaveFirst", {"Öffnen", "Speichern", "@Brief.rtf"}, offer, kChanged, kLetter, false, kLetter, "Brief.rtf"},
        Road{"PlainTextAbbruch", {"Abbruch"}, convert, kPlainQuestion, kLetter, true, kLetter, {}},
        Road{"PlainTextLoeschen", {"Löschen"}, convert, kPlainQuestion, kLetter, false, kLetter, {}},
        Road{"ClearAbbruch", {"Abbruch"}, clear, kClearQuestion, kLetter, true, kLetter, {}},
        Road{"CloseAbbruch", {"Abbruch"}, closeButton, kChanged, kLetter, true, kLetter, {}},
        Road{"DropOfATextFile", {}, drop, {}, kWithAttachment, true, kWithAttachment, {}}),
    [](const ::testing::TestParamInfo<Road> &info) { return std::string(info.param.name); });

// A text with a file of its own, typed on and then turned into plain text, still differs from
// its file: it stays changed and kept, and ending the program asks about it.
struct FiledText {
    const char *name;
    std::function<void(LetterEditorTest &)> file;   // gives the text "Brief" a file
};

void PrintTo(const FiledText &filed, std::ostream *out)
{
    *out << filed.name;
}

class TypedOnAndConvertedTest : public LetterEditorTest, public ::testing::WithParamInterface<FiledText> {};

TEST_P(TypedOnAndConvertedTest, StaysChangedAndKept)
{
    GetParam().file(*this);
    input_events::press(control(), Qt::Key_End, Qt::ControlModifier);
    typeKeys(QStringLiteral(" weiter"));
    dialogs.answer(QStringLiteral("Löschen"));
    click("PushButton1");
    EXPECT_EQ(doc().getText(), QStringLiteral("Brief weiter"));
    EXPECT_TRUE(window().isDirty());

    dialogs.answer(QStringLiteral("Abbruch"));
    EXPECT_FALSE(TestWindow::mayProgramEnd());
    EXPECT_EQ(dialogs.questions().last(), kChanged);
    TestWindow::keepTextForNextStart();
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), QStringLiteral("Brief weiter")));
}

INSTANTIATE_TEST_SUITE_P(
    SavedOrLoaded, TypedOnAndConvertedTest,
    ::testing::Values(FiledText{"SavedAsRtf",
                                [](LetterEditorTest &t) {
                                    t.typeKeys(QStringLiteral("Brief"));
                                    t.answer({"@Brief.rtf"});
                                    t.press("export");
                                }},
                      FiledText{"SavedAsPlainText",
                                [](LetterEditorTest &t) {
                                    t.typeKeys(QStringLiteral("Brief"));
                                    t.answer({"@Brief.txt"});
                                    t.press("export1");
                                }},
                      FiledText{"Loaded",
                                [](LetterEditorTest &t) {
                                    t.write(QStringLiteral("Brief.txt"), "Brief");
                                    t.answer({"@Brief.txt"});
                                    t.press("StyledTextLaden");
                                }}),
    [](const ::testing::TestParamInfo<FiledText> &info) { return std::string(info.param.name); });

} // namespace changed_text_roads
