/*
 * Measures one composed line of a paragraph, maps x positions to character offsets, takes
 * decoration off the blanks at its ends and answers questions about selection and pictures. Nearly
 * all of this goes through items() and so through pieces(), which has the paragraph build the
 * pieces again when the line has dropped them. Lines rebuilt that way share one process-wide list,
 * in which a use clock decides who drops theirs first. Objects have to be added before the line is
 * measured, since measurements are cached and addObject() does not clear them.
 */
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
#include <cstdint>
#include <iterator>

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

// For "ab" followed by two blanks the count is 2. A text of blanks alone gives its full length,
// which the trimming code tests for.
int trailingBlanks(const QString &text)
{
    int k = 0;
    while (k < text.size() && text.at(text.size() - 1 - k) == QLatin1Char(' '))
        ++k;
    return k;
}

} // namespace

// The pieces of a line, and its measurements at a scale other than 1.
struct FTLine::Pieces {
    std::vector<std::shared_ptr<FTObject>> items;
    // 0.0 stands for no scale yet. A negative entry in atOtherScale is a measurement not made so
    // far; cached() resets them all when a different scale is asked for.
    double otherScale = 0.0;
    double atOtherScale[MetricCount] = {-1.0, -1.0, -1.0};
    std::uint64_t lastUse = 0;
    int slot = -1;   // place among the lines whose pieces were made on demand
};

namespace {

// The lines holding pieces made again on demand, and the clock of their last use.
struct PiecesOnDemand {
    std::vector<FTLine *> lines;
    std::uint64_t clock = 0;
    bool lettingGo = true;
};

PiecesOnDemand &piecesOnDemand()
{
    // Never destroyed: lines held by statics may end after it would have.
    static auto *list = new PiecesOnDemand;
    return *list;
}

// Beyond this many lines holding pieces made on demand the least recently used let theirs
// go, down to the second figure: more than a display full of pages at any zoom.
constexpr std::size_t kMostPiecesOnDemand = 2048;
constexpr std::size_t kPiecesOnDemandKept = 1024;

} // namespace

FTLine::FTLine(RichTextControl *control, FTParagraph *paragraph, int paragraphOffset, double lineSpacing)
    : pieces_(std::make_unique<Pieces>()), paragraph_(paragraph), paragraphOffset_(paragraphOffset)
{
    id_ = FTUtilities::getNewID();
    bind(control);
    lineType_ = 2;
    addObject(std::make_shared<FTStyleRun>(control, true));
    setLineSpacing(lineSpacing);
}

// The shared list holds plain pointers, so a line that ends must leave it, whether or not its
// pieces could be made again.
FTLine::~FTLine() { releasePieces(true); }

FTLine::Pieces &FTLine::pieces() const
{
    if (!pieces_)
        const_cast<FTLine *>(this)->makePiecesAgain();
    // Each access counts as a use, so merely reading a line moves it to the end of the queue for
    // releaseIdlePieces().
    pieces_->lastUse = ++piecesOnDemand().clock;
    return *pieces_;
}

const std::vector<std::shared_ptr<FTObject>> &FTLine::items() const { return pieces().items; }

std::vector<std::shared_ptr<FTObject>> &FTLine::pieceList() { return pieces().items; }

void FTLine::makePiecesAgain()
{
    pieces_ = std::make_unique<Pieces>();
    const int first = paragraphOffset_;
    const int length = length_;
    // addObject() places an item at paragraphOffset_ + length_, so length_ has to be 0 before
    // pieces are added. A line at position 11 with length 5 asks the paragraph for positions 11 to
    // 15.
    length_ = 0;
    paragraph_->addLinePieces(*this, origin_, first, first + length - 1);
    length_ = length;
    // The new pieces have not been through the earlier trim, so the blanks at both ends are split
    // off and stripped again with the alignment kept from then.
    trim(alignment_);
    auto &list = piecesOnDemand();
    pieces_->slot = int(list.lines.size());
    list.lines.push_back(this);
}

