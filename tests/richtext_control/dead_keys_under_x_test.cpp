// Dead keys on a real X display with a German keyboard: ´ and ¨ followed by a letter reach the
// control as the input method's commit and must arrive in the text. The test starts its own X
// server (Xvfb), sets the German layout (setxkbmap de), runs this test program again on that
// display as the typing window, and types through the X test extension (xdotool). It is skipped
// where no X server can be started.
#include "control_host.h"
#include "input_events.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const char *const kWindowVariable = "VELORIN_DEAD_KEY_WINDOW";
const QString kTextMark = QStringLiteral("Text im Fenster: ");
constexpr int kLimitMs = 60000;   // only against hangs

// An X server of its own on a free display, stopped at the end.
class OwnXServer {
public:
    OwnXServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("800x600x24")});
        if (!server_.waitForStarted(kLimitMs))
            return;
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(kLimitMs))
            number += server_.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return;
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~OwnXServer()
    {
        server_.terminate();
        server_.waitForFinished(kLimitMs);
    }
    OwnXServer(const OwnXServer &) = delete;
    OwnXServer &operator=(const OwnXServer &) = delete;

    QString display() const { return display_; }

    // Runs an X client to its end on this display; true when it succeeded.
    bool run(const QString &program, const QStringList &arguments) const
    {
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        client.setProcessEnvironment(environment);
        client.start(program, arguments);
        return client.waitForFinished(kLimitMs) && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    }

private:
    QProcess server_;
    QString display_;
};

} // namespace

// Run by the test below on its X display: a window with the editing control writes out its
// text after every change, until the text ends with "!".
TEST(ControlDeadKeysUnderX, TypingWindow)
{
    if (!qEnvironmentVariableIsSet(kWindowVariable))
        GTEST_SKIP() << "only as the typing window of the test on an X display";
    EditHost host;
    host.control->TextChanged = [&host] {
        std::printf("%s%s\n", qPrintable(kTextMark), input_events::text(host.control).toUtf8().constData());
        std::fflush(stdout);
    };
    host.window.move(0, 0);
    host.window.activateWindow();
    host.control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.control->hasFocus() && host.window.isActiveWindow(); }, kLimitMs));
    std::printf("bereit\n");
    std::fflush(stdout);
    EXPECT_TRUE(QTest::qWaitFor([&] { return input_events::text(host.control).endsWith(QLatin1Char('!')); }, kLimitMs));
}

// Held back from the regular runs: one dead key of the sentence is lost in about every second
// run. The German layout does not reach this X server (setxkbmap succeeds, yet the server keeps
// the US map), so xdotool binds each dead key to a spare key code for one press and unbinds it;
// when the window reads the changed map only after the unbinding, the press carries no symbol
// and the compose step never sees the dead key. Run it with --gtest_also_run_disabled_tests.
TEST(ControlDeadKeysUnderX, DISABLED_AGermanKeyboardsDeadKeysArriveInTheText)
{
    if (qEnvironmentVariableIsSet(kWindowVariable))
        GTEST_SKIP();
    const QString setxkbmap = QStandardPaths::findExecutable(QStringLiteral("setxkbmap"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (setxkbmap.isEmpty() || xdotool.isEmpty())
        GTEST_SKIP() << "setxkbmap or xdotool is missing";
    OwnXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started";
    ASSERT_TRUE(server.run(setxkbmap, {QStringLiteral("de")}));

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("compose"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QString::fromLatin1(kWindowVariable), QStringLiteral("1"));
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ControlDeadKeysUnderX.TypingWindow")});
    // The window's own lines so far (the test framework's are left out); waits for one more
    // line than `count`.
    QStringList lines;
    const auto waitForLines = [&](qsizetype count) {
        while (lines.size() <= count && window.waitForReadyRead(kLimitMs)) {
            while (window.canReadLine()) {
                const QString line = QString::fromUtf8(window.readLine()).chopped(1);
                if (line == QStringLiteral("bereit") || line.startsWith(kTextMark))
                    lines << line;
            }
        }
        return lines.size() > count;
    };
    ASSERT_TRUE(waitForLines(0) && lines.last() == QStringLiteral("bereit")) << lines.join(u'\n').toStdString();

    // R e n ´ e ␣ Z o ` e ␣ ^ o !: the dead keys of the German keyboard that need no AltGr. Each
    // character is typed when the one before it has arrived, as a person types.
    const QStringList characters = {"R", "e", "n", "dead_acute e", "space", "Z", "o", "dead_grave e",
                                    "space", "dead_circumflex o", "exclam"};
    for (const QString &character : characters) {
        for (const QString &key : character.split(QLatin1Char(' ')))
            ASSERT_TRUE(server.run(xdotool, {QStringLiteral("key"), key})) << character.toStdString();
        ASSERT_TRUE(waitForLines(lines.size())) << character.toStdString();
    }
    ASSERT_TRUE(window.waitForFinished(kLimitMs));
    ASSERT_TRUE(lines.last().startsWith(kTextMark)) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.last().mid(kTextMark.size()), QStringLiteral("René Zoè ô!"));
}
