#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab.h"
#include "richtext/model/rich_text_control.h"

#include <algorithm>
#include <iterator>

// Line composition. Widths are points at scale 1 measured from x = 0 at a line's start.
// The break rules read the layout text: one character per position (a tab is code 9, every
// other object code 0), so position p is layoutText_[p - 1].

namespace {

bool isBlank(QChar c) { return c.unicode() <= 32; }

} // namespace

void FTParagraph::buildLayoutText()
{
    lastTabItem_ = -1;
    for (int i = getItemCount() - 1; i >= 0 && lastTabItem_ < 0; --i) {
        if (dynamic_cast<const FTTab *>(items_[i].get()))
            lastTabItem_ = i;
    }
    // A paragraph of one text run reads that run's own text, without a copy.
    layoutText_.clear();
    for (const auto &item : items_) {
        const int n = item->getLength();
        if (n <= 0)
            continue;
        QString text = item->getText(true);
        if (text.size() != n)
            text.resize(n, QChar(0));
        if (layoutText_.isEmpty())
            layoutText_ = text;
        else
            layoutText_ += text;
    }
}

QChar FTParagraph::layoutCharacter(int position) const
{
    if (position < 1 || position > layoutText_.size())
        return QChar(0);
    return layoutText_.at(position - 1);
}

void FTParagraph::composeLines()
{
    if (!dirty_)
        return;
    // The lines are composed anew; those kept across an edit kept their pieces when it began.
    optimizeItems();
    dirty_ = false;
    clearProxies(-1);
    const int hint = changesSinceComposition_ <= 1 ? characterInsertionPoint_ : -1;
    const int delta = getLength() - composedLength_;
    changesSinceComposition_ = 0;

    int restartLine = 0;
    int position = 1;
    if (hint > 0 && !lines_.empty()) {
        int hintLine = 0;
        int lineOffset = 0;
        findLine(0, hint, true, hintLine, lineOffset);
        restartLine = std::max(hintLine - 1, 0);
        // A line whose break looked at text behind the insertion is composed again too (a
        // word longer than a line, cut back to an earlier blank, reaches far ahead).
        while (restartLine > 0 && lines_[restartLine - 1]->getReach() > hint)
            --restartLine;
        position = 1 + getLineLength(0, restartLine - 1);
    }
    // The old lines after the restart line, kept to resynchronise with after the edit.
    std::vector<std::unique_ptr<FTLine>> oldLines(std::make_move_iterator(lines_.begin() + restartLine),
                                                  std::make_move_iterator(lines_.end()));
    clearLines(restartLine - 1);
    updatePositions(false);
    buildLayoutText();

    const bool unwrapped = (parentControl && parentControl->isSingleViewMode())
                           || getFirstLineWidth(1.0) <= 0 || getWrapWidth() <= 0;
    if (unwrapped) {
        lines_.clear();
        if (auto line = parseWholeLine())
            lines_.push_back(std::move(line));
    } else {
        const double width = restartLine == 0 ? getFirstLineWidth(1.0) : getWrapWidth();
        // Each line is a step of a watched composition: a paragraph of thousands of lines is
        // no single step.
        const int watchedAt = doc && doc->isCompositionWatched() ? getAbsoluteIndex() : -1;
        // After an edit the lines about its place keep their pieces for the next keystroke;
        // those made wholly of what went in, between the lines at its two ends, do not.
        const auto keepsPieces = [hint, editEnd = hint + std::max(delta, 0)](const FTLine &line) {
            const int first = line.getParagraphOffset();
            return hint > 0 && (first <= hint + 1 || first + line.getLength() > editEnd);
        };
        auto line = parseLine(position, width, restartLine == 0);
        while (line) {
            if (watchedAt >= 0)
                doc->composingAt(watchedAt);
            // Every other line lets its pieces go as soon as it is made: a paragraph of tens of
            // thousands of lines never holds all their copies of its text at once.
            if (!keepsPieces(*line)) {
                line->trim(getAlignment());
                line->releasePieces();
            }
            lines_.push_back(std::move(line));
            if (hint > 0 && resynchronise(oldLines, position, hint, delta))
                break;
            line = parseLine(position, getWrapWidth(), false);
        }
    }
    if (lines_.empty()) {
        auto line = std::make_unique<FTLine>(parentControl, this, 0, getLineSpacing());
        if (!items_.empty()) {
            line->addObject(items_.front()->clone());
            line->setOrigin(FTLine::Origin::FirstItem);
        }
        line->computeDecent();
        lines_.push_back(std::move(line));
    }
    if (lines_.size() == 1) {
        lines_.front()->setLineType(4, getBeforeParagraphSpace(), getAfterParagraphSpace());
    } else {
        for (std::size_t i = 1; i + 1 < lines_.size(); ++i)
            lines_[i]->setLineType(2, 0, 0);
        lines_.front()->setLineType(1, getBeforeParagraphSpace(), 0);
        lines_.back()->setLineType(3, 0, getAfterParagraphSpace());
    }
    // The lines that let their pieces go were trimmed before.
    for (const auto &line : lines_) {
        if (line->holdsPieces())
            line->trim(getAlignment());
    }
    computeHeight();
    composedLength_ = getLength();
    characterInsertionPoint_ = -1;
    // The break rules read the layout text only while composing.
    layoutText_ = QString();
    // A paragraph being typed into keeps the pieces of the lines about the place and its
    // measurements for the next keystroke; the paragraph holding the caret keeps its
    // measurements for the next edit (a paragraph split by Return or joined by Backspace
    // measures nothing again).
    if (hint <= 0) {
        for (const auto &line : lines_)
            line->releasePieces();
        if (!holdsCaret())
            releaseMeasurements();
    }
}

