/*
 * Asks `ended` before processing any events, so a condition that already holds returns without
 * waiting.
 */
#include "platform/held_input.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace platform {

void serveHoldingInput(const std::function<bool()> &ended)
{
    while (!ended())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace platform
