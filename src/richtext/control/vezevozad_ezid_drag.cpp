#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/clipboard_text.h"
#include "richtext/control/drag_data.h"
#include "richtext/control/picture_mime.h"
#include "richtext/control/selection_mime_data.h"
#include "richtext/control/text_file_bytes.h"
#include "richtext/model/ft_custom.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include "platform/busy_cursor.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/outside_drops.h"
#include "platform/outside_text.h"
#include "platform/picture.h"

#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

// Dragging content out of the control, and dropping and moving content into it.

namespace {

// The position as a count of characters from the document's start (paragraph ends count one).
int characterIndex(FTDocument &document, const FTInsertionOffset &position)
{
    return position.findDistance(FTInsertionOffset(&document, 0, 0, false));
}

bool isInside(FTDocument &document, const FTInsertionOffset &position)
{
    FTParagraph *p = document.getParagraph(position.paragraph);
    return p && position.offset >= 0 && position.offset <= p->getLength();
}

// The action a drag is answered with: the proposed one when the drag offers it, else a copy,
// else a move. (For a drag from another program Qt proposes a copy even where only a move is
// offered.)
Qt::DropAction offeredAction(Qt::DropAction proposed, Qt::DropActions offered)
{
    for (const Qt::DropAction action : {proposed, Qt::CopyAction, Qt::MoveAction}) {
        if (offered.testFlag(action))
            return action;
    }
    return proposed;
}

// A drop that put nothing in is answered as refused, so that the source keeps what it offered.
void refuseDrop(QDropEvent &event)
{
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
}

} // namespace

QMimeData *VezevozadEzid::selectionMimeData() const
{
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc_->getSelectionRange(start, end);
    return selectionMimeData(start, end);
}

QMimeData *VezevozadEzid::selectionMimeData(const FTInsertionOffset &start, const FTInsertionOffset &end) const
{
    auto *data = new SelectionMimeData(*doc_, start, end);
    if (const FTPicture *picture = doc_->isInResizeMode() ? doc_->getResizePicture() : nullptr)
        picture_mime::putPicture(*data, *picture);
    return data;
}

void VezevozadEzid::finishContentDrag(Qt::DropAction action)
{
    // A move into another control takes the content away from here, as one undoable step.
    if (action == Qt::MoveAction && !movedWithinControl_ && !readOnly && doc_ && doc_->isSelected()) {
        RecordedEdits::deleteSelection(*undo_, QStringLiteral("Move"));
        raiseTextChanged();
        update(true, true);
    }
    movedWithinControl_ = false;
}

bool VezevozadEzid::acceptsDrop(const QMimeData *data) const
{
    if (!doc_ || readOnly || !DragAndDrop || !data)
        return false;
    return data->hasFormat(QLatin1String(clipboard_text::kDocumentXmlType))
           || data->hasFormat(QLatin1String(clipboard_text::kRtfType)) || data->hasText() || data->hasUrls()
           || picture_mime::offersPicture(*data);
}

void VezevozadEzid::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->source() && !outsideDrops_)
        outsideDrops_ = std::make_unique<platform::OutsideDrops>();   // its drop is seen coming
    // No redrawing while a drag hovers over the control, until it leaves or drops.
    const bool refused = !acceptsDrop(event->mimeData())
                         || (DragEnter && DragEnter(*event->mimeData(), int(event->proposedAction())));
    if (refused) {
        event->ignore();
        return;
    }
    if (!hoveringDrag_)
        inhibitBeforeDrag_ = setInhibitUpdates(true);
    hoveringDrag_ = event->mimeData();
    hoveringAction_ = int(event->proposedAction());
    event->setDropAction(offeredAction(event->proposedAction(), event->possibleActions()));
    event->accept();
}

void VezevozadEzid::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    const QMimeData *data = endDragHover();
    if (DragExit)
        DragExit(data, hoveringAction_);
}

