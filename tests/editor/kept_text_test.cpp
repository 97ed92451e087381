// The editor's unsaved text is kept in a file of the program folder: written in the background
// a moment after a change, removed when the text is saved or given up, offered at the next start.

#include "editor_window_fixture.h"

#include "editor/ft_graph.h"
#include "editor/kept_text.h"
#include "editor/reading_clock.h"
#include "support/document_xml_file.h"
#include "platform/freed_memory.h"
#include "platform/input_limits.h"
#include "platform/notice_box.h"
#include "richtext/model/text_file_ceiling.h"
#include "support/program_folder.h"
#include "support/read_only_folder.h"

#include <QDir>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <vector>
#include <ostream>
#include <utility>

namespace {

const QString kLetter = QStringLiteral("Zeugnisbemerkung");

// A generous limit, only against a hang: the outcome is the awaited file state itself.
constexpr int kHangLimitMs = 60000;

// What makes a text of these bytes to keep.
KeptText::MakeText bytesToKeep(const QByteArray &bytes)
{
    return [bytes](const platform::ByteChunks::Take &take) { return bytes.isEmpty() || take(bytes.constData(), bytes.size()); };
}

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

// A graph that notes the thread its element is written in (its copies too).
class ThreadNotingGraph : public FTGraph {
public:
    using FTGraph::FTGraph;
    std::shared_ptr<FTObject> clone() override
    {
        auto graph = std::make_shared<ThreadNotingGraph>(parentControl, data(), true);
        copy(*graph);
        return graph;
    }
    bool Event_SaveXML(QXmlStreamWriter &writer) const override
    {
        writtenIn = QThread::currentThread();
        return FTGraph::Event_SaveXML(writer);
    }
    inline static std::atomic<QThread *> writtenIn{nullptr};
};

// The editor's thread only takes the text; its XML is made in the writer's thread, so a long
// text does not stop the typing while it is written.
TEST_F(KeptTextTest, TheTextIsMadeIntoXmlOutsideTheEditorsThread)
{
    type(kLetter);
    doc().insertObject(std::make_shared<ThreadNotingGraph>(window().TestDisplay(), true));
    ThreadNotingGraph::writtenIn = nullptr;
    window().TestDisplay()->TextChanged();
    ASSERT_TRUE(QTest::qWaitFor([] { return documentXmlHoldsText(KeptText::path(), kLetter); }, kHangLimitMs));
    ASSERT_TRUE(ThreadNotingGraph::writtenIn.load());
    EXPECT_NE(ThreadNotingGraph::writtenIn.load(), QThread::currentThread());
}

// A text taken while an earlier one is still being written is written after it: the file
// ends with the newest text.
TEST(KeptTextOrderTest, TheTextTakenLastIsTheFileWhenAnEarlierWriteEndsLater)
{
    TemporaryProgramFolder programFolder;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int taken = 0;
    {
        KeptText kept([&]() -> KeptText::MakeText {
            if (taken++ == 0)
                return [released](const platform::ByteChunks::Take &take) {
                    released.wait();
                    return bytesToKeep("alt")(take);
                };
            return bytesToKeep("neu");
        });
        kept.writeInBackground();
        kept.writeInBackground();
        release.set_value();
    }   // waits for both writes
    QFile file(KeptText::path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("neu"));
}

// A text that takes long to take is prepared in steps first, each in a pass of the event loop
// of its own, so that a key arriving meanwhile is handled after one step, not after all of
// them; it is taken once the steps are done.
TEST(KeptTextStepsTest, AKeyArrivingWhileTheTextIsPreparedWaitsForOneStepOnly)
{
    TemporaryProgramFolder programFolder;
    QStringList order;
    KeptText kept(KeptText::Taking{[&] {
                                       order << QStringLiteral("genommen");
                                       return bytesToKeep(kLetter.toUtf8());
                                   },
                                   [&] {
                                       order << QStringLiteral("Schritt");
                                       return order.count(QStringLiteral("Schritt")) == 3;
                                   },
                                   nullptr});
    kept.writeInBackground();
    EXPECT_TRUE(kept.preparing());
    QMetaObject::invokeMethod(qApp, [&] { order << QStringLiteral("Taste"); }, Qt::QueuedConnection);
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(KeptText::path()); }, kHangLimitMs));
    EXPECT_EQ(order.join(u' '), QStringLiteral("Schritt Taste Schritt Schritt genommen"));
    EXPECT_FALSE(kept.preparing());
}

