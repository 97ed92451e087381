// The pictures a text takes: no more than the editor reads back when the text is saved.
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/picture_data_bytes.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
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

bool VezevozadEzid::hasRoomForPicturesOfRtf(const QByteArray &rtf) const
{
    return hasRoomForPictures(PictureDataBytes::inRtf(rtf) / 2);   // two hexadecimal digits a byte
}

bool VezevozadEzid::hasRoomForPicturesOfXml(const QByteArray &xml) const
{
    return hasRoomForPictures(PictureDataBytes::inDocumentXml(xml) / 4 * 3);   // Base64: four characters for three bytes
}

bool VezevozadEzid::insertDocumentXml(const QByteArray &xml)
{
    PictureDataSetApart pictures;
    const QByteArray marked = pictures.xml(xml);
    if (!hasRoomForPicturesOfXml(marked))
        return false;
    doc_->insertXml(QString::fromUtf8(marked), false, false);
    return true;
}
