#include "platform/byte_source.h"

#include <algorithm>

namespace platform {

bool BytesInMemory::readOn(QByteArray &into, qsizetype most)
{
    const qsizetype count = qMin(most, bytes_.size() - read_);
    if (count <= 0)
        return false;
    into.append(bytes_.constData() + read_, count);
    read_ += count;
    return true;
}

FileBytes::FileBytes(const QString &path) : file_(path)
{
    if (file_.open(QIODevice::ReadOnly))
        size_ = file_.size();
}

bool FileBytes::readOn(QByteArray &into, qsizetype most)
{
    const qint64 count = qMin<qint64>(most, size_ - read_);
    if (count <= 0)
        return false;
    const qsizetype before = into.size();
    // The room grows by doubling, as an append's does: a reader that reads on into the same
    // bytes does not have them copied again at each read.
    if (into.capacity() - before < count)
        into.reserve(std::max<qsizetype>(before + qsizetype(count), 2 * into.capacity()));
    into.resize(before + qsizetype(count));
    if (!file_.seek(read_) || file_.read(into.data() + before, count) != count) {
        into.resize(before);
        throw ByteSourceError();
    }
    read_ += count;
    return true;
}

QByteArray allBytes(ByteSource &source)
{
    if (const QByteArray *whole = source.whole())
        return *whole;
    source.restart();
    QByteArray bytes;
    bytes.reserve(source.size());
    while (source.readOn(bytes, source.size() - bytes.size())) {
    }
    return bytes;
}

} // namespace platform
