// Where the caret goes: the character under a point, the offset at a column of a line, word
// boundaries, and the moves of the arrow, Home and End keys. A paragraph not yet composed
// into lines counts as one empty line.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/rich_text_control.h"

namespace {

// The floor of 1 keeps lineCount(p) - 1 from becoming -1 when callers use it as the index of the
// last line.
int lineCount(const FTParagraph &p)
{
    return std::max(p.getLineCount(), 1);
}

double lineWidth(const FTParagraph &p, int line, double scale)
{
    // A paragraph without lines has no FTLine to measure. The width 0 then sends moveToLine to
    // lineEnd for any x from 0 up.
    FTLine *l = p.getLine(line);
    return l ? l->getWidth(scale) : 0;
}

// The offset at the end of line `line` (the paragraph's length when it has no lines).
int lineEnd(FTParagraph &p, int line)
{
    return p.getLineCount() == 0 ? p.getLength() : p.getLineLength(0, line);
}

} // namespace

// --- hit testing --------------------------------------------------------------------------------

bool FTDocument::findInsertionPoint(int x, int y, bool &bias)
{
    if (!parentControl)
        return false;
    const double scale = parentControl->getDisplayScale();
    int pageIndex = 0;
    int px = 0;
    int py = 0;
    parentControl->convertDisplayToPageCoordinates(x, y, pageIndex, px, py);
    // Must come before the range check and before the page is fetched: pagination may still be
    // pending, and cutting through pageIndex can add or replace pages. The -1 asks for no
    // particular paragraph.
    paginateThrough(pageIndex, -1);
    if (pageIndex < 0 || pageIndex > getNumberOfPages() - 1)
        return false;
    FTPage *page = pages_[pageIndex].get();
    if (FTParagraphProxy *part = page->findParagraph(px, py, scale, true)) {
        int first = 0;
        int last = 0;
        part->getStartAndEndLines(first, last);
        const int offset = part->findOffset(px, py, first, last, bias);
        insertionPoint_->setInsertionPoint(part, offset, true, bias);
        return true;
    }
    // Reached when no paragraph was found at the point. The caret then goes to one end of this
    // page's text, true standing for the point above it and false for the point below; bias is
    // left as the caller passed it.
    if (page->isPointBeforeParagraphs(py)) {
        page->setInsertionPointToEnd(true);
        return true;
    }
    if (page->isPointAfterParagraphs(py)) {
        page->setInsertionPointToEnd(false);
        return true;
    }
    return false;
}

int FTDocument::findLineOffset(FTParagraph *paragraph, int x, int line, double scale) const
{
    if (!paragraph || line < 0)
        return 0;
    if (line >= paragraph->getLineCount())
        return paragraph->getLength() + 1;
    if (line == paragraph->getLineCount() - 1 && x >= lineWidth(*paragraph, line, scale))
        return paragraph->getLineLength(0, line) + 1;
    return paragraph->getLine(line)->getParagraphOffset() + paragraph->findOffsetInLine(line, x, scale) - 1;
}

