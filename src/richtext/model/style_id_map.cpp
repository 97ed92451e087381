/*
 * Draws a new id only for a read id that neither fresh nor keep has entered.
 */
#include "richtext/model/style_id_map.h"

#include "richtext/model/ft_utilities.h"

int StyleIdMap::fresh(int readId)
{
    const auto found = map_.constFind(readId);
    if (found != map_.constEnd())
        return found.value();
    const int id = FTUtilities::getNewID();
    map_.insert(readId, id);
    return id;
}
