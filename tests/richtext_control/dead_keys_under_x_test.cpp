// Dead keys on a real X display with a German keyboard: ´ ` ^ and ¨ followed by a letter reach
// the control as the input method's commit and must arrive in the text, as must the umlauts and
// the characters typed with AltGr (which is no Ctrl shortcut). The test starts its own X server
// (Xvfb), sets the German layout (setxkbmap de), runs this test program again on that display as
// the typing window, and types through the X test extension (xdotool) on the key codes of the
// German map. It is skipped where no X server can be started.
#include "control_host.h"
#include "input_events.h"
#include "support/own_x_server.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

const char *const kWindowVariable = "VELORIN_DEAD_KEY_WINDOW";
const QString kTextMark = QStringLiteral("Text im Fenster: ");
constexpr int kLimitMs = 60000;   // only against hangs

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

TEST(ControlDeadKeysUnderX, AGermanKeyboardsCharactersArriveInTheText)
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
    // The server keeps it: every key below is one of the German map's own key codes.
    const std::optional<QString> keyboard = server.run(setxkbmap, {QStringLiteral("-query")});
    ASSERT_TRUE(keyboard && keyboard->contains(QRegularExpression(QStringLiteral("layout:\\s+de\\n"))))
        << keyboard.value_or(QString()).toStdString();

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

    // What a person types on a German keyboard, one character at a time (a dead key and its
    // letter make one): R e n ´ e ␣ Z o ¨ e, the grave (Shift+´) and the circumflex, the AltGr
    // characters, the umlauts and ß, and ! to end. Each character is typed when the one before
    // it has arrived.
    const QStringList characters = {
        "R", "e", "n", "dead_acute e", "space", "Z", "o", "ISO_Level3_Shift+udiaeresis e", "space",
        "shift+dead_acute e", "dead_circumflex o", "space",
        "ISO_Level3_Shift+q", "ISO_Level3_Shift+e", "ISO_Level3_Shift+7", "ISO_Level3_Shift+8",
        "ISO_Level3_Shift+9", "ISO_Level3_Shift+0", "ISO_Level3_Shift+ssharp", "ISO_Level3_Shift+plus",
        "ISO_Level3_Shift+less", "ISO_Level3_Shift+m", "space",
        "adiaeresis", "odiaeresis", "udiaeresis", "ssharp", "shift+adiaeresis", "shift+odiaeresis",
        "shift+udiaeresis", "shift+1"};
    for (const QString &character : characters) {
        for (const QString &key : character.split(QLatin1Char(' ')))
            ASSERT_TRUE(server.run(xdotool, {QStringLiteral("key"), key})) << character.toStdString();
        ASSERT_TRUE(waitForLines(lines.size())) << character.toStdString();
    }
    ASSERT_TRUE(window.waitForFinished(kLimitMs));
    ASSERT_TRUE(lines.last().startsWith(kTextMark)) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.last().mid(kTextMark.size()), QStringLiteral("René Zoë èô @€{[]}\\~|µ äöüßÄÖÜ!"));
}
