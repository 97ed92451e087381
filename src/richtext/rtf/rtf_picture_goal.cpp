#include "richtext/rtf/rtf_picture_goal.h"

#include "platform/picture.h"

#include <cmath>

QSize RTFPictureGoal::shownSize() const
{
    if (width < 1 || height < 1 || scaleX < 1 || scaleY < 1)
        return {};
    // In doubles: the products of any two numbers a file states stay exact enough to be checked.
    const double w = std::round(static_cast<double>(width) * scaleX / 100.0 / 20.0);
    const double h = std::round(static_cast<double>(height) * scaleY / 100.0 / 20.0);
    if (w < 1 || h < 1 || !platform::isSizeWithinLimit(w, h))
        return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}
