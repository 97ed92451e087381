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

// Of an RTF file or a plain text: document XML is told by its reader as it reads.
platform::TextRefusal kindRefusal(Kind kind, const QByteArray &bytes)
{
    if (kind == Kind::Rtf) {
        if (RTFPreprocessing::hasRtfForm(bytes))
            return platform::TextRefusal::None;
        return bytes.contains('\0') ? platform::TextRefusal::NotText : platform::TextRefusal::NotRtf;
    }
    return bytes.contains('\0') ? platform::TextRefusal::NotText : platform::TextRefusal::None;
}

} // namespace

std::unique_ptr<platform::ByteSource> read(const QString &path, platform::TextRefusal &refusal, qint64 &limit,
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
        return nullptr;
    }
    refusal = platform::TextRefusal::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 size = file.size();
    if (size > limit) {
        refusal = platform::TextRefusal::TooLarge;
        return nullptr;
    }
    const auto theFile = [&]() -> std::unique_ptr<platform::ByteSource> {
        auto source = std::make_unique<platform::FileBytes>(path);
        if (!source->isOpen())
            return nullptr;
        refusal = platform::TextRefusal::None;
        return source;
    };
    if (kind == Kind::DocumentXml)
        return theFile();
    // The file is looked at where it lies, mapped, for its kind: junk is refused at its first NUL.
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped) {
        // A file the system does not map is looked at in memory, and read from there.
        file.close();
        std::optional<QByteArray> bytes = platform::readOutsideBytes(path, limit, refusal);
        if (!bytes || (refusal = kindRefusal(kind, *bytes)) != platform::TextRefusal::None)
            return nullptr;
        return std::make_unique<platform::BytesInMemory>(*bytes);
    }
    const platform::TextRefusal ofKind = kindRefusal(kind, QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size));
    file.unmap(mapped);
    if (ofKind != platform::TextRefusal::None) {
        refusal = ofKind;
        return nullptr;
    }
    if (kind == Kind::Rtf)
        return theFile();
    // Read, not copied from the mapping: the pages looked at are the system's to drop.
    QByteArray bytes(size, Qt::Uninitialized);
    if (!file.seek(0) || file.read(bytes.data(), size) != size)
        return nullptr;
    refusal = platform::TextRefusal::None;
    return std::make_unique<platform::BytesInMemory>(bytes);
}

} // namespace TextFileBytes
