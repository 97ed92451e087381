// The editor's unsaved text is kept in a file of the program folder: written in the background
// a moment after a change, removed when the text is saved or given up, offered at the next start.

#include "editor_window_fixture.h"

#include "editor/kept_text.h"
#include "support/document_xml_file.h"
#include "support/program_folder.h"

#include <QRegularExpression>

#include <functional>
#include <ostream>

namespace {

const QString kLetter = QStringLiteral("Zeugnisbemerkung");

// A generous limit, only against a hang: the outcome is the awaited file state itself.
constexpr int kHangLimitMs = 60000;

class KeptTextTest : public EditorWindowTest {
protected:
    // A text changed in an earlier session and kept when that session ended.
    void keptFromAnEarlierSession()
    {
        type(kLetter);
        TestWindow::keepTextForNextStart();
        delete TestWindow::openWindow();   // the session ends: no close, nothing given up
    }

    TemporaryProgramFolder programFolder;
};

TEST_F(KeptTextTest, AChangedTextIsWrittenInTheBackgroundAMomentAfterTheChange)
{
    type(kLetter);
    EXPECT_FALSE(QFile::exists(KeptText::path()));   // nothing is written on the typing path
    EXPECT_TRUE(QTest::qWaitFor([] { return documentXmlHoldsText(KeptText::path(), kLetter); }, kHangLimitMs));
}

// While the typing goes on the copy waits: each change starts the pause again. Told by two
// copies on one clock: the one changed again after the other's change is due after it.
TEST(KeptTextPauseTest, EachChangeStartsThePauseAgain)
{
    TemporaryProgramFolder programFolder;
    constexpr KeptTextDelays kLongPause{std::chrono::hours(1), std::chrono::hours(2)};
    constexpr int kGapMs = 50;
    KeptText typedOn([] { return QString(); }, nullptr, kLongPause);
    KeptText other([] { return QString(); }, nullptr, kLongPause);
    const auto passed = [](const KeptText &kept, int start) {
        return QTest::qWaitFor([&] { return kept.writeDueInMs() < start - kGapMs; }, kHangLimitMs);
    };

    typedOn.changed();
    ASSERT_TRUE(passed(typedOn, typedOn.writeDueInMs()));
    other.changed();
    ASSERT_TRUE(passed(other, other.writeDueInMs()));
    typedOn.changed();
    EXPECT_GT(typedOn.writeDueInMs(), other.writeDueInMs() + kGapMs / 2);
}

// Typing without a pause still gets a fresh copy once the longest delay has passed.
TEST(KeptTextPauseTest, TypingWithoutAPauseIsKeptAfterTheLongestDelay)
{
    TemporaryProgramFolder programFolder;
    KeptText kept([] { return kLetter; }, nullptr, {std::chrono::hours(1), std::chrono::milliseconds(50)});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            kept.changed();
            return QFile::exists(KeptText::path());
        },
        kHangLimitMs));
}

class SavedOrGivenUpTest;

struct LeavingTheText {
    const char *name;
    std::function<void(SavedOrGivenUpTest &)> leave;
};

void PrintTo(const LeavingTheText &way, std::ostream *out)
{
    *out << way.name;
}

class SavedOrGivenUpTest : public KeptTextTest, public ::testing::WithParamInterface<LeavingTheText> {
public:
    void answer(const QString &captionOrPath) { dialogs.answer(captionOrPath); }
    QString file(const char *name) const { return path(QLatin1String(name)); }
    TestWindow &editor() { return window(); }
    void writeBytes(const QString &to, const QByteArray &bytes) { writeFile(to, bytes); }
};

TEST_P(SavedOrGivenUpTest, RemovesTheKeptText)
{
    type(kLetter);
    TestWindow::keepTextForNextStart();
    ASSERT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
    GetParam().leave(*this);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QFile::exists(KeptText::path()); }, kHangLimitMs));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, SavedOrGivenUpTest,
    ::testing::Values(LeavingTheText{"SavedFormatted",
                                     [](SavedOrGivenUpTest &t) {
                                         t.answer(t.file("brief.rtf"));
                                         t.editor().export_Action();
                                     }},
                      LeavingTheText{"SavedAsPlainText",
                                     [](SavedOrGivenUpTest &t) {
                                         t.answer(t.file("brief.txt"));
                                         t.editor().export1_Action();
                                     }},
                      LeavingTheText{"ClosedWithSchliessen",
                                     [](SavedOrGivenUpTest &t) {
                                         t.answer(QStringLiteral("Schließen"));
                                         t.editor().Ausgang1_Action();
                                     }},
                      LeavingTheText{"ClosedWithSpeichern",
                                     [](SavedOrGivenUpTest &t) {
                                         t.answer(QStringLiteral("Speichern"));
                                         t.answer(t.file("brief.rtf"));
                                         t.editor().Ausgang1_Action();
                                     }},
                      LeavingTheText{"ReplacedByALoadedText",
                                     [](SavedOrGivenUpTest &t) {
                                         t.writeBytes(t.file("anderer.txt"), "Ein anderer Text");
                                         t.editor().loadFile(t.file("anderer.txt"));
                                     }}),
    [](const ::testing::TestParamInfo<LeavingTheText> &info) { return std::string(info.param.name); });

TEST_F(KeptTextTest, TheNextStartOffersTheKeptTextAndOeffnenShowsItAsAChangedText)
{
    keptFromAnEarlierSession();
    dialogs.answer(QStringLiteral("Öffnen"));
    TestWindow::offerKeptText();

    ASSERT_EQ(dialogs.questions().size(), 1);
    static const QRegularExpression offer(
        QStringLiteral("^Ein ungesicherter Text vom \\d\\d\\.\\d\\d\\.\\d{4} um \\d\\d:\\d\\d Uhr wurde aufbewahrt\\.$"));
    EXPECT_TRUE(offer.match(dialogs.questions().first()).hasMatch()) << dialogs.questions().first().toStdString();
    TestWindow *editor = TestWindow::openWindow();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isDirty());
    EXPECT_TRUE(editor->currentFile().isEmpty());
    EXPECT_EQ(doc().getText(), kLetter);
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));   // kept until saved or given up
}

TEST_F(KeptTextTest, VerwerfenRemovesTheKeptText)
{
    keptFromAnEarlierSession();
    dialogs.answer(QStringLiteral("Verwerfen"));
    TestWindow::offerKeptText();
    EXPECT_EQ(dialogs.questions().size(), 1);
    EXPECT_FALSE(QFile::exists(KeptText::path()));
    EXPECT_FALSE(TestWindow::openWindow());
}

// Escape loses nothing: the text is opened.
TEST_F(KeptTextTest, EscapeOpensTheKeptText)
{
    keptFromAnEarlierSession();
    dialogs.answer(platform::ScriptedDialogService::escape());
    TestWindow::offerKeptText();
    ASSERT_TRUE(TestWindow::openWindow());
    EXPECT_EQ(doc().getText(), kLetter);
    EXPECT_TRUE(QFile::exists(KeptText::path()));
}

TEST_F(KeptTextTest, WithoutAKeptTextNothingIsOffered)
{
    TestWindow::offerKeptText();
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_FALSE(TestWindow::openWindow());
}

TEST_F(KeptTextTest, AnUnchangedTextIsNotKept)
{
    window();
    TestWindow::keepTextForNextStart();
    EXPECT_FALSE(QFile::exists(KeptText::path()));
}

} // namespace
