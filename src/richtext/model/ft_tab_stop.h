#pragma once

#include "richtext/model/ft_base.h"

#include <memory>

// One tab stop of a paragraph or of the document's default stops: a position in inches
// from the left edge where a line's first item begins, a stored kind and whether it belongs
// to the document's default stops. Layout treats every kind as a left stop.
class FTTabStop : public FTBase {
public:
    FTTabStop(RichTextControl *control, int tabType, double tabStop, bool isDefault);

    std::shared_ptr<FTTabStop> clone() const;
    double getTabStop() const { return tabStop_; }
    int getTabType() const { return tabType_; }

    // True for a stop of the document's default list (its `default` flag).
    bool isDefault = false;

private:
    double tabStop_ = 0;
    int tabType_ = 0;
};

using FTTabStopPtr = std::shared_ptr<FTTabStop>;
