#pragma once

// Work the user waits for: while a BusyCursor lives, the whole application shows the busy
// cursor.
namespace platform {

class BusyCursor {
public:
    // What the work follows. After a dialog, the event loop first draws what is due, taking no
    // input meanwhile: the dialog is gone from the screen before the work begins.
    enum class After { Input, Dialog };

    explicit BusyCursor(After after = After::Input);
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace platform
