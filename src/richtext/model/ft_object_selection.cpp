// Selection queries, selection and background fills and the decoration lines of inline items.
#include "richtext/model/ft_object.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_offset.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/rich_text_control.h"

#include "platform/graphics.h"

#include <algorithm>

namespace {

// The selection as one item needs it. Offsets lie between characters while positions count
// characters from 1, so offsets 2 to 5 select characters 3 to 5; that is why only the start gets 1
// added. `first` and `last` may belong to different paragraphs, so each is compared only with
// items of its own.
struct SelectionView {
    FTInsertionOffset start;
    FTInsertionOffset end;
    int first = 0;       // first selected character of S's paragraph, 1-based
    int last = 0;        // last selected character of E's paragraph
    int paragraph = 0;   // the item's paragraph index
};

// Throws when the item has no paragraph or its control no document, so selection queries are for
// items already placed in a document. The callers rely on the start not lying after the end.
SelectionView selectionOf(const FTObject &item)
{
    FTDocument *document = requireControl(item).getDoc();
    FTParagraph *paragraph = item.getParagraph();
    if (!document || !paragraph)
        throw FTNullObjectError();
    SelectionView view;
    document->getSelectionRange(view.start, view.end);
    view.first = view.start.offset + 1;
    view.last = view.end.offset;
    view.paragraph = paragraph->getAbsoluteIndex();
    return view;
}

// Darkens each channel by 50 and stops at 0, since QColor takes no negative channel: 218 becomes
// 168 and 30 becomes 0.
QColor reducedBy50(const QColor &color)
{
    return QColor(std::max(0, color.red() - 50), std::max(0, color.green() - 50),
                  std::max(0, color.blue() - 50));
}

} // namespace

bool FTObject::isSelected() const
{
    const SelectionView v = selectionOf(*this);
    // Equal ends are a bare insertion point, which selects nothing.
    if (v.start.compare(v.end) == 0 || (!v.start.isSet() && !v.end.isSet()))
        return false;
    const int p = v.paragraph;
    if (p < v.start.paragraph || p > v.end.paragraph)
        return false;
    // A paragraph strictly between the two ends is selected whole, so offsets do not matter.
    if (v.start.paragraph < p && p < v.end.paragraph)
        return true;
    const int s = startPosition_;
    const int e = endPosition_;
    // The item overlaps if the selection surrounds it or if either selected end falls inside it:
    // an item at 4 to 8 meets a selection of 6 to 10 through the second test. An item of length 0
    // ends before it starts, so only the first test can hold for it.
    if (v.start.paragraph == v.end.paragraph)
        return (v.first < s && e < v.last) || (s <= v.first && v.first <= e)
            || (s <= v.last && v.last <= e);
    // In the start paragraph the selection runs to the paragraph's end, so only its first
    // character needs comparing. Items of length 0 count as selected here and in the end
    // paragraph.
    if (p == v.start.paragraph)
        return getLength() == 0 || v.first <= e;
    return getLength() == 0 || s <= v.last;
}

void FTObject::getSelection(int &first, int &last)
{
    bool emptyParagraph = false;
    getSelection(first, last, emptyParagraph);
}

// Gives the selected range counted from 1 within the item, or -1 and -1 if there is none. The end
// is not cut to the item: an item at 5 to 8 in a selection of 7 to 12 gives 3 to 8, although its
// length is 4. Callers have to allow for that.
void FTObject::getSelection(int &first, int &last, bool &emptyParagraph)
{
    first = -1;
    last = -1;
    emptyParagraph = false;
    const SelectionView v = selectionOf(*this);
    const int p = v.paragraph;
    if (p < v.start.paragraph || p > v.end.paragraph)
        return;
    // With no characters there is no range to give, so the flag tells this case apart from an
    // unselected item.
    if (paragraph_->getLength() == 0) {
        emptyParagraph = true;
        return;
    }
    const int s = startPosition_;
    const int e = endPosition_;
    if (v.start.paragraph < p && p < v.end.paragraph) {
        first = 1;
        last = getLength();
    } else if (v.start.paragraph == v.end.paragraph) {
        if ((v.first <= s && e <= v.last) || (s <= v.first && v.first <= e)
            || (s <= v.last && v.last <= e)) {
            first = v.first - s + 1;
            last = v.last - s + 1;
        }
    } else if (p == v.start.paragraph) {
        first = v.first - s + 1;
        last = getLength();
    } else {
        first = 1;
        last = v.last - s + 1;
    }
}

bool FTObject::isFirstPositionSelected()
{
    int first = 0;
    int last = 0;
    getSelection(first, last);
    return first == 1;
}

bool FTObject::isLastPositionSelected()
{
    int first = 0;
    int last = 0;
    getSelection(first, last);
    // The range may run past the item, so this cannot test for equality. With no selection `last`
    // is -1, which is below any length.
    return last >= getLength();
}

