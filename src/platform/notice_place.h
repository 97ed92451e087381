#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Where a notice of `size` stands beside the window whose frame is `window`, on a screen whose
// free area is `screen` (all in screen coordinates): outside the window along its right edge,
// else along its left edge, level with its top; where the screen has no room on either side,
// inside the window in its bottom right corner. It stays on the screen wherever it fits there.
QPoint noticePlace(const QRect &window, const QSize &size, const QRect &screen);

} // namespace platform
