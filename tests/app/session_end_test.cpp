// The end of a session: SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, a closed terminal,
// Ctrl+C in the terminal) end the program through its own end at once, keeping the editor's
// unsaved text for the next start, as does a display that goes away; the session manager's
// request to save asks as Strg+Q does when the program may ask.

#include "app_fixture.h"

#include "app/program.h"
#include "core/schema.h"
#include "editor/editor_installation.h"
#include "editor/kept_text.h"
#include "editor/load_progress.h"
#include "editor/reading_clock.h"
#include "support/document_xml_file.h"
#include "support/file_watch.h"
#include "editor/test_window.h"
#include "platform/database.h"
#include "platform/database_lock.h"
#include "platform/end_signals.h"
#include "platform/input_limits.h"
#include "richtext/control/vezevozad_ezid.h"
#include "richtext/model/ft_document.h"
#include "settings/preferences.h"
#include "settings/print_setup.h"
#include "support/outside_clipboard.h"
#include "support/outside_drag.h"
#include "support/own_x_server.h"
#include "support/school_database.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLetter = QStringLiteral("Zeugnisbemerkung");
const QString kEditorQuestion = QStringLiteral("Das Dokument wurde verändert.");
// A style the editor adds to a text it opens.
const QString kAddedStyle = QStringLiteral("Emphasis");

// A generous limit, only against a hang: each wait ends on the event it waits for.
constexpr int kHangLimitMs = 120000;

class SessionEndTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        globalsModule::KurseDB = &school.db();
        installEditor();
        TestWindow::showWindow();
    }

    void TearDown() override
    {
        if (TestWindow *editor = TestWindow::openWindow()) {
            editor->markDirty(false);
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    // Typing as the control reports it.
    static void changeTheText()
    {
        VezevozadEzid &control = *TestWindow::instance()->TestDisplay();
        control.getDoc()->insertString(kLetter, nullptr);
        control.TextChanged();
    }

    SchoolDatabase school;
};

std::string signalName(const ::testing::TestParamInfo<int> &info)
{
    switch (info.param) {
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    case SIGINT:
        return "SIGINT";
    }
    return std::to_string(info.param);
}

class EndSignalTest : public SessionEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(EndSignalTest, EndsAtOnceKeepingTheTextAndAskingNothing)
{
    changeTheText();
    platform::EndSignals endSignals([this] { app.endForTheSession(); });
    QTimer hang;
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    hang.start(kHangLimitMs);
    QTimer::singleShot(0, [] { ::kill(::getpid(), GetParam()); });
    EXPECT_EQ(QApplication::exec(), 0);   // the signal ended the event loop
    program::end(app);                    // as the program goes on after its event loop

    EXPECT_TRUE(app.endsForTheSession());
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_FALSE(school.db().isOpen());
}

// The signal comes while a file is being read in place of the changed text: the reading
// stops, the text it was to replace is kept and back in the editor, and the program ends.
TEST_P(EndSignalTest, DuringAReadingStopsItKeepingTheTextItWasToReplace)
{
    changeTheText();
    TestWindow &editor = *TestWindow::instance();
    const QString file = folder.file(QStringLiteral("Anderer.txt"));
    {
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("Ein anderer Text");
    }
    platform::EndSignals endSignals([this] { app.endForTheSession(); });
    // Sent once the reading, which can be stopped, has begun; the reading goes on when the
    // program has heard it (a generous limit only against a hang).
    const auto signal = [this] {
        ::kill(::getpid(), GetParam());
        EXPECT_TRUE(QTest::qWaitFor([this] { return app.endsForTheSession(); }, 60000));
    };
    dialogs.answer(QStringLiteral("Ersetzen"));
    EXPECT_FALSE(editor.loadFile(file, readingClock(editor, signal)));
    program::end(app);

    EXPECT_TRUE(app.endsForTheSession());
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
    EXPECT_TRUE(editor.TestDisplay()->getDoc()->getText().contains(kLetter));
    EXPECT_TRUE(editor.isDirty());
    EXPECT_FALSE(school.db().isOpen());
}

INSTANTIATE_TEST_SUITE_P(EverySignal, EndSignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGINT), signalName);

