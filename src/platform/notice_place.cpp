#include "platform/notice_place.h"

#include <algorithm>

namespace platform {

QPoint noticePlace(const QRect &window, const QSize &size, const QRect &screen)
{
    QPoint place(window.right() + 1 - size.width(), window.bottom() + 1 - size.height());
    if (window.right() + size.width() <= screen.right())
        place = QPoint(window.right() + 1, window.top());
    else if (window.left() - size.width() >= screen.left())
        place = QPoint(window.left() - size.width(), window.top());
    place.setX(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    place.setY(std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return place;
}

} // namespace platform
