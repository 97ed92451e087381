/*
 * Keeps a page's proxies from top to bottom and converts between a y, an index and a hit.
 * computePositions stacks the proxies and records bucket heights, which the lookups after it read,
 * so it must run again once the list or a height changes. Drawing in normal view uses those
 * lookups to choose a window of proxies, and hit testing and dirty marking here start from that
 * window. Adding or removing proxies updates neither the sums nor the window.
 */
#include "richtext/model/ft_page.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"

#include <algorithm>

namespace {
constexpr int kBucket = 25;
}

FTPage::FTPage(RichTextControl *control) : FTBase(control) {}

FTPage::~FTPage() = default;

double FTPage::displayScale() const
{
    return parentControl ? parentControl->getDisplayScale() : 1.0;
}

void FTPage::audit()
{
    for (const auto &proxy : paragraphs_)
        proxy->audit();
}

void FTPage::addParagraph(FTParagraph &paragraph, double composePosition)
{
    paragraphs_.push_back(std::make_shared<FTParagraphProxy>(parentControl, &paragraph, absolutePage_, 0,
                                                             paragraph.getLineCount() - 1, composePosition));
}

void FTPage::addParagraph(const std::shared_ptr<FTParagraphProxy> &proxy)
{
    paragraphs_.push_back(proxy);
    proxy->setPage(*this);
}

// Returns the total height without the top margin, though each y position includes it. Entry k of
// positions_ is the height of bucket k - 1, and entry 0 is 0. For 60 proxies there are 59 / 25 + 1
// = 3 entries: 0, the height of proxies 0 to 24 and that of 25 to 49; the last ten are in none.
double FTPage::computePositions()
{
    const int n = getParagraphCount() - 1;
    positions_.resize(std::max(n, 0) / kBucket + 1, 0);
    const double scale = displayScale();
    const double top = FTUtilities::getScaledLength(doc ? doc->getTopMargin() : 0, scale, 72);
    double sum = 0;
    double bucketSum = 0;
    int k = 0;
    for (int j = 0; j <= n; ++j) {
        if (j % kBucket == 0) {
            positions_[k] = int(bucketSum);
            bucketSum = 0;
            ++k;
        }
        paragraphs_[j]->setYPosition(top + sum);
        const double h = paragraphs_[j]->getHeight(j != 0, scale);
        sum += h;
        bucketSum += h;
    }
    return sum;
}

// Sets offset to the height above the bucket it returns. With entries 0, 500, 480 and y 600, the
// sum passes y at 980, so offset goes back to 500 and the answer is bucket 1. A y past every sum
// gives the last bucket.
int FTPage::findPositionSlot(int y, double &offset) const
{
    offset = 0;
    const int last = int(positions_.size()) - 1;
    for (int k = 1; k <= last; ++k) {
        offset += positions_[k];
        if (y < offset) {
            offset -= positions_[k];
            return std::max(k - 1, 0);
        }
    }
    return std::max(last, 0);
}

// Heights count from the first proxy, without the top margin. If bucket 1 starts at 500 and its
// proxies are 20 high, y 530 stops the loop at offset 540 with i at 27, and the answer is 26.
int FTPage::findParagraphIndex(int y) const
{
    double offset = 0;
    const int b = findPositionSlot(y, offset);
    const double scale = displayScale();
    const int last = getParagraphCount() - 1;
    for (int i = kBucket * b; i <= last; ++i) {
        if (offset >= y)
            return std::max(i - 1, 0);
        offset += paragraphs_[i]->getHeight(true, scale);
    }
    return std::max(last, 0);
}

// Index 30 gives positions_[1] plus the heights of proxies 25 to 29; the drawing code adds the top
// margin.
int FTPage::findParagraphPosition(int index) const
{
    const int b = index / kBucket;
    double sum = 0;
    for (int k = 1; k <= b && k < int(positions_.size()); ++k)
        sum += positions_[k];
    const double scale = displayScale();
    for (int i = kBucket * b; i < index && i < getParagraphCount(); ++i)
        sum += paragraphs_[i]->getHeight(i != 0, scale);
    return int(sum);
}

// The stored window may reach past the list after removals, hence the clamping. Callers return on
// an empty list first, because std::clamp needs its lower bound not to exceed its upper one.
void FTPage::normalWindow(int &first, int &last) const
{
    const int lastIndex = getParagraphCount() - 1;
    first = std::clamp(startParagraphNormalMode_, 0, std::max(lastIndex, 0));
    last = std::clamp(endParagraphNormalMode_, 0, lastIndex);
}