TEST_F(SessionEndTest, ASessionManagerThatLetsTheProgramAskGetsTheEditorsQuestion)
{
    changeTheText();
    dialogs.answer(QStringLiteral("Abbruch"));
    EXPECT_FALSE(app.commitSession(true));   // the user keeps the text: the session goes on
    EXPECT_EQ(dialogs.questions(), QStringList{kEditorQuestion});
    EXPECT_TRUE(TestWindow::openWindow()->isDirty());

    dialogs.answer(QStringLiteral("Schließen"));
    EXPECT_TRUE(app.commitSession(true));
    EXPECT_TRUE(school.db().isOpen());   // the database stays open until the program ends
}

TEST_F(SessionEndTest, ASessionManagerThatLetsTheProgramNotAskKeepsTheText)
{
    changeTheText();
    EXPECT_TRUE(app.commitSession(false));
    EXPECT_TRUE(dialogs.questions().isEmpty());
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
}

// --- The real program ---------------------------------------------------------------------

// The program in a program folder of its own, with a school database, stored settings and a
// text kept from an earlier session, started without a display. Its keyboard is a pipe under
// /dev (Qt's evdev keyboard reads devices there only).
class RealProgramTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELORIN_PROGRAM), folder.file(QStringLiteral("velorin"))));
        const QString database = folder.file(QStringLiteral("Velorin.rbd"));
        {
            platform::Database db;
            ASSERT_TRUE(db.create(database));
            ASSERT_TRUE(schema::createSchema(db));
        }
        lockFile = platform::DatabaseLock::lockPath(database);
        globalsModule::DBPfad = database;
        globalsModule::gThePrintSettings =
            DateiverwaltungUa::printSetupText(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        DateiverwaltungUa::prefspeichern();
        keepATextOfAnEarlierSession();
        ASSERT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
        ASSERT_FALSE(documentXmlHoldsStyle(KeptText::path(), kAddedStyle));

        keyboard = QStringLiteral("/dev/shm/velorin-tastatur-%1").arg(::getpid());
        ::unlink(keyboard.toLocal8Bit().constData());
        ASSERT_EQ(::mkfifo(keyboard.toLocal8Bit().constData(), 0600), 0);
        keys = ::open(keyboard.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(keys, 0);
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(kHangLimitMs);
        }
        ::close(keys);
        ::unlink(keyboard.toLocal8Bit().constData());
        AppTest::TearDown();
    }

    // A text an editor of an earlier session kept: a new text, without the styles the editor
    // adds to a text it opens.
    static void keepATextOfAnEarlierSession()
    {
        installEditor();
        VezevozadEzid &control = *TestWindow::instance()->TestDisplay();
        control.getDoc()->insertString(kLetter, nullptr);
        control.TextChanged();
        TestWindow::keepTextForNextStart();
        delete TestWindow::openWindow();
    }

    // Without a display (`display` empty), or on the X display named.
    void start(const QString &display = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));   // the file dialogs keep no folder of an earlier run
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
            // Qt ends a program whose display went away with exit() from inside its event loop:
            // what the libraries hold (fontconfig's caches) is never released then, which a
            // sanitizer build's leak check would report as the program's own leaks.
            const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
        }
        if (display.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("evdevkeyboard:") + keyboard);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setWorkingDirectory(texts.path());
        program.start(folder.file(QStringLiteral("velorin")), {});
        ASSERT_TRUE(program.waitForStarted(kHangLimitMs));
    }

    // Return, as the user presses it: the default button of the question in front.
    void pressReturn()
    {
        const auto event = [this](unsigned short type, unsigned short code, int value) {
            input_event e = {};
            e.type = type;
            e.code = code;
            e.value = value;
            ASSERT_EQ(::write(keys, &e, sizeof e), ssize_t(sizeof e));
        };
        event(EV_KEY, KEY_ENTER, 1);
        event(EV_SYN, SYN_REPORT, 0);
        event(EV_KEY, KEY_ENTER, 0);
        event(EV_SYN, SYN_REPORT, 0);
    }

    // The kept text offered at start is opened ("Öffnen"): the editor holds it as a changed
    // text once the program has read the kept file and closed it.
    void openTheKeptText()
    {
        start();
        FileReadWatch reading(KeptText::path());
        pressReturn();
        ASSERT_TRUE(QTest::qWaitFor([&reading] { return reading.readAndClosed(); }, kHangLimitMs));
    }

    // A later start offers the text (here in this program, which answers by script).
    void theNextStartOffersTheText()
    {
        dialogs.answer(QStringLiteral("Verwerfen"));
        TestWindow::offerKeptText();
        ASSERT_EQ(dialogs.questions().size(), 1);
        EXPECT_TRUE(dialogs.questions().first().startsWith(QStringLiteral("Ein ungesicherter Text vom")));
    }

    QTemporaryDir home;
    // Where the program is started, and so where its file dialogs open first: it holds the
    // texts a test has it read, and nothing else comes or goes there meanwhile. (Opened in the
    // tests' own folder, where other tests' files come and go, "Text laden" at times stayed
    // open after the file's path was typed and Return pressed, its completion list shown.)
    QTemporaryDir texts;
    QProcess program;
    QString lockFile;
    QString keyboard;
    int keys = -1;
};

