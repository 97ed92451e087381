#include "richtext/control/text_file_bytes.h"

#include "richtext/model/text_file_ceiling.h"
#include "richtext/rtf/rtf_preprocessing.h"

#include <QFileInfo>

namespace TextFileBytes {

namespace {

platform::TextRefusal kindRefusal(const QString &path, const QByteArray &bytes)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return platform::TextRefusal::None;
    if (suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0) {
        if (RTFPreprocessing::hasRtfForm(bytes))
            return platform::TextRefusal::None;
        return bytes.contains('\0') ? platform::TextRefusal::NotText : platform::TextRefusal::NotRtf;
    }
    return bytes.contains('\0') ? platform::TextRefusal::NotText : platform::TextRefusal::None;
}

} // namespace

std::optional<QByteArray> read(const QString &path, platform::TextRefusal &refusal, qint64 &limit)
{
    limit = text_file_ceiling::Bytes;
    std::optional<QByteArray> bytes = platform::readOutsideBytes(path, limit, refusal);
    if (bytes && (refusal = kindRefusal(path, *bytes)) != platform::TextRefusal::None)
        return std::nullopt;
    return bytes;
}

} // namespace TextFileBytes
