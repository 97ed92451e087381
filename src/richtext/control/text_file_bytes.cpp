#include "richtext/control/text_file_bytes.h"

#include "richtext/model/text_file_ceiling.h"
#include "richtext/rtf/rtf_preprocessing.h"

#include <QFileInfo>

namespace TextFileBytes {

namespace {

enum class Kind { Rtf, DocumentXml, PlainText };

Kind kindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return Kind::DocumentXml;
    if (suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        return Kind::Rtf;
    return Kind::PlainText;
}

platform::TextRefusal kindRefusal(Kind kind, const QByteArray &bytes)
{
    if (kind == Kind::DocumentXml)
        return platform::TextRefusal::None;
    if (kind == Kind::Rtf) {
        if (RTFPreprocessing::hasRtfForm(bytes))
            return platform::TextRefusal::None;
        return bytes.contains('\0') ? platform::TextRefusal::NotText : platform::TextRefusal::NotRtf;
    }
    return bytes.contains('\0') ? platform::TextRefusal::NotText : platform::TextRefusal::None;
}

} // namespace

std::optional<QByteArray> read(const QString &path, platform::TextRefusal &refusal, qint64 &limit,
                               const platform::TextSize &limits, platform::Encoding plainEncoding)
{
    const Kind kind = kindOf(path);
    limit = text_file_ceiling::Bytes;
    if (kind == Kind::PlainText) {
        const qint64 characterBytes = plainEncoding == platform::Encoding::Utf8 ? 3 : 1;
        limit = qMin(limit, text_file_ceiling::plainText(limits, characterBytes));
    }
    std::optional<QByteArray> bytes = platform::readOutsideBytes(path, limit, refusal);
    if (bytes && (refusal = kindRefusal(kind, *bytes)) != platform::TextRefusal::None)
        return std::nullopt;
    return bytes;
}

} // namespace TextFileBytes