bool FTLine::canMakePiecesAgain() const
{
    // A line of length 0 gives an empty range to rebuild from, so it must keep its pieces unless
    // it is made from the paragraph's first item, which needs no range. Callers check pieces_
    // first, as it is dereferenced below.
    if (origin_ == Origin::Unknown || !paragraph_ || paragraph_->getItemCount() == 0
        || (origin_ != Origin::FirstItem && length_ <= 0))
        return false;
    return std::all_of(pieces_->items.begin(), pieces_->items.end(),
                       [](const auto &item) { return isStyleRun(*item) || isPicture(*item); });
}

void FTLine::releasePieces()
{
    if (piecesOnDemand().lettingGo)
        releasePieces(false);
}

void FTLine::setLettingPiecesGo(bool on) { piecesOnDemand().lettingGo = on; }

void FTLine::releasePieces(bool always)
{
    if (!pieces_ || (!always && !canMakePiecesAgain()))
        return;
    // Pagination and the caret ask for these at scale 1: measured while the pieces are here.
    if (!always) {
        getAscent(1.0);
        getHeight(1.0);
    }
    // Only lines rebuilt on demand have a slot. The last line of the list moves into the freed
    // place and is told its new slot, which avoids shifting the rest: with A, B, C listed,
    // releasing A leaves C, B. When the line is itself the last, the move changes nothing.
    if (const int slot = pieces_->slot; slot >= 0) {
        auto &lines = piecesOnDemand().lines;
        lines[slot] = lines.back();
        lines[slot]->pieces_->slot = slot;
        lines.pop_back();
    }
    pieces_.reset();
}

void FTLine::releaseIdlePieces()
{
    const auto &lines = piecesOnDemand().lines;
    if (lines.size() <= kMostPiecesOnDemand)
        return;
    // A changed paragraph's lines keep their pieces until it is composed again: the items
    // no longer show what the lines were composed from.
    std::vector<FTLine *> idle;
    idle.reserve(lines.size());
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(idle),
                 [](const FTLine *line) { return !line->paragraph_->isDirty(); });
    if (idle.size() <= kPiecesOnDemandKept)
        return;
    // nth_element puts the lines with the oldest use before `kept`, without sorting either side.
    // With 3000 idle lines, 1976 let their pieces go and 1024 keep them, so a good many more lines
    // must be rebuilt before the next pass has work to do.
    const auto kept = idle.end() - kPiecesOnDemandKept;
    std::nth_element(idle.begin(), kept, idle.end(),
                     [](const FTLine *a, const FTLine *b) { return a->pieces_->lastUse < b->pieces_->lastUse; });
    // The loop runs over the separate `idle` list because releasePieces() reorders and shortens
    // the shared one.
    std::for_each(idle.begin(), kept, [](FTLine *line) { line->releasePieces(true); });
}

int FTLine::piecesMadeOnDemand() { return int(piecesOnDemand().lines.size()); }

void FTLine::addObject(const std::shared_ptr<FTObject> &item)
{
    auto &items = pieceList();
    // Any single item of length 0 counts as the placeholder, not just the run from the
    // constructor. The new item follows at once, so the list is not left empty.
    if (items.size() == 1 && items.front()->isEmpty(true)) {
        items.clear();
        length_ = 0;
    }
    item->setParagraph(paragraph_);
    item->setPosition(paragraphOffset_ + length_);
    items.push_back(item);
    length_ += item->getLength();
}

void FTLine::computeDecent()
{
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    // Two passes are needed: a picture may stand before the run that decides the descent, so
    // nothing is set until every item has been seen.
    double runDescent = 0;
    double tallestPicture = 0;
    for (const auto &item : items()) {
        if (isPicture(*item))
            tallestPicture = std::max(tallestPicture, double(static_cast<FTPicture &>(*item).getPictureHeight()));
        else if (isStyleRun(*item))
            runDescent = std::max(runDescent, item->getDescent(scale));
    }
    const double descent = runDescent != 0 ? runDescent : 0.05 * tallestPicture;
    for (const auto &item : items()) {
        if (isPicture(*item))
            static_cast<FTPicture &>(*item).setDescent(descent);
    }
}