class RealProgramEndSignalTest : public RealProgramTest, public ::testing::WithParamInterface<int> {};

// SIGTERM (a shutdown) and SIGINT (Ctrl+C in the terminal that started it) alike. The kept
// copy the editor's text came from already holds it: it is neither written again in the
// background nor at the end, but left as it lies on disk.
TEST_P(RealProgramEndSignalTest, EndsTheProgramCleanlyWithTheTextKept)
{
    const FileOnDisk kept = FileOnDisk::of(KeptText::path());
    ASSERT_NO_FATAL_FAILURE(openTheKeptText());
    EXPECT_TRUE(QFile::exists(lockFile));
    ASSERT_EQ(::kill(pid_t(program.processId()), GetParam()), 0);
    ASSERT_TRUE(program.waitForFinished(kHangLimitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_TRUE(FileOnDisk::of(KeptText::path()) == kept);
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
    theNextStartOffersTheText();
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, RealProgramEndSignalTest, ::testing::Values(SIGTERM, SIGINT), signalName);

TEST_F(RealProgramTest, AKilledProgramLeavesTheTextItKeptInTheBackground)
{
    ASSERT_NO_FATAL_FAILURE(openTheKeptText());
    program.kill();   // SIGKILL: nothing of the program runs any more
    ASSERT_TRUE(program.waitForFinished(kHangLimitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter));
    theNextStartOffersTheText();
}

// The program on a display of its own, driven through the X server: keys and clicks go in
// as the user's do, and the window that has the focus shows what the program shows.
class RealProgramOnADisplayTest : public RealProgramTest {
protected:
    void SetUp() override
    {
        RealProgramTest::SetUp();
        xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty() || server.display().isEmpty())
            GTEST_SKIP() << "no X server could be started, or xdotool is missing";
    }

    std::optional<QString> x(const QStringList &arguments) { return server.run(xdotool, arguments); }
    void keys(const QStringList &arguments) { ASSERT_TRUE(x(arguments)); }
    // The window that has the focus: its id.
    QString focusedWindow() { return x({QStringLiteral("getwindowfocus")}).value_or(QString()).trimmed(); }
    // What the display shows, for a failure's message: each visible window's id and name.
    std::string windowsShown()
    {
        QString shown;
        const QString ids = x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".*")})
                                .value_or(QString());
        for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            shown += id + QLatin1Char(' ') + x({QStringLiteral("getwindowname"), id}).value_or(QStringLiteral("?\n"));
        return (QStringLiteral("shown:\n") + shown + QStringLiteral("program running: ")
                + (program.state() == QProcess::Running ? QStringLiteral("yes") : QStringLiteral("no")))
            .toStdString();
    }
    void waitForFocusOn(const QString &title)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return x({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}) == title + QLatin1Char('\n'); },
            kHangLimitMs))
            << title.toStdString() << '\n' << windowsShown();
    }

    // The kept text is offered at start and opened ("Öffnen"); `typed` goes in at its end.
    void openTheKeptTextAndType(const QString &typed)
    {
        start(server.display());
        ASSERT_NO_FATAL_FAILURE(waitForFocusOn(QStringLiteral("Velorin")));
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("Return")}));
        ASSERT_NO_FATAL_FAILURE(waitForFocusOn(QStringLiteral("Unbenannt")));   // the editor holds it
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("ctrl+End")}));
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("type"), typed}));
    }

    OwnXServer server{QSize(1024, 768)};   // the editor window whole on the screen
    QString xdotool;
};

