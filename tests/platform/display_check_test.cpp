/*
 * Checks the test made before the program opens a window: missingDisplay() gives an empty text if
 * a display can be used, or one German line saying what is missing and how to start. Local servers
 * in a temporary folder play the displays, and the settings are passed in a struct, so neither the
 * desktop nor the variables of the test's own process matter.
 */
#include "platform/display_check.h"

#include <QLocalServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A display server standing in a temporary folder: X displays 5 and Wayland "wayland-7"
// accept connections there; nothing listens for X display 6 or "wayland-8".
class DisplayCheckTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no case is judged without its
    // servers.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(x11.listen(folder.filePath(QStringLiteral("X5"))));
        ASSERT_TRUE(wayland.listen(folder.filePath(QStringLiteral("wayland-7"))));
    }

    // Both socket folders point to the same place; the names "X5" and "wayland-7" can't clash
    // there.
    platform::DisplayEnvironment environment(const QString &platform, const QString &x11Display,
                                             const QString &waylandDisplay)
    {
        // The parameter named platform doesn't hide the namespace, because a name before "::" is
        // never looked up as a variable.
        platform::DisplayEnvironment environment;
        environment.platform = platform;
        environment.x11Display = x11Display;
        environment.waylandDisplay = waylandDisplay;
        environment.runtimeFolder = folder.path();
        environment.x11SocketFolder = folder.path();
        return environment;
    }

    // Members are destroyed in reverse order, so the servers close before their folder is deleted.
    QTemporaryDir folder;
    QLocalServer x11;
    QLocalServer wayland;
};

TEST_F(DisplayCheckTest, AReachableDisplayOrANamedPlatformLetsTheProgramStart)
{
    struct Case {
        const char *platform, *x11, *wayland;
    };
    // ":5", ":5.0" and "unix:5" all lead to the socket X5, the screen number after the dot being
    // ignored. "localhost:10.0" passes although the folder has no X10.
    const Case cases[] = {
        {"offscreen", "", ""},            // the platform is named: Qt is not second-guessed
        {"", ":5", ""},
        {"", ":5.0", ""},
        {"", "unix:5", ""},
        {"", "localhost:10.0", ""},       // another machine's display, as SSH forwards it
        {"", "", "wayland-7"},
        {"", ":6", "wayland-7"},          // either one will do
        {"", "", "@ABSOLUTE@"},
    };
    for (const Case &c : cases) {
        // The folder's path is known only at run time, so the last row holds a marker that is
        // replaced here; the other rows pass through unchanged.
        const QString wayland = QString::fromUtf8(c.wayland)
                                    .replace(QStringLiteral("@ABSOLUTE@"), folder.filePath(QStringLiteral("wayland-7")));
        SCOPED_TRACE(std::string(c.x11) + " / " + wayland.toStdString());
        // A null QString equals an empty one, so this accepts either as "nothing missing".
        EXPECT_EQ(platform::missingDisplay(environment(QString::fromUtf8(c.platform), QString::fromUtf8(c.x11), wayland),
                                           QStringLiteral("velorin")),
                  QString());
    }
}

TEST_F(DisplayCheckTest, WithoutADisplayOneLineSaysWhatIsMissingAndHowToStart)
{
    struct Case {
        const char *x11, *wayland, *expected;
    };
    // The text names just the displays that are set: none gives both variable names, one the
    // singular, two the plural. "kein Display" has no colon and display number and is reported as
    // unreachable.
    const Case cases[] = {
        {"", "",
         "Velorin kann kein Fenster öffnen: es ist keine Bildschirmanzeige eingestellt (DISPLAY und WAYLAND_DISPLAY "
         "sind leer). Bitte in einer Desktop-Sitzung starten oder ohne Bildschirm mit „xvfb-run -a ~/Velorin/velorin“."},
        {":6", "",
         "Velorin kann kein Fenster öffnen: die Bildschirmanzeige „:6“ (DISPLAY) ist nicht erreichbar. Bitte in einer "
         "Desktop-Sitzung starten oder ohne Bildschirm mit „xvfb-run -a ~/Velorin/velorin“."},
        {":6", "wayland-8",
         "Velorin kann kein Fenster öffnen: die Bildschirmanzeigen „:6“ (DISPLAY) und „wayland-8“ (WAYLAND_DISPLAY) "
         "sind nicht erreichbar. Bitte in einer Desktop-Sitzung starten oder ohne Bildschirm mit „xvfb-run -a "
         "~/Velorin/velorin“."},
        {"kein Display", "",
         "Velorin kann kein Fenster öffnen: die Bildschirmanzeige „kein Display“ (DISPLAY) ist nicht erreichbar. Bitte "
         "in einer Desktop-Sitzung starten oder ohne Bildschirm mit „xvfb-run -a ~/Velorin/velorin“."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.x11) + " / " + c.wayland);
        // The second argument is the start command, which the message repeats after "xvfb-run -a".
        EXPECT_EQ(platform::missingDisplay(environment(QString(), QString::fromUtf8(c.x11), QString::fromUtf8(c.wayland)),
                                           QStringLiteral("~/Velorin/velorin")),
                  QString::fromUtf8(c.expected));
    }
}

} // namespace