const QMimeData *VezevozadEzid::endDragHover()
{
    const QMimeData *data = hoveringDrag_;
    if (hoveringDrag_)
        setInhibitUpdates(inhibitBeforeDrag_);
    hoveringDrag_ = nullptr;
    return data;
}

void VezevozadEzid::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrop(event->mimeData())) {
        event->setDropAction(offeredAction(event->proposedAction(), event->possibleActions()));
        event->accept();
    } else {
        event->ignore();
    }
}

void VezevozadEzid::dropEvent(QDropEvent *event)
{
    endDragHover();
    const std::optional<uint32_t> outsideDropTime =
        !event->source() && outsideDrops_ ? outsideDrops_->takeDropTime() : std::nullopt;
    if (!acceptsDrop(event->mimeData())) {
        refuseDrop(*event);
        return;
    }
    // A drop from another program on X: its data is fetched before the drop is answered.
    std::unique_ptr<QMimeData> fetched;
    if (outsideDropTime) {
        fetched = fetchOutsideDrop(*event->mimeData(), *outsideDropTime);
        if (!fetched) {
            refuseDrop(*event);
            return;
        }
    }
    const QMimeData *data = fetched ? fetched.get() : event->mimeData();
    const Qt::DropAction offered = offeredAction(event->dropAction(), event->possibleActions());
    if (DropObject && DropObject(*data, int(offered))) {
        event->setDropAction(offered);   // the host took the drop
        event->accept();
        return;
    }
    const platform::BusyCursor busy;   // a dropped file may be a letter of photos
    const Qt::DropAction action =
        dropContent(data, event->position().toPoint(), event->source() == this, offered);
    if (action == Qt::IgnoreAction) {
        refuseDrop(*event);
        return;
    }
    // What went in is shown: the view goes to the caret behind it, as after a paste.
    scrollToCaret();
    update(true, true);
    event->setDropAction(action);
    event->accept();
}

Qt::DropAction VezevozadEzid::dropContent(const QMimeData *data, QPoint at, bool sourceIsThis,
                                          Qt::DropAction proposed)
{
    if (!acceptsDrop(data))
        return Qt::IgnoreAction;
    const std::optional<drag_data::Source> source =
        drag_data::decode(data->data(QLatin1String(drag_data::kSourceType)));
    const bool fromHere = sourceIsThis || (source && source->control == quintptr(this));
    // An inline object under the point may take the drop; anything else dropped onto a picture
    // goes in beside it, where the point places the caret.
    FTParagraph *pictureParagraph = nullptr;
    FTPicture *picture = nullptr;
    if (doc_->isPointInPicture(at.x(), at.y(), yDisplayPosition_, getDisplayHeight(), pictureParagraph, picture)) {
        auto *custom = dynamic_cast<FTCustom *>(picture);
        if (custom
            && custom->callDropObject(QVariant::fromValue(static_cast<QObject *>(const_cast<QMimeData *>(data))),
                                      int(proposed)))
            return proposed;
    }
    const FTInsertionOffset caretBefore = doc_->getInsertionOffset();
    FTInsertionOffset selStart;
    FTInsertionOffset selEnd;
    doc_->getSelectionRange(selStart, selEnd);
    const bool hadSelection = doc_->isSelected();
    bool bias = false;
    if (!doc_->findInsertionPoint(at.x(), at.y(), bias)) {
        doc_->setInsertionPoint(caretBefore, true);
        return Qt::IgnoreAction;
    }
    // A point behind a paragraph's last line hits the place after its end mark; the content
    // goes in at the paragraph's end, and the records must name that place.
    FTInsertionOffset drop = doc_->getInsertionOffset();
    if (FTParagraph *paragraph = doc_->getParagraph(drop.paragraph); paragraph && drop.offset > paragraph->getLength())
        drop.offset = paragraph->getLength();
    if (fromHere && proposed == Qt::MoveAction && source && hadSelection) {
        const FTInsertionOffset start(doc_.get(), source->startParagraph, source->startOffset, false);
        const FTInsertionOffset end(doc_.get(), source->endParagraph, source->endOffset, false);
        if (!isInside(*doc_, start) || !isInside(*doc_, end) || start != selStart || end != selEnd)
            return Qt::IgnoreAction;
        if (drop.compare(start) >= 0 && drop.compare(end) <= 0) {
            doc_->selectSegment(start, end);   // dropped onto itself: nothing moves
            return Qt::IgnoreAction;
        }
        if (source->picture)
            handleMovePicture(end, drop);
        else
            moveContent(start, end, drop);
        movedWithinControl_ = true;
        return Qt::MoveAction;
    }
    doc_->deselectAll();
    doc_->setInsertionPoint(drop, true);
    if (!insertDropped(data))
        return Qt::IgnoreAction;
    return proposed == Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
}

