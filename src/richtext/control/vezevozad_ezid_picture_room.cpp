// The pictures and the text a text takes: no more than the editor reads back when the text is
// saved.
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/picture_data_bytes.h"
#include "richtext/model/file_text_bytes.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/model/picture_data_set_apart.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"

namespace {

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

// What the text of RTF or document XML takes in the document's files, read as the document
// would read it, on a document of its own with the same settings.
qint64 fileTextBytesOf(const FTDocument &document, const std::function<void(FTDocument &)> &read)
{
    RichTextControl control;
    const std::unique_ptr<FTDocument> copy = document.copyOfSettings(control);
    copy->releaseThreads();
    copy->addNewParagraph(nullptr);
    try {
        read(*copy);
    } catch (...) {
        // What could be read is counted; the insertion itself meets the same fault.
    }
    return FileTextBytes::atMost(*copy);
}

} // namespace

bool VezevozadEzid::hasRoomForPictures(qint64 bytes) const
{
    if (!doc_ || bytes <= 0 || pictureBytesOf(*doc_) + bytes <= platform::limits::TextPictureBytes)
        return true;
    platform::dialogs().message(
        QStringLiteral("Die Bilder werden nicht eingefügt: Ein Text hält Bilder bis zusammen %1 MB.")
            .arg(platform::limits::TextPictureBytes / (1024 * 1024)),
        QStringLiteral("Mit mehr Bildern könnte der gesicherte Text nicht wieder geöffnet werden."));
    return false;
}

bool VezevozadEzid::hasRoomForText(qint64 bytes) const
{
    // The count answers at once for nearly every text; only a long one near the limit by the
    // count is measured by the writers, whose measure is kept with each paragraph.
    const auto fits = [bytes](qint64 text) { return text + bytes <= platform::limits::EditorFileBytes; };
    if (!doc_ || fits(FileTextBytes::atMost(*doc_)) || fits(FileTextBytes::writtenAtMost(*doc_)))
        return true;
    platform::dialogs().message(
        QStringLiteral("Der Text wird nicht eingefügt: Ein Text hält in seiner Datei bis %1 MB, die Daten seiner Bilder "
                       "nicht mitgezählt.")
            .arg(platform::limits::EditorFileBytes / (1024 * 1024)),
        QStringLiteral("Mit mehr Text könnte der gesicherte Text nicht wieder geöffnet werden."));
    return false;
}

bool VezevozadEzid::hasRoomForPlainText(const QString &text) const
{
    return !doc_ || hasRoomForText(FileTextBytes::ofPlainTextAtCaret(*doc_, text));
}

bool VezevozadEzid::hasRoomForRtf(const QByteArray &rtf) const
{
    return !doc_
        || (hasRoomForPictures(PictureDataBytes::inRtf(rtf) / 2)   // two hexadecimal digits a byte
            && hasRoomForText(fileTextBytesOf(*doc_, [&rtf](FTDocument &copy) { copy.setRTF(rtf); })));
}

bool VezevozadEzid::hasRoomForXml(const QByteArray &xml, const PictureDataSetApart &pictures) const
{
    return !doc_
        || (hasRoomForPictures(pictures.dataCharacters() / 4 * 3)   // Base64: four characters for three bytes
            // (The pictures' data is no text: the copy reads them without it, as placeholders.)
            && hasRoomForText(fileTextBytesOf(*doc_, [&xml](FTDocument &copy) {
                   const PictureDataSetApart::LeftOut withoutData;
                   copy.setXML(xml);
               })));
}

bool VezevozadEzid::insertDocumentXml(const QByteArray &xml)
{
    PictureDataSetApart pictures;
    const QByteArray apart = pictures.xml(xml);
    if (!hasRoomForXml(apart, pictures))
        return false;
    doc_->insertXml(QString::fromUtf8(apart), false, false);
    return true;
}
