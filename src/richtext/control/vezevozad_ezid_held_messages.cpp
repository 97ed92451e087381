#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/outside_refusal.h"

#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <utility>
#include <vector>

// What the control says as a transfer from another program ends (a paste's or a drop's: the
// data refused, or not come) is told once the input that came while it waited has acted, in
// its order: a message's window would take that input from the text.

namespace {

using Message = outside_refusal::Message;

void showAtOnce(const Message &message)
{
    platform::dialogs().message(message.first, message.second);
}

// Tells the messages once the input that has come has acted on the text. When something waits
// for the transfer (the key or command it settles for, the drop to be answered) that acts first:
// they are told in the event loop's next pass.
void tellAfterTheInput(std::vector<Message> messages, bool somethingWaits)
{
    auto inputThenMessages = [messages = std::move(messages)] {
        QCoreApplication::processEvents();   // the input that has come, handed on in its order
        for (const Message &message : messages)
            showAtOnce(message);
    };
    if (somethingWaits)
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(inputThenMessages), Qt::QueuedConnection);
    else
        inputThenMessages();
}

} // namespace

void VezevozadEzid::tell(const Message &message) const
{
    if (heldMessages_)
        heldMessages_->push_back(message);
    else
        showAtOnce(message);
}

void VezevozadEzid::holdingMessages(const std::function<void()> &transferEnds, bool somethingWaits)
{
    if (heldMessages_) {
        transferEnds();   // within another transfer's end, which tells them
        return;
    }
    std::vector<Message> messages;
    {
        heldMessages_.emplace();
        const auto held = qScopeGuard([this, &messages] { messages = std::move(*std::exchange(heldMessages_, std::nullopt)); });
        transferEnds();
    }
    if (!messages.empty())
        tellAfterTheInput(std::move(messages), somethingWaits);   // the control may be gone then
}
