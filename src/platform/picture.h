#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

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

} // namespace platform
