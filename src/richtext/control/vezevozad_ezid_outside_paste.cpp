#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/control/outside_flavour.h"
#include "richtext/control/outside_refusal.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include "platform/announced_flavours.h"
#include "platform/busy_cursor.h"
#include "platform/clipboard_transfer.h"
#include "platform/held_input.h"
#include "platform/picture.h"
#include "platform/whole_picture.h"

#include <QEvent>
#include <QTimer>

#include <optional>
#include <utility>

// What another program holds on the X display's clipboard, pasted. Its owner takes a good
// second to hand over a photo of tens of megabytes, and may not answer at all; the editor's
// thread does not wait for it: it knows what the clipboard offers from what the owner
// announced when it took it (platform::AnnouncedFlavours), and fetches the flavour a paste
// takes through a transfer on a thread of its own. A photo's paste shows at once a placeholder
// where the photo goes, recorded as the paste; once the bytes have arrived the placeholder is
// taken back and the photo pasted in its place as that same one step (decoded in the
// background when drawn, as every large picture). Nothing else changes the text meanwhile:
// what acts on it (keys, clicks, drops, menus and shortcuts, undo among them), the focus
// leaving and the window closing first wait for the paste, so one undo then takes the whole
// paste back. What the control says as the paste ends (the photo refused, or not come) is told
// once the input that waited for it has acted, in its order: the message's window would take
// that input from the text. A text that goes (closed, replaced) ends the transfer with it; the
// host may end a paste itself, taking the placeholder back (cancelPendingPaste).

namespace {

using outside_flavour::Kind;
using Outcome = platform::ClipboardTransfer::Outcome;

// The empty frame the photo's place shows until its bytes have arrived.
QImage placeholderPicture()
{
    QImage picture(160, 120, QImage::Format_ARGB32);
    picture.fill(QColor(0xE8, 0xE8, 0xE8));
    return picture;
}

using Message = outside_refusal::Message;

// That the photo came cut short or spoilt: nothing was pasted.
Message pictureNotWhole()
{
    return {QStringLiteral("Das Bild aus der Zwischenablage ist unvollständig oder beschädigt und wurde nicht eingefügt."),
            QStringLiteral("Kopieren Sie es im anderen Programm noch einmal.")};
}

// Why another program's clipboard was not pasted, where the transfer's outcome says so (but for
// a photo beyond the limits, which the control tells of).
std::optional<Message> notPasted(Kind kind, Outcome outcome)
{
    if (kind == Kind::Picture && outcome == Outcome::Incomplete)
        return pictureNotWhole();
    return outside_refusal::message(
        outcome, {kind == Kind::Picture ? QStringLiteral("Das Bild aus der Zwischenablage") : QStringLiteral("Der Inhalt der Zwischenablage"),
                  QStringLiteral("Kopieren Sie ihn im anderen Programm noch einmal."),
                  QStringLiteral("Das Programm, dem die Zwischenablage gehört, antwortet zu langsam oder gar nicht.")});
}

} // namespace

bool VezevozadEzid::startOutsidePaste()
{
    if (PasteAction || !platform::AnnouncedFlavours::heldByAnotherProgram())
        return false;
    const outside_flavour::Flavour *flavour = outside_flavour::chosen(announcedFlavours_->names(), allowPictures);
    if (!flavour)
        return true;   // nothing a paste takes is known to be there: the owner is not asked
    const bool picture = flavour->kind == Kind::Picture;
    if (picture) {
        const bool previous = setInhibitUpdates(true);
        bool placed = false;
        RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Paste"), [this, &placed](FTDocument &) {
            placed = insertPictureWithinRoom(std::make_shared<FTPicture>(this, placeholderPicture(), true, false));
            return placed;
        });
        setInhibitUpdates(previous);
        if (!placed) {
            update(true, true);
            return true;   // refused for want of room, as the photo would be
        }
        pendingPaste_ = undo_->peek(0);
    }
    pendingFlavour_ = flavour;
    outsideTransfer_ = std::make_unique<platform::ClipboardTransfer>(QByteArray(), flavour->name, outside_flavour::bytesLimit(flavour->kind));
    connect(outsideTransfer_.get(), &platform::ClipboardTransfer::finished, this, [this] { takeTransferredPaste(); },
            Qt::QueuedConnection);
    outsideTransfer_->start();
    if (picture)
        commandDone();
    return true;
}

