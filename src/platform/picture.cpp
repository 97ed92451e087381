/*
 * Moves pictures between encoded bytes or files and 32-bit QImages through Qt's readers and
 * writers, and handles pictures kept encoded until their pixels are needed. An EncodedPicture gets
 * its size and format from the header in encodedPicture; stateSize may then replace that size, and
 * decodePicture reads the header again to tell the two apart. Failures come back as null images,
 * empty arrays, invalid sizes or false.
 */
#include "platform/picture.h"

#include "platform/input_limits.h"
#include "platform/large_pages.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <climits>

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
    // The data is set before opening because QBuffer ignores setData while it is open.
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
    // Errors held back until the end, such as a full disk, show up here, so this result decides
    // success.
    return file.commit();
}

QByteArray pictureToBytes(const QImage &picture, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed write may have left part of a picture in the buffer, so an empty array is returned
    // in its place.
    if (!writePicture(picture, &buffer, format, quality))
        return QByteArray();
    return bytes;
}

QByteArray EncodedPicture::base64() const
{
    return base64_.base64Of(bytes);
}

// Drops the text instead of copying it: the owner's bytes are being replaced, and the old text
// would no longer match them.
EncodedPicture::MadeOnce &EncodedPicture::MadeOnce::operator=(const MadeOnce &)
{
    const std::lock_guard lock(mutex_);
    made_.clear();
    done_ = false;
    return *this;
}

QByteArray EncodedPicture::MadeOnce::base64Of(const QByteArray &bytes) const
{
    // Held while encoding, so a second thread waits and gets the finished text. The flag, not the
    // text, tells whether it was made, since empty bytes give an empty text.
    const std::lock_guard lock(mutex_);
    if (!done_) {
        made_ = bytes.toBase64();
        done_ = true;
    }
    return made_;
}

EncodedPicture encodedPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    EncodedPicture picture;
    picture.bytes = bytes;
    picture.size = reader.size();
    picture.format = reader.format();
    // QSize counts a side of 0 as valid, hence the isEmpty test. Afterwards a valid size means
    // both sides are at least 1.
    if (!picture.size.isValid() || picture.size.isEmpty()) {
        picture.size = QSize();
        picture.format.clear();
    }
    return picture;
}

void stateSize(EncodedPicture &picture, const QSize &stated)
{
    // Unreadable bytes keep their invalid size whatever is stated, so isWithinLimits still refuses
    // them.
    if (picture.size.isValid() && stated.width() >= 1 && stated.height() >= 1 && picture.size != stated) {
        picture.size = stated;
        picture.format.clear();
    }
}

bool isSizeWithinLimit(double width, double height)
{
    // Each side is tested too, because a shape 0.5 wide could pass by its product at twice the
    // limit in height. NaN fails the comparisons.
    const auto limit = static_cast<double>(limits::PicturePixels);
    return width <= limit && height <= limit && width * height <= limit;
}

bool isWithinLimits(const EncodedPicture &picture)
{
    return picture.size.isValid() && isSizeWithinLimit(picture.size.width(), picture.size.height())
        && picture.bytes.size() <= limits::PictureBytes;
}

qint64 pngBytesAtMost(const QSize &size)
{
    // A filter byte a row; deflate stores blocks of at most 65,535 bytes with 5 bytes each;
    // the header, the chunks' frames and a colour table take less than a kilobyte.
    const qint64 pixels = qint64(size.width()) * 4 * size.height() + size.height();
    // The division rounds down, so one block is added for the remainder. For 1000 by 1000:
    // 4,001,000 bytes, 62 blocks adding 310, and 1024 make 4,002,334.
    return pixels + (pixels / 65535 + 1) * 5 + 1024;
}

QByteArray formatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

QImage decodePicture(const EncodedPicture &picture, qint64 maxPixels, QSize size)
{
    if (!picture.size.isValid() || qint64(picture.size.width()) * picture.size.height() > maxPixels)
        return {};
    QBuffer buffer;
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes and 0 would turn it off, so one is added: 10,000,000 pixels give
    // 38 + 1 = 39.
    reader.setAllocationLimit(int(qMin<qint64>(maxPixels * 4 / (1024 * 1024) + 1, INT_MAX)));
    const QSize own = reader.size();
    // Checked apart from picture.size, which may be a smaller stated size over far larger pixels.
    if (!own.isValid() || qint64(own.width()) * own.height() > maxPixels)
        return {};
    const QSize target = size.isValid() ? size.expandedTo(QSize(1, 1)) : picture.size;
    // A JPEG decodes at the smaller size itself; other readers would only reduce the decoded
    // rows themselves, more slowly than reducing the picture once read.
    const bool reduced = target.width() < picture.size.width() || target.height() < picture.size.height();
    // With a differing stated size the pixels are needed unscaled, to be placed on the canvas
    // below.
    if (own == picture.size && reduced && reader.format() == "jpeg")
        reader.setScaledSize(target);
    // Converted to 32 bits only at the size it is made: a photo's full pixels are read once
    // (into memory of large pages) and reduced as the reader gives them.
    QImage decoded(reader.scaledSize().isValid() ? reader.scaledSize() : own, reader.imageFormat());
    if (!decoded.isNull())
        preferLargePages(decoded.bits(), size_t(decoded.sizeInBytes()));
    if (!reader.read(&decoded))
        decoded = QImage();
    // Bytes of 100 by 80 shown at 120 by 60 lose their bottom 20 rows and gain 20 transparent
    // columns at the right.
    if (!decoded.isNull() && own != picture.size) {
        QImage sized(picture.size, QImage::Format_ARGB32);
        sized.fill(Qt::transparent);
        QPainter painter(&sized);
        painter.drawImage(0, 0, decoded);
        painter.end();
        decoded = sized;
    }
    if (decoded.isNull() || decoded.size() == target)
        return asPicture(decoded);
    return asPicture(decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace platform
