// Shift-arrow keys: the selection grows or shrinks by characters or composed lines from the
// end the caret holds; the anchor says which end that is.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/rich_text_control.h"

#include <climits>

namespace {

// An offset that names no paragraph answers false here, just as one in a paragraph with text does.
bool isEmptyParagraph(const FTInsertionOffset &p)
{
    FTParagraph *paragraph = p.getParagraph();
    return paragraph && paragraph->getLength() == 0;
}

// At least 1, also for a null paragraph or one that reports no lines, so that `lineCount(p) - 1`
// is a usable last line index and never -1.
int lineCount(const FTParagraph *p)
{
    return p ? std::max(p->getLineCount(), 1) : 1;
}

double lineWidth(const FTParagraph *p, int line, double scale)
{
    FTLine *l = p ? p->getLine(line) : nullptr;
    return l ? l->getWidth(scale) : 0;
}

// A line that cannot be found counts as not selected, so the line steps then keep the remembered
// column.
bool firstPositionSelected(const FTParagraph *p, int line)
{
    FTLine *l = p ? p->getLine(line) : nullptr;
    return l && l->isFirstPositionSelected();
}

bool lastPositionSelected(const FTParagraph *p, int line)
{
    FTLine *l = p ? p->getLine(line) : nullptr;
    return l && l->isLastPositionSelected();
}

int paragraphLength(const FTDocument &document, int index)
{
    FTParagraph *p = document.getParagraph(index);
    return p ? p->getLength() : 0;
}

// What a line step of a selection starts from: the display scale, the caret's remembered
// column, the ends' offsets and the selection's first and last paragraph and line.
struct LineStep {
    // Fills the caller's `start` and `end` as well as its own fields. The column is cut to whole
    // units, and without a control the scale is 1.0.
    LineStep(const FTDocument &document, FTInsertionOffset &start, FTInsertionOffset &end)
        : scale(document.parentControl ? document.parentControl->getDisplayScale() : 1.0),
          x(int(document.getInsertionPoint()->getCaretOffset(false)))
    {
        document.getSelectionRange(start, end);
        so = start.offset;
        eo = end.offset;
        document.findSelectionLines(sp, sl, ep, el);
    }
    // The line steps unpack these fields by position with a structured binding, so their order
    // must match the names listed there. All but `scale` are ints, and swapping two of them would
    // still compile.
    double scale;
    int x;
    int so = 0;
    int eo = 0;
    int sp = 0;
    int sl = 0;
    int ep = 0;
    int el = 0;
};

// Stores the step's ends; false, leaving a caret, when they meet.
bool finishLineStep(FTDocument &document, const LineStep &step, FTInsertionOffset &start, FTInsertionOffset &end)
{
    // Fresh offsets replace the ones read at the step's beginning, so nothing but the paragraph
    // and offset worked out by the step is carried over.
    start = FTInsertionOffset(&document);
    end = FTInsertionOffset(&document);
    start.set(step.sp, step.so);
    end.set(step.ep, step.eo);
    return document.addToSelectionCheck(step.sp, step.so, step.ep, step.eo,
                                        document.getInsertionPoint()->getCaretOffset(false));
}

} // namespace

// --- by character -------------------------------------------------------------------------------

void FTDocument::addToSelection(int delta)
{
    if (delta == 0)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    int length = 0;
    if (isSelected()) {
        getSelectionRange(start, end);
        length = getSelectionLength();
    } else {
        start = getInsertionOffset();
        end = start.clone();
    }
    // The end that moves: the start with the anchor on the left, else the end (with nothing
    // selected both are the caret).
    delta *= characterUnits(anchor_ == AnchorLeft ? start : end, delta > 0);
    // Tells whether a range remains. It stays false when the step closed the selection or had
    // nowhere to go.
    bool keep = false;
    if (anchor_ == AnchorNone)
        keep = addToSelectionAnchorNone(delta, length, start, end);
    else if (anchor_ == AnchorLeft)
        keep = addToSelectionAnchorLeft(delta, length, start, end);
    else if (anchor_ == AnchorRight)
        keep = addToSelectionAnchorRight(delta, length, start, end);
    updateSelectionAndAnchor(keep, start, end);
    // A step by characters sets a new column for later line steps. addToSelectionByLine makes no
    // such call and only reads the column.
    insertionPoint_->calculateCaretOffset();
}

