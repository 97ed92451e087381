#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// An X server of its own (Xvfb) on a free display, stopped at the end. It is told not to reset
// when its last client leaves: a reset brings back the US layout, and setxkbmap is such a last
// client. Its screen is 800 by 600 pixels unless given. Where no X server can be started,
// display() is empty.
class OwnXServer {
public:
    explicit OwnXServer(QSize screen = QSize(800, 600));
    ~OwnXServer();
    OwnXServer(const OwnXServer &) = delete;
    OwnXServer &operator=(const OwnXServer &) = delete;

    QString display() const { return display_; }

    // Runs an X client to its end on this display: what it wrote, nothing when it failed.
    std::optional<QString> run(const QString &program, const QStringList &arguments) const;
    // Runs this test program on this display (platform xcb) with the environment variable
    // `variable` set, for the tests `filter` names (they run only where it is set), and the
    // server's process id in kOwnXServerVariable: what the test framework said, all of it.
    QString runThisProgram(const QString &filter, const char *variable) const;
    // Ends the server at once, as a display goes away under its clients; true once it has ended.
    bool kill();
    // The server stops answering its clients, as one that hangs, until it goes on (or ends).
    void hang();
    void goOn();

private:
    void signal(int number) const;

    QProcess server_;
    QString display_;
};

// The environment variable in which runThisProgram() hands the tests the X server's process id.
inline constexpr char kOwnXServerVariable[] = "VELORIN_OWN_X_SERVER";

// Runs the tests `filter` names, `count` of them, in this test program again on an X server of
// its own, with the environment variable `variable` set (the tests run only where it is set):
// all of them must pass. Called where the variable is set, and where no X server can be
// started, the calling test is skipped. The test framework's verdict counts, not the exit
// status: under the sanitizers the display's plugin leaves a report of its own (D-Bus) that
// sets it.
void expectAllPassOnOwnDisplay(const QString &filter, const char *variable, int count);