void VezevozadEzid::moveContent(const FTInsertionOffset &start, const FTInsertionOffset &end,
                                const FTInsertionOffset &drop)
{
    const QString xml = doc_->getXML(start, end);
    const ParagraphAttributes first = doc_->getParagraph(start.paragraph)->getParagraphAttributes();
    const ParagraphAttributes last = doc_->getParagraph(end.paragraph)->getParagraphAttributes();
    // Toward the end the drop point moves up by the removed length, so the content lands
    // exactly where it was dropped.
    int target = characterIndex(*doc_, drop);
    if (drop.compare(end) > 0)
        target -= end.findDistance(start);
    doc_->deselectAll();
    doc_->deleteSegment(start, end);
    const FTInsertionOffset newStart = FTInsertionOffset(doc_.get(), 0, 0, false) + target;
    doc_->setInsertionPoint(newStart, true);
    doc_->insertXml(xml, false, false);
    const FTInsertionOffset newEnd = doc_->getInsertionOffset();
    undo_->saveMove(start, newStart, newEnd, xml, first, last);
    doc_->selectSegment(newStart, newEnd);
    raiseTextChanged();
    update(true, true);
}

void VezevozadEzid::handleMovePicture(const FTInsertionOffset &pictureEnd, const FTInsertionOffset &destination)
{
    const bool previous = setInhibitUpdates(true);
    if (doc_->getPictureAtOffset(pictureEnd)) {
        doc_->setResizePicture();
        doc_->selectSegment(pictureEnd - 1, pictureEnd);
        moveContent(pictureEnd - 1, pictureEnd, destination);
        // The moved picture stays in resize mode at its new place.
        FTInsertionOffset start;
        FTInsertionOffset end;
        doc_->getSelectionRange(start, end);
        doc_->deselectResizePictures();
        doc_->deselectAll();
        doc_->setResizePictureAtOffset(start);
    }
    setInhibitUpdates(previous);
    update(true, true);
}

// The paragraphs a drop changes are kept as they were: its undo gives them back exactly, with
// their formats and hidden text.
bool VezevozadEzid::insertDropped(const QMimeData *data)
{
    const auto insert = [this, data] {
        const QByteArray xml = data->data(QLatin1String(clipboard_text::kDocumentXmlType));
        if (!xml.isEmpty())
            return insertDocumentXml(xml);
        if (picture_mime::offersPicture(*data))
            return insertOutsidePicture(*data);
        if (data->hasUrls()) {
            bool any = false;
            for (const QUrl &url : data->urls())
                any = insertDroppedFile(url.toLocalFile()) || any;
            return any;
        }
        if (data->hasFormat(QLatin1String(clipboard_text::kRtfType)))
            return insertRtfWithinRoom(data->data(QLatin1String(clipboard_text::kRtfType)));
        return data->hasText() && insertPlainTextWithinRoom(clipboard_text::toModelText(data->text()));
    };
    // Not laid out on the way: the layout would change the paragraphs the record keeps.
    const bool previous = setInhibitUpdates(true);
    bool inserted = false;
    RecordedEdits::insertInPlaceOfSelection(*undo_, QStringLiteral("Drop"), [&](FTDocument &) {
        inserted = insert();
        return inserted;
    });
    setInhibitUpdates(previous);
    if (inserted)
        raiseTextChanged();
    update(true, true);
    return inserted;
}

