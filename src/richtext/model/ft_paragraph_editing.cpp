/*
 * Text, tabs, pictures and ready-made items go into the paragraph, and ranges come out of it, by
 * cutting a run at the spot and then working on whole items. Caret offset n stands behind
 * character n, while range positions count characters from 1 and include both ends. findItem and
 * findRunRange turn these into item indexes from the positions stored in the items, so lookups
 * depend on updatePositions after the list has changed. splitItem does the cutting, also for
 * setupChange, which prepares a range for formatting. Setting length_ to -1 makes getLength add up
 * the items again.
 */
#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/rich_text_control.h"

#include <algorithm>

// Changes of the item list at a caret offset or over a range of positions. None of them
// merges runs: run optimisation does that before the next composition.

namespace {

bool isTabItem(const FTObject &item) { return item.kind() == ItemKind::tab; }
bool isRun(const FTObject &item) { return asStyleRun(item) != nullptr; }

// At offset 0 in front of a tab or picture nothing stands before the offset: what is inserted
// there goes in front of the first item, not into the run behind it.
bool insertsAheadOfFirstItem(const FTParagraph::ObjectList &items, int offset)
{
    return offset <= 0 && !items.empty() && items.front()->isMonolithic();
}

// An empty item has nothing to split off (the empty run of a new paragraph): splitting it
// would only make and drop a copy. A run that keeps default character settings is split all
// the same, as its copy takes a style number.
bool splitsOffNothing(const FTObject &item)
{
    if (item.getLength() > 0)
        return false;
    const auto *run = dynamic_cast<const FTStyleRun *>(&item);
    return !run || !run->defaultCharacterStyle();
}

} // namespace

// The run starts without text. It takes the paragraph's style only if asked to and if there is a
// document; otherwise it keeps the settings it was built with.
FTParagraph::ObjectPtr FTParagraph::newStyleRun(bool paragraphStyled) const
{
    auto run = std::make_shared<FTStyleRun>(parentControl, true);
    if (paragraphStyled && doc)
        run->updateWithStyle(doc->getParagraphStyle(pa_.paragraphStyle));
    return run;
}

// A paragraph without a control takes pictures; with one, the control's setting decides.
bool FTParagraph::picturesAllowed() const
{
    return !parentControl || parentControl->allowPictures;
}

void FTParagraph::insertString(int offset, const QString &text)
{
    keepLinesAsComposed();
    length_ = -1;
    if (insertsAheadOfFirstItem(items_, offset)) {
        items_.insert(items_.begin(), std::make_shared<FTStyleRun>(parentControl, text, true, -1));
        makeDirty();
        return;
    }
    int b = findItem(offset, true);
    ObjectPtr target;
    if (b > getItemCount() - 1) {
        target = items_.back();
    } else {
        // Text cannot go into a monolithic item, so it goes to the one behind. If a tab ends the
        // list, b is then past the last index and an empty run is added to take the text.
        if (items_[b]->isMonolithic()) {
            ++b;
            if (b > getItemCount() - 1)
                items_.push_back(newStyleRun(false));
        }
        target = items_[b];
    }
    // This happens between two such items side by side, or with an offset past a list that ends in
    // one. The text then gets a run of its own at b.
    if (isPictureItem(*target) || isTabItem(*target)) {
        auto run = std::make_shared<FTStyleRun>(parentControl, text, true, -1);
        items_.insert(items_.begin() + std::min(b, getItemCount()), run);
    } else {
        // insertText takes the offset in the paragraph, not one counted within the run.
        target->insertText(offset, text);
    }
    makeDirty();
}

