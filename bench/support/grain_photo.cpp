/*
 * Draws a gradient with noise that is repeatable: the same arguments give the same picture, as the
 * standard fixes the sequence of std::minstd_rand.
 */
#include "support/grain_photo.h"

#include <random>

namespace bench {

QImage grainPhoto(QSize size, quint32 seed, int grainBits, GrainLight light)
{
    QImage image(size, QImage::Format_RGB32);
    std::minstd_rand random(seed);
    const quint32 grainMask = (1U << grainBits) - 1;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int shade = light.darkest + 120 * y / size.height();
        for (int x = 0; x < size.width(); ++x) {
            const quint32 grain = quint32(random());
            const int base = shade + light.spread * x / size.width();
            // One draw serves all three colours: with `grainBits` 4, red takes bits 0 to 3, green
            // 4 to 7, blue 8 to 11.
            line[x] = qRgb(qMin(255, base + int(grain & grainMask)), qMin(255, base + int(grain >> grainBits & grainMask)),
                           base / 2 + int(grain >> 2 * grainBits & grainMask));
        }
    }
    return image;
}

} // namespace bench
