/*
 * Makes input that file readers should refuse or survive: generated bytes, a large sparse file and
 * a picture with a false size.
 */
#include "hostile_files.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

namespace hostile {

namespace {

QByteArray bytesBetween(qsizetype size, int lowest, int highest)
{
    // The fixed seed makes a failure repeatable.
    QRandomGenerator random(31);
    QByteArray bytes(size, Qt::Uninitialized);
    // bounded leaves out its upper end, hence the + 1.
    for (char &byte : bytes)
        byte = char(random.bounded(lowest, highest + 1));
    return bytes;
}

} // namespace

QByteArray randomBytes(qsizetype size)
{
    return bytesBetween(size, 0, 255);
}

QByteArray controlCharacters(qsizetype size)
{
    QByteArray bytes = bytesBetween(size, 1, 0x1F);
    for (qsizetype at = 0; at < bytes.size(); at += 3)
        bytes[at] = 'a';
    return bytes;
}

QByteArray highBytes(qsizetype size)
{
    return bytesBetween(size, 0x80, 0xFF);
}

bool writeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

QByteArray jpegClaiming(QSize size)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // The frame header (SOF0): marker, length, precision, then height and width.
    const qsizetype frame = bytes.indexOf(QByteArray::fromHex("ffc0"));
    // Height starts 5 bytes after the marker's first byte (2 marker, 2 length, 1 precision), width
    // 2 later. Both are stored high byte first, so 1000 becomes 03 E8, and neither can exceed
    // 65535.
    for (const auto &[at, value] : {std::pair{frame + 5, size.height()}, std::pair{frame + 7, size.width()}}) {
        bytes[at] = char(value >> 8);
        bytes[at + 1] = char(value & 0xff);
    }
    return bytes;
}

} // namespace hostile