void FTDocument::findSelectionLines(int &firstParagraph, int &firstLine, int &lastParagraph, int &lastLine) const
{
    // Without a selection both ends are the caret's line. The caret's bias takes part because an
    // offset where two lines meet belongs to either of them.
    if (!isSelected()) {
        const FTInsertionOffset caret = insertionPoint_->position();
        firstParagraph = lastParagraph = caret.paragraph;
        int column = 0;
        const FTParagraph *p = getParagraph(caret.paragraph);
        firstLine = lastLine = p ? p->getInsertionLine(caret.offset, caret.bias, column) : 0;
        return;
    }
    FTInsertionOffset start;
    FTInsertionOffset end;
    getSelectionRange(start, end);
    firstParagraph = start.paragraph;
    lastParagraph = end.paragraph;
    const FTParagraph *first = getParagraph(firstParagraph);
    // Falls back to the last line when no line of the first paragraph is marked selected. The loop
    // below replaces it with the first marked line.
    firstLine = first ? lineCount(*first) - 1 : 0;
    for (int i = 0; first && i < first->getLineCount(); ++i) {
        if (first->getLine(i)->isLineSelected()) {
            firstLine = i;
            break;
        }
    }
    // A selection ending at offset 0 covers nothing of that paragraph, so the range ends on the
    // last line of the one before. A selection from paragraph 2 to the start of paragraph 4 gives
    // lastParagraph 3.
    if (end.isBeginningOfParagraph()) {
        if (lastParagraph != 0) {
            --lastParagraph;
            const FTParagraph *previous = getParagraph(lastParagraph);
            lastLine = previous ? lineCount(*previous) - 1 : 0;
        } else {
            lastLine = 0;
        }
        return;
    }
    const FTParagraph *last = getParagraph(lastParagraph);
    lastLine = last ? lineCount(*last) - 1 : 0;
    // Searched from the bottom up, so the first marked line found is the last selected one.
    for (int i = last ? last->getLineCount() - 1 : -1; i >= 0; --i) {
        if (last->getLine(i)->isLineSelected()) {
            lastLine = i;
            break;
        }
    }
}

// Tells whether the offset is the start of a line, which is where bias matters. With lines of 10
// and 8 characters, 0 and 10 answer true; 5 answers false, and so does 18, because the end of the
// last line has no line after it.
bool FTDocument::isOffsetBetweenLines(const FTInsertionOffset &position) const
{
    if (position.offset == 0)
        return true;
    const FTParagraph *p = getParagraph(position.paragraph);
    if (!p)
        return false;
    int lineStart = 0;
    for (int i = 0; i < p->getLineCount(); ++i) {
        if (lineStart >= position.offset)
            return lineStart == position.offset;
        lineStart += p->getLine(i)->getLength();
    }
    return false;
}

QString FTDocument::getCharacter(const FTInsertionOffset &position) const
{
    FTParagraph *p = getParagraph(position.paragraph);
    if (!p || position.offset < 0)
        return {};
    // The word search below takes an empty string as a paragraph end and steps on to the next
    // character.
    return p->characterAt(position.offset);
}

// Answers how many offsets one caret step takes: 2 over a UTF-16 surrogate pair, otherwise 1. It
// tests the offset a single step would reach: from 5 that is 6 going forward and 4 going backward.
int FTDocument::characterUnits(const FTInsertionOffset &position, bool forward) const
{
    const int first = forward ? position.offset : position.offset - 2;
    const FTParagraph *p = getParagraph(position.paragraph);
    if (!p || first < 0)
        return 1;
    return p->splitsSurrogatePair(first + 1) ? 2 : 1;
}

// --- words --------------------------------------------------------------------------------------

FTInsertionOffset FTDocument::findWordBoundaryAtInsertion(bool forward, bool withDividers) const
{
    const int step = forward ? 1 : -1;
    FTInsertionOffset p = getInsertionOffset();
    const auto atBoundary = [&] { return forward ? p.isEnd() : p.isBeginning(); };
    if (atBoundary())
        return p;
    // Going backward, p is the index of the character being looked at, which is the one before the
    // caret. The p + 1 at the end turns it back into a caret offset after the character that
    // stopped the walk.
    if (!forward)
        p = p - 1;
    QString c = getCharacter(p);
    // Steps over a paragraph end; false when the document's edge was reached.
    const auto passParagraphEnd = [&] {
        while (c.isEmpty()) {
            p = p + step;
            if (atBoundary())
                return false;
            c = getCharacter(p);
        }
        return true;
    };
    // Skips characters while `skip` holds; false when the document's edge was reached.
    const auto skipWhile = [&](auto skip) {
        while (skip()) {
            p = p + step;
            if (!forward && p.isBeginning()) {
                c = getCharacter(p);
                if (skip())
                    return false;
            }
            if (atBoundary())
                return false;
            c = getCharacter(p);
            if (!passParagraphEnd())
                return false;
        }
        return true;
    };
    // Character code 0 is treated differently by the three tests: it is not skipped before the
    // word, it counts as part of the word, and it is skipped among the dividers after it.
    const auto isDivider = [&] { return !c.isEmpty() && c.at(0).unicode() > 0 && FTUtilities::isWordDivider(c); };
    const auto isWordCharacter = [&] {
        return !c.isEmpty() && (c.at(0).unicode() == 0 || !FTUtilities::isWordDivider(c));
    };
    if (!passParagraphEnd() || !skipWhile(isDivider))
        return p;
    // An empty c also ends this loop, so a word does not run on into the next paragraph.
    while (isWordCharacter()) {
        p = p + step;
        if (atBoundary())
            return p;
        c = getCharacter(p);
    }
    if (withDividers) {
        const auto isAnyDivider = [&] {
            return !c.isEmpty() && (c.at(0).unicode() == 0 || FTUtilities::isWordDivider(c));
        };
        if (!passParagraphEnd() || !skipWhile(isAnyDivider))
            return p;
    }
    if (!forward)
        p = p + 1;
    return p;
}

