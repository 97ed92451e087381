#pragma once

#include <QImage>
#include <QSize>

namespace bench {

// A photo of `size` as a phone takes it, in grain: soft light over the picture with noise of
// `grainBits` in every colour of every pixel, so that it stays as large as a photo's once
// compressed (more bits, larger files). The light runs from `darkest` at the top left by 120
// downwards and by `spread` to the right.
struct GrainLight {
    int darkest = 60;
    int spread = 60;
};
QImage grainPhoto(QSize size, quint32 seed, int grainBits, GrainLight light = {});

} // namespace bench