// The display goes away while the editor holds a text changed since it was last kept: Qt's
// display plugin ends the process on the spot, with exit(), and the program keeps the text and
// gives up the lock before it ends. That the keys typed into the text have arrived shows the
// window that the shortcut typed after them opens.
TEST_F(RealProgramOnADisplayTest, ADisplayThatGoesAwayLeavesTheTextKeptAndNoLock)
{
    const QString typed = QStringLiteral(" weiter");
    ASSERT_NO_FATAL_FAILURE(openTheKeptTextAndType(typed));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    ASSERT_NO_FATAL_FAILURE(waitForFocusOn(QStringLiteral("Lehrer - Fächer - Klassen -  Kurse")));
    EXPECT_TRUE(QFile::exists(lockFile));
    ASSERT_TRUE(server.kill());

    ASSERT_TRUE(program.waitForFinished(kHangLimitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);   // as Qt ends it
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter + typed));
    theNextStartOffersTheText();
}

// Another program holds the clipboard and has stopped answering (stopped, or stuck in a
// transfer): keys with Ctrl, which run the menus' enabling, and a shortcut are served as at any
// other time, and a shutdown's SIGTERM ends the program with the text kept.
TEST_F(RealProgramOnADisplayTest, AClipboardOwnerThatDoesNotAnswerHoldsNothingUp)
{
    const QString photo = folder.file(QStringLiteral("foto.png"));
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(grainPng());
    }
    OutsideClipboard owner(QStringLiteral("image/png"), photo, server.display());
    ASSERT_TRUE(owner.isServing());
    owner.hang();
    const QString typed = QStringLiteral(" weiter");
    ASSERT_NO_FATAL_FAILURE(openTheKeptTextAndType(typed));   // Ctrl+End, then the keys
    const QString more = QStringLiteral(" und mehr");
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("ctrl+Home"), QStringLiteral("ctrl+End")}));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("type"), more}));
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("ctrl+l")}));
    ASSERT_NO_FATAL_FAILURE(waitForFocusOn(QStringLiteral("Lehrer - Fächer - Klassen -  Kurse")));
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);

    ASSERT_TRUE(program.waitForFinished(kHangLimitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter + typed + more));
}

// How a session ends under the program: the signal of a shutdown, or the display going away.
struct SessionEnd {
    const char *name;
    int signal;   // 0: the display goes away
    int exitCode;
};

class RealProgramSessionEndTest : public RealProgramOnADisplayTest, public ::testing::WithParamInterface<SessionEnd> {
protected:
    // The session ends as the parameter says; the program ends through its own end, with no
    // lock left.
    void endTheSession()
    {
        EXPECT_TRUE(QFile::exists(lockFile));
        if (GetParam().signal != 0)
            ASSERT_EQ(::kill(pid_t(program.processId()), GetParam().signal), 0);
        else
            ASSERT_TRUE(server.kill());

        ASSERT_TRUE(program.waitForFinished(kHangLimitMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), GetParam().exitCode);
        EXPECT_FALSE(QFile::exists(lockFile));
    }
};

