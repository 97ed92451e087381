#pragma once

#include <QString>

#include <functional>

class QFont;

// The non-modal message window every window may use: where a text goes and how tall it is.
namespace globalsModule {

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