bool FTDocument::findWordBoundaryAtInsertion(FTInsertionOffset &start, FTInsertionOffset &end) const
{
    return findWordBoundaryAtOffset(getInsertionOffset(), start, end);
}

bool FTDocument::findWordBoundaryAtOffset(const FTInsertionOffset &position, FTInsertionOffset &start,
                                          FTInsertionOffset &end) const
{
    FTParagraph *paragraph = getParagraph(position.paragraph);
    if (!paragraph)
        return false;
    // Unset results take the position's paragraph here, and they keep that value even when the
    // answer is false. Results already set keep their own paragraph, as only their offsets are
    // written below.
    if (!start.isSet())
        start = position.clone();
    if (!end.isSet())
        end = position.clone();
    const QString text = paragraph->getText(false);
    const int length = int(text.size());
    const int k = position.offset;
    const auto divider = [&](int index) { return FTUtilities::isWordDivider(text.mid(index, 1)); };
    // The offset must lie strictly inside a word, with a non-divider on both sides. In "foo bar",
    // 5 gives 4 to 7, while 3, 4 and 7 answer false.
    if (k < 1 || k >= length || divider(k - 1) || divider(k))
        return false;
    int e = k;
    while (e < length && !divider(e))
        ++e;
    int s = k;
    while (s > 0 && !divider(s - 1))
        --s;
    start.offset = s;
    end.offset = e;
    return true;
}

// --- counts -------------------------------------------------------------------------------------

int FTDocument::getLength() const
{
    int length = 0;
    for (const auto &p : paragraphs_)
        length += p->getLength();
    return length;
}

// Counts composed lines only: unlike the helper lineCount, a paragraph without lines adds 0.
int FTDocument::getLineCount() const
{
    int count = 0;
    for (const auto &p : paragraphs_)
        count += p->getLineCount();
    return count;
}

int FTDocument::getWordCount() const
{
    int count = 0;
    for (const auto &p : paragraphs_)
        count += p->getWordCount();
    return count;
}

// --- caret movement -----------------------------------------------------------------------------

void FTDocument::moveInsertionPoint(int delta, bool recompute)
{
    if (delta == 0)
        return;
    const FTInsertionOffset caret = getInsertionOffset();
    FTInsertionOffset p = caret + delta * characterUnits(caret, delta > 0);
    // Where two lines meet, bias true shows the caret at the start of the lower line and false at
    // the end of the upper one. With a first line of 10 characters, moving left from 11 gives the
    // start of the second line, and moving right from 9 gives the end of the first.
    if (isOffsetBetweenLines(p))
        p.bias = delta < 0;
    setInsertionPoint(&p, recompute);
}