// Moves the pointers out of the caller's list. c becomes the index where the objects go, after a
// run around the caret has been cut in two.
void FTParagraph::insertObjects(int offset, ObjectList &&objects)
{
    keepLinesAsComposed();
    length_ = -1;
    const int l = insertsAheadOfFirstItem(items_, offset) ? -1 : findItem(offset, true);
    int c = 0;
    if (l >= 0) {
        ObjectPtr neighbour;
        if (l > getItemCount() - 1) {
            neighbour = items_.back();
            c = getItemCount();
        } else {
            c = l + (items_[l]->isMonolithic() ? 1 : 0);
            if (c > getItemCount() - 1) {
                neighbour = items_.back();
                c = getItemCount();
            } else {
                neighbour = items_[c];
            }
        }
        if (isPictureItem(*neighbour) || isTabItem(*neighbour)) {
            // c stays as it is, so the objects land in front of this run, which then parts them
            // from the tab or picture behind or ends the list.
            items_.insert(items_.begin() + std::min(c, getItemCount()), newStyleRun(true));
        } else if (c <= getItemCount() - 1) {
            // The local position is that of the first character behind the caret. For "abcdef"
            // starting at 1 and offset 2 it is 2 - 1 + 2 = 3: "ab" stays, "cdef" becomes the next
            // item and the objects go between them.
            if (splitsOffNothing(*neighbour))
                updatePositions(false);
            else
                splitItem(c, offset - neighbour->getStartPosition() + 2);
            ++c;
        }
    }
    // All in one insertion: one at a time at the same index moves the items behind for each.
    // Pictures where none are allowed are taken out of the inserted range again.
    const auto first = items_.insert(items_.begin() + std::min(c, getItemCount()), std::make_move_iterator(objects.begin()),
                                     std::make_move_iterator(objects.end()));
    if (!picturesAllowed()) {
        // The moved-from list keeps its size, so it still gives the length of the inserted range.
        const auto last = first + std::ssize(objects);
        items_.erase(std::remove_if(first, last, [this](const ObjectPtr &object) { return isPictureItem(*object); }),
                     last);
    }
    // Possible when the list was empty before and no object was left to insert.
    if (items_.empty())
        items_.push_back(newStyleRun(false));
    makeDirty();
}

// Takes an index into the item list, not a caret offset, and clamps it: 9 in a list of three items
// appends. A picture that is not allowed is dropped without notice.
void FTParagraph::insertObject(int index, const ObjectPtr &object, bool update)
{
    keepLinesAsComposed();
    if (isPictureItem(*object) && !picturesAllowed())
        return;
    items_.insert(items_.begin() + std::clamp(index, 0, getItemCount()), object);
    if (update)
        updatePositions(false);
    makeDirty();
}

// Puts the picture between the two halves of a run, or beside a tab or picture with a new run
// behind it.
void FTParagraph::insertPicture(int offset, const std::shared_ptr<FTPicture> &picture)
{
    keepLinesAsComposed();
    if (!picturesAllowed())
        return;
    length_ = -1;
    int g = 0;
    ObjectPtr neighbour;
    if (offset < 1) {
        neighbour = items_.front();
    } else if (offset > getLength()) {
        g = getItemCount();
        neighbour = items_.back();
    } else {
        g = findItem(offset, false);
        if (g > getItemCount() - 1) {
            neighbour = items_.back();
        } else if (items_[g]->isMonolithic()) {
            ++g;
            neighbour = g > getItemCount() - 1 ? items_.back() : items_[g];
            g = std::min(g, getItemCount());
        } else {
            neighbour = items_[g];
        }
    }
    if (isPictureItem(*neighbour) || isTabItem(*neighbour)) {
        items_.insert(items_.begin() + std::min(g, getItemCount()), newStyleRun(true));
    } else {
        // Offset 0 in a run starting at 1 gives local position 1: an empty run stays in front of
        // the picture and the whole text follows it. Past the end, g is no valid index, so
        // splitItem does nothing and the picture is appended.
        splitItem(g, offset - neighbour->getStartPosition() + 2);
        ++g;
    }
    items_.insert(items_.begin() + std::min(g, getItemCount()), picture);
    updatePositions(false);
    makeDirty();
}

