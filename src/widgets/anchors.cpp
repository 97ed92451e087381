/*
 * Keeps recorded controls in place when their window's area changes size. anchor() stores a
 * control's rectangle and edge distances. apply() computes places afresh from those numbers, so
 * repeating it changes nothing, while follow() adds the size change to the current geometry, so
 * each change must reach it just once.
 */
#include "anchors.h"

#include <utility>

namespace {

// One axis: the start and the length of a control for the new area length.
std::pair<int, int> placeOnAxis(bool toStart, bool toEnd, int start, int length, int endDistance, int area)
{
    // A control at 10, 100 long, laid out in an area of 400 has an end distance of 290. In an area
    // of 500 it becomes 200 long here; held by its end alone it starts at 110.
    if (toStart && toEnd)
        return {start, area - start - endDistance};
    if (toEnd)
        return {area - endDistance - length, length};
    return {start, length};
}

} // namespace

void Anchors::anchor(QWidget *control, int edges, const QSize &areaSize)
{
    const QRect rect = control->geometry();
    // QRect::right() and bottom() name the last pixel inside the rectangle, hence the extra 1.
    entries_.append({control, edges, rect,
                     QMargins(rect.left(), rect.top(), areaSize.width() - rect.right() - 1,
                              areaSize.height() - rect.bottom() - 1)});
}

void Anchors::apply(const QSize &areaSize) const
{
    for (const Entry &entry : entries_) {
        // The pointer turns null once its control is destroyed; the entry stays and is passed
        // over.
        if (!entry.control)
            continue;
        const auto [x, width] = placeOnAxis(entry.edges & Left, entry.edges & Right, entry.rect.left(),
                                            entry.rect.width(), entry.distance.right(), areaSize.width());
        const auto [y, height] = placeOnAxis(entry.edges & Top, entry.edges & Bottom, entry.rect.top(),
                                             entry.rect.height(), entry.distance.bottom(), areaSize.height());
        entry.control->setGeometry(x, y, width, height);
    }
}

void Anchors::follow(const QSize &from, const QSize &to) const
{
    const int dx = to.width() - from.width();
    const int dy = to.height() - from.height();
    for (const Entry &entry : entries_) {
        if (!entry.control)
            continue;
        QRect rect = entry.control->geometry();
        if (entry.edges & Right) {
            if (entry.edges & Left)
                rect.setWidth(rect.width() + dx);
            else
                rect.translate(dx, 0);
        }
        if (entry.edges & Bottom) {
            if (entry.edges & Top)
                rect.setHeight(rect.height() + dy);
            else
                rect.translate(0, dy);
        }
        entry.control->setGeometry(rect);
    }
}
