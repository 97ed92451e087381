#pragma once

#include <functional>

namespace platform {

// Runs the event loop for all but input until `ended` holds: signals, a display that goes
// away, repaints, timers and what other threads post are served, and the user's keys, clicks
// and requests to close a window wait, in their order, for the event loop after. `ended` is
// asked before each wait; whatever makes it hold must post an event (a queued signal) to wake
// the wait.
void serveHoldingInput(const std::function<bool()> &ended);

} // namespace platform
