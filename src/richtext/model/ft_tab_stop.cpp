/*
 * Keeps the values of a tab stop as given and clones them into a separate object for the same
 * control.
 */
#include "richtext/model/ft_tab_stop.h"

FTTabStop::FTTabStop(RichTextControl *control, int tabType, double tabStop, bool isDefault)
    : FTBase(control), isDefault(isDefault), tabStop_(tabStop), tabType_(tabType)
{
}

std::shared_ptr<FTTabStop> FTTabStop::clone() const
{
    return std::make_shared<FTTabStop>(parentControl, tabType_, tabStop_, isDefault);
}
