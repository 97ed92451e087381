#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_marker.h"
#include "richtext/model/ft_style_run.h"

#include <algorithm>

// Brings the item list back to its normal form after editing: no empty runs without a
// purpose (none in front of a tab that leads the paragraph, where the readers of its files
// make one), no two neighbouring runs of one style, a run outside a picture or hidden text at
// either end (text is typed there, and an empty paragraph takes its height from it).

namespace {

FTStyleRun *asRun(const FTParagraph::ObjectPtr &item) { return asStyleRun(*item); }

// An empty copy of the first run among the items; null when there is none.
template <typename Iterator>
FTParagraph::ObjectPtr emptyCopyOfFirstRun(Iterator begin, Iterator end)
{
    const auto found = std::find_if(begin, end, [](const FTParagraph::ObjectPtr &item) { return asRun(item) != nullptr; });
    return found == end ? nullptr : asRun(*found)->emptyCopy();
}

} // namespace

void FTParagraph::optimizeParagraph()
{
    keepLinesAsComposed();
    optimizeItems();
}

void FTParagraph::optimizeItems()
{
    try {
        normalise(items_, false);
        itemsNormal_ = true;
        updatePositions(true);
        length_ = -1;
        getLength();
    } catch (...) {
        // Optimisation is a tidy-up: a failure leaves the passes done so far.
    }
}

const FTParagraph::ObjectList &FTParagraph::itemsAsWritten(ObjectList &copy) const
{
    // (A lone run is its own normal form, whatever was done to it: a fresh paragraph's.)
    if (itemsNormal_ || (items_.size() == 1 && asStyleRun(*items_.front())))
        return items_;
    copy = items_;
    normalise(copy, true);
    return copy;
}

void FTParagraph::normalise(ObjectList &items, bool shared) const
{
    const auto count = [&items] { return int(items.size()); };
    const int lastAtStart = count() - 1;
    for (int i = lastAtStart; i >= 0; --i) {
        if (i >= count() || !isEmptyRun(*items[i]))
            continue;
        const FTStyleRun &empty = *asRun(items[i]);
        const FTObject *before = i > 0 ? items[i - 1].get() : nullptr;
        const FTObject *after = i + 1 < count() ? items[i + 1].get() : nullptr;
        const FTStyleRun *p = before ? asStyleRun(*before) : nullptr;
        const FTStyleRun *n = after ? asStyleRun(*after) : nullptr;
        const bool remove = (p && n) || (p && p->isSameStyle(empty)) || (n && n->isSameStyle(empty))
                            || (before && isPictureItem(*before) && n)
                            || (p && after && isPictureItem(*after)) || (i == 0 && n)
                            || (i == 0 && after && after->kind() == ItemKind::tab) || (i == lastAtStart && p);
        if (remove)
            items.erase(items.begin() + i);
    }
    // Runs of one style side by side are one: the first takes the others' texts at once, and
    // what is kept moves up in place. Each item is asked for its kind once: the one that ends a
    // stretch begins the next.
    std::vector<const FTStyleRun *> same;
    std::size_t kept = 0;
    const FTStyleRun *run = items.empty() ? nullptr : asRun(items.front());
    for (std::size_t i = 0; i < items.size();) {
        std::size_t next = i + 1;
        same.clear();
        const FTStyleRun *first = run;
        run = next < items.size() ? asRun(items[next]) : nullptr;
        if (first) {
            for (; run && run->isSameStyle(*first); run = next < items.size() ? asRun(items[next]) : nullptr) {
                same.push_back(run);
                ++next;
            }
        }
        if (!same.empty()) {
            // A run the paragraph holds too takes its neighbours' texts as a copy.
            if (shared)
                items[i] = items[i]->clone();
            asRun(items[i])->appendRuns(same);
        }
        if (kept != i)
            items[kept] = std::move(items[i]);
        ++kept;
        i = next;
    }
    items.resize(kept);
    // Beside hidden text the run takes the style of the text next to it, as typing would.
    const auto runOutside = [this](const FTObject &item, const auto &nearestRun) -> ObjectPtr {
        if (!isHiddenText(item))
            return newStyleRun(true);
        const ObjectPtr copy = nearestRun();
        return copy ? copy : newStyleRun(true);
    };
    // (A run at an end, as there mostly is, is neither of the others.)
    const auto pictureOrHidden = [this](const ObjectPtr &item) {
        return !asRun(item) && (isPictureItem(*item) || isHiddenText(*item));
    };
    if (items.empty()) {
        items.push_back(newStyleRun(true));
    } else {
        const FTObject &front = *items.front();
        if (pictureOrHidden(items.front()))
            items.insert(items.begin(),
                         runOutside(front, [&items] { return emptyCopyOfFirstRun(items.begin(), items.end()); }));
        const FTObject &back = *items.back();
        if (pictureOrHidden(items.back()))
            items.push_back(runOutside(back, [&items] { return emptyCopyOfFirstRun(items.rbegin(), items.rend()); }));
    }
    if (count() >= 2 && isEmptyRun(*items.back()) && asRun(items[count() - 2]))
        items.pop_back();
    if (count() >= 2 && isEmptyRun(*items.front()) && asRun(items[1]))
        items.erase(items.begin());
}

void FTParagraph::removeEmptyStyleRuns()
{
    keepLinesAsComposed();
    std::erase_if(items_, [](const ObjectPtr &item) { return isEmptyRun(*item); });
    optimizeParagraph();
}

void FTParagraph::removeMarkers()
{
    keepLinesAsComposed();
    std::erase_if(items_, [](const ObjectPtr &item) { return dynamic_cast<FTMarker *>(item.get()) != nullptr; });
    optimizeParagraph();
}
