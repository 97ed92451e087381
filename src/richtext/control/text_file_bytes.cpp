#include "richtext/control/text_file_bytes.h"

#include "richtext/model/text_file_ceiling.h"

namespace TextFileBytes {

std::optional<QByteArray> read(const QString &path, platform::TextRefusal &refusal, qint64 &limit)
{
    limit = text_file_ceiling::Bytes;
    return platform::readOutsideBytes(path, limit, refusal);
}

} // namespace TextFileBytes
