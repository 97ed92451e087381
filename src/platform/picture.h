#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <mutex>

// Pictures are 32-bit QImages (ARGB32) with pixel access through QImage itself.
namespace platform {

// A new picture filled white.
QImage newPicture(int width, int height);
// Reads PNG or JPEG (or any format Qt knows) from bytes or a file; a null image on failure.
QImage pictureFromBytes(const QByteArray &bytes);
QImage pictureFromFile(const QString &path);
// Writes "PNG" or "JPEG"; quality -1 is the format's default. False on failure.
bool savePicture(const QImage &picture, const QString &path, const char *format, int quality = -1);
QByteArray pictureToBytes(const QImage &picture, const char *format, int quality = -1);

// A picture kept as its file's bytes, decoded only when its pixels are needed: the size it
// shows (the header's, or the one the file states) and the format the header names
// ("png", "jpeg", ...) when the bytes alone show the picture as it is shown, else empty.
struct EncodedPicture {
    QByteArray bytes;
    QSize size;
    QByteArray format;

    // The bytes in Base64, as document XML holds them: made on the first call and kept as
    // long as the picture (a picture's bytes are shared and never change once it is made, and
    // every write of the text, a kept copy each pause, needs them). Any thread may ask. A copy
    // of the picture makes its own.
    QByteArray base64() const;

private:
    class MadeOnce {
    public:
        MadeOnce() = default;
        MadeOnce(const MadeOnce &) {}
        MadeOnce &operator=(const MadeOnce &);
        ~MadeOnce() = default;
        QByteArray base64Of(const QByteArray &bytes) const;

    private:
        mutable std::mutex mutex_;
        mutable QByteArray made_;
        mutable bool done_ = false;
    };
    MadeOnce base64_;
};

// The bytes with the size and format their header gives, read without decoding the pixels;
// the size is invalid when no format Qt knows reads them.
EncodedPicture encodedPicture(const QByteArray &bytes);
// The picture shown at a size its source states: when that differs from the bytes' own,
// the size becomes the stated one and the format is cleared (the bytes alone no longer say
// what the picture shows). A stated side below 1 changes nothing.
void stateSize(EncodedPicture &picture, const QSize &stated);
// Whether every reader takes the picture: its size is known and it holds at most
// limits::PicturePixels pixels in at most limits::PictureBytes bytes.
bool isWithinLimits(const EncodedPicture &picture);
// Whether a size (in pixels, or points at scale 1) holds no more than limits::PicturePixels,
// in all and along each side.
bool isSizeWithinLimit(double width, double height);
// The most bytes the PNG of a picture of the size takes: four bytes a pixel and what PNG adds
// to pixels it cannot compress.
qint64 pngBytesAtMost(const QSize &size);
// The name of the format the bytes are in ("png", "jpeg", "bmp", ...); empty when no format
// Qt knows reads them. Only the header is read.
QByteArray formatOf(const QByteArray &bytes);
// The pixels as an ARGB32 picture of the picture's size (a decoded picture of another size
// is drawn onto a transparent one of that size at its top left), or of `size` exactly when
// that is valid (a JPEG is decoded at a smaller size itself; other formats are scaled once
// decoded, their full pixels not kept); a null image when the bytes do not decode or hold
// more than `maxPixels` pixels.
QImage decodePicture(const EncodedPicture &picture, qint64 maxPixels, QSize size = QSize());

} // namespace platform
