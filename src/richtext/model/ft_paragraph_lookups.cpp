#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_hidden_text.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_object.h"

#include <algorithm>

int FTParagraph::findItem(int offset, bool takeEmpty) const
{
    if (items_.empty())
        return -1;
    if (items_.back()->getEndPosition() < offset)
        return getItemCount();
    for (int i = getItemCount() - 1; i >= 0; --i) {
        const FTObject &item = *items_[i];
        // Hidden text takes nothing: what is typed beside it joins the text in front of it.
        if (takeEmpty && item.getLength() == 0 && item.getEndPosition() == offset && !isHiddenText(item))
            return i;
        if (item.getStartPosition() <= offset && offset <= item.getEndPosition())
            return i;
    }
    return 0;
}

// Item ends never decrease along the list (an empty item ends where the one before it
// ends), so the first item ending at or after the position is found by bisection; it is
// the first item covering the position when any does.
void FTParagraph::findRunItem(int position, int &item, int &local) const
{
    if (position <= 0) {
        item = 0;
        local = 0;
        return;
    }
    item = -1;
    local = -1;
    if (items_.size() == 1 && items_.front()->getLength() == 0)
        return;
    const auto it = std::lower_bound(items_.begin(), items_.end(), position,
                                     [](const ObjectPtr &candidate, int p) { return candidate->getEndPosition() < p; });
    if (it == items_.end() || (*it)->getStartPosition() > position)
        return;
    item = int(it - items_.begin());
    local = position - (*it)->getStartPosition() + 1;
}

void FTParagraph::findRunRange(int first, int last, int &firstItem, int &firstLocal, int &lastItem,
                               int &lastLocal) const
{
    findRunItem(first, firstItem, firstLocal);
    findRunItem(last, lastItem, lastLocal);
}

void FTParagraph::getIndexOffsetFromPosition(int offset, int &item, int &local) const
{
    item = findItem(offset, false);
    if (item > getItemCount() - 1) {
        item = -1;
        local = -1;
        return;
    }
    if (offset == 0) {
        local = 0;
        return;
    }
    local = offset - items_.at(item)->getStartPosition() + 1;
}

int FTParagraph::getPosition(int item, int local) const
{
    return local + items_.at(item)->getStartPosition() - 1;
}

// Lines tile the paragraph in order, so the first line ending at or after the offset is
// found by bisection.
void FTParagraph::findLine(int firstLine, int offset, bool bias, int &line, int &lineOffset) const
{
    const auto lineEnd = [](const std::unique_ptr<FTLine> &l) { return l->getParagraphOffset() - 1 + l->getLength(); };
    const auto from = lines_.begin() + std::clamp(firstLine, 0, getLineCount());
    const auto it = std::lower_bound(from, lines_.end(), offset,
                                     [&lineEnd](const auto &l, int o) { return lineEnd(l) < o; });
    if (it != lines_.end() && (*it)->getParagraphOffset() - 1 <= offset) {
        const int i = int(it - lines_.begin());
        line = i;
        lineOffset = offset - ((*it)->getParagraphOffset() - 1);
        if (offset == lineEnd(*it) && bias && i + 1 < getLineCount())
            line = i + 1;
        return;
    }
    if (lines_.empty()) {
        line = 0;
        lineOffset = 0;
        return;
    }
    line = getLineCount() - 1;
    lineOffset = lines_.back()->getLength();
}

int FTParagraph::getInsertionLine(int offset, bool bias, int &lineOffset) const
{
    int line = 0;
    findLine(0, offset, bias, line, lineOffset);
    return line;
}

int FTParagraph::getLength()
{
    if (length_ == -1) {
        int sum = 0;
        for (const auto &item : items_)
            sum += item->getLength();
        length_ = sum;
    }
    return length_;
}

FTLine *FTParagraph::getLine(int index) const
{
    if (index < 0 || index >= getLineCount())
        return nullptr;
    return lines_[index].get();
}

int FTParagraph::getLineLength(int first, int last) const
{
    int sum = 0;
    for (int i = first; i <= last; ++i)
        sum += lines_.at(i)->getLength();
    return sum;
}

FTObject *FTParagraph::getItem(int index) const
{
    if (index < 0 || index >= getItemCount())
        return nullptr;
    return items_[index].get();
}
