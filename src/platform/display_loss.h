#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace platform {

// While an object lives, `lost` runs when the connection to the display breaks. Qt's display
// plugins then end the process at once, with exit() from inside the event loop, and exit's own
// handlers come too late: statics the program made after them are gone by then. The last
// moment with everything in place is the warning the plugin gives just before, which passes
// through Qt's message handler: there `lost` runs, once, and only in the thread that made the
// object (elsewhere it would race with that thread). A write to the broken connection before
// then fails rather than ending the process (SIGPIPE is ignored while the object lives). One
// object at a time.
class DisplayLoss {
public:
    explicit DisplayLoss(std::function<void()> lost);
    ~DisplayLoss();
    DisplayLoss(const DisplayLoss &) = delete;
    DisplayLoss &operator=(const DisplayLoss &) = delete;
};

// Whether a message of Qt's says that the connection to the display broke.
bool saysTheDisplayBroke(QtMsgType type, const QString &message);

} // namespace platform