// Moves the start while the end stands still. With 3 to 8 selected, delta 2 gives 5 to 8, delta 5
// closes the selection at 8, and delta 7 passes the end and gives 8 to 10 with the anchor turned
// to the right.
bool FTDocument::addToSelectionAnchorLeft(int delta, int length, FTInsertionOffset &start, FTInsertionOffset &end)
{
    if (delta < 0) {
        start = start + delta;
        // The position behind the last character of a paragraph with text is stepped over, so the
        // start comes to stand before that character.
        if (start.isEndOfParagraph() && !isEmptyParagraph(start))
            start = start - 1;
        if (start.isBetweenLines())
            start.bias = true;
        return true;
    }
    // `delta` already counts in units of whole characters, so it can be compared with the
    // selection's length directly.
    if (length > 0 && delta == length) {
        anchor_ = AnchorNone;
        if (isEmptyParagraph(end))
            end = end + 1;
        setInsertionPoint(&end, true);
        return false;
    }
    // Beyond the old end the two ends change roles: the old end becomes the start, and the anchor
    // must turn with them or the next step would move the wrong end.
    const FTInsertionOffset n = start + delta;
    if (n.compare(end) > 0) {
        start = end;
        end = n;
        anchor_ = AnchorRight;
    } else {
        start = n;
    }
    return true;
}

// Mirrors addToSelectionAnchorLeft with the end moving. With 3 to 8 selected, delta -2 gives 3 to
// 6, delta -5 closes it at 3, and delta -7 gives 1 to 3 with the anchor turned to the left.
bool FTDocument::addToSelectionAnchorRight(int delta, int length, FTInsertionOffset &start, FTInsertionOffset &end)
{
    if (delta > 0) {
        end = end + delta;
        // Arriving at the beginning of a paragraph with text, the end goes one further and takes
        // in its first character.
        if (end.isBeginningOfParagraph() && !isEmptyParagraph(end))
            end = end + 1;
        else
            end.bias = false;
        return true;
    }
    if (length >= 1 && -delta == length) {
        anchor_ = AnchorNone;
        setInsertionPoint(&start, true);
        return false;
    }
    const FTInsertionOffset n = end + delta;
    if (n.compare(start) < 0) {
        end = start;
        start = n;
        anchor_ = AnchorLeft;
    } else {
        end = n;
        // Going back, the beginning of a paragraph with text is left at once for the position
        // before it, the reverse of the extra step taken going forward.
        if (end.isBeginningOfParagraph() && !isEmptyParagraph(end))
            end = end - 1;
    }
    return true;
}

// Opens a selection at the caret, and the direction decides the anchor. A range that exists
// without an anchor is returned as it is, and at the document's edge false says that nothing
// opened.
bool FTDocument::addToSelectionAnchorNone(int delta, int length, FTInsertionOffset &start, FTInsertionOffset &end)
{
    if (length != 0)
        return true;
    const FTInsertionOffset caret = getInsertionOffset();
    if (delta < 0) {
        if (caret.isBeginning())
            return false;
        start = caret + delta;
        end = caret.clone();
        // From an empty paragraph the range ends at the end of the paragraph before, so the empty
        // one stays outside. In paragraph 0 there is none before, and the index is held at 0.
        if (end.offset == 0 && isEmptyParagraph(end)) {
            const int previous = std::max(end.paragraph - 1, 0);
            end = FTInsertionOffset(this, previous, paragraphLength(*this, previous), false);
        }
        anchor_ = AnchorLeft;
        setInsertionPoint(&start, true);
        return true;
    }
    if (delta > 0) {
        if (caret.isEnd())
            return false;
        start = caret.clone();
        end = caret + delta;
        // An empty paragraph has only offset 0, so a step of 1 selects it with both ends on that
        // offset, told apart by their bias alone: true at the start, false at the end.
        if (start.offset == 0 && isEmptyParagraph(start)) {
            start.bias = true;
            if (delta == 1)
                end = FTInsertionOffset(this, start.paragraph, 0, false);
        }
        anchor_ = AnchorRight;
        setInsertionPoint(&end, true);
    }
    return true;
}

// --- by line ------------------------------------------------------------------------------------

