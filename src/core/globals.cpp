/*
 * Resets the context by expanding the header's value lists into assignments, so a value added
 * there is covered too.
 */
#include "globals.h"

namespace globalsModule {

#define VELORIN_RESET_GLOBAL(type, name, ...) name = decltype(name){__VA_ARGS__};

void resetToDefaults()
{
    VELORIN_OTHER_GLOBALS(VELORIN_RESET_GLOBAL)
    clearYearGroup();
}

void clearYearGroup()
{
    VELORIN_YEAR_GROUP_GLOBALS(VELORIN_RESET_GLOBAL)
}

#undef VELORIN_RESET_GLOBAL

} // namespace globalsModule
