#include "richtext/control/text_file_bytes.h"

#include "richtext/model/text_file_ceiling.h"
#include "richtext/rtf/rtf_preprocessing.h"

#include "platform/files.h"

#include <QFileInfo>

#include <cstring>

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

// The bytes a file is looked at for its kind at a time: even, so that a part of UTF-16 holds
// whole units.
constexpr qsizetype PartBytes = qsizetype(1) << 20;

// Reads the file from its start a part at a time, appended to `into` (emptied before each part
// when `keep` is false), telling the watch before each part, until `take(part)` answers false or
// the file is read. ByteSourceError when it cannot be read to its end.
template <typename Take>
void forEachPart(platform::ByteSource &file, QByteArray &into, bool keep, const Watch &watch, Take take)
{
    file.restart();
    for (qint64 done = 0;;) {
        if (watch)
            watch(done, file.size());
        if (!keep)
            into.clear();
        const qsizetype from = into.size();
        if (!file.readOn(into, PartBytes))
            break;
        done += into.size() - from;
        if (!take(QByteArrayView(into).sliced(from)))
            break;
    }
    file.restart();
}

// Whether a part of a plain text holds a NUL: a NUL byte, in UTF-16 a NUL character.
bool holdsNul(QByteArrayView part, bool utf16)
{
    if (!utf16)
        return std::memchr(part.data(), '\0', size_t(part.size())) != nullptr;
    for (qsizetype at = 0; at + 1 < part.size(); at += 2) {
        if (part[at] == '\0' && part[at + 1] == '\0')
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<platform::ByteSource> read(const QString &path, platform::TextRefusal &refusal, qint64 &limit,
                                           const platform::TextSize &limits, platform::Encoding plainEncoding,
                                           const Watch &watch)
{
    const Kind kind = kindOf(path);
    limit = text_file_ceiling::Bytes;
    if (platform::isNoOrdinaryFile(path)) {
        refusal = platform::TextRefusal::NoOrdinaryFile;
        return nullptr;
    }
    refusal = platform::TextRefusal::Unreadable;
    auto file = std::make_unique<platform::FileBytes>(path);
    if (!file->isOpen())
        return nullptr;
    // The file is read through its source, never mapped: another program may shorten it meanwhile,
    // and bytes gone from under a mapping end the program. One shortened is "Unreadable".
    try {
        QByteArray bytes;
        bool utf16 = false;
        if (kind == Kind::PlainText) {
            file->readOn(bytes, platform::Utf16MarkBytes);
            utf16 = platform::utf16OfMark(bytes).has_value();
            // In UTF-16 every unit of a single-byte text takes two bytes.
            limit = qMin(limit, utf16 ? 2 * text_file_ceiling::plainText(limits, 1)
                                      : text_file_ceiling::plainText(limits, plainEncoding == platform::Encoding::Utf8 ? 3 : 1));
        }
        if (file->size() > limit) {
            refusal = platform::TextRefusal::TooLarge;
            return nullptr;
        }
        switch (kind) {
        case Kind::DocumentXml:   // told by its reader as it reads
            break;
        case Kind::Rtf: {
            RTFPreprocessing::FormCheck form;
            forEachPart(*file, bytes, false, watch, [&form](QByteArrayView part) { return form.take(part); });
            if (!form.hasRtfForm()) {
                refusal = form.sawNul() ? platform::TextRefusal::NotText : platform::TextRefusal::NotRtf;
                return nullptr;
            }
            break;
        }
        case Kind::PlainText: {
            // Read whole, and refused at the first part that shows it is no text.
            bytes.clear();
            bytes.reserve(file->size());
            bool nul = false;
            forEachPart(*file, bytes, true, watch, [&](QByteArrayView part) {
                nul = holdsNul(part, utf16);
                return !nul;
            });
            if (nul) {
                refusal = platform::TextRefusal::NotText;
                return nullptr;
            }
            refusal = platform::TextRefusal::None;
            return std::make_unique<platform::BytesInMemory>(bytes);
        }
        }
        refusal = platform::TextRefusal::None;
        return file;
    } catch (const platform::ByteSourceError &) {
        refusal = platform::TextRefusal::Unreadable;
        return nullptr;
    }
}

} // namespace TextFileBytes
