#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace platform {

namespace {

QImage asPicture(const QImage &image)
{
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

QImage readPicture(QIODevice *device)
{
    QImageReader reader(device);
    return asPicture(reader.read());
}

bool writePicture(const QImage &picture, QIODevice *device, const char *format, int quality)
{
    if (picture.isNull())
        return false;
    QImageWriter writer(device, format);
    writer.setQuality(quality);
    return writer.write(picture);
}

} // namespace

QImage newPicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::white);   // a null image when memory ran out; fill() then does nothing
    return picture;
}

QImage pictureFromBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPicture(&buffer);
}

QImage pictureFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return readPicture(&file);
}

bool savePicture(const QImage &picture, const QString &path, const char *format, int quality)
{
    // Written beside the target and moved over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writePicture(picture, &file, format, quality)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray pictureToBytes(const QImage &picture, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writePicture(picture, &buffer, format, quality))
        return QByteArray();
    return bytes;
}

} // namespace platform
