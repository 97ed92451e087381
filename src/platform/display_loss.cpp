#include "platform/display_loss.h"

#include <csignal>
#include <thread>
#include <utility>

namespace platform {

namespace {

std::function<void()> whenLost;
std::thread::id owner;
QtMessageHandler previousHandler = nullptr;
struct sigaction previousPipe = {};

void takeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (whenLost && std::this_thread::get_id() == owner && saysTheDisplayBroke(type, message))
        std::exchange(whenLost, nullptr)();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

bool saysTheDisplayBroke(QtMsgType type, const QString &message)
{
    // What the X11 plugin says (from its own check and from Xlib's) and the Wayland plugin.
    return type != QtDebugMsg && type != QtInfoMsg
           && (message.startsWith(QLatin1String("The X11 connection broke"))
               || message.startsWith(QLatin1String("The Wayland connection broke")));
}

DisplayLoss::DisplayLoss(std::function<void()> lost)
{
    whenLost = std::move(lost);
    owner = std::this_thread::get_id();
    previousHandler = qInstallMessageHandler(takeMessage);
    // A write to the display's connection once it broke (the answer to a drop from another
    // program, a repaint) would end the process at once by SIGPIPE, before the display's plugin
    // says so: it fails instead, and the plugin's notice follows.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previousPipe);
}

DisplayLoss::~DisplayLoss()
{
    ::sigaction(SIGPIPE, &previousPipe, nullptr);
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    whenLost = nullptr;
}

} // namespace platform
