/*
 * Finds out whether a display server can be reached and, if not, words the German message that
 * says why. displayEnvironment copies the environment variables, and missingDisplay judges that
 * copy alone, trying X11 before Wayland and returning an empty string at the first one that will
 * do. A local server is tested by connecting to its Unix socket and closing the connection at
 * once, with nothing sent.
 */
#include "display_check.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// True when a server accepts a connection on the Unix socket `path`; with `abstract`, on the
// socket of that name in Linux's abstract namespace (where X servers listen as well).
bool accepts(const QString &path, bool abstract)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    const std::size_t offset = abstract ? 1 : 0;
    // The strict limit leaves a zero byte after the longest name; an abstract name has one byte
    // less, since it starts after a leading zero.
    if (name.isEmpty() || std::size_t(name.size()) + offset >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + offset, name.constData(), std::size_t(name.size()));
    const int handle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return false;
    // Counts just the bytes in use, because in the abstract namespace trailing zeros would belong
    // to the name and address another socket.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(name.size()));
    const bool connected = ::connect(handle, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(handle);
    return connected;
}

bool x11Reachable(const DisplayEnvironment &environment)
{
    // [host]:number[.screen]; "unix" and no host mean this machine.
    static const QRegularExpression form(QStringLiteral("^([^:]*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch match = form.match(environment.x11Display);
    if (!match.hasMatch())
        return false;
    const QString host = match.captured(1);
    // A display on another host, such as "localhost:10.0", counts as reachable without a
    // connection being tried.
    if (!host.isEmpty() && host != u"unix")
        return true;
    // The screen number plays no part: ":1.0" leads to the socket X1. Either form of the socket is
    // enough.
    const QString socket = QDir(environment.x11SocketFolder).filePath(QLatin1Char('X') + match.captured(2));
    return accepts(socket, false) || accepts(socket, true);
}

bool waylandReachable(const DisplayEnvironment &environment)
{
    const QString &name = environment.waylandDisplay;
    // An absolute path stands by itself; a plain name such as "wayland-0" is looked up in the
    // runtime folder and fails without one.
    if (QDir::isAbsolutePath(name))
        return accepts(name, false);
    return !environment.runtimeFolder.isEmpty() && accepts(QDir(environment.runtimeFolder).filePath(name), false);
}

QString unreachable(const DisplayEnvironment &environment)
{
    QStringList named;
    if (!environment.x11Display.isEmpty())
        named << QStringLiteral("„%1“ (DISPLAY)").arg(environment.x11Display);
    if (!environment.waylandDisplay.isEmpty())
        named << QStringLiteral("„%1“ (WAYLAND_DISPLAY)").arg(environment.waylandDisplay);
    if (named.isEmpty())
        return QStringLiteral("es ist keine Bildschirmanzeige eingestellt (DISPLAY und WAYLAND_DISPLAY sind leer)");
    if (named.size() == 1)
        return QStringLiteral("die Bildschirmanzeige %1 ist nicht erreichbar").arg(named.first());
    return QStringLiteral("die Bildschirmanzeigen %1 sind nicht erreichbar").arg(named.join(QStringLiteral(" und ")));
}

} // namespace

DisplayEnvironment displayEnvironment()
{
    DisplayEnvironment environment;
    // An unset variable reads as an empty string, so unset and empty are treated alike.
    environment.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    environment.x11Display = qEnvironmentVariable("DISPLAY");
    environment.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    environment.runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return environment;
}

QString missingDisplay(const DisplayEnvironment &environment, const QString &command)
{
    // A platform chosen explicitly, such as "offscreen", skips both checks.
    if (!environment.platform.isEmpty())
        return QString();
    if (!environment.x11Display.isEmpty() && x11Reachable(environment))
        return QString();
    if (!environment.waylandDisplay.isEmpty() && waylandReachable(environment))
        return QString();
    return QStringLiteral("Velorin kann kein Fenster öffnen: %1. Bitte in einer Desktop-Sitzung starten oder ohne "
                          "Bildschirm mit „xvfb-run -a %2“.")
        .arg(unreachable(environment), command);
}

} // namespace platform