// While the typing goes on the copy waits: each change starts the pause again. Told by the order
// of two copies on one clock: the one changed again after the other's change is due after it.
TEST(KeptTextPauseTest, EachChangeStartsThePauseAgain)
{
    TemporaryProgramFolder programFolder;
    constexpr KeptTextDelays kLongPause{std::chrono::hours(1), std::chrono::hours(2)};
    constexpr int kGapMs = 50;
    const auto nothing = [] { return bytesToKeep(QByteArray()); };
    KeptText typedOn(nothing, nullptr, kLongPause);
    KeptText other(nothing, nullptr, kLongPause);
    const auto passed = [](const KeptText &kept, int start) {
        return QTest::qWaitFor([&] { return kept.writeDueInMs() < start - kGapMs; }, kHangLimitMs);
    };

    typedOn.changed();
    ASSERT_TRUE(passed(typedOn, typedOn.writeDueInMs()));
    other.changed();
    ASSERT_TRUE(passed(other, other.writeDueInMs()));
    typedOn.changed();
    // Read in this order, a pause between the two readings only shortens the other's wait.
    const int typedOnDue = typedOn.writeDueInMs();
    const int otherDue = other.writeDueInMs();
    EXPECT_GT(typedOnDue, otherDue);
}

// Typing without a pause still gets a fresh copy once the longest delay has passed.
TEST(KeptTextPauseTest, TypingWithoutAPauseIsKeptAfterTheLongestDelay)
{
    TemporaryProgramFolder programFolder;
    KeptText kept([] { return bytesToKeep(kLetter.toUtf8()); }, nullptr, {std::chrono::hours(1), std::chrono::milliseconds(50)});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            kept.changed();
            return QFile::exists(KeptText::path());
        },
        kHangLimitMs));
}

// A write gives the memory it freed back to the system, in the background as at the end: kept
// for the next write, it would stay the program's while the text is unsaved.
TEST(KeptTextMemoryTest, AWriteGivesTheMemoryItFreedBack)
{
    TemporaryProgramFolder programFolder;
    KeptText kept([] { return bytesToKeep(kLetter.toUtf8()); });
    kept.changed();
    int before = platform::freedMemoryReturns();
    kept.writeInBackground();
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform::freedMemoryReturns() > before; }, kHangLimitMs));
    kept.changed();
    before = platform::freedMemoryReturns();
    kept.writeNow();
    EXPECT_GT(platform::freedMemoryReturns(), before);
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

