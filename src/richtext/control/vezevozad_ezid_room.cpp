// The pictures and the text a text takes: no more than its limits, within which every file the
// editor writes of it is read again.
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/picture_data_bytes.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/picture_data_in_xml.h"
#include "richtext/model/text_size_count.h"
#include "richtext/undo/recorded_edits.h"
#include "richtext/undo/ruz_undo_manager.h"

#include "platform/byte_source.h"
#include "platform/dialogs.h"
#include "platform/input_limits.h"
#include "platform/picture.h"

namespace {

// Adds up the upper bounds the pictures give for their encoded size, not exact sizes. Nothing is
// cached, so each check walks all paragraphs and their items.
qint64 pictureBytesOf(const FTDocument &document)
{
    qint64 bytes = 0;
    for (int i = 0; i < document.getParagraphCount(); ++i) {
        const FTParagraph *paragraph = document.getParagraph(i);
        for (int item = 0; item < paragraph->getItemCount(); ++item) {
            if (const auto *picture = dynamic_cast<const FTPicture *>(paragraph->getItem(item)))
                bytes += picture->encodedBytesAtMost();
        }
    }
    return bytes;
}

} // namespace

bool VezevozadEzid::hasRoomForPictures(qint64 bytes) const
{
    // The order of the tests matters: without a document nothing can be counted, and with no new
    // picture bytes the walk through the text is not needed.
    if (!doc_ || bytes <= 0 || pictureBytesOf(*doc_) + bytes <= platform::limits::TextPictureBytes)
        return true;
    tell({QStringLiteral("Die Bilder werden nicht eingefügt: Ein Text hält Bilder bis zusammen %1 MB.")
              .arg(platform::limits::TextPictureBytes / (1024 * 1024)),
          QStringLiteral("Mit mehr Bildern könnte der gesicherte Text nicht wieder geöffnet werden.")});
    return false;
}

void VezevozadEzid::tellNoRoom(platform::TextUnit unit) const
{
    tell({QStringLiteral("Der Text wird nicht eingefügt: Ein Text hält bis %1.").arg(platform::limitText(unit, textLimits_)),
          QStringLiteral("Mit mehr Text könnte der gesicherte Text nicht wieder geöffnet werden.")});
}

// Checks an edit after it was made, where the other checks here come before or during it. Call it
// directly after the recorded edit, because it takes back through the undo manager, and only with
// a document present. On false the caller just returns: the text is restored and the user has been
// told.
bool VezevozadEzid::keptWithinLimits(Change change)
{
    const std::optional<platform::TextUnit> beyond = platform::unitBeyond(doc_->textSize(), textLimits_);
    if (!beyond)
        return true;
    // Done before either message, so the text is back within its limits while the user reads.
    undo_->takeBack();
    if (change == Change::Insertion) {
        tellNoRoom(*beyond);
        return false;
    }
    platform::dialogs().message(
        QStringLiteral("Das Format wird nicht geändert: Ein Text hält bis %1.").arg(platform::limitText(*beyond, textLimits_)),
        QStringLiteral("So geändert könnte der gesicherte Text nicht wieder geöffnet werden."));
    return false;
}

// Not a silent query: when the size is beyond a limit, the user is told.
bool VezevozadEzid::isWithinLimits(const platform::TextSize &size) const
{
    const std::optional<platform::TextUnit> beyond = platform::unitBeyond(size, textLimits_);
    if (beyond)
        tellNoRoom(*beyond);
    return !beyond;
}

bool VezevozadEzid::hasRoomForText(const platform::TextSize &added) const
{
    return !doc_ || isWithinLimits(doc_->textSize() + added);
}

namespace {

// Thrown to put a text back that was changed only to be measured.
struct Measured {};

} // namespace

// Tests whether a typed key fits, with ownRun added for what the key brings besides its text. With
// a limit of 1000 characters, a full text and 5 of them selected, one key first gives 1001, which
// is too much; measured without the selection it gives 995 + 1 = 996 and fits.
bool VezevozadEzid::hasRoomForKey(const QString &key, const platform::TextSize &ownRun)
{
    const auto typedIn = [&key, &ownRun](const FTDocument &document) {
        return document.textSize() + text_size_count::ofPlainTextAtCaret(document, key) + ownRun;
    };
    // Measured with the selection still in place. If that already fits, the trial deletion below
    // is not needed and the document stays untouched.
    platform::TextSize size = typedIn(*doc_);
    if (platform::unitBeyond(size, textLimits_) && doc_->isSelected() && !doc_->isInResizeMode()) {
        // The key takes the selection's place: the text is measured without it, then put back.
        try {
            RecordedEdits::insertWholly(*doc_, [&typedIn, &size](FTDocument &document) {
                document.deleteSelected();
                size = typedIn(document);
                // Leaving by an exception is what makes insertWholly restore the deleted
                // selection. The result survives in size, which is captured by reference, and the
                // private type keeps real failures from being caught here.
                throw Measured();
            });
        } catch (const Measured &) {
        }
    }
    return isWithinLimits(size);
}

