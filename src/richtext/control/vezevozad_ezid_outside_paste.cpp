#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include "platform/busy_cursor.h"
#include "platform/clipboard_transfer.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/picture.h"
#include "platform/whole_picture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

// A photo pasted from another program. Its owner takes a good second to hand over a photo of
// tens of megabytes on X; the editor's thread does not wait for it. The paste shows at once a
// placeholder where the photo goes, recorded as the paste; once the bytes have arrived the
// placeholder is taken back and the photo pasted in its place as that same one step (decoded
// in the background when drawn, as every large picture). Nothing else changes the text
// meanwhile: what acts on it (keys, clicks, drops, menus and shortcuts, undo among them), the
// focus leaving and the window closing first wait for the photo, so one undo then takes the
// whole paste back. A text that goes (closed, replaced) ends the transfer with it; the host
// may end a paste itself, taking the placeholder back (cancelPendingPaste).

namespace {

// The flavour of the photo a paste would take: its PNG or its JPEG, as picture_mime takes them.
QByteArray pictureFlavour(const QMimeData &data)
{
    for (const char *type : {"image/png", "image/jpeg"}) {
        if (data.hasFormat(QLatin1String(type)))
            return type;
    }
    return {};
}

// The empty frame the photo's place shows until its bytes have arrived.
QImage placeholderPicture()
{
    QImage picture(160, 120, QImage::Format_ARGB32);
    picture.fill(QColor(0xE8, 0xE8, 0xE8));
    return picture;
}

// Tells that the photo came cut short or spoilt: nothing was pasted.
void tellPictureNotWhole()
{
    platform::dialogs().message(
        QStringLiteral("Das Bild aus der Zwischenablage ist unvollständig oder beschädigt und wurde nicht eingefügt."),
        QStringLiteral("Kopieren Sie es im anderen Programm noch einmal."));
}

} // namespace

bool VezevozadEzid::startOutsidePicturePaste()
{
    if (!allowPictures || PasteAction || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const QClipboard *clipboard = QApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (clipboard->ownsClipboard() || !data || data->hasFormat(QLatin1String(clipboard_text::kDocumentXmlType))
        || data->hasFormat(QLatin1String(clipboard_text::kRtfType)) || data->hasText())
        return false;
    const QByteArray flavour = pictureFlavour(*data);
    if (flavour.isEmpty())
        return false;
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
    pictureTransfer_ = std::make_unique<platform::ClipboardTransfer>(QByteArray(), flavour, platform::limits::PictureBytes);
    connect(pictureTransfer_.get(), &platform::ClipboardTransfer::finished, this, [this] { takeTransferredPicture(); },
            Qt::QueuedConnection);
    commandDone();
    return true;
}

void VezevozadEzid::takeTransferredPicture()
{
    if (!pictureTransfer_ || pictureTransfer_->outcome() == platform::ClipboardTransfer::Outcome::Running)
        return;
    const std::unique_ptr<platform::ClipboardTransfer> transfer = std::move(pictureTransfer_);
    transfer->wait();
    const bool previous = setInhibitUpdates(true);
    if (undo_ && undo_->peek(0) == pendingPaste_)
        undo_->takeBack();   // the placeholder goes; what it replaced is selected again
    pendingPaste_.reset();
    bool pasted = false;
    switch (transfer->outcome()) {
    case platform::ClipboardTransfer::Outcome::Done: {
        const QByteArray bytes = transfer->bytes();
        const platform::EncodedPicture picture = platform::encodedPicture(bytes);
        if (picture.size.isValid() && platform::isWholePicture(bytes)) {
            RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Paste"), [this, &picture, &pasted](FTDocument &) {
                pasted = insertOutsidePicture(picture);
                return pasted;
            });
        } else {
            tellPictureNotWhole();
        }
        break;
    }
    case platform::ClipboardTransfer::Outcome::Incomplete:
        tellPictureNotWhole();
        break;
    case platform::ClipboardTransfer::Outcome::BeyondLimit:
        tellPictureTooLarge(QString());
        break;
    default:
        break;
    }
    setInhibitUpdates(previous);
    if (pasted) {
        commandDone();
    } else {
        raiseTextChanged();
        update(true, true);
    }
}

void VezevozadEzid::settlePendingPaste()
{
    if (!pictureTransfer_)
        return;
    const platform::BusyCursor busy;
    pictureTransfer_->wait();
    takeTransferredPicture();
}

bool VezevozadEzid::cancelPendingPaste()
{
    if (!pictureTransfer_)
        return false;
    pictureTransfer_.reset();   // cancelled; its end is not heard
    if (undo_ && undo_->peek(0) == pendingPaste_)
        undo_->takeBack();
    pendingPaste_.reset();
    raiseTextChanged();
    update(true, true);
    return true;
}

bool VezevozadEzid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
        settlePendingPaste();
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
