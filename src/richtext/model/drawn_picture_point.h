#pragma once

#include "richtext/model/ft_picture.h"

#include <QPoint>

// A point relative to the top-left corner of the box a picture was last drawn in: its last
// drawn left edge and baseline, moved by (dx, dy), with its height taken at the scale.
inline QPoint pointInDrawnPicture(FTPicture &picture, int x, int y, double scale, int dx = 0, int dy = 0)
{
    int page = 0;
    int left = 0;
    int baseline = 0;
    picture.getLastDrawnCoordinates(page, left, baseline);
    left += dx;
    baseline += dy;
    return QPoint(x - left, int(y - (baseline - picture.getHeight(scale))));
}
