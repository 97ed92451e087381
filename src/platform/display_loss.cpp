#include "platform/display_loss.h"

#include <thread>
#include <utility>

namespace platform {

namespace {

std::function<void()> whenLost;
std::thread::id owner;
QtMessageHandler previousHandler = nullptr;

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
}

DisplayLoss::~DisplayLoss()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    whenLost = nullptr;
}

} // namespace platform
