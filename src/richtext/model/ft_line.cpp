#include "richtext/model/ft_line.h"

#include "richtext/model/ft_object.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool isStyleRun(const FTObject &item) { return dynamic_cast<const FTStyleRun *>(&item) != nullptr; }
bool isPicture(const FTObject &item) { return dynamic_cast<const FTPicture *>(&item) != nullptr; }
bool isTab(const FTObject &item) { return dynamic_cast<const FTTab *>(&item) != nullptr; }

// Number of blanks (code 32 only) at the start or the end of a text.
int leadingBlanks(const QString &text)
{
    int k = 0;
    while (k < text.size() && text.at(k) == QLatin1Char(' '))
        ++k;
    return k;
}

int trailingBlanks(const QString &text)
{
    int k = 0;
    while (k < text.size() && text.at(text.size() - 1 - k) == QLatin1Char(' '))
        ++k;
    return k;
}

} // namespace

FTLine::FTLine(RichTextControl *control, FTParagraph *paragraph, int paragraphOffset, double lineSpacing)
    : paragraph_(paragraph), paragraphOffset_(paragraphOffset)
{
    id_ = FTUtilities::getNewID();
    bind(control);
    lineType_ = 2;
    addObject(std::make_shared<FTStyleRun>(control, true));
    setLineSpacing(lineSpacing);
}

void FTLine::addObject(const std::shared_ptr<FTObject> &item)
{
    if (items_.size() == 1 && items_.front()->isEmpty(true)) {
        items_.clear();
        length_ = 0;
    }
    item->setParagraph(paragraph_);
    item->setPosition(paragraphOffset_ + length_);
    items_.push_back(item);
    length_ += item->getLength();
}

void FTLine::computeDecent()
{
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    double runDescent = 0;
    double tallestPicture = 0;
    for (const auto &item : items_) {
        if (isPicture(*item))
            tallestPicture = std::max(tallestPicture, double(static_cast<FTPicture &>(*item).getPictureHeight()));
        else if (isStyleRun(*item))
            runDescent = std::max(runDescent, item->getDescent(scale));
    }
    const double descent = runDescent != 0 ? runDescent : 0.05 * tallestPicture;
    for (const auto &item : items_) {
        if (isPicture(*item))
            static_cast<FTPicture &>(*item).setDescent(descent);
    }
}

double *FTLine::ScaledCache::find(double s)
{
    if (s == 1.0)
        return &value[0];
    if (otherScale != s) {
        otherScale = s;
        value[1] = -1.0;
    }
    return &value[1];
}

template <typename Measure>
double FTLine::cached(ScaledCache &cache, double scale, Measure measure)
{
    double *value = cache.find(scale);
    if (*value < 0)
        *value = measure();
    return *value;
}

double FTLine::getAscent(double scale)
{
    return cached(ascent_, scale, [&] {
        double largest = 0;
        for (const auto &item : items_)
            largest = std::max(largest, item->getAscent(scale));
        return largest;
    });
}

double FTLine::getHeight(double scale)
{
    return lineSpacing_ * cached(height_, scale, [&] {
        double largest = 0;
        for (const auto &item : items_)
            largest = std::max(largest, item->getHeight(scale));
        return largest;
    });
}

double FTLine::getDescent(double scale)
{
    return std::max(getHeight(scale) - getAscent(scale), 0.0);
}

double FTLine::getLineHeight(bool withBefore, double scale)
{
    double h = getHeight(scale) + FTUtilities::getScaledLength(afterSpace_, scale, 72);
    if (withBefore)
        h += FTUtilities::getScaledLength(beforeSpace_, scale, 72);
    return h;
}

double FTLine::getWidth(double scale)
{
    return cached(width_, scale, [&] {
        double sum = 0;
        for (const auto &item : items_)
            sum += item->getWidth(scale, sum);
        return sum;
    });
}