void VezevozadEzid::takeTransferredPaste()
{
    if (!outsideTransfer_ || outsideTransfer_->outcome() == Outcome::Running)
        return;
    const std::unique_ptr<platform::ClipboardTransfer> transfer = std::move(outsideTransfer_);
    const outside_flavour::Flavour &flavour = *pendingFlavour_;
    const platform::BusyCursor busy;   // a letter of photos may have come
    holdingMessages([&] {
        const bool previous = setInhibitUpdates(true);
        if (undo_ && pendingPaste_ && undo_->peek(0) == pendingPaste_)
            undo_->takeBack();   // the placeholder goes; what it replaced is selected again
        pendingPaste_.reset();
        const bool pasted = transfer->outcome() == Outcome::Done && pasteOutsideBytes(flavour, transfer->bytes());
        if (flavour.kind == Kind::Picture && transfer->outcome() == Outcome::BeyondLimit)
            tellPictureTooLarge(QString());
        else if (const std::optional<Message> message = notPasted(flavour.kind, transfer->outcome()))
            tell(*message);
        setInhibitUpdates(previous);
        if (pasted) {
            commandDone();
        } else {
            raiseTextChanged();
            update(true, true);
        }
    }, settling_ > 0);
}

bool VezevozadEzid::pasteOutsideBytes(const outside_flavour::Flavour &flavour, const QByteArray &bytes)
{
    platform::EncodedPicture picture;
    if (flavour.kind == Kind::Picture) {
        picture = platform::encodedPicture(bytes);
        if (!picture.size.isValid() || !platform::isWholePicture(bytes)) {
            tell(pictureNotWhole());
            return false;
        }
    }
    bool pasted = false;
    RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Paste"), [&](FTDocument &) {
        switch (flavour.kind) {
        case Kind::DocumentXml:
            pasted = insertDocumentXml(bytes);
            break;
        case Kind::Rtf:
            pasted = insertRtfWithinRoom(bytes);
            break;
        case Kind::Text:
            pasted = insertPlainTextWithinRoom(clipboard_text::toModelText(outside_flavour::text(flavour, bytes)));
            break;
        case Kind::Picture:
            pasted = insertOutsidePicture(picture);
            break;
        case Kind::Files:
            break;   // a paste takes none
        }
        return pasted;
    });
    return pasted;
}

// The transfer ends within its bound; meanwhile the event loop goes on for all but input, which
// waits in its order: signals, a display that goes away, repaints and the busy cursor are
// served, and the end of a session may take the paste back (cancelPendingPaste): the input
// that waited is passed over then.
void VezevozadEzid::settlePendingPaste()
{
    if (!outsideTransfer_)
        return;
    const platform::BusyCursor busy;
    ++settling_;
    platform::serveHoldingInput([this] { return !outsideTransfer_ || outsideTransfer_->outcome() != Outcome::Running; });
    if (outsideTransfer_)
        takeTransferredPaste();   // its end may be heard here before its queued call
    --settling_;
}

bool VezevozadEzid::cancelPendingPaste()
{
    const bool dropStopped = dropTransfer_ != nullptr;
    dropTransfer_.reset();   // cancelled: the drop waiting for it is refused
    if (!outsideTransfer_)
        return dropStopped;
    outsideTransfer_.reset();   // cancelled; its end is not heard
    if (undo_ && pendingPaste_ && undo_->peek(0) == pendingPaste_)
        undo_->takeBack();
    pendingPaste_.reset();
    if (settling_ > 0) {
        // Input that waited for the paste came after it: it does not act on the text without it.
        inputWaitedInVain_ = true;
        QTimer::singleShot(0, this, [this] { inputWaitedInVain_ = false; });
    }
    raiseTextChanged();
    update(true, true);
    return true;
}

bool VezevozadEzid::event(QEvent *event)
{
    if (event->type() == QEvent::Drop && outsideTransfer_) {
        // The drop waits for the paste (and perhaps for its own data after): what either's end
        // says is told once the drop is answered and the input that came meanwhile has acted.
        bool handled = false;
        holdingMessages([&] { handled = handleOncePasted(event); }, true);
        return handled;
    }
    return handleOncePasted(event);
}

bool VezevozadEzid::handleOncePasted(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
        settlePendingPaste();
        if (inputWaitedInVain_) {
            event->accept();   // a shortcut's key, too, comes here to be passed over
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool VezevozadEzid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == window())
        settlePendingPaste();
    return QWidget::eventFilter(watched, event);
}
