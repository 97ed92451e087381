#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/outside_flavour.h"
#include "richtext/control/outside_refusal.h"

#include "platform/busy_cursor.h"
#include "platform/clipboard_transfer.h"
#include "platform/held_input.h"

#include <QMimeData>

// A drop from another program on the X display. Its data comes as a paste from another program
// does: through a transfer on a thread of its own, within the transfer's bound, asked of the
// drag's source ("XdndSelection") with the time of the drop. The source may forget the data
// once the drop is answered, so the drop waits for it; the event loop goes on meanwhile for all
// but input (signals, a display that goes away, repaints), and the keys and clicks that come
// meanwhile act after the drop, in their order, and before any message of why it was refused.
// The end of a session stops the wait (cancelPendingPaste): the drop is refused and the text
// stays as it was.

namespace {

using outside_flavour::Kind;
using Outcome = platform::ClipboardTransfer::Outcome;

// Why the data of a drop did not go in, where the transfer's outcome says so (but for a photo
// beyond the limits, which the control tells of).
std::optional<outside_refusal::Message> notDropped(Outcome outcome)
{
    return outside_refusal::message(outcome, {QStringLiteral("Das Abgelegte"),
                                              QStringLiteral("Ziehen Sie es im anderen Programm noch einmal herüber."),
                                              QStringLiteral("Das Programm, aus dem es gezogen wurde, antwortet zu langsam oder gar nicht.")});
}

} // namespace

std::unique_ptr<QMimeData> VezevozadEzid::fetchOutsideDrop(const QMimeData &offered, uint32_t time)
{
    const outside_flavour::Flavour *flavour = outside_flavour::dropped(offered.formats(), allowPictures);
    if (!flavour || dropTransfer_)
        return nullptr;   // nothing a drop takes, or a drop within a drop
    const platform::BusyCursor busy;
    std::unique_ptr<platform::ClipboardTransfer> transfer;
    // What its end says is told once the drop is answered and the input that came meanwhile
    // has acted.
    holdingMessages([&] {
        dropTransfer_ = std::make_unique<platform::ClipboardTransfer>(
            QByteArray(), flavour->name, outside_flavour::bytesLimit(flavour->kind),
            platform::ClipboardSelection{"XdndSelection", time});
        // Its end only wakes the wait, which looks at the outcome.
        connect(dropTransfer_.get(), &platform::ClipboardTransfer::finished, this, [] {}, Qt::QueuedConnection);
        dropTransfer_->start();
        platform::serveHoldingInput([this] { return !dropTransfer_ || dropTransfer_->outcome() != Outcome::Running; });
        transfer = std::move(dropTransfer_);
        if (!transfer)
            return;   // stopped
        if (flavour->kind == Kind::Picture && transfer->outcome() == Outcome::BeyondLimit)
            tellPictureTooLarge(QString());
        else if (const std::optional<Message> message = notDropped(transfer->outcome()))
            tell(*message);
    }, true);
    if (!transfer || transfer->outcome() != Outcome::Done)
        return nullptr;
    // Plain text goes in as text, whatever its flavour's name; the rest under its own.
    auto data = std::make_unique<QMimeData>();
    data->setData(flavour->kind == Kind::Text ? QStringLiteral("text/plain") : QString::fromLatin1(flavour->name),
                  transfer->bytes());
    return data;
}