// Inserts into the document itself while the limits are watched, and needs a document. If the
// limits are passed, insertWholly puts the old paragraphs back and the user is told. Other
// exceptions go on to the caller, which insertDocumentXml relies on.
bool VezevozadEzid::insertWithinRoom(const std::function<void(FTDocument &)> &insert)
{
    try {
        RecordedEdits::insertWholly(*doc_, [this, &insert](FTDocument &document) {
            const FTDocument::ReadingLimits within(document, textLimits_);
            insert(document);
            // Has to be called inside the lambda: only an exception that leaves it makes
            // insertWholly undo the insertion.
            within.check();
        });
    } catch (const platform::TextBeyondLimits &beyond) {
        update(true, true);   // the paragraphs put back are laid out again
        tellNoRoom(beyond.unit());
        return false;
    }
    return true;
}

bool VezevozadEzid::insertPlainTextWithinRoom(const QString &text)
{
    return insertWithinRoom([this, &text](FTDocument &document) {
        // Counted in place of the selection: it makes room.
        document.deleteSelected();
        // Plain text can be counted before it goes in, so an oversized one is refused without
        // being inserted. The throw also brings back the selection deleted just above.
        const platform::TextSize after = document.textSize() + text_size_count::ofPlainTextAtCaret(document, text);
        if (const std::optional<platform::TextUnit> beyond = platform::unitBeyond(after, textLimits_))
            throw platform::TextBeyondLimits(*beyond, textLimits_);
        document.insertString(text, nullptr);
    });
}

// The bytes are not counted beforehand; the limits that insertWithinRoom sets around the insertion
// catch a file that is too long.
bool VezevozadEzid::insertTextFileWithinRoom(const QByteArray &bytes)
{
    return insertWithinRoom([&bytes](FTDocument &document) {
        document.deleteSelected();
        document.insertText(bytes, platform::Encoding::Utf8);
    });
}

bool VezevozadEzid::insertRtfWithinRoom(platform::ByteSource &rtf)
{
    // 2,000,000 digits count as 1,000,000 bytes. The pictures are checked before the document is
    // touched, so a refusal here leaves nothing to put back.
    return hasRoomForPictures(PictureDataBytes::inRtf(rtf) / 2)   // two hexadecimal digits a byte
        && insertWithinRoom([&rtf](FTDocument &document) { document.insertRtfString(rtf); });
}

bool VezevozadEzid::insertRtfWithinRoom(const QByteArray &rtf)
{
    platform::BytesInMemory bytes(rtf);
    return insertRtfWithinRoom(bytes);
}

bool VezevozadEzid::insertPictureWithinRoom(const std::shared_ptr<FTPicture> &picture)
{
    return hasRoomForPictures(picture->encodedBytesAtMost())
        && insertWithinRoom([&picture](FTDocument &document) { document.insertPicture(picture); });
}

bool VezevozadEzid::insertObjectWithinRoom(const std::shared_ptr<FTObject> &object)
{
    const auto *picture = dynamic_cast<const FTPicture *>(object.get());
    // An object that is not a picture counts as 0 bytes and passes the picture check, leaving only
    // the text limits to apply.
    return hasRoomForPictures(picture ? picture->encodedBytesAtMost() : 0)
        && insertWithinRoom([&object](FTDocument &document) { document.insertObject(object); });
}

bool VezevozadEzid::insertDocumentXml(const QByteArray &xml, const PictureDataInXml::FilesAside &aside)
{
    // Picture data can come in two ways, written in the XML as Base64 or lying aside in files.
    // Both are added up, the files with their actual size: 4000 characters and a file of 500 bytes
    // make 3500.
    qint64 dataBytes = PictureDataInXml::in(QByteArrayView(xml)).characters() / 4 * 3;   // Base64: four characters for three bytes
    for (const auto &file : aside)
        dataBytes += file->bytes.size();
    // A fault in the XML passes through insertWithinRoom, which catches only an excess over the
    // limits, and ends here as false without a message.
    try {
        return hasRoomForPictures(dataBytes)
            && insertWithinRoom([text = QString::fromUtf8(xml), &aside](FTDocument &document) {
                   document.insertXml(text, false, false, aside);
               });
    } catch (const DocumentXmlError &) {
        // What came in before the XML's fault was put back: nothing changed.
        update(true, true);
        return false;
    }
}