bool FTParagraph::holdsCaret() const
{
    const FTInsertionPoint *caret = doc ? doc->getInsertionPoint() : nullptr;
    return caret && caret->getCurrentParagraph() == this;
}

// The advance tables of the runs serve composition; kept, they would hold six bytes a
// character for the rest of the paragraph's life. Composing again builds them anew; a line
// that keeps its pieces keeps their whole widths for drawing and measures again other ranges
// it is asked for.
void FTParagraph::releaseMeasurements()
{
    const auto release = [](const ObjectList &items) {
        for (const auto &item : items) {
            if (auto *run = dynamic_cast<FTStyleRun *>(item.get()))
                run->releaseMeasurements();
        }
    };
    release(items_);
    for (const auto &line : lines_) {
        if (line->holdsPieces())
            release(line->items());
    }
}

// After an edit at `hint` that changed the length by `delta`, every old line that starts
// behind the edit and where the new lines end breaks exactly as before: those old lines are
// moved by delta and kept, and composition stops.
bool FTParagraph::resynchronise(std::vector<std::unique_ptr<FTLine>> &oldLines, int position, int hint,
                                int delta)
{
    const int changeEnd = hint + std::max(delta, 0);
    if (position <= changeEnd + 1)
        return false;
    const int oldStart = position - delta;
    auto match = std::find_if(oldLines.begin(), oldLines.end(), [oldStart](const auto &line) {
        return line->getParagraphOffset() == oldStart;
    });
    if (match == oldLines.end())
        return false;
    // The line before the match must have ended at a break the old layout also had: the
    // old line ending at oldStart - 1 exists because the match starts there.
    for (auto it = match; it != oldLines.end(); ++it) {
        (*it)->moveBy(delta);
        lines_.push_back(std::move(*it));
    }
    return true;
}

std::unique_ptr<FTLine> FTParagraph::parseWholeLine()
{
    if (items_.empty())
        return nullptr;
    const int last = getItemCount() - 1;
    if (getLength() == 0)
        return nullptr;
    auto line = getSubRun(1, 0, 1, last, items_[last]->getLength());
    line->setOrigin(FTLine::Origin::WholeParagraph);
    return line;
}

std::unique_ptr<FTLine> FTParagraph::parseLine(int &position, double width, bool firstLine)
{
    if (width <= 0)
        return nullptr;
    int startItem = -1;
    int startOffset = -1;
    findRunItem(position, startItem, startOffset);
    if (startItem == -1)
        return nullptr;
    populateTabs(startItem, startOffset, width);
    int endItem = -1;
    int endOffset = -1;
    findEndPosition(startItem, startOffset, endItem, endOffset, width);
    reach_ = getPosition(endItem, endOffset) + 1;
    int visibleItem = startItem;
    int visibleOffset = startOffset;
    if (!firstLine) {
        trimStartPosition(visibleItem, visibleOffset);
        if (visibleItem == -1)
            return nullptr;
    }
    trimEndPosition(visibleItem, visibleOffset, endItem, endOffset);
    // The line starts at the untrimmed start, so the lines tile the paragraph; the skipped
    // blanks are hidden when the line is drawn.
    auto line = getSubRun(position, startItem, startOffset, endItem, endOffset);
    const int hidden = visibleItem == startItem && visibleOffset == startOffset
                           ? 0
                           : getPosition(visibleItem, visibleOffset) - position;
    line->setHiddenLeading(std::min(std::max(hidden, 0), line->getLength()));
    line->setReach(reach_);
    line->setOrigin(FTLine::Origin::Range);
    position += line->getLength();
    return line;
}

