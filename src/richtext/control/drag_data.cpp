/*
 * Packs the source of a drag into bytes behind a random token of this process, and reads it back
 * only when that token matches.
 */
#include "richtext/control/drag_data.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>

namespace drag_data {

namespace {

// Chosen once per process at random, so data from another process never matches.
quint64 processToken()
{
    static const quint64 token = QRandomGenerator::system()->generate64();
    return token;
}

} // namespace

QByteArray encode(const Source &source)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // The stream carries no field names, so decode must read the same fields in the same order and
    // widths.
    out << processToken() << quint64(source.control) << qint32(source.startParagraph) << qint32(source.startOffset)
        << qint32(source.endParagraph) << qint32(source.endOffset) << source.picture;
    return data;
}

std::optional<Source> decode(const QByteArray &data)
{
    QDataStream in(data);
    quint64 token = 0;
    quint64 control = 0;
    qint32 values[4] = {};
    bool picture = false;
    in >> token >> control >> values[0] >> values[1] >> values[2] >> values[3] >> picture;
    // Reading past the end changes the stream's status, so data cut short is refused even if its
    // token matches.
    if (in.status() != QDataStream::Ok || token != processToken())
        return std::nullopt;
    return Source{quintptr(control), values[0], values[1], values[2], values[3], picture};
}

} // namespace drag_data
