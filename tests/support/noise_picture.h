#pragma once

#include "platform/picture.h"
#include "support/hostile_files.h"

#include <QByteArray>
#include <QImage>

// A PNG of random pixels, the same on every run: noise does not compress, so the file takes
// about four bytes a pixel (hundreds of kilobytes for a few hundred pixels square).
inline QByteArray noisePng(int width, int height)
{
    const QByteArray noise = hostile::randomBytes(qsizetype(width) * height * 4);
    const QImage image(reinterpret_cast<const uchar *>(noise.constData()), width, height, QImage::Format_RGB32);
    return platform::pictureToBytes(image.copy(), "PNG");
}