void FTParagraph::findEndPosition(int startItem, int startOffset, int &endItem, int &endOffset, double width)
{
    FTObject &first = *items_[startItem];
    // Whether the rest of the first item fits: a rest longer than the shaper measures in one
    // piece is at least as wide as that piece, which decides it for any line narrower (the
    // whole rest, shaped at once, is measured only when the piece fits).
    const int rest = first.getLength();
    // A piece more than a point wider than the line decides it without its exact width.
    const int sampled = std::min(rest, startOffset + RunAdvances::longestRange - 1);
    double w = first.getRoughWidth(startOffset, sampled);
    if (w <= width + 1)
        w = first.getWidth(startOffset, sampled, 1.0, 0.0);
    if (w < width && sampled < rest)
        w = first.getWidth(startOffset, rest, 1.0, 0.0);
    if (w < width) {
        double x = w;
        for (int i = startItem + 1; i < getItemCount(); ++i) {
            FTObject &item = *items_[i];
            const double v = x + item.getWidth(1.0, x);
            if (v < width) {
                x = v;
                continue;
            }
            if (v == width) {
                endItem = i;
                endOffset = item.getLength();
                return;
            }
            const int seek = item.seekEndPosition(1, int(width - x));
            if (seek == 0) {
                endItem = i - 1;
                endOffset = items_[i - 1]->getLength();
            } else {
                endItem = i;
                endOffset = seek;
            }
            return;
        }
        endItem = getItemCount() - 1;
        endOffset = items_.back()->getLength();
        return;
    }
    endItem = startItem;
    if (isPictureItem(first))
        endOffset = first.getLength();
    else
        endOffset = first.seekEndPosition(startOffset, int(width));
}

void FTParagraph::trimEndPosition(int startItem, int startOffset, int &endItem, int &endOffset)
{
    const int length = getLength();
    const int m = getPosition(endItem, endOffset);
    if (m >= length || layoutCharacter(m + 1).unicode() == 0)
        return;
    const int alignment = getAlignment();
    const QChar atEnd = layoutCharacter(m);
    int newEnd = m;
    if (isBlank(atEnd) && alignment == 1) {
        if (atEnd.unicode() == 9)
            return;
        int p = m + 1;
        while (p <= length && isBlank(layoutCharacter(p)))
            ++p;
        reach_ = std::max(reach_, p);
        if (p > length)
            return;
        newEnd = p - 1;
    } else {
        const int s = getPosition(startItem, std::max(startOffset, 1));
        int b = m;
        while (b >= s && !isBlank(layoutCharacter(b)))
            --b;
        if (b < s)
            return;
        newEnd = b;
        if (alignment == 3) {
            int c = b;
            while (c >= s && isBlank(layoutCharacter(c)))
                --c;
            if (c >= s)
                newEnd = c;
        }
    }
    getIndexOffsetFromPosition(newEnd, endItem, endOffset);
}

void FTParagraph::trimStartPosition(int &startItem, int &startOffset)
{
    if (startItem == 0 && startOffset == 0)
        return;
    // Right-aligned lines keep their start: their leading blanks are part of the line.
    if (getAlignment() == 3)
        return;
    const int length = getLength();
    int p = getPosition(startItem, startOffset);
    while (p <= length) {
        const ushort code = layoutCharacter(p).unicode();
        if (code > 32 || code == 9 || code == 0)
            break;
        ++p;
    }
    if (p > length)
        return;
    findRunItem(p, startItem, startOffset);
}

std::unique_ptr<FTLine> FTParagraph::getSubRun(int position, int startItem, int startOffset, int endItem,
                                               int endOffset)
{
    auto line = std::make_unique<FTLine>(parentControl, this, position, getLineSpacing());
    addPieces(*line, startItem, startOffset, endItem, endOffset);
    return line;
}

void FTParagraph::addPieces(FTLine &line, int startItem, int startOffset, int endItem, int endOffset) const
{
    if (startItem == endItem) {
        auto item = cloneItem(items_[startItem]);
        item->keepPiece(startOffset, endOffset);
        line.addObject(item);
        return;
    }
    auto first = cloneItem(items_[startItem]);
    if (startOffset >= 1)
        first->deleteLeft(startOffset);
    line.addObject(first);
    for (int i = startItem + 1; i < endItem; ++i)
        line.addObject(cloneItem(items_[i]));
    if (endOffset >= 1) {
        auto last = cloneItem(items_[endItem]);
        last->deleteRight(endOffset);
        line.addObject(last);
    }
}

// The pieces composition gave the line, made again from the items as they are.
void FTParagraph::addLinePieces(FTLine &line, FTLine::Origin origin, int first, int last) const
{
    if (origin == FTLine::Origin::FirstItem) {
        line.addObject(items_.front()->clone());
        return;
    }
    if (origin == FTLine::Origin::WholeParagraph) {
        const int lastItem = getItemCount() - 1;
        addPieces(line, 0, 1, lastItem, items_[lastItem]->getLength());
        return;
    }
    int startItem = -1;
    int startOffset = -1;
    int endItem = -1;
    int endOffset = -1;
    findRunItem(first, startItem, startOffset);
    findRunItem(last, endItem, endOffset);
    if (startItem < 0 || endItem < startItem) {
        line.addObject(items_.front()->clone());
        return;
    }
    addPieces(line, startItem, startOffset, endItem, endOffset);
}

FTParagraph::ObjectPtr FTParagraph::cloneItem(const ObjectPtr &item) const
{
    if (isPictureItem(*item))
        return item;
    return item->clone();
}

bool FTParagraph::isPictureItem(const FTObject &item) const
{
    return item.kind() == ItemKind::picture;
}
