#pragma once

#include <QList>
#include <QRect>

class QTreeView;

// Where the cells of a list box row stand, for controls that paint cell backgrounds.
namespace listboxcells {

// The rectangles of the row's visible cells in the viewport's coordinates, left to right.
QList<QRect> cellRects(const QTreeView &view, int row);

// The part of a cell that a background fill covers: all but the rightmost three pixels,
// which keep a thin gap between neighbouring cells.
QRect paintedPart(const QRect &cell);

} // namespace listboxcells