void FTDocument::addToSelectionByLine(int delta)
{
    if (delta == 0)
        return;
    FTInsertionOffset start;
    FTInsertionOffset end;
    // Stays false for a selection without an anchor, since neither branch below takes it.
    bool keep = false;
    if (isSelected()) {
        getSelectionRange(start, end);
        if (anchor_ == AnchorLeft)
            keep = addToSelectionByLineAnchorLeft(delta, start, end);
        else if (anchor_ == AnchorRight)
            keep = addToSelectionByLineAnchorRight(delta, start, end);
    } else {
        keep = addToSelectionByLineAnchorNone(delta, start, end);
    }
    updateSelectionAndAnchor(keep, start, end);
}

bool FTDocument::addToSelectionByLineRangeCheck(int &paragraph, int &line) const
{
    const FTParagraph *p = getParagraph(paragraph);
    const int count = lineCount(p);
    const int last = getParagraphCount() - 1;
    if (line > count - 1) {
        if (paragraph < last) {
            ++paragraph;
            line = 0;
            return true;
        }
        paragraph = std::max(last, 0);
        // Past the document's end the line is left one behind the last, and before its beginning
        // at -1. Callers recognise the edge by these values.
        line = lineCount(getParagraph(paragraph));
        return false;
    }
    if (line < 0) {
        if (paragraph > 0) {
            --paragraph;
            line = lineCount(getParagraph(paragraph)) - 1;
            return true;
        }
        paragraph = 0;
        line = -1;
        return false;
    }
    return false;
}

// Ends that differ are a selection and nothing is touched. Ends that meet become a caret without
// an anchor, so the next step opens a new selection.
bool FTDocument::addToSelectionCheck(int startParagraph, int startOffset, int endParagraph, int endOffset, double x)
{
    if (startParagraph != endParagraph || startOffset != endOffset)
        return true;
    deselectAll();
    // Line steps may name an offset one past the paragraph's length, which is no place for a
    // caret, hence the limit.
    setInsertionPoint(startParagraph, std::min(startOffset, paragraphLength(*this, startParagraph)), false);
    insertionPoint_->setBias(x == 0.0);
    anchor_ = AnchorNone;
    return false;
}

// Going down, the caret stays as the start and the end is looked up at the remembered column;
// going up, it is the other way round.
bool FTDocument::addToSelectionByLineAnchorNone(int delta, FTInsertionOffset &start, FTInsertionOffset &end)
{
    const double scale = parentControl ? parentControl->getDisplayScale() : 1.0;
    int x = int(insertionPoint_->getCaretOffset(false));
    getSelectionRange(start, end);
    const FTInsertionOffset caret = getInsertionOffset();
    int a = caret.offset;
    int b = caret.offset;
    int sp = 0;
    int sl = 0;
    int ep = 0;
    int el = 0;
    findSelectionLines(sp, sl, ep, el);
    if (delta > 0) {
        el += delta;
        addToSelectionByLineRangeCheck(ep, el);
        // Behind the last line `b` keeps the caret's offset, so the ends meet below and nothing is
        // selected.
        if (el < lineCount(getParagraph(ep))) {
            b = findLineOffset(getParagraph(ep), x, el, scale);
            anchor_ = AnchorRight;
        }
    } else {
        // Looked up first in the caret's own line: if the column falls before the caret there, the
        // step ends in this line instead of going up.
        a = findLineOffset(getParagraph(sp), x, sl, scale);
        int target = sl + delta;
        bool atLineStart = false;
        if (a < caret.offset) {
            target = sl;
        } else if (sl == 0 && caret.isBetweenLines(atLineStart) && !atLineStart) {
            x = 0;
            target = sl;
        }
        addToSelectionByLineRangeCheck(sp, target);
        // Above the document's first line the selection reaches back to offset 0.
        a = target < 0 ? 0 : findLineOffset(getParagraph(sp), x, target, scale);
        anchor_ = AnchorLeft;
    }
    if (sp == ep && a == b) {
        anchor_ = AnchorNone;
        return false;
    }
    start = FTInsertionOffset(this);
    end = FTInsertionOffset(this);
    start.set(sp, std::max(a, 0));
    end.set(ep, b);
    return true;
}