// A key typed on while the kept text opens at the start reaches the progress window, whose
// "Abbrechen" takes none of them but Escape: Space, Return and Enter leave the opening going
// on, and go into the text once it is shown, at its start. Escape stops it, and the kept text
// stays where it was, nothing said, offered again at the next start as if it had not been
// opened.
TEST_F(KeptTextTest, OnlyEscapeStopsTheKeptTextsOpeningWhichLeavesItForTheNextStart)
{
    struct Case {
        const char *name;
        Qt::Key key;
        bool stops;
        QString typed;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, false, QStringLiteral(" ")},
        {"Return", Qt::Key_Return, false, QStringLiteral("\r")},
        {"Enter", Qt::Key_Enter, false, QStringLiteral("\r")},
        {"Escape", Qt::Key_Escape, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        keptFromAnEarlierSession();
        const QByteArray kept = fileBytes(KeptText::path());
        ASSERT_FALSE(kept.isEmpty());
        const qsizetype messagesBefore = dialogs.messages().size();
        bool typed = false;
        dialogs.answer(QStringLiteral("Öffnen"));
        LoadProgress::Clock reading = readingClock(window(), [&] {
            auto *shown = window().findChild<QProgressDialog *>();
            ASSERT_TRUE(shown && shown->windowHandle());
            QTest::keyClick(shown->windowHandle(), c.key);   // as the keyboard's keys reach the window shown
            typed = true;
        });
        // The file is at hand at once; the progress shows from the reading of the text on.
        TestWindow::offerKeptText([reading, looks = 0]() mutable { return looks++ == 0 ? 0 : reading(); });
        EXPECT_TRUE(typed);
        EXPECT_EQ(dialogs.messages().size(), messagesBefore);
        EXPECT_EQ(fileBytes(KeptText::path()), kept);
        TestWindow *editor = TestWindow::openWindow();
        if (!c.stops) {
            ASSERT_TRUE(editor);
            EXPECT_EQ(doc().getText(), c.typed + kLetter);
            editor->markDirty(false);
            delete editor;
            continue;
        }
        // As at a start that did not open it: no editor, the text kept where it was.
        processDeferredDeletes();
        EXPECT_FALSE(TestWindow::openWindow());
        TestWindow::keepTextForNextStart();
        EXPECT_EQ(fileBytes(KeptText::path()), kept);
        dialogs.answer(QStringLiteral("Öffnen"));
        TestWindow::offerKeptText();
        ASSERT_TRUE(TestWindow::openWindow());
        EXPECT_EQ(doc().getText(), kLetter);
        window().markDirty(false);
        delete TestWindow::openWindow();
    }
}

// A kept text left unopened at the start (its opening stopped) is offered again when the
// editor is opened later in the session, before a new text's typing could be kept over it.
TEST_F(KeptTextTest, TheEditorOpenedLaterOffersAKeptTextLeftUnopenedFirst)
{
    struct Case {
        const char *answer;
        QString text;
        bool stillKept;
    };
    const Case cases[] = {
        {"Öffnen", kLetter, true},
        {"Verwerfen", QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        keptFromAnEarlierSession();
        const qsizetype asked = dialogs.questions().size();
        dialogs.answer(QString::fromUtf8(c.answer));
        TestWindow::showWindowAfterKeptText();
        EXPECT_EQ(dialogs.questions().size(), asked + 1);
        ASSERT_TRUE(TestWindow::openWindow());
        EXPECT_TRUE(TestWindow::openWindow()->isVisible());
        EXPECT_EQ(doc().getText(), c.text);
        EXPECT_EQ(QFile::exists(KeptText::path()), c.stillKept);
        // An editor already open holds its own kept copy: nothing is offered.
        TestWindow::showWindowAfterKeptText();
        EXPECT_EQ(dialogs.questions().size(), asked + 1);
        window().markDirty(false);
        delete TestWindow::openWindow();
        KeptText::remove();
    }
}

// A kept text that cannot be opened (cut off, no XML, beyond the file ceiling) is said
// so in German and stays in the folder it was offered from, the program folder or the home
// folder, which the message names: the text typed next and a text loaded next neither
// overwrite nor remove it.
TEST_F(KeptTextTest, AKeptTextThatCannotBeOpenedIsKept)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        qint64 size;   // grown to this size with zero bytes, when larger
    };
    const QList<Case> cases = {
        {"cut off in an element", "<?xml version=\"1.0\"?><root><Paragraphs><FTParagraph><FTStyleRun t=\"SGFs", 0},
        {"no XML", QByteArray("PK\x03\x04\0\0 kein Text", 16), 0},
        {"beyond the file ceiling", "<root>", text_file_ceiling::Bytes + 1},
    };
    struct Place {
        const char *name;
        QString file;
        QString folder;
        QString said;
    };
    const QList<Place> places = {
        {"program folder", KeptText::places().first(), programFolder.path(), QStringLiteral("im Programmordner")},
        {"home folder", KeptText::places().last(), programFolder.homePath(), QStringLiteral("im Benutzerordner")},
    };
    for (const Place &place : places) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(place.name) + ", " + c.name);
            QFile kept(place.file);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
            kept.write(c.bytes);
            if (c.size > 0) {
                ASSERT_TRUE(kept.resize(c.size));
            }
            kept.close();
            const qsizetype messagesBefore = dialogs.messages().size();
            dialogs.answer(QStringLiteral("Öffnen"));
            TestWindow::offerKeptText();
            ASSERT_GT(dialogs.messages().size(), messagesBefore);
            const QString told = dialogs.messages().last();
            EXPECT_TRUE(told.contains(QStringLiteral("aufbewahrt")) && told.contains(place.said)) << told.toStdString();
            // The user writes a new text, the session ends with it kept, then loads another.
            ASSERT_TRUE(TestWindow::openWindow());
            type(QStringLiteral("Neu"));
            TestWindow::keepTextForNextStart();
            writeFile(programFolder.file(QStringLiteral("anderer.txt")), "Ein anderer Text");
            window().loadFile(programFolder.file(QStringLiteral("anderer.txt")));
            ASSERT_TRUE(QTest::qWaitFor([] { return !QFile::exists(KeptText::path()); }, kHangLimitMs));
            bool found = false;
            for (const QFileInfo &file : QDir(place.folder).entryInfoList(QDir::Files)) {
                QFile f(file.filePath());
                if (file.size() == qMax<qint64>(c.size, c.bytes.size()) && f.open(QIODevice::ReadOnly)
                    && f.read(c.bytes.size()) == c.bytes) {
                    found = told.contains(QStringLiteral("„%1“").arg(file.fileName()));
                    QFile::remove(file.filePath());
                }
            }
            EXPECT_TRUE(found);
            delete TestWindow::openWindow();
        }
    }
}

