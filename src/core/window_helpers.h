#pragma once

#include <QString>

#include <functional>

class QFont;
class QWidget;

// Helpers every window uses: centring itself, coming to the front and the non-modal message
// window.
namespace globalsModule {

// Moves the window to the middle of the main screen (whole pixels; the menu bar and
// the window's title bar are not taken into account).
void WindowToCenter(QWidget &window);

// Shows the window above the program's other windows, with the keyboard focus.
void bringToFront(QWidget &window);

// Shows a text in the message window without waiting for the user. The window layer
// installs the window's filler; without one the text goes to a plain message box.
using MessagePresenter = std::function<void(const QString &text)>;
void setMessagePresenter(MessagePresenter presenter);
void ShowMessage(const QString &text);

// The width at which the message window wraps its text.
inline constexpr int MessageTextWidth = 622;

// The height of `text` in `font` wrapped at `MessageTextWidth` (line ends inside the
// text start new lines).
int messageTextHeight(const QFont &font, const QString &text);

} // namespace globalsModule
