#include "richtext/control/text_file_bytes.h"

#include "richtext/control/picture_data_bytes.h"

#include "platform/input_limits.h"

#include <QFileInfo>

namespace TextFileBytes {

std::optional<QByteArray> read(const QString &path, platform::TextRefusal &refusal, qint64 &limit)
{
    const QString suffix = QFileInfo(path).suffix();
    const bool xml = suffix.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
    const bool holdsPictures = xml || suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
    limit = holdsPictures ? platform::limits::EditorFileCeiling : platform::limits::EditorFileBytes;
    std::optional<QByteArray> bytes = platform::readOutsideBytes(path, limit, refusal);
    const bool beyondTheText = holdsPictures
        ? bytes && bytes->size() - (xml ? PictureDataBytes::inDocumentXml(*bytes) : PictureDataBytes::inRtf(*bytes))
                       > platform::limits::EditorFileBytes
        : refusal == platform::TextRefusal::TooLarge;
    if (!beyondTheText)
        return bytes;
    refusal = platform::TextRefusal::TextTooLarge;
    limit = platform::limits::EditorFileBytes;
    return std::nullopt;
}

} // namespace TextFileBytes
