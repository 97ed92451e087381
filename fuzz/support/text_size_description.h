#pragma once

#include "platform/text_size.h"

#include <string>

// A text's size in words, for the findings of the rich-text fuzz targets.
inline std::string described(const platform::TextSize &size)
{
    return std::to_string(size.characters) + " characters, " + std::to_string(size.paragraphs) + " paragraphs, "
        + std::to_string(size.runs) + " runs, " + std::to_string(size.items) + " items";
}