double FTLine::getOffsetWidth(int offset, double scale)
{
    if (offset <= 0)
        return 0;
    offset = std::min(offset, length_);
    int before = 0;
    double sum = 0;
    for (const auto &item : items_) {
        const int n = item->getLength();
        if (offset <= before + n)
            return sum + item->getWidth(1, offset - before, scale, sum);
        sum += item->getWidth(scale, sum);
        before += n;
    }
    return sum;
}

// The item in which the running character count first reaches the offset (the first item
// for an offset beyond the line).
FTObject &FTLine::itemReachingOffset(int offset) const
{
    int sum = 0;
    for (const auto &item : items_) {
        sum += item->getLength();
        if (sum >= offset)
            return *item;
    }
    return *items_.front();
}

double FTLine::getOffsetAscent(int offset, double scale)
{
    return itemReachingOffset(offset).getAscent(scale);
}

double FTLine::getOffsetDecent(int offset, double scale)
{
    return itemReachingOffset(offset).getDescent(scale);
}

double FTLine::getVisibleWidth(double scale)
{
    return getWidth(scale) - getOffsetWidth(hiddenLeading_, scale);
}

// x counts from the first shown character; hidden leading blanks lie left of it.
int FTLine::findOffset(double x, double scale)
{
    if (hiddenLeading_ > 0 && x >= 0)
        x += getOffsetWidth(hiddenLeading_, scale);
    const int n = length_;
    int lo = 0;
    int hi = n;
    int mid = int(std::lround(n / 2.0));
    while (lo <= hi) {
        const double w = std::floor(getOffsetWidth(mid, scale));
        if (x < w)
            hi = mid - 1;
        else if (x == w)
            break;
        else
            lo = mid + 1;
        mid = int(std::lround((hi + lo) / 2.0));
    }
    if (hi < mid)
        mid = hi;
    const double a = getOffsetWidth(mid, scale);
    const double b = getOffsetWidth(mid + 1, scale);
    if (x - a >= (b - a) / 2)
        ++mid;
    if (mid > n)
        return (lineType_ == 3 || lineType_ == 4) ? n + 1 : n;
    return mid;
}

void FTLine::setLineType(int lineType, double beforeSpace, double afterSpace)
{
    lineType_ = lineType;
    beforeSpace_ = beforeSpace;
    afterSpace_ = afterSpace;
}

void FTLine::trim(int alignment)
{
    alignment_ = alignment;
    for (int i = 0; i < getItemCount(); ++i) {
        if (handleLeadingSpaces(i))
            break;
    }
    for (int i = getItemCount() - 1; i >= 0; --i) {
        if (handleTrailingSpaces(i))
            break;
    }
    updateLinePositions();
}

// A copy of the run at `index` keeping its local characters first..last, without decoration.
std::shared_ptr<FTObject> FTLine::splitOffBlanks(int index, int first, int last)
{
    auto copy = items_[index]->clone();
    copy->deleteRight(last);
    if (first > 1)
        copy->deleteLeft(first);
    copy->clearLines();
    copy->setParagraph(paragraph_);
    return copy;
}

bool FTLine::handleLeadingSpaces(int index)
{
    FTObject &item = *items_[index];
    if (isTab(item)) {
        item.clearLines();
        return false;
    }
    if (!isStyleRun(item) || !item.hasLines())
        return false;
    const QString text = item.getText(false);
    const int k = leadingBlanks(text);
    if (text.isEmpty() || k == 0)
        return true;
    if (k == text.size()) {
        item.clearLines();
        return false;
    }
    auto blanks = splitOffBlanks(index, 1, k);
    item.deleteLeft(k + 1);
    items_.insert(items_.begin() + index, blanks);
    return true;
}

