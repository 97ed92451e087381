#include "richtext/rtf/rtf_picture_goal.h"

#include "platform/input_limits.h"

#include <cmath>

QSize RTFPictureGoal::shownSize() const
{
    if (width < 1 || height < 1 || scaleX < 1 || scaleY < 1)
        return {};
    // In doubles: the products of any two numbers a file states stay exact enough to be checked.
    const double w = std::round(static_cast<double>(width) * scaleX / 100.0 / 20.0);
    const double h = std::round(static_cast<double>(height) * scaleY / 100.0 / 20.0);
    const auto limit = static_cast<double>(platform::limits::PicturePixels);
    if (w < 1 || h < 1 || w > limit || h > limit || w * h > limit)
        return {};
    return {static_cast<int>(w), static_cast<int>(h)};
}