void FTDocument::moveInsertionPointByLine(int delta, int x, double scale)
{
    const FTInsertionOffset caret = getInsertionOffset();
    if (delta == 0 || (delta < 0 && caret.isBeginning()) || (delta > 0 && caret.isEnd()))
        return;
    FTParagraph *p = insertionPoint_->getCurrentParagraph();
    if (!p)
        return;
    int column = 0;
    const int target = p->getInsertionLine(caret.offset, caret.bias, column) + delta;
    if (target < 0) {
        if (FTParagraph *previous = getParagraph(p->getAbsoluteIndex() - 1))
            moveToLine(previous, lineCount(*previous) - 1, x, scale);
        else
            insertionPoint_->setInsertionPoint(nullptr, false);
    } else if (target > lineCount(*p) - 1) {
        if (FTParagraph *next = getNextParagraph(p->getAbsoluteIndex()))
            moveToLine(next, 0, x, scale);
        else
            moveInsertionPointToEnd(false);
    } else {
        moveToLine(p, target, x, scale);
    }
}

void FTDocument::moveToLine(FTParagraph *paragraph, int line, int x, double scale)
{
    if (!paragraph)
        return;
    // An x at or beyond the line's width goes to the line's end, so a short line catches a caret
    // coming from a longer one.
    const int offset = x < lineWidth(*paragraph, line, scale) ? findLineOffset(paragraph, x, line, scale)
                                                               : lineEnd(*paragraph, line);
    insertionPoint_->setInsertionPoint(paragraph, offset, false, false);
    // Set after the move, which passes bias false. At x 0 the offset is also the end of the line
    // above, and bias keeps the caret on this line.
    insertionPoint_->setBias(x == 0);
}

void FTDocument::moveInsertionPointToBeginning(bool recompute)
{
    insertionPoint_->setInsertionPoint(0, 0, recompute, false);
}

void FTDocument::moveInsertionPointToEnd(bool recompute)
{
    const int last = getParagraphCount() - 1;
    if (last >= 0)
        insertionPoint_->setInsertionPoint(last, paragraphs_[last]->getLength(), recompute, false);
}

void FTDocument::moveInsertionPointToLineStart(bool recompute)
{
    const FTInsertionOffset caret = getInsertionOffset();
    FTParagraph *p = getParagraph(caret.paragraph);
    // A caret with bias set already stands at the start of its line.
    if (!p || caret.bias)
        return;
    int line = 0;
    int column = 0;
    p->findLine(0, caret.offset, caret.bias, line, column);
    const int start = line == 0 ? 0 : p->getLineLength(0, line - 1);
    insertionPoint_->setInsertionPoint(p, start, recompute, true);
}

void FTDocument::moveInsertionPointToLineEnd(bool recompute)
{
    const FTInsertionOffset caret = getInsertionOffset();
    FTParagraph *p = getParagraph(caret.paragraph);
    if (!p)
        return;
    int line = 0;
    int column = 0;
    p->findLine(0, caret.offset, caret.bias, line, column);
    // The last line, or a paragraph without lines, ends at the paragraph's length. Any other line
    // ends at an offset shared with the next line's start, so bias false below is needed to stay
    // on this line.
    const int end = line >= lineCount(*p) - 1 ? p->getLength() : std::max(p->getLineLength(0, line), 0);
    insertionPoint_->setInsertionPoint(p->getAbsoluteIndex(), end, recompute, false);
}

void FTDocument::moveToPage(int page)
{
    if (!parentControl)
        return;
    // Pages count from 0 here, so page 0 scrolls to the top. The result is capped at the scroll
    // bar's maximum, as the last pages may not reach the top of the view.
    const int v = page * (getPageHeightLength() + getPageSpace());
    parentControl->setVScrollValue(std::min(v, parentControl->getVScrollMaximum()));
}

FTInsertionOffset FTDocument::newInsertionOffset(const FTInsertionOffset &position)
{
    // Takes over paragraph and offset but not the bias, which starts as false in the new position.
    return FTInsertionOffset(this, position.paragraph, position.offset, false);
}

FTInsertionOffset FTDocument::newInsertionOffset(int paragraph, int offset)
{
    return FTInsertionOffset(this, paragraph, offset, false);
}