// Leaves an empty run directly behind the tab: offset 2 in "abcd" gives "ab", the tab, the empty
// run and "cd".
void FTParagraph::insertTabCharacter(int offset)
{
    keepLinesAsComposed();
    length_ = -1;
    const int i = std::max(findItem(offset, false), 0);
    int a = i;
    if (i < getItemCount() && items_[i]->isMonolithic())
        a = i + 1;
    if (a < getItemCount()) {
        const ObjectPtr p = items_[a];
        if (isPictureItem(*p)) {
            items_.insert(items_.begin() + a, newStyleRun(true));
        } else if (isRun(*p)) {
            splitItem(a, offset - p->getStartPosition() + 2);
            ++a;
        }
    }
    a = std::min(a, getItemCount());
    items_.insert(items_.begin() + a, std::make_shared<FTTab>(parentControl, true));
    auto after = std::make_shared<FTStyleRun>(parentControl, true);
    if (doc)
        after->updateWithStyle(doc->getParagraphStyle(pa_.paragraphStyle));
    // Index a holds the new tab, so the search runs left to the nearest run and takes its style.
    // The paragraph's style stays only if no run stands in front.
    for (int j = a; j >= 0; --j) {
        if (const auto *run = dynamic_cast<const FTStyleRun *>(items_[j].get())) {
            run->copyStyleData(*after);
            break;
        }
    }
    items_.insert(items_.begin() + std::min(a + 1, getItemCount()), after);
    makeDirty();
}

void FTParagraph::deleteCharacter(int position)
{
    keepLinesAsComposed();
    position = std::min(position, getLength());
    length_ = -1;
    const int b = std::min(findItem(position, false), getItemCount() - 1);
    if (b < 0)
        return;
    // deleteText takes the position in the paragraph. A tab or picture is a single character and
    // goes as a whole item.
    if (isRun(*items_[b]))
        items_[b]->deleteText(position);
    else
        items_.erase(items_.begin() + b);
    makeDirty();
}

// The caller gets the former items back in its list. The new ones must be told their paragraph,
// and length and positions are renewed since both came from the old list.
void FTParagraph::exchangeItems(ObjectList &items)
{
    keepLinesAsComposed();
    items_.swap(items);
    for (const auto &item : items_)
        item->setParagraph(this);
    length_ = -1;
    makeDirty();
    updatePositions(true);
}

void FTParagraph::deleteSegment(int first, int last)
{
    keepLinesAsComposed();
    updatePositions(false);
    first = std::max(first, 0);
    last = std::min(last, getLength());
    if (last < first)
        return;   // an empty range deletes nothing, also on a border between items
    int si = -1;
    int sl = -1;
    int ei = -1;
    int el = -1;
    findRunRange(first, last, si, sl, ei, el);
    if (si == -1 || ei == -1)
        return;
    // Hidden text at the range's start stands in front of what goes and goes with it; at its
    // end it stays in front of what follows.
    const int erased = items_[si]->getStartPosition() == first ? eraseHiddenTextBefore(si) : 0;
    // The erased items stood in front of the range, so both indexes move down by their number.
    si -= erased;
    ei -= erased;
    if (si == ei) {
        FTObject &item = *items_[si];
        if (isRun(item))
            item.deleteMid(sl, el);
        else if (isPictureItem(item) || isTabItem(item))
            items_.erase(items_.begin() + si);
    } else {
        // The end items are trimmed or replaced, never removed, so the indexes hold until the
        // erase between them. With "abc", a tab and "def", deleting 2 to 5 gives sl 2 and el 1:
        // "a" and "ef" remain and the tab goes.
        if (isRun(*items_[si]))
            items_[si]->deleteRight(sl - 1);
        else
            items_[si] = newStyleRun(false);
        if (isRun(*items_[ei]))
            items_[ei]->deleteLeft(el + 1);
        else
            items_[ei] = newStyleRun(false);
        items_.erase(items_.begin() + si + 1, items_.begin() + ei);
    }
    updatePositions(true);   // items were replaced or removed: the next lookup needs their places
    reset();
}

// Walks left over items of no length and stops at the first that has one; empty runs on the way
// stay. The caller has to correct its indexes by the result and renew the positions.
int FTParagraph::eraseHiddenTextBefore(int index)
{
    int erased = 0;
    for (int k = index - 1; k >= 0 && items_[k]->getLength() == 0; --k) {
        if (isHiddenText(*items_[k])) {
            items_.erase(items_.begin() + k);
            ++erased;
        }
    }
    return erased;
}

