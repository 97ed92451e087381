#pragma once

#include <QPointer>

// The one open window of a window class: its accessor creates it when none is open, and
// a window that closes is forgotten at once, even before it is deleted, so the next use
// of the accessor builds a fresh one.
template <class Window>
class SingleWindow {
public:
    // The open window, or a new one made by `create`.
    template <class Create>
    static Window *get(Create create)
    {
        if (!window())
            window() = create();
        return window();
    }

    // The open window, or nullptr.
    static Window *current() { return window(); }

    // Called when the window closes.
    static void forget() { window().clear(); }

private:
    static QPointer<Window> &window()
    {
        static QPointer<Window> open;
        return open;
    }
};