QColor FTObject::selectionColor() const
{
    const RichTextControl &control = requireControl(*this);
    const QColor base = control.getFocusState() ? control.highlightColor() : QColor(218, 218, 218);
    // An item with its own background gets a darker highlight, so its selection looks different
    // from that of a plain item.
    return useBackgroundColor() ? reducedBy50(base) : base;
}

QColor FTObject::getObjectColor() const
{
    return selectionColor();
}

void FTObject::drawSelectedBackground(platform::Graphics &g, int x, int right, double top,
                                      double height, bool printing)
{
    // Printing is tested first, so a printed item never queries the selection.
    if (printing || !isSelected())
        return;
    int first = 0;
    int last = 0;
    bool emptyParagraph = false;
    getSelection(first, last, emptyParagraph);
    const double scale = requireControl(*this).getDisplayScale();
    // The fill starts after the unselected characters: if the first selected one is 3, the width
    // of characters 1 to 2 is skipped.
    const int sx = x + static_cast<int>(getWidth(1, first - 1, scale, 0));
    int w = 0;
    if (emptyParagraph) {
        w = 5;
    } else {
        // A fully selected item asks for its whole width, not a partial one. The default partial
        // width is 0, so an item that answers only the whole width still gets its highlight.
        if (first != 1 || last != getLength())
            w = static_cast<int>(getWidth(first, last, scale, 0));
        else
            w = static_cast<int>(getWidth(scale, 0));
        w += 1;
        if (x + w > right)
            w = right - x;
    }
    g.setForeColor(selectionColor());
    // The fill may not pass the item's own end, and a fill one unit short is widened to reach it,
    // so rounding leaves no gap. With 40 left, both 45 and 39 become 40.
    if (!emptyParagraph) {
        const int rest = static_cast<int>(getWidth(scale, 0) - (sx - x));
        w = std::min(rest, w);
        if (w == rest - 1)
            w = rest;
    }
    // The rectangle is saved after all trimming, so getSelectionDimensions reports what was really
    // filled.
    saveSelectDimensions(sx, static_cast<int>(top), w, static_cast<int>(height));
    g.fillRect(sx, static_cast<int>(top), w, static_cast<int>(height));
}

void FTObject::drawObjectBackground(platform::Graphics &g, int x, int right, double top,
                                    double height, bool printing, double scale)
{
    if (!useBackgroundColor())
        return;
    const double s = getObjectScale(printing, scale);
    int w = static_cast<int>(getWidth(s, 0));
    if (x + w > right)
        w = right - x;
    g.setForeColor(getBackgroundColor());
    // A width of 0 is filled as a strip 5 wide, so the background still shows.
    g.fillRect(x, static_cast<int>(top), w == 0 ? 5 : w, static_cast<int>(height));
}

// Puts the text colour back afterwards but leaves the pen as set, so each caller passes the pen it
// needs. With keepPenWidth the current width stays and penWidth is ignored.
void FTObject::drawDecoration(platform::Graphics &g, const QColor &color, int width, int x,
                              int yLine, double penWidth, double penHeight, bool keepPenWidth)
{
    const QColor saved = g.state().color;
    if (!keepPenWidth)
        g.setPenWidth(penWidth);
    g.setPenHeight(penHeight);
    g.setForeColor(color);
    g.drawLine(x, yLine, x + width, yLine);
    g.setForeColor(saved);
}

void FTObject::drawMark(platform::Graphics &g, int width, int x, int y, bool printing,
                        double scale)
{
    if (getLength() == 0 || !marked)
        return;
    // At a print scale of 4 the mark is 8 thick and lies 4 below y; on screen it is 2 high and 1
    // below.
    if (printing) {
        const int pen = static_cast<int>(2 * scale);
        drawDecoration(g, markColor, width, x, y + static_cast<int>(scale), pen, pen, false);
    } else {
        drawDecoration(g, markColor, width, x, y + 1, 0, 2, true);
    }
}

void FTObject::drawUnderline(platform::Graphics &g, int width, int x, int y, bool printing,
                             double scale)
{
    if (getLength() == 0 || !underline || width <= 0)
        return;
    if (printing) {
        // The thickness is cut to a whole number: a print scale of 4 gives a pen of 3, drawn 8
        // below y.
        const int pen = static_cast<int>(0.75 * scale);
        drawDecoration(g, textColor, width, x, y + static_cast<int>(2 * scale), pen, pen, false);
    } else {
        drawDecoration(g, textColor, width, x, y + 1, 1, 1, false);
    }
}

void FTObject::drawStrikethrough(platform::Graphics &g, int width, int x, int y, bool printing,
                                 double scale)
{
    if (getLength() == 0 || !strikeThrough)
        return;
    // The line lies a third of the ascent above y, so it follows the item's size: an ascent of 12
    // puts it 4 higher.
    const int yLine = y - static_cast<int>(getAscent(scale) / 3);
    const double pen = printing ? static_cast<int>(scale) : 1;
    drawDecoration(g, textColor, width, x, yLine, pen, pen, false);
}