template <typename Measure>
double FTLine::cached(Metric which, double scale, Measure measure)
{
    // Values at scale 1 live in the line and outlast its pieces. For another scale pieces() is
    // called before the pointer is taken, so the pieces already exist when `measure` reads them
    // and the pointer stays good.
    double *value = &atScaleOne_[which];
    if (scale != 1.0) {
        Pieces &p = pieces();
        if (p.otherScale != scale) {
            p.otherScale = scale;
            std::fill(std::begin(p.atOtherScale), std::end(p.atOtherScale), -1.0);
        }
        value = &p.atOtherScale[which];
    }
    if (*value < 0)
        *value = measure();
    return *value;
}

double FTLine::getAscent(double scale)
{
    return cached(Ascent, scale, [&] {
        double largest = 0;
        for (const auto &item : items())
            largest = std::max(largest, item->getAscent(scale));
        return largest;
    });
}

double FTLine::getHeight(double scale)
{
    // The line spacing is applied outside the cache, so setLineSpacing() takes effect even after
    // the height was measured.
    return lineSpacing_ * cached(Height, scale, [&] {
        double largest = 0;
        for (const auto &item : items())
            largest = std::max(largest, item->getHeight(scale));
        return largest;
    });
}

double FTLine::getDescent(double scale)
{
    // Extra line spacing ends up below the baseline: a tallest item of 20 at spacing 1.5 gives 30,
    // and with an ascent of 16 the descent is 14. At spacing 0.5 the height of 10 is less than the
    // ascent, and the result is held at 0.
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
    return cached(Width, scale, [&] {
        double sum = 0;
        // Each item is told the width already used before it, so its own width can depend on where
        // it starts.
        for (const auto &item : items())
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
    for (const auto &item : items()) {
        const int n = item->getLength();
        // An offset on the border between two items belongs to the earlier one. With items of 5
        // and 4 characters, offset 5 is the full first item, and offset 7 is the first item plus
        // two characters of the second.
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
    for (const auto &item : items()) {
        sum += item->getLength();
        if (sum >= offset)
            return *item;
    }
    return *items().front();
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
    // Binary search over the widths of the line's beginnings. With four characters of 10 pixels
    // and x = 27, mid goes 2, 4, 3 and the search ends with hi = 2 and mid = 3.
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
    // lround rounds halves up here, so mid can end one above hi; the last offset whose width does
    // not exceed x is wanted, 2 in the example.
    if (hi < mid)
        mid = hi;
    const double a = getOffsetWidth(mid, scale);
    const double b = getOffsetWidth(mid + 1, scale);
    // The nearer edge of the character wins: 27 is 7 past the edge at 20, at least half of 10, so
    // the offset becomes 3; x = 24 would stay at 2.
    if (x - a >= (b - a) / 2)
        ++mid;
    // Between the two units of a pair: before it when its first half was hit, else behind it.
    if (FTUtilities::splitsSurrogatePair(getText(), mid)) {
        const double before = getOffsetWidth(mid - 1, scale);
        mid += x - before < (getOffsetWidth(mid + 1, scale) - before) / 2 ? -1 : 1;
    }
    // getOffsetWidth() stops growing at the line's length, so for x at or beyond the end a and b
    // are equal and mid goes one past n. The paragraph's last line reports that extra place, while
    // other lines stop at n.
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
    // A handler returns true once the scan is to stop. The second loop counts the items afresh, as
    // the first may have inserted one.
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
    auto copy = items()[index]->clone();
    // The right end is cut first, while `last` still counts from the start of the full text. For
    // "ab" and two blanks, first 3 and last 4 leave just the blanks.
    copy->deleteRight(last);
    if (first > 1)
        copy->deleteLeft(first);
    copy->clearLines();
    copy->setParagraph(paragraph_);
    return copy;
}

bool FTLine::handleLeadingSpaces(int index)
{
    FTObject &item = *items()[index];
    if (isTab(item)) {
        item.clearLines();
        return false;
    }
    // Pictures and runs without decoration have nothing to strip, and the search goes on behind
    // them.
    if (!isStyleRun(item) || !item.hasLines())
        return false;
    const QString text = item.getText(false);
    const int k = leadingBlanks(text);
    if (text.isEmpty() || k == 0)
        return true;
    // A run of blanks alone needs no split; it loses its decoration whole, and the next item may
    // start with more blanks.
    if (k == text.size()) {
        item.clearLines();
        return false;
    }
    // The blanks are copied before the run is shortened, then put in front of it. The total length
    // stays the same, so length_ needs no change.
    auto blanks = splitOffBlanks(index, 1, k);
    item.deleteLeft(k + 1);
    pieceList().insert(pieceList().begin() + index, blanks);
    return true;
}

bool FTLine::handleTrailingSpaces(int index)
{
    FTObject &item = *items()[index];
    if (isStyleRun(item)) {
        // Unlike at the start of the line, an undecorated run ends the search here.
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
        pieceList().insert(pieceList().begin() + index + 1, blanks);
        return true;
    }
    // Tabs at the end lose their decoration; pictures are left as they are. Either way the search
    // moves on to the item before.
    if (!isPicture(item))
        item.clearLines();
    return false;
}

void FTLine::updateLinePositions()
{
    int p = paragraphOffset_;
    for (const auto &item : items()) {
        item->setPosition(p);
        p += item->getLength();
    }
}

void FTLine::moveBy(int delta)
{
    // The offset moves first because updateLinePositions() may have to rebuild dropped pieces, and
    // does so from the new position. The paragraph's items must therefore already show the edit
    // that caused the move.
    paragraphOffset_ += delta;
    reach_ += delta;
    updateLinePositions();
}

std::shared_ptr<FTObject> FTLine::getItemFromOffset(int position) const
{
    for (const auto &item : items()) {
        if (item->getStartPosition() <= position && position <= item->getEndPosition())
            return item;
    }
    return nullptr;
}

bool FTLine::hasTabs() const
{
    const auto &pieces = items();
    return std::any_of(pieces.begin(), pieces.end(), [](const auto &item) { return isTab(*item); });
}

bool FTLine::isEmpty(bool lengthOnly) const
{
    // A zero length is answered without asking for the pieces, which could mean building them
    // again.
    if (length_ == 0)
        return true;
    const auto &pieces = items();
    return std::all_of(pieces.begin(), pieces.end(),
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
    for (const auto &item : items()) {
        if (item->getId() == id) {
            // The page is required by the call but not passed on; x and y stay 0 when the picture
            // is not found.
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
    for (const auto &item : items())
        text += item->getText(false);
    return text;
}

QString FTLine::dump() const
{
    QString text;
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    for (const auto &item : items()) {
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
    return xPos_ <= x && double(x) <= xPos_ + atScaleOne_[Width] && inBand;
}

void FTLine::dumpRuns(QStringList &lines) const
{
    lines << QStringLiteral("Paragraph offset: %1").arg(paragraphOffset_) << QString();
    for (const auto &item : items())
        item->dump(lines);
}

bool FTLine::getSelectionDimensions(int &x, int &y, int &width, int &height) const
{
    // x and y start at the largest value so the first selected item replaces them; callers should
    // use them only when the result is true. Widths add up: selected items 30 and 20 wide at x 10
    // and 40 give x 10 and width 50.
    x = INT_MAX;
    y = INT_MAX;
    width = 0;
    height = 0;
    bool any = false;
    for (const auto &item : items()) {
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
    const auto &pieces = items();
    return std::any_of(pieces.begin(), pieces.end(), [](const auto &item) { return item->isSelected(); });
}

// front() and back() need at least one piece, which the constructor's empty run provides on a new
// line.
bool FTLine::isFirstPositionSelected() const { return items().front()->isFirstPositionSelected(); }
bool FTLine::isLastPositionSelected() const { return items().back()->isLastPositionSelected(); }
