#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/ft_tab_stop.h"

#include <algorithm>

// Tab stops and the placing of tab items while a line is composed.

FTParagraph::TabStopList &FTParagraph::tabStopList()
{
    return extras().tabStops;
}

const FTParagraph::TabStopList &FTParagraph::tabStopsOrNone() const
{
    static const TabStopList none;
    return extras_ ? extras_->tabStops : none;
}

void FTParagraph::clearTabStopList()
{
    forgetSharedCopy();
    if (extras_)
        extras_->tabStops.clear();
}

const std::vector<std::shared_ptr<FTTabStop>> &FTParagraph::getTabStops()
{
    if (!addDefaultTabStops_)
        return tabStopsOrNone();
    forgetSharedCopy();   // the document's default stops join the paragraph's
    TabStopList &stops = tabStopList();
    std::erase_if(stops, [](const auto &stop) { return stop->isDefault; });
    const double threshold = stops.empty() ? 0 : stops.back()->getTabStop();
    if (doc) {
        for (const auto &stop : doc->getDefaultTabStops()) {
            if (stop->getTabStop() > threshold)
                stops.push_back(stop);
        }
    }
    addDefaultTabStops_ = false;
    return stops;
}

std::vector<double> FTParagraph::ownTabStops() const
{
    std::vector<double> positions;
    for (const auto &stop : tabStopsOrNone()) {
        if (!stop->isDefault)
            positions.push_back(stop->getTabStop());
    }
    return positions;
}

// The stops are ascending (explicit ones, then the default ones beyond them), so the first
// stop beyond x is found by bisection.
double FTParagraph::findTabStop(double x)
{
    const auto &stops = getTabStops();
    const auto it = std::upper_bound(stops.begin(), stops.end(), x, [](double value, const auto &stop) {
        return value < stop->getTabStop() * 72;
    });
    if (it != stops.end())
        return (*it)->getTabStop();
    return doc ? doc->getMarginWidth() : 0;
}

// Gives the tab items of the line starting at local position `local` of item `itemIndex`
// their stops. Items beyond the line's width are left for their own line.
void FTParagraph::populateTabs(int itemIndex, int local, double lineWidth)
{
    // Without a tab from here on there is nothing to place (and nothing to measure).
    if (lastTabItem_ < itemIndex)
        return;
    double x = 0;
    FTObject &first = *items_[itemIndex];
    if (auto *tab = dynamic_cast<FTTab *>(&first)) {
        const double stop = findTabStop(0);
        tab->setTabPosition(stop);
        x = stop * 72;
    } else {
        x = first.getWidth(local, first.getLength(), 1.0, 0.0);
    }
    for (int i = itemIndex + 1; i <= lastTabItem_ && x < lineWidth; ++i) {
        FTObject &item = *items_[i];
        if (auto *tab = dynamic_cast<FTTab *>(&item)) {
            const double stop = findTabStop(x);
            tab->setTabPosition(stop);
            x = stop * 72;
        } else {
            x += item.getWidth(1.0, 0.0);
        }
    }
}

void FTParagraph::addTabStop(int tabType, double position)
{
    TabStopList &stops = tabStopList();
    std::erase_if(stops, [](const auto &stop) { return stop->isDefault; });
    addDefaultTabStops_ = true;
    forgetSharedCopy();
    auto stop = std::make_shared<FTTabStop>(parentControl, tabType, position, false);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        if (stops[i]->getTabStop() <= position && position <= stops[i + 1]->getTabStop()) {
            stops.insert(stops.begin() + i + 1, stop);
            return;
        }
    }
    if (!stops.empty() && position < stops.front()->getTabStop())
        stops.insert(stops.begin(), stop);
    else
        stops.push_back(stop);
}

void FTParagraph::clearTabStops()
{
    if (tabStopsOrNone().empty())
        return;
    clearTabStopList();
    addDefaultTabStops_ = true;
    makeDirty();
}

bool FTParagraph::hasTabs() const
{
    return std::any_of(items_.begin(), items_.end(),
                       [](const auto &item) { return dynamic_cast<const FTTab *>(item.get()) != nullptr; });
}