FTParagraphProxy *FTPage::findParagraph(int x, int y, double scale, bool verticalOnly) const
{
    if (paragraphs_.empty())
        return nullptr;
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    int first = 0;
    int last = getParagraphCount() - 1;
    if (!pageView)
        normalWindow(first, last);
    const auto hit = [&](int j) { return paragraphs_[j]->isPointInParagraph(j != 0, x, y, verticalOnly, scale); };
    for (int j = first; j <= last; ++j) {
        if (hit(j))
            return paragraphs_[j].get();
    }
    // In page view the first loop has covered the whole list. Otherwise the search continues
    // outward from the window, on the side where y lies.
    if (paragraphs_[first]->isPointBeforeParagraph(y)) {
        for (int j = first - 1; j >= 0; --j) {
            if (hit(j))
                return paragraphs_[j].get();
        }
    } else if (paragraphs_[last]->isPointAfterParagraph(true, y)) {
        for (int j = last + 1; j < getParagraphCount(); ++j) {
            if (hit(j))
                return paragraphs_[j].get();
        }
    }
    return nullptr;
}

bool FTPage::isPointBeforeParagraphs(int y) const
{
    return !paragraphs_.empty() && paragraphs_.front()->isPointBeforeParagraph(y);
}

bool FTPage::isPointAfterParagraphs(int y) const
{
    return !paragraphs_.empty() && paragraphs_.back()->isPointAfterParagraph(getParagraphCount() - 1 != 0, y);
}

void FTPage::setInsertionPointToEnd(bool toStart)
{
    FTParagraphProxy &proxy = toStart ? *paragraphs_.front() : *paragraphs_.back();
    FTParagraph *paragraph = proxy.getParent();
    int offset = 0;
    if (toStart) {
        offset = paragraph->getLineLength(0, proxy.getLineStart() - 1);
    } else {
        offset = paragraph->getLineLength(0, proxy.getLineEnd());
        // When the paragraph continues after this proxy, the offset behind its last line is also
        // the start of the next line. Stepping back one keeps the caret here: lines of 40, 38 and
        // 41 characters give 118, not 119.
        if (proxy.getLineEnd() < paragraph->getLineCount() - 1)
            --offset;
    }
    if (doc && doc->getInsertionPoint())
        doc->getInsertionPoint()->setInsertionPoint(paragraph, offset, true, false);
}

int FTPage::getFirstLineId() const
{
    if (paragraphs_.empty())
        return -1;
    const FTParagraphProxy &proxy = *paragraphs_.front();
    const FTParagraph *paragraph = proxy.getParent();
    if (!paragraph || paragraph->getLineCount() <= 0)
        return -1;
    const FTLine *line = paragraph->getLine(proxy.getLineStart());
    return line ? line->getId() : -1;
}

FTParagraphProxy *FTPage::getParagraph(int index) const
{
    if (index < 0 || index >= getParagraphCount())
        return nullptr;
    return paragraphs_[index].get();
}

void FTPage::markAllParagraphsDirty()
{
    for (const auto &proxy : paragraphs_) {
        if (proxy->getParent())
            proxy->getParent()->makeDirty();
    }
}

void FTPage::markVisibleNormalModeParagraphsDirty()
{
    if (paragraphs_.empty())
        return;
    int first = 0;
    int last = 0;
    normalWindow(first, last);
    for (int i = first; i <= last; ++i) {
        if (paragraphs_[i]->getParent())
            paragraphs_[i]->getParent()->makeDirty();
    }
}

void FTPage::removeParagraph(int index)
{
    // The local shared_ptr keeps the proxy alive through clear and the erase. Erasing by value
    // instead of by index stays right even if clear alters the list.
    const auto proxy = paragraphs_.at(index);
    proxy->clear();
    std::erase(paragraphs_, proxy);
}

// Drops the page's reference without clearing the proxy; an unknown id changes nothing.
void FTPage::removeProxy(int id)
{
    const auto it = std::find_if(paragraphs_.begin(), paragraphs_.end(),
                                 [id](const auto &proxy) { return proxy->getProxyId() == id; });
    if (it != paragraphs_.end())
        paragraphs_.erase(it);
}

bool FTPage::containsPicture(const FTPicture *picture) const
{
    return std::any_of(paragraphs_.begin(), paragraphs_.end(),
                       [picture](const auto &proxy) { return proxy->containsPicture(picture); });
}

bool FTPage::findPictureCoordinates(const FTPicture *picture, int &x, int &y) const
{
    x = 0;
    y = 0;
    for (const auto &proxy : paragraphs_) {
        if (proxy->containsPicture(picture))
            return proxy->findPictureCoordinates(picture, x, y);
    }
    return false;
}
