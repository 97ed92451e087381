#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_line.h"
#include "richtext/model/ft_object.h"

int FTParagraph::findItem(int offset, bool takeEmpty) const
{
    if (items_.empty())
        return -1;
    if (items_.back()->getEndPosition() < offset)
        return getItemCount();
    for (int i = getItemCount() - 1; i >= 0; --i) {
        const FTObject &item = *items_[i];
        if (takeEmpty && item.getLength() == 0 && item.getEndPosition() == offset)
            return i;
        if (item.getStartPosition() <= offset && offset <= item.getEndPosition())
            return i;
    }
    return 0;
}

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
    for (int i = 0; i < getItemCount(); ++i) {
        const FTObject &candidate = *items_[i];
        if (candidate.getStartPosition() <= position && position <= candidate.getEndPosition()) {
            item = i;
            local = position - candidate.getStartPosition() + 1;
            return;
        }
    }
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

void FTParagraph::findLine(int firstLine, int offset, bool bias, int &line, int &lineOffset) const
{
    for (int i = std::max(firstLine, 0); i < getLineCount(); ++i) {
        const int s = lines_[i]->getParagraphOffset() - 1;
        const int t = lines_[i]->getLength();
        if (s <= offset && offset <= s + t) {
            line = i;
            lineOffset = offset - s;
            if (offset == s + t && bias && i + 1 < getLineCount())
                line = i + 1;
            return;
        }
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
