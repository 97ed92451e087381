#pragma once

#include <QString>

// Whether the program can show windows, looked at before the application object is made:
// without a display Qt itself would end the program with advice to reinstall it.
namespace platform {

// What decides where windows appear, as the process's environment holds it.
struct DisplayEnvironment {
    QString platform;         // QT_QPA_PLATFORM: when set, Qt is told what to use and is not second-guessed
    QString x11Display;       // DISPLAY, e.g. ":0", ":1.0", "localhost:10.0"
    QString waylandDisplay;   // WAYLAND_DISPLAY: a socket name in the runtime folder, or a path
    QString runtimeFolder;    // XDG_RUNTIME_DIR
    QString x11SocketFolder = QStringLiteral("/tmp/.X11-unix");   // where local X displays listen
};

// The environment of this process.
DisplayEnvironment displayEnvironment();

// Empty when a display can be reached; otherwise the one line that says what is missing and
// how to start the program (`command`) instead. A display on another machine ("host:10.0",
// as a forwarded SSH session has) is taken as reachable; a local one must accept a connection.
QString missingDisplay(const DisplayEnvironment &environment, const QString &command);

} // namespace platform