bool FTLine::handleTrailingSpaces(int index)
{
    FTObject &item = *items_[index];
    if (isStyleRun(item)) {
        if (!item.hasLines())
            return true;
        const QString text = item.getText(false);
        const int n = text.size();
        const int k = trailingBlanks(text);
        if (n == 0 || k == 0)
            return true;
        if (k == n) {
            item.clearLines();
            return false;
        }
        auto blanks = splitOffBlanks(index, n - k + 1, n);
        item.deleteRight(n - k);
        items_.insert(items_.begin() + index + 1, blanks);
        return true;
    }
    if (!isPicture(item))
        item.clearLines();
    return false;
}

void FTLine::updateLinePositions()
{
    int p = paragraphOffset_;
    for (const auto &item : items_) {
        item->setPosition(p);
        p += item->getLength();
    }
}

void FTLine::moveBy(int delta)
{
    paragraphOffset_ += delta;
    reach_ += delta;
    updateLinePositions();
}

std::shared_ptr<FTObject> FTLine::getItemFromOffset(int position) const
{
    for (const auto &item : items_) {
        if (item->getStartPosition() <= position && position <= item->getEndPosition())
            return item;
    }
    return nullptr;
}

bool FTLine::hasTabs() const
{
    return std::any_of(items_.begin(), items_.end(), [](const auto &item) { return isTab(*item); });
}

bool FTLine::isEmpty(bool lengthOnly) const
{
    if (length_ == 0)
        return true;
    return std::all_of(items_.begin(), items_.end(),
                       [lengthOnly](const auto &item) { return item->isEmpty(lengthOnly); });
}

bool FTLine::containsPicture(const FTPicture *picture) const
{
    int x = 0;
    int y = 0;
    return findPictureCoordinates(picture, x, y);
}

bool FTLine::findPictureCoordinates(const FTPicture *picture, int &x, int &y) const
{
    x = 0;
    y = 0;
    if (!picture)
        return false;
    const int id = picture->getId();
    for (const auto &item : items_) {
        if (item->getId() == id) {
            int page = 0;
            item->getLastDrawnCoordinates(page, x, y);
            return true;
        }
    }
    return false;
}

QString FTLine::getText() const
{
    QString text;
    for (const auto &item : items_)
        text += item->getText(false);
    return text;
}

QString FTLine::dump() const
{
    QString text;
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    for (const auto &item : items_) {
        if (isTab(*item))
            text += QStringLiteral("<tab-%1>").arg(int(item->getWidth(scale, 0)));
        else if (isPicture(*item))
            text += QStringLiteral("<picture>");
        else
            text += item->getText(false);
    }
    return text;
}

bool FTLine::isPointInLine(int x, int y, bool verticalOnly) const
{
    const bool inBand = top_ <= y && y <= bottom_;
    if (verticalOnly)
        return inBand;
    return xPos_ <= x && double(x) <= xPos_ + width_.value[0] && inBand;
}

void FTLine::dumpRuns(QStringList &lines) const
{
    lines << QStringLiteral("Paragraph offset: %1").arg(paragraphOffset_) << QString();
    for (const auto &item : items_)
        item->dump(lines);
}

bool FTLine::getSelectionDimensions(int &x, int &y, int &width, int &height) const
{
    x = INT_MAX;
    y = INT_MAX;
    width = 0;
    height = 0;
    bool any = false;
    for (const auto &item : items_) {
        if (!item->isSelected())
            continue;
        int ix = 0;
        int iy = 0;
        int iw = 0;
        int ih = 0;
        item->getSelectionDimensions(ix, iy, iw, ih);
        x = std::min(x, ix);
        y = std::min(y, iy);
        width += iw;
        height = std::max(height, ih);
        any = true;
    }
    return any;
}

bool FTLine::isLineSelected() const
{
    if (lineType_ == 3 && selectPilcrow_)
        return true;
    return std::any_of(items_.begin(), items_.end(), [](const auto &item) { return item->isSelected(); });
}

bool FTLine::isFirstPositionSelected() const { return items_.front()->isFirstPositionSelected(); }
bool FTLine::isLastPositionSelected() const { return items_.back()->isLastPositionSelected(); }