class RealProgramReadingTest : public RealProgramSessionEndTest {
protected:
    // A text whose reading takes seconds beyond the half second after which its progress
    // shows: many paragraphs of RTF.
    static QByteArray largeRtf()
    {
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 "
               + QByteArray("Ein Absatz eines langen Textes, {\\b fett} und {\\i schr\\'e4g}.\\par ").repeated(500000) + "}";
    }

    // "Text laden" of a large RTF file over the editor's changed text ("Ersetzen"), up to the
    // moment its progress shows: the text is being read then.
    void loadALargeTextOverTheChangedOne()
    {
        const QString file = texts.filePath(QStringLiteral("Langer Text.rtf"));
        {
            QFile large(file);
            ASSERT_TRUE(large.open(QIODevice::WriteOnly));
            large.write(largeRtf());
        }
        // "Text laden" lies at 25..55, 591..625 of the editor's content, the window's bottom
        // 662 pixels (a menubar may stand above).
        const QString editor = focusedWindow();
        const QString geometry = x({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), editor}).value_or(QString());
        const qsizetype height = geometry.indexOf(QStringLiteral("HEIGHT="));
        ASSERT_GE(height, 0) << geometry.toStdString();
        const int contentTop = QStringView(geometry).mid(height + 7).split(QLatin1Char('\n')).first().toInt() - 662;
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("mousemove"), QStringLiteral("--window"), editor, QStringLiteral("40"),
                                      QString::number(contentTop + 608), QStringLiteral("click"), QStringLiteral("1")}));
        ASSERT_NO_FATAL_FAILURE(waitForFocusOn(QStringLiteral("Velorin")));   // the changed text is asked about
        // "Abbruch", the default, has the focus; the key that moves it on reaches "Ersetzen".
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")}));
        ASSERT_NO_FATAL_FAILURE(waitForFocusOn(QStringLiteral("Text laden")));   // the file dialog
        const QString fileDialog = focusedWindow();
        // Its name only, as the dialog opens where the file is.
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("type"), QFileInfo(file).fileName()}));
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("Return")}));
        // The load's progress, a window of the same title.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QStringList shown = x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                             QStringLiteral("^Text laden$")})
                                              .value_or(QString())
                                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                return !shown.isEmpty() && !shown.contains(fileDialog);
            },
            kHangLimitMs))
            << "the file dialog " << fileDialog.toStdString() << '\n' << windowsShown();
    }
};

// The session ends while a file is read in place of the changed text: the reading stops and
// the program ends, with the changed text kept and no lock left. (An end that came only after
// the reading would find the new text in and no kept copy.)
TEST_P(RealProgramReadingTest, EndsTheProgramWithTheTextTheReadingWasToReplaceKept)
{
    const QString typed = QStringLiteral(" weiter");
    ASSERT_NO_FATAL_FAILURE(openTheKeptTextAndType(typed));
    ASSERT_NO_FATAL_FAILURE(loadALargeTextOverTheChangedOne());
    ASSERT_NO_FATAL_FAILURE(endTheSession());
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter + typed));
    theNextStartOffersTheText();
}

// The session ends while a photo from another program is being pasted and keys wait for it:
// its owner never hands it over but keeps the transfer waiting. The program ends at once, the
// placeholder taken back, with the text kept and no lock left: as it was before the paste, the
// keys that waited passed over; or, where the paste ended first (the transfer heard that the
// display went, or gave up after its time), with the keys that came before the end too.
class RealProgramPastingTest : public RealProgramSessionEndTest {};