// Dialogs that the session's end closes while they show, as a SIGTERM closes them: the first
// question, or the first message.
class DialogsTheSessionEndCloses : public platform::ScriptedDialogService {
public:
    enum class At { Question, Message };
    explicit DialogsTheSessionEndCloses(At at) : at_(at) {}
    QString ask(const platform::Question &question) override
    {
        endTheSessionAt(At::Question);
        return ScriptedDialogService::ask(question);
    }
    void message(const QString &text, const QString &explanation) override
    {
        endTheSessionAt(At::Message);
        ScriptedDialogService::message(text, explanation);
    }

private:
    void endTheSessionAt(At shown)
    {
        if (shown == at_ && !std::exchange(ended_, true))
            TestWindow::keepTextForNextStart();
    }

    At at_;
    bool ended_ = false;
};

// The session ends while the kept text is offered (the question closed unanswered), or while
// the refusal of a kept text that cannot be opened is told: the kept text stays as it is, under
// its own name, and the next start offers it again. Only a refusal the user has seen to its end
// sets it aside.
TEST_F(KeptTextTest, TheSessionsEndLeavesTheKeptTextAsItIsAndOffered)
{
    const QByteArray cutOff = "<?xml version=\"1.0\"?><root><Paragraphs><FTParagraph><FTStyleRun t=\"SGFs";
    using At = DialogsTheSessionEndCloses::At;
    struct Case {
        const char *name;
        At at;
        QString answer;
    };
    const Case cases[] = {
        {"while it is offered", At::Question, platform::ScriptedDialogService::escape()},
        {"while its refusal is told", At::Message, QStringLiteral("Öffnen")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(KeptText::path(), cutOff);
        {
            DialogsTheSessionEndCloses ending(c.at);
            ending.answer(c.answer);
            TestWindow::offerKeptText();
            EXPECT_EQ(ending.questions().size(), 1);
            EXPECT_TRUE(ending.unexpected().isEmpty());
        }
        processDeferredDeletes();
        EXPECT_FALSE(TestWindow::openWindow());
        EXPECT_EQ(fileBytes(KeptText::path()), cutOff);
        EXPECT_EQ(QDir(programFolder.path()).entryList({QStringLiteral("*nicht geöffnet*")}), QStringList());
        const qsizetype asked = dialogs.questions().size();
        dialogs.answer(QStringLiteral("Verwerfen"));
        TestWindow::offerKeptText();
        EXPECT_EQ(dialogs.questions().size(), asked + 1);
        EXPECT_FALSE(QFile::exists(KeptText::path()));
    }
}

// A text never saved and turned into plain text is still saved nowhere: the session ending
// right after the conversion keeps it, and the next start offers it.
TEST_F(KeptTextTest, ATextNeverSavedKeepsItsKeptCopyWhenTurnedIntoPlainText)
{
    type(kLetter);
    ASSERT_TRUE(QTest::qWaitFor([] { return documentXmlHoldsText(KeptText::path(), kLetter); }, kHangLimitMs));
    dialogs.answer(QStringLiteral("Löschen"));
    window().PushButton1_Action();
    TestWindow::keepTextForNextStart();
    delete TestWindow::openWindow();   // the session ends before the next key
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
    dialogs.answer(QStringLiteral("Öffnen"));
    TestWindow::offerKeptText();
    ASSERT_TRUE(TestWindow::openWindow());
    EXPECT_EQ(doc().getText(), kLetter);
}

// A folder where a file is to be written (in place of the file written there before): no file
// takes its name.
struct FolderInThePlace {
    explicit FolderInThePlace(QString file) : path(std::move(file))
    {
        QFile::remove(path);
        QDir().mkpath(path);
    }
    ~FolderInThePlace() { QDir().rmdir(path); }
    FolderInThePlace(const FolderInThePlace &) = delete;
    FolderInThePlace &operator=(const FolderInThePlace &) = delete;
    QString path;
};

// A program folder that does not take the kept text: the user is told once, naming the folder,
// the text goes to the home folder instead, at a pause and at the end alike, and the next
// start offers it from there.
TEST_F(KeptTextTest, AKeptTextTheProgramFolderRefusesGoesToTheHomeFolder)
{
    struct Refusal {
        const char *name;
        // Makes the program folder refuse for as long as the answer is held; null where the
        // machine cannot (a file system that neither keeps permission bits nor the immutable flag).
        std::function<std::shared_ptr<void>(const QString &programFolder)> make;
    };
    const QList<Refusal> refusals = {
        {"a folder in the file's place",
         [](const QString &) -> std::shared_ptr<void> {
             return std::make_shared<FolderInThePlace>(KeptText::places().first());
         }},
        {"a read-only program folder",
         [](const QString &programFolder) -> std::shared_ptr<void> {
             auto readOnly = std::make_shared<ReadOnlyFolder>(programFolder);
             return readOnly->holds() ? readOnly : nullptr;
         }},
    };
    const QString home = KeptText::places().last();
    const QString more = kLetter + QStringLiteral(" und mehr");
    const QString end = more + QStringLiteral(" bis zum Ende");
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const std::shared_ptr<void> refused = refusal.make(programFolder.path());
        if (!refused)
            continue;
        const qsizetype noticesBefore = dialogs.notices().size();
        type(kLetter);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return documentXmlHoldsText(home, kLetter) && dialogs.notices().size() > noticesBefore; },
            kHangLimitMs));
        const QString told = dialogs.notices().last();
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(programFolder.path()))) << told.toStdString();
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(home))) << told.toStdString();

        // The next pause is not said again.
        type(QStringLiteral(" und mehr"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return documentXmlHoldsText(home, more); }, kHangLimitMs));
        TestWindow::keepTextForNextStart();   // the writer is done: what it reported has arrived
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialogs.notices().size(), noticesBefore + 1);

        // The end keeps what changed since, in the first place that takes it.
        type(QStringLiteral(" bis zum Ende"));
        TestWindow::keepTextForNextStart();
        EXPECT_TRUE(documentXmlHoldsText(home, end));
        delete TestWindow::openWindow();

        dialogs.answer(QStringLiteral("Öffnen"));
        TestWindow::offerKeptText();
        ASSERT_TRUE(TestWindow::openWindow());
        EXPECT_EQ(doc().getText(), end);
        window().markDirty(false);   // given up: no kept text remains
        delete TestWindow::openWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(home); }, kHangLimitMs));
    }
}

