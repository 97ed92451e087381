/*
 * Swaps a watch into the document for one scope and puts the earlier one back at its end, so
 * scopes must close in reverse order.
 */
#include "richtext/model/ft_document.h"

#include "richtext/model/rich_text_control.h"

#include <optional>
#include <utility>

// The watch of a composition, told how far it is now and then.

FTDocument::CompositionWatch::CompositionWatch(FTDocument &document, Watch watch)
    : document_(document), watchBefore_(std::exchange(document.compositionWatch_, std::move(watch)))
{
    // The destructor does not bring the earlier count back.
    document_.composingSteps_ = 0;
}

FTDocument::CompositionWatch::~CompositionWatch()
{
    document_.compositionWatch_ = std::move(watchBefore_);
}

void FTDocument::tellCompositionWatch(int paragraph) const
{
    // Declared outside the if so that the hold outlasts the watch's call.
    std::optional<HeldBackUpdates> held;
    if (parentControl)
        held.emplace(*parentControl);
    compositionWatch_(paragraph, getParagraphCount());
}
