#pragma once

#include <QSize>

// The size a picture group asks its picture to be shown at: "\picwgoal" and "\pichgoal" in
// twips, scaled by "\picscalex" and "\picscaley" in percent.
struct RTFPictureGoal {
    int width = 0;
    int height = 0;
    int scaleX = 100;
    int scaleY = 100;

    // The shown size in points; an invalid size when the group states no goal, or one no
    // picture can be shown at (a side below one point, beyond the largest picture).
    QSize shownSize() const;
};