// Records what is said, as the script does, and shows the notices on screen as the program
// does, so that a test types while they are there.
class NoticesOnScreen : public platform::ScriptedDialogService {
public:
    void notice(const QString &text, const QString &explanation = QString()) override
    {
        ScriptedDialogService::notice(text, explanation);
        onScreen_.notice(text, explanation);
    }

private:
    platform::QtDialogService onScreen_;
};

// How a place of the kept text is while a step of a sequence is typed.
enum class PlaceState { Takes, FolderInPlace, ReadOnly };

// Each new refusal of a place of the kept text is said once after the pause, beside the text
// at the window's edge:
// the program folder's, the home folder's too, with the true reason; a refusal that lasts is
// not said again, one that comes back is. The keys typed meanwhile, while the notices are on
// screen, reach the text, Space included (which would press a notice's button).
TEST_F(KeptTextTest, EachNewRefusalIsSaidOnceAndTheTypingGoesOnIntoTheText)
{
    struct Step {
        PlaceState program;
        PlaceState home;
        QString said;   // the notice after the pause, "text | explanation"; empty: none
    };
    struct Sequence {
        const char *name;
        QList<Step> steps;
    };
    const QString notInProgramFolder = QStringLiteral("Der ungesicherte Text kann nicht im Ordner „{P}“ aufbewahrt werden. | ");
    const QString inNeither = QStringLiteral("Der ungesicherte Text kann weder im Ordner „{P}“ noch im Ordner „{H}“ aufbewahrt werden. | ");
    const QString folderInProgramFolder = QStringLiteral(
        "Im Ordner „{P}“ trägt ein Ordner den Namen „Ungesicherter Text.xml“, den die Datei bekommen soll. Bitte diesen "
        "Ordner umbenennen oder an einen anderen Ort verschieben. ");
    const QString folderInHomeFolder = QStringLiteral(
        "Im Ordner „{H}“ trägt ein Ordner den Namen „Ungesicherter Text (Velorin).xml“, den die Datei bekommen soll. Bitte "
        "diesen Ordner umbenennen oder an einen anderen Ort verschieben. ");
    const QString noFileInProgramFolder = QStringLiteral(
        "Im Ordner „{P}“ kann keine Datei angelegt werden. Bitte prüfen, ob es den Ordner gibt und ob das Programm in ihm "
        "schreiben darf. ");
    const QString keptInHome = QStringLiteral(
        "Er wird stattdessen als „{H}/Ungesicherter Text (Velorin).xml“ aufbewahrt und beim nächsten Start angeboten.");
    const QString keptNowhere = QStringLiteral("Er kann auch an keinem anderen Ort aufbewahrt werden; bitte den Text speichern.");
    using enum PlaceState;
    const QList<Sequence> sequences = {
        {"the program folder refuses, then the home folder too",
         {{FolderInPlace, Takes, notInProgramFolder + folderInProgramFolder + keptInHome},
          {FolderInPlace, Takes, {}},
          {FolderInPlace, FolderInPlace, inNeither + folderInProgramFolder + folderInHomeFolder + keptNowhere},
          {FolderInPlace, FolderInPlace, {}}}},
        {"both refuse at once", {{FolderInPlace, FolderInPlace, inNeither + folderInProgramFolder + folderInHomeFolder + keptNowhere}}},
        {"a refusal that ends and comes back",
         {{FolderInPlace, Takes, notInProgramFolder + folderInProgramFolder + keptInHome},
          {Takes, Takes, {}},
          {FolderInPlace, Takes, notInProgramFolder + folderInProgramFolder + keptInHome}}},
        {"a read-only program folder", {{ReadOnly, Takes, notInProgramFolder + noFileInProgramFolder + keptInHome}}},
    };
    const QStringList files = KeptText::places();
    const QStringList folders = {programFolder.path(), programFolder.homePath()};
    const auto filledIn = [&](QString text) {
        return text.replace(QStringLiteral("{P}"), QDir::toNativeSeparators(folders.first()))
            .replace(QStringLiteral("{H}"), QDir::toNativeSeparators(folders.last()));
    };
    // Makes a place refuse for as long as the answer is held; null where the machine cannot.
    const auto makeState = [&](PlaceState state, qsizetype place) -> std::shared_ptr<void> {
        switch (state) {
        case Takes:
            return std::make_shared<int>();
        case FolderInPlace:
            return std::make_shared<FolderInThePlace>(files[place]);
        case ReadOnly: {
            auto readOnly = std::make_shared<ReadOnlyFolder>(folders[place]);
            return readOnly->holds() ? readOnly : nullptr;
        }
        }
        return nullptr;
    };

    const auto noticesOnScreen = [] {
        qsizetype count = 0;
        for (QWidget *shown : QApplication::topLevelWidgets())
            count += qobject_cast<platform::NoticeBox *>(shown) && shown->isVisible() ? 1 : 0;
        return count;
    };

    for (const Sequence &sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        NoticesOnScreen said;
        TestWindow::showWindow();
        window().activateWindow();
        window().TestDisplay()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), kHangLimitMs));
        QString typed;
        for (qsizetype number = 0; number < sequence.steps.size(); ++number) {
            const Step &step = sequence.steps[number];
            SCOPED_TRACE(number);
            std::vector<std::shared_ptr<void>> states;
            states.push_back(makeState(step.program, 0));
            states.push_back(makeState(step.home, 1));
            if (!states.front() || !states.back())
                break;   // this machine cannot make a folder refuse so
            const qsizetype noticesBefore = said.notices().size();
            EXPECT_EQ(noticesOnScreen(), noticesBefore);   // each said so far is still there

            // The user's keys, to the window with the focus as the keyboard's go.
            const QString word = QStringLiteral(" Schritt %1").arg(number + 1);
            for (const QChar key : word) {
                ASSERT_TRUE(QGuiApplication::focusWindow());
                QTest::keyClick(QGuiApplication::focusWindow(), key.toLatin1());
            }
            typed += word;
            EXPECT_EQ(doc().getText(), typed);

            // The pause ends: the text is handed to the writer, and what it reports arrives.
            ASSERT_TRUE(QTest::qWaitFor([&] { return window().keptText().writeDueInMs() < 0 && !window().keptText().preparing(); },
                                        kHangLimitMs));
            TestWindow::keepTextForNextStart();   // waits for the writer: it writes nothing new
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(said.notices().mid(noticesBefore), step.said.isEmpty() ? QStringList() : QStringList{filledIn(step.said)});
            // At the window's edge, the middle of the text, where one types, stays free.
            const VezevozadEzid *display = window().TestDisplay();
            const QPoint textMiddle = display->mapToGlobal(display->rect().center());
            for (QWidget *shown : QApplication::topLevelWidgets()) {
                if (qobject_cast<platform::NoticeBox *>(shown) && shown->isVisible()) {
                    EXPECT_FALSE(shown->frameGeometry().contains(textMiddle));
                }
            }
            const qsizetype taker = step.program == Takes ? 0 : step.home == Takes ? 1 : -1;
            if (taker >= 0) {
                EXPECT_TRUE(documentXmlHoldsText(files[taker], typed));
            }
        }
        EXPECT_TRUE(said.unexpected().isEmpty());
        for (QWidget *shown : QApplication::topLevelWidgets()) {
            if (qobject_cast<platform::NoticeBox *>(shown))
                shown->close();
        }
        window().markDirty(false);
        delete TestWindow::openWindow();
        processDeferredDeletes();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(files.first()) && !QFile::exists(files.last()); }, kHangLimitMs));
    }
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