bool FTDocument::addToSelectionByLineAnchorLeft(int delta, FTInsertionOffset &start, FTInsertionOffset &end)
{
    anchor_ = AnchorLeft;
    LineStep step(*this, start, end);
    auto &[scale, x, so, eo, sp, sl, ep, el] = step;
    // Both answers must be taken before `sl` moves, as they describe the lines selected so far.
    const bool firstSelected = firstPositionSelected(getParagraph(sp), sl);
    const bool lastSelected = lastPositionSelected(getParagraph(ep), el);
    sl += delta;
    const bool moved = addToSelectionByLineRangeCheck(sp, sl);
    if (delta < 0) {
        // Where the line was selected from its first position, the step goes on from line start to
        // line start, whatever the remembered column.
        if (x > 0 && firstSelected)
            x = 0;
        if (sl != -1) {
            const FTParagraph *p = getParagraph(sp);
            if (paragraphLength(*this, sp) <= so && x >= lineWidth(p, sl, scale) && lineCount(p) > 1) {
                --sl;
                addToSelectionByLineRangeCheck(sp, sl);
            }
            so = findLineOffset(getParagraph(sp), x, sl, scale);
            // The end's line can lie in a paragraph before the one `end` names. The end is then
            // put one past that paragraph's length: 11 for a length of 10.
            if (ep < end.paragraph)
                eo = paragraphLength(*this, ep) + 1;
        }
    } else if (start.isBeginning() && x > 0) {
        so = findLineOffset(getParagraph(sp), x, 0, scale);
    } else {
        if (firstSelected)
            x = 0;
        so = findLineOffset(getParagraph(sp), x, sl, scale);
        // The start has gone into a paragraph behind the end, so the end is drawn to it and
        // finishLineStep leaves a caret.
        if (moved && ep < sp) {
            ep = sp;
            eo = so;
        }
        if (sp == ep) {
            if (paragraphLength(*this, sp) <= so) {
                eo = so;
            } else if (el < sl || (sl == el && eo < so)) {
                std::swap(so, eo);
                anchor_ = AnchorRight;
            } else if (firstSelected && lastSelected && sl == el) {
                so = findLineOffset(getParagraph(sp), 0, sl, scale);
            }
        }
    }
    return finishLineStep(*this, step, start, end);
}

bool FTDocument::addToSelectionByLineAnchorRight(int delta, FTInsertionOffset &start, FTInsertionOffset &end)
{
    anchor_ = AnchorRight;
    LineStep step(*this, start, end);
    auto &[scale, x, so, eo, sp, sl, ep, el] = step;
    const bool lastSelected = lastPositionSelected(getParagraph(ep), el);
    el += delta;
    addToSelectionByLineRangeCheck(ep, el);
    if (delta > 0) {
        bool atParagraphEnd = false;
        // At column 0 the end stands at a line's start, so the lines before it are selected whole.
        // It goes to the start of the line after the target, or past the paragraph's end where no
        // such line follows.
        if (x == 0) {
            if (el >= lineCount(getParagraph(ep)) - 1) {
                atParagraphEnd = true;
            } else {
                ++el;
                addToSelectionByLineRangeCheck(ep, el);
            }
        }
        // Only the document's end leaves `el` behind the last line; the end then stops at the
        // paragraph's length.
        if (el > lineCount(getParagraph(ep)) - 1) {
            eo = paragraphLength(*this, ep);
        } else {
            eo = atParagraphEnd ? paragraphLength(*this, ep) + 1 : findLineOffset(getParagraph(ep), x, el, scale);
            if (so == paragraphLength(*this, sp)) {
                ++sp;
                so = 0;
            }
        }
    } else if (x > 0 && end.isEnd()) {
        const FTParagraph *p = getParagraph(ep);
        if (x < lineWidth(p, lineCount(p) - 1, scale))
            el = lineCount(p) - 1;
        eo = findLineOffset(getParagraph(ep), x, el, scale);
    } else {
        // The counterpart of setting the column to 0 when the start goes up: a column beyond any
        // width looks up the far end of the line.
        if (x == 0 && lastSelected)
            x = INT_MAX;
        eo = findLineOffset(getParagraph(ep), x, el, scale);
        if (ep < sp) {
            if (paragraphLength(*this, ep) <= eo && so == 0) {
                sp = ep;
                so = eo;
            }
        } else if (sp == ep && ((sl == el && eo < so) || el < sl)) {
            std::swap(so, eo);
            anchor_ = AnchorLeft;
        }
    }
    so = std::max(so, 0);
    return finishLineStep(*this, step, start, end);
}
