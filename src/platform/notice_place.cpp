/*
 * Tries the places around the window in order of preference and returns the first with room. Each
 * candidate passes through onScreen, which shifts it without resizing, and heightAt is called only
 * for a narrowed notice.
 */
#include "platform/notice_place.h"

#include <algorithm>

namespace platform {

namespace {

// A notice narrower than this is too narrow to read.
constexpr int NarrowestNotice = 200;

// The notice moved onto the screen as far as it fits there.
QRect onScreen(QRect place, const QRect &screen)
{
    // For a notice wider than the screen the upper bound would fall below the lower one, which
    // std::clamp does not allow; std::max then pins it to the left edge.
    place.moveLeft(std::clamp(place.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - place.width())));
    place.moveTop(std::clamp(place.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - place.height())));
    return place;
}

} // namespace

QRect noticePlace(const QRect &window, const QSize &size, const QRect &screen, const std::function<int(int)> &heightAt)
{
    // QRect::right() is the last pixel inside, so the difference is the free width: 1023 - 799
    // leaves 224.
    const int roomRight = screen.right() - window.right();
    const int roomLeft = window.left() - screen.left();
    const int roomBelow = screen.bottom() - window.bottom();
    const int roomAbove = window.top() - screen.top();
    const auto besideRight = [&](QSize notice) { return onScreen(QRect(QPoint(window.right() + 1, window.top()), notice), screen); };
    const auto besideLeft = [&](QSize notice) {
        return onScreen(QRect(QPoint(window.left() - notice.width(), window.top()), notice), screen);
    };
    const int alignedRight = window.right() + 1 - size.width();
    if (roomRight >= size.width())
        return besideRight(size);
    if (roomLeft >= size.width())
        return besideLeft(size);
    if (roomBelow >= size.height())
        return onScreen(QRect(QPoint(alignedRight, window.bottom() + 1), size), screen);
    if (roomAbove >= size.height())
        return onScreen(QRect(QPoint(alignedRight, window.top() - size.height()), size), screen);
    const int narrower = std::max(roomRight, roomLeft);
    if (narrower >= NarrowestNotice) {
        const QSize notice(narrower, heightAt(narrower));
        // Wrapped narrower, the text may become taller than the screen; the notice then goes
        // inside the window at its own size.
        if (notice.height() <= screen.height())
            return roomRight >= roomLeft ? besideRight(notice) : besideLeft(notice);
    }
    return onScreen(QRect(QPoint(alignedRight, window.bottom() + 1 - size.height()), size), screen);
}

} // namespace platform