TEST_P(RealProgramPastingTest, EndsTheProgramWithThePasteTakenBackAndTheTextKept)
{
    const QString photo = folder.file(QStringLiteral("foto.png"));
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(grainPng());
    }
    OutsideClipboard owner(QStringLiteral("image/png"), photo, server.display(), {QStringLiteral("silent"), QStringLiteral("300")});
    ASSERT_TRUE(owner.isServing());
    const QString typed = QStringLiteral(" weiter");
    ASSERT_NO_FATAL_FAILURE(openTheKeptTextAndType(typed));
    // Paste, until the photo is asked for: the editor may not know yet what the clipboard
    // holds (a Ctrl+V again while the paste is under way waits for it, as a key does).
    QDeadlineTimer limit(kHangLimitMs);
    do {
        ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
    } while (!owner.waitUntilAsked(1000) && !limit.hasExpired());
    ASSERT_TRUE(owner.waitUntilAsked(0));
    const QString more = QStringLiteral(" mehr");
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("type"), more}));
    ASSERT_NO_FATAL_FAILURE(endTheSession());
    // Where the display went, or where the paste gave up by itself before the end came (a
    // machine busy enough to take the transfer's whole time for the keys and the signal), the
    // keys that had come before: whatever came in first, nothing typed is lost.
    bool keptAsItWas = false;
    for (qsizetype count = 0; count <= more.size(); ++count)
        keptAsItWas = keptAsItWas || documentXmlHoldsText(KeptText::path(), kLetter + typed + more.left(count));
    EXPECT_TRUE(keptAsItWas);
    QFile kept(KeptText::path());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_FALSE(kept.readAll().contains("FTPicture"));   // the placeholder is not kept
    kept.close();
    theNextStartOffersTheText();
}

// The session ends while text dragged from another program is dropped into the editor and the
// program waits for it: the drag's source never hands it over. The program ends through its own
// end, the drop refused, with the text kept as it was and no lock left. (That the end stops the
// drop's wait at once, and that giving the drop's transfer up never waits for it, the control's
// and the transfer's own tests show, without a clock.)
class RealProgramDropTest : public RealProgramSessionEndTest {};

TEST_P(RealProgramDropTest, EndsTheProgramAtOnceWithTheDropRefusedAndTheTextKept)
{
    const QString typed = QStringLiteral(" weiter");
    ASSERT_NO_FATAL_FAILURE(openTheKeptTextAndType(typed));
    // The middle of the editor's window lies in its text.
    const QString editor = focusedWindow();
    const QString geometry = x({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), editor}).value_or(QString());
    const auto value = [&geometry](const QString &name) {
        const qsizetype at = geometry.indexOf(name + QLatin1Char('='));
        return at < 0 ? -1 : QStringView(geometry).mid(at + name.size() + 1).split(QLatin1Char('\n')).first().toInt();
    };
    ASSERT_GT(value(QStringLiteral("WIDTH")), 0) << geometry.toStdString();
    OutsideDrag drag(editor.toULongLong(), QPoint(value(QStringLiteral("WIDTH")) / 2, value(QStringLiteral("HEIGHT")) / 2),
                     QStringLiteral("text/plain"), "XY", {QStringLiteral("silent"), QStringLiteral("300")}, server.display());
    ASSERT_TRUE(drag.waitFor("asked")) << drag.said().constData();
    ASSERT_NO_FATAL_FAILURE(endTheSession());
    EXPECT_TRUE(documentXmlHoldsText(KeptText::path(), kLetter + typed));
    theNextStartOffersTheText();
}

INSTANTIATE_TEST_SUITE_P(EachEnd, RealProgramDropTest,
                         ::testing::Values(SessionEnd{"SIGTERM", SIGTERM, 0}, SessionEnd{"SIGINT", SIGINT, 0},
                                           SessionEnd{"DisplayGone", 0, 1}),
                         [](const ::testing::TestParamInfo<SessionEnd> &info) { return std::string(info.param.name); });

// The session ends while the kept text is offered at the start, or while it is being read
// after "Öffnen": the program ends without opening it any further, and the kept text stays as
// it is, offered at the next start. The kept text holds a paragraph more than a text holds, so
// that a reading to its end would refuse it and set it aside; its reading takes seconds.
class RealProgramKeptTextOfferTest : public RealProgramSessionEndTest {
protected:
    void SetUp() override
    {
        RealProgramSessionEndTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(growTheKeptText());
    }

