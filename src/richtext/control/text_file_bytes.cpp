#include "richtext/control/text_file_bytes.h"

#include "richtext/model/text_file_ceiling.h"
#include "richtext/rtf/rtf_preprocessing.h"

#include "platform/files.h"

#include <QFile>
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

// The part of the file's bytes that is read: of an RTF file its document, else all.
RTFPreprocessing::Extent readPart(Kind kind, const QByteArray &bytes)
{
    if (kind == Kind::Rtf)
        return RTFPreprocessing::documentExtent(bytes);
    return {0, bytes.size(), false};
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
    if (platform::isNoOrdinaryFile(path)) {
        refusal = platform::TextRefusal::NoOrdinaryFile;
        return std::nullopt;
    }
    refusal = platform::TextRefusal::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > limit) {
        refusal = platform::TextRefusal::TooLarge;
        return std::nullopt;
    }
    // The file is looked at where it lies, mapped: its kind, and what of it is read. Junk is
    // refused at its first NUL, and what follows a closed RTF document is never read.
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped) {
        file.close();
        std::optional<QByteArray> bytes = platform::readOutsideBytes(path, limit, refusal);
        if (bytes && (refusal = kindRefusal(kind, *bytes)) != platform::TextRefusal::None)
            return std::nullopt;
        if (bytes) {
            const RTFPreprocessing::Extent part = readPart(kind, *bytes);
            *bytes = bytes->sliced(part.start, part.end - part.start);
        }
        return bytes;
    }
    const QByteArray lying = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size);
    const platform::TextRefusal ofKind = kindRefusal(kind, lying);
    const RTFPreprocessing::Extent part = ofKind == platform::TextRefusal::None ? readPart(kind, lying)
                                                                                : RTFPreprocessing::Extent{};
    file.unmap(mapped);
    if (ofKind != platform::TextRefusal::None) {
        refusal = ofKind;
        return std::nullopt;
    }
    // Read, not copied from the mapping: the pages looked at are the system's to drop.
    QByteArray bytes(part.end - part.start, Qt::Uninitialized);
    if (!file.seek(part.start) || file.read(bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    refusal = platform::TextRefusal::None;
    return bytes;
}

} // namespace TextFileBytes