void FTParagraph::deleteHiddenTextAtEnd()
{
    keepLinesAsComposed();
    if (eraseHiddenTextBefore(getItemCount()) == 0)
        return;
    if (items_.empty())
        items_.push_back(newStyleRun(false));
    updatePositions(true);
    reset();
}

// local, counted from 1, is the first character of the right half, which becomes the item at index
// + 1. If nothing lies there, the item stays whole.
void FTParagraph::splitItem(int index, int local)
{
    keepLinesAsComposed();
    if (index < 0 || index > getItemCount() - 1)
        return;
    auto copy = items_[index]->clone();
    copy->deleteLeft(local);
    if (!copy->isEmpty(true) && copy->getLength() > 0) {
        items_[index]->deleteRight(local - 1);
        items_.insert(items_.begin() + index + 1, copy);
    }
    updatePositions(false);
}

// Cuts the runs at the ends of the range so that firstItem to lastItem, both included, cover just
// that range. False means there is nothing to change.
bool FTParagraph::setupChange(int first, int last, int &firstItem, int &lastItem)
{
    keepLinesAsComposed();
    updatePositions(false);
    // An empty paragraph still offers item 0, so its empty run can be formatted.
    if (getLength() < 1) {
        firstItem = 0;
        lastItem = 0;
        makeDirty();
        return true;
    }
    first = std::max(first, 0);
    last = std::min(last, getLength());
    if (first == 0 && last == 0)
        return false;
    int si = -1;
    int sl = -1;
    int ei = -1;
    int el = -1;
    findRunRange(first, last, si, sl, ei, el);
    if (si == -1 || ei == -1)
        return false;
    if (si == ei) {
        FTObject &item = *items_[si];
        if (isRun(item) && item.getLength() > 0 && item.getLength() != el - sl + 1) {
            // The right end is cut first, as that leaves sl valid. For 3 to 4 in "abcdef" the cuts
            // at 5 and 3 give "ab", "cd" and "ef", and index 1 is the range.
            splitItem(si, el + 1);
            splitItem(si, sl);
            firstItem = lastItem = si + 1;
        } else {
            firstItem = lastItem = si;
        }
    } else {
        // What is cut off here lands behind ei, so lastItem holds. The cut at the start adds an
        // item in front of it and moves it up by one.
        if (isRun(*items_[ei]) && el < items_[ei]->getLength())
            splitItem(ei, el + 1);
        lastItem = ei;
        if (isRun(*items_[si]) && !(si == 0 && sl == 1)) {
            splitItem(si, sl);
            firstItem = si + 1;
            lastItem = ei + 1;
        } else {
            firstItem = si;
        }
    }
    makeDirty();
    return true;
}

// Cuts the paragraph at the position and hands over what follows: position 3 in "abcdef" keeps
// "ab" and returns "cdef". The result is never empty.
FTParagraph::ObjectList FTParagraph::getLeftOvers(int position)
{
    keepLinesAsComposed();
    int k = -1;
    int local = -1;
    findRunItem(position, k, local);
    ObjectList result;
    // Nothing stands at the position, so an empty run carries on the style of the last one.
    if (k == -1) {
        FTObject &last = *items_.back();
        if (isRun(last)) {
            result.push_back(static_cast<FTStyleRun &>(last).emptyCopy());
        } else {
            result.push_back(newStyleRun(false));
        }
        return result;
    }
    int keep = k;
    if (isRun(*items_[k])) {
        // With the cut on a border between two runs, an empty run in the style of the text before
        // it leads the result.
        if (k > 0 && local == 1 && isRun(*items_[k - 1]))
            result.push_back(static_cast<FTStyleRun &>(*items_[k - 1]).emptyCopy());
        auto copy = items_[k]->clone();
        items_[k]->deleteRight(local - 1);
        copy->deleteLeft(local);
        result.push_back(copy);
    } else {
        result.push_back(items_[k]);
        // A tab or picture moves over whole, so the last item to keep is the one before it; for k
        // = 0 that is none, and a new run fills the list below.
        keep = k - 1;
    }
    result.insert(result.end(), items_.begin() + k + 1, items_.end());
    clearItems(keep);
    if (items_.empty())
        items_.push_back(newStyleRun(true));
    makeDirty();
    return result;
}