// Says that the picture (the file at `path`, when it came as one) is beyond the limits every
// picture reader keeps.
void VezevozadEzid::tellPictureTooLarge(const QString &path) const
{
    const QString picture = path.isEmpty() ? QStringLiteral("Das Bild")
                                           : QStringLiteral("Das Bild „%1“").arg(QDir::toNativeSeparators(path));
    tell({picture
              + QStringLiteral(" ist zu groß: Eingefügt werden Bilder bis %1 MB mit bis zu %2 Millionen Bildpunkten.")
                    .arg(platform::limits::PictureBytes / (1024 * 1024))
                    .arg(platform::limits::PicturePixels / 1'000'000),
          QStringLiteral("Mit einem größeren Bild könnte der gesicherte Text nicht wieder geöffnet werden.")});
}

bool VezevozadEzid::insertDroppedFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A named pipe or a device is never opened: reading one may wait for ever or never end.
    if (!info.isFile() && !info.isDir())
        return false;
    if (info.isFile() && QImageReader(path).canRead())
        return insertPictureFile(path);
    const QString suffix = info.suffix().toLower();
    if (info.isFile() && (suffix == QLatin1String("txt") || suffix == QLatin1String("rtf"))) {
        platform::TextRefusal refusal = platform::TextRefusal::None;
        qint64 limit = 0;
        const std::unique_ptr<platform::ByteSource> bytes = TextFileBytes::read(path, refusal, limit, textLimits_);
        if (!bytes) {
            platform::showRefusal(refusal, path, limit);
            return false;
        }
        if (suffix != QLatin1String("rtf"))
            return insertTextFileWithinRoom(platform::allBytes(*bytes));
        try {
            return insertRtfWithinRoom(*bytes);
        } catch (const platform::ByteSourceError &) {
            // The file can no longer be read to its end: what came in of it was put back.
            update(true, true);
            platform::showRefusal(platform::TextRefusal::Unreadable, path, 0);
            return false;
        }
    }
    if (DropFolderItem)
        DropFolderItem(path, doc_->getInsertionOffset());
    return false;
}

// A picture file is kept as its bytes, under the limit every picture reader keeps.
bool VezevozadEzid::insertPictureFile(const QString &path)
{
    QFile file(path);
    if (file.size() > platform::limits::PictureBytes) {
        tellPictureTooLarge(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        platform::showRefusal(platform::TextRefusal::Unreadable, path, 0);
        return false;
    }
    // Read up to one byte past the limit: a file growing while read is refused, not taken whole.
    return insertOutsidePicture(platform::encodedPicture(file.read(platform::limits::PictureBytes + 1)), path);
}

bool VezevozadEzid::insertOutsidePicture(const QMimeData &data)
{
    // Bytes another program offers as PNG or JPEG are kept as they are, else its image is taken.
    const platform::EncodedPicture encoded = picture_mime::encodedPicture(data);
    if (encoded.size.isValid())
        return insertOutsidePicture(encoded);
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull() || !allowPictures)
        return false;
    if (!platform::isSizeWithinLimit(image.width(), image.height())) {
        tellPictureTooLarge(QString());
        return false;
    }
    return insertPictureWithinRoom(std::make_shared<FTPicture>(this, image.convertToFormat(QImage::Format_ARGB32), true, false));
}

bool VezevozadEzid::insertOutsidePicture(const platform::EncodedPicture &picture, const QString &path)
{
    if (!allowPictures)
        return false;
    if (!picture.size.isValid()) {
        if (!path.isEmpty())
            platform::showRefusal(platform::TextRefusal::Unreadable, path, 0);
        return false;
    }
    if (!platform::isWithinLimits(picture)) {
        tellPictureTooLarge(path);
        return false;
    }
    return insertPictureWithinRoom(
        std::make_shared<FTPicture>(this, std::make_shared<const platform::EncodedPicture>(picture), true));
}
