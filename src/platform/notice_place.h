#pragma once

#include <QRect>
#include <QSize>

#include <functional>

namespace platform {

// Where a notice stands beside the window whose frame is `window`, on a screen whose free area
// is `screen` (all in screen coordinates), and how large it is there: `size` is the notice's own
// size, `heightAt` its height at a smaller width. It covers none of the window where the screen
// has room: outside the window along its right edge, else along its left edge, level with its
// top; else below the window, else above it, at its right edge; else beside it narrower, as wide
// as the side with more room. Only where the screen has no room around the window even for a
// narrower notice does it stand inside the window, in its bottom right corner. It stays on the
// screen wherever it fits there.
QRect noticePlace(const QRect &window, const QSize &size, const QRect &screen, const std::function<int(int)> &heightAt);

} // namespace platform
