// The pictures and the text a text takes: no more than its limits, within which every file the
// editor writes of it is read again.
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/control/picture_data_bytes.h"
#include "richtext/model/ft_document.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"
#include "richtext/model/picture_data_set_apart.h"
#include "richtext/model/text_size_count.h"

#include "platform/dialogs.h"
#include "platform/input_limits.h"

namespace {

// Each picture reports its upper bound, so the sum may exceed the real size and the check leans
// towards refusing. A picture that stands twice in the text counts twice. The whole text is walked
// on every call.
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
    // Content without pictures passes at once, even in a text already at its limit, and spares the
    // walk. Reaching the limit exactly is still allowed.
    if (!doc_ || bytes <= 0 || pictureBytesOf(*doc_) + bytes <= platform::limits::TextPictureBytes)
        return true;
    platform::dialogs().message(
        QStringLiteral("Die Bilder werden nicht eingefügt: Ein Text hält Bilder bis zusammen %1 MB.")
            .arg(platform::limits::TextPictureBytes / (1024 * 1024)),
        QStringLiteral("Mit mehr Bildern könnte der gesicherte Text nicht wieder geöffnet werden."));
    return false;
}

void VezevozadEzid::tellNoRoom(platform::TextUnit unit) const
{
    platform::dialogs().message(
        QStringLiteral("Der Text wird nicht eingefügt: Ein Text hält bis %1.").arg(platform::limitText(unit, textLimits_)),
        QStringLiteral("Mit mehr Text könnte der gesicherte Text nicht wieder geöffnet werden."));
}

bool VezevozadEzid::hasRoomForText(const platform::TextSize &added) const
{
    if (!doc_)
        return true;
    const std::optional<platform::TextUnit> beyond = platform::unitBeyond(doc_->textSize() + added, textLimits_);
    if (beyond)
        tellNoRoom(*beyond);
    return !beyond;
}

bool VezevozadEzid::hasRoomForPlainText(const QString &text) const
{
    return !doc_ || hasRoomForText(text_size_count::ofPlainTextAtCaret(*doc_, text));
}

// Reads the content into a scratch document with this document's settings and measures what it
// grew by; the text itself is not touched.
bool VezevozadEzid::hasRoomForRead(const std::function<void(FTDocument &)> &read) const
{
    if (!doc_)
        return true;
    // Declared before the copy built on it, so it is destroyed after the copy.
    RichTextControl control;
    const std::unique_ptr<FTDocument> copy = doc_->copyOfSettings(control);
    copy->releaseThreads();
    // Its first paragraph joins the one at the caret.
    const platform::TextSize before = copy->textSize() + platform::TextSize{.paragraphs = 1};
    try {
        // The copy may grow by what the text has left, on top of its own starting size. With a
        // limit of 1000 paragraphs, 990 in the text and a starting size of 2, it may reach 1000 -
        // 990 + 2 = 12, which is 10 added.
        FTDocument::ReadingLimits within(*copy, textLimits_ - doc_->textSize() + before);
        copy->addNewParagraph(nullptr);
        read(*copy);
        // Has to run inside the try block, as it reports an excess by throwing.
        within.check();
    } catch (const platform::TextBeyondLimits &beyond) {
        tellNoRoom(beyond.unit());
        return false;
    } catch (...) {
        // What could be read is counted; the insertion itself meets the same fault.
    }
    return hasRoomForText(copy->textSize() - before);
}

bool VezevozadEzid::hasRoomForRtf(const QByteArray &rtf) const
{
    // The pictures are counted first: if they are refused, the trial reading is skipped and the
    // user sees one message only.
    return hasRoomForPictures(PictureDataBytes::inRtf(rtf) / 2)   // two hexadecimal digits a byte
        && hasRoomForRead([&rtf](FTDocument &copy) { copy.setRTF(rtf); });
}

bool VezevozadEzid::hasRoomForXml(const QByteArray &xml, const PictureDataSetApart &pictures) const
{
    // 4000 characters count as 3000 bytes. Dividing first drops an incomplete last group of four.
    return hasRoomForPictures(pictures.dataCharacters() / 4 * 3)   // Base64: four characters for three bytes
        // (The pictures' data is no text: the copy reads them without it, as placeholders.)
        && hasRoomForRead([&xml](FTDocument &copy) {
               // Takes effect for as long as it lives, so it must be declared before setXML and
               // stay in scope until that returns.
               const PictureDataSetApart::LeftOut withoutData;
               copy.setXML(xml);
           });
}

bool VezevozadEzid::insertDocumentXml(const QByteArray &xml)
{
    PictureDataSetApart pictures;
    // The same reduced XML is measured and then inserted, so the check and the insertion see the
    // same text.
    const QByteArray apart = pictures.xml(xml);
    if (!hasRoomForXml(apart, pictures))
        return false;
    doc_->insertXml(QString::fromUtf8(apart), false, false);
    return true;
}
