/*
 * Constructs markers through the base constructor that draws no id; clones get type 0.
 */
#include "richtext/model/ft_marker.h"

FTMarker::FTMarker(RichTextControl *control, int type)
    : FTObject(control, ItemKind::marker), type_(type)
{
}

std::shared_ptr<FTObject> FTMarker::clone()
{
    return std::make_shared<FTMarker>(parentControl, 0);
}
