/*
 * Hands a message text to the installed presenter or, without one, to the platform's message
 * dialog, and measures how tall a wrapped text becomes.
 */
#include "window_helpers.h"

#include "platform/dialogs.h"

#include <QFontMetrics>

namespace globalsModule {

namespace {

MessagePresenter &installedPresenter()
{
    // Built on first use, so a presenter can be installed even while other static objects are
    // still being initialized.
    static MessagePresenter presenter;
    return presenter;
}

constexpr int MeasuringHeight = 1400;

} // namespace

void setMessagePresenter(MessagePresenter presenter)
{
    installedPresenter() = std::move(presenter);
}

void ShowMessage(const QString &text)
{
    if (const MessagePresenter &presenter = installedPresenter())
        presenter(text);
    else
        platform::dialogs().message(text);
}

int messageTextHeight(const QFont &font, const QString &text)
{
    // Measured with the screen's metrics, which the window's label draws with.
    const QRect bounds = QFontMetrics(font).boundingRect(
        QRect(0, 0, MessageTextWidth, MeasuringHeight), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return bounds.height();
}

} // namespace globalsModule