    // The kept text's paragraph repeated, between the kept file's own head and tail, written a
    // block at a time.
    void growTheKeptText()
    {
        QFile file(KeptText::path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        file.close();
        const qsizetype start = kept.indexOf("<FTParagraph ");
        const qsizetype end = kept.lastIndexOf("</FTParagraph>") + qsizetype(sizeof "</FTParagraph>" - 1);
        ASSERT_TRUE(start > 0 && end > start && kept.count("<FTParagraph ") == 1) << kept.toStdString();
        constexpr qint64 kParagraphs = platform::limits::TextParagraphs + 1;
        constexpr qint64 kBlock = 4096;
        const QByteArray block = kept.sliced(start, end - start).repeated(kBlock);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const auto write = [&](QByteArrayView bytes) {
            ASSERT_EQ(file.write(bytes.data(), bytes.size()), bytes.size());
            hash.addData(bytes);
        };
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        write(QByteArrayView(kept).first(start));
        for (qint64 written = 0; written < kParagraphs; written += kBlock)
            write(QByteArrayView(block).first(std::min(kBlock, kParagraphs - written) * (end - start)));
        write(QByteArrayView(kept).sliced(end));
        file.close();
        keptHash = hash.result();
    }

    // The program started, up to its question about the kept text.
    void startUpToTheOffer()
    {
        start(server.display());
        ASSERT_NO_FATAL_FAILURE(waitForFocusOn(QStringLiteral("Velorin")));
    }

    // The kept text as it was written, under its own name, and nothing set aside beside it.
    void expectTheKeptTextUntouched()
    {
        QFile file(KeptText::path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        ASSERT_TRUE(hash.addData(&file));
        EXPECT_EQ(hash.result(), keptHash);
        EXPECT_EQ(QFileInfo(KeptText::path()).dir().entryList({QStringLiteral("*nicht geöffnet*")}), QStringList());
    }

    QByteArray keptHash;
};

TEST_P(RealProgramKeptTextOfferTest, AnEndWhileTheKeptTextIsOfferedLeavesItOffered)
{
    ASSERT_NO_FATAL_FAILURE(startUpToTheOffer());
    ASSERT_NO_FATAL_FAILURE(endTheSession());
    expectTheKeptTextUntouched();
    theNextStartOffersTheText();
}

TEST_P(RealProgramKeptTextOfferTest, AnEndWhileTheKeptTextIsReadLeavesItOffered)
{
    ASSERT_NO_FATAL_FAILURE(startUpToTheOffer());
    ASSERT_NO_FATAL_FAILURE(keys({QStringLiteral("key"), QStringLiteral("Return")}));   // "Öffnen"
    // The reading's progress shows.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Text laden$")})
                        .value_or(QString())
                        .trimmed()
                        .isEmpty();
        },
        kHangLimitMs))
        << windowsShown();
    ASSERT_NO_FATAL_FAILURE(endTheSession());
    expectTheKeptTextUntouched();
    theNextStartOffersTheText();
}

INSTANTIATE_TEST_SUITE_P(EachEnd, RealProgramKeptTextOfferTest,
                         ::testing::Values(SessionEnd{"SIGTERM", SIGTERM, 0}, SessionEnd{"SIGINT", SIGINT, 0},
                                           SessionEnd{"DisplayGone", 0, 1}),
                         [](const ::testing::TestParamInfo<SessionEnd> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EachEnd, RealProgramPastingTest,
                         ::testing::Values(SessionEnd{"SIGTERM", SIGTERM, 0}, SessionEnd{"SIGINT", SIGINT, 0},
                                           SessionEnd{"DisplayGone", 0, 1}),
                         [](const ::testing::TestParamInfo<SessionEnd> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EachEnd, RealProgramReadingTest,
                         ::testing::Values(SessionEnd{"SIGTERM", SIGTERM, 0}, SessionEnd{"SIGINT", SIGINT, 0},
                                           SessionEnd{"DisplayGone", 0, 1}),
                         [](const ::testing::TestParamInfo<SessionEnd> &info) { return std::string(info.param.name); });

} // namespace
