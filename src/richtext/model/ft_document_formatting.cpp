// Character formatting of a range and paragraph formatting of the selection. The range walk
// lets the end paragraphs change the part of themselves inside the range and every paragraph
// between them change whole; the paragraphs split their runs themselves.
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_segment.h"

namespace {

// The paragraph operation in its two forms: whole (first and last 0) and ranged.
using ParagraphChange = std::function<void(FTParagraph &, bool whole, int first, int last)>;

} // namespace

// Walks start..end (normalised when given the wrong way round); false when an end lies in no
// paragraph.
static bool walkRange(FTDocument &document, FTInsertionOffset start, FTInsertionOffset end,
                      const ParagraphChange &change)
{
    // The ends are copies, so putting them in order does not change the caller's offsets.
    if (!start.isSet() || !end.isSet())
        return false;
    if (end.compare(start) < 0)
        std::swap(start, end);
    FTParagraph *a = document.getParagraph(start.paragraph);
    FTParagraph *b = document.getParagraph(end.paragraph);
    if (!a || !b)
        return false;
    if (a == b) {
        // Offsets are caret places between characters, while the paragraph operation takes
        // character positions counted from 1, both ends included. Carets 2 and 5 give characters 3
        // to 5. Equal carets give an empty range such as 3 to 2, which the paragraph operation has
        // to accept.
        change(*a, false, start.offset + 1, end.offset);
        return true;
    }
    // Neighbouring paragraphs have nothing between them, so the loop does not run for them.
    for (int i = b->getAbsoluteIndex() - 1; i > a->getAbsoluteIndex(); --i)
        change(*document.getParagraph(i), true, 0, 0);
    // A start at offset 0 covers the whole first paragraph and takes the whole form. A start at
    // the paragraph's end, say 10 of 10, passes the empty range 11 to 10.
    if (start.offset == 0)
        change(*a, true, 0, 0);
    else
        change(*a, false, start.offset + 1, a->getLength());
    // An end at offset 0 leaves the last paragraph alone, as no character of it is in the range.
    // An empty last paragraph is the exception: 0 >= 0 holds, so it is changed whole.
    if (end.offset >= b->getLength())
        change(*b, true, 0, 0);
    else if (end.offset > 0)
        change(*b, false, 1, end.offset);
    return true;
}

// A range change that every character format shares: walk, then reselect so that split runs
// show as selected.
#define FT_RANGE_CHANGE(call)                                                                      \
    if (walkRange(*this, start, end, [&](FTParagraph &p, bool whole, int first, int last) {        \
            if (whole)                                                                             \
                p.call();                                                                          \
            else                                                                                   \
                p.call(first, last);                                                               \
        }))                                                                                        \
        reselect();

// The same walk for operations with arguments, which come after first and last in the ranged form;
// a paragraph method used here needs both overloads. The expansion reads the names start and end
// from the method around it, so that method's parameters must be called so. A failed walk skips
// the reselection.
#define FT_RANGE_CHANGE_WITH(call, ...)                                                            \
    if (walkRange(*this, start, end, [&](FTParagraph &p, bool whole, int first, int last) {        \
            if (whole)                                                                             \
                p.call(__VA_ARGS__);                                                               \
            else                                                                                   \
                p.call(first, last, __VA_ARGS__);                                                  \
        }))                                                                                        \
        reselect();

// The shared route for the on/off styles. The methods below pass 0 for plain, 1 for bold, 2 for
// italic, 3 for underline, 5 for superscript and 6 for subscript; the paragraphs must read the
// codes the same way.
void FTDocument::changeStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, int code, bool on)
{
    FT_RANGE_CHANGE_WITH(changeStyle, code, on)
}

void FTDocument::changePlainStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on)
{
    changeStyle(start, end, 0, on);
}

void FTDocument::changeBoldStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on)
{
    changeStyle(start, end, 1, on);
}

void FTDocument::changeItalicStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on)
{
    changeStyle(start, end, 2, on);
}

void FTDocument::changeUnderlineStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on)
{
    changeStyle(start, end, 3, on);
}

void FTDocument::changeSuperscript(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on)
{
    changeStyle(start, end, 5, on);
}

void FTDocument::changeSubscript(const FTInsertionOffset &start, const FTInsertionOffset &end, bool on)
{
    changeStyle(start, end, 6, on);
}

void FTDocument::changeFont(const QString &name, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FT_RANGE_CHANGE_WITH(changeFont, name)
}

void FTDocument::changeSize(int size, const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FT_RANGE_CHANGE_WITH(changeSize, size)
}

void FTDocument::changeCharacterStyle(const FTInsertionOffset &start, const FTInsertionOffset &end, int id)
{
    FT_RANGE_CHANGE_WITH(changeCharacterStyle, id)
}

void FTDocument::changeTextColor(const FTInsertionOffset &start, const FTInsertionOffset &end, const QColor &color)
{
    FT_RANGE_CHANGE_WITH(changeColor, color)
}

void FTDocument::changeBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end,
                                       const QColor &color)
{
    FT_RANGE_CHANGE_WITH(changeBackgroundColor, color)
}

// Without a colour the paragraphs' own overload without a colour is called, and no default is
// filled in here. The paragraph background further down differs: its short form passes white.
void FTDocument::changeBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FT_RANGE_CHANGE(changeBackgroundColor)
}

void FTDocument::changeMark(const FTInsertionOffset &start, const FTInsertionOffset &end, const QColor &color)
{
    FT_RANGE_CHANGE_WITH(changeMark, color)
}

// As with the background, leaving out the colour selects a different paragraph operation and does
// not stand for a particular colour.
void FTDocument::changeMark(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FT_RANGE_CHANGE(changeMark)
}

// Walks the range directly and does not reselect, unlike the other character changes, so a caller
// that needs the selection shown afresh must see to it. The style pointer is handed on untested.
void FTDocument::updateWithStyle(const FTInsertionOffset &start, const FTInsertionOffset &end,
                                 const FTCharacterStyle *style)
{
    walkRange(*this, start, end, [&](FTParagraph &p, bool whole, int first, int last) {
        if (whole)
            p.updateWithStyle(style);
        else
            p.updateWithStyle(first, last, style);
    });
}

// The case changes take no arguments beyond the range, so they use the plain macro and reselect
// like the format changes.
void FTDocument::changeToLowerCase(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FT_RANGE_CHANGE(changeToLowerCase)
}

void FTDocument::changeToUpperCase(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FT_RANGE_CHANGE(changeToUpperCase)
}

void FTDocument::changeToTitleCase(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    FT_RANGE_CHANGE(changeToTitleCase)
}

#undef FT_RANGE_CHANGE
#undef FT_RANGE_CHANGE_WITH

void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end)
{
    changeParagraphBackgroundColor(start, end, QColor(255, 255, 255));
}

// Just the paragraph numbers of the two ends count: a paragraph touched by the range is coloured
// whole, whatever the offsets, and even when the end lies at its offset 0. This differs from
// walkRange, which leaves such a paragraph out.
void FTDocument::changeParagraphBackgroundColor(const FTInsertionOffset &start, const FTInsertionOffset &end,
                                                const QColor &color)
{
    const int first = std::min(start.paragraph, end.paragraph);
    const int last = std::max(start.paragraph, end.paragraph);
    // The bounds keep the walk inside the list. Paragraphs 2 to 9 of a document with five change
    // 2, 3 and 4.
    for (int i = std::max(first, 0); i <= last && i < getParagraphCount(); ++i)
        paragraphs_[i]->setBackgroundColor(color);
    reselect();
}

// Takes its paragraphs from the current selection and not from a given range, then reselects in
// the same way.
void FTDocument::changeParagraphBackgroundColor(const QColor &color)
{
    for (FTParagraph *p : getSelectedParagraphs())
        p->setBackgroundColor(color);
    reselect();
}

// --- paragraph formatting of the selection --------------------------------------------------------

namespace {

// The value the paragraphs of the selection's segment share: `stopValue` as soon as one has
// it, `mixed` at the first difference.
template <typename T, typename Read>
T commonParagraphValue(const FTDocument &document, T stopValue, T mixed, Read read)
{
    FTInsertionOffset start;
    FTInsertionOffset end;
    document.getSelectionRange(start, end);
    const auto segment = document.getSegment(start, end);
    // Starting from mixed means that a segment without paragraphs also answers mixed.
    T common = mixed;
    for (int i = 0; i < segment->getNumberOfParagraphs(); ++i) {
        const T value = read(*segment->getParagraph(i));
        // Tested before the comparison, so the stop value wins over an earlier different one. With
        // stop value 2 and mixed 0, the values 1, 2 give 2, but 1, 3, 2 give 0, because the
        // difference at 3 ends the walk before the last paragraph is read.
        if (value == stopValue)
            return value;
        if (common == mixed)
            common = value;
        else if (value != common)
            return mixed;
    }
    return common;
}

} // namespace

void FTDocument::setParagraphAlignment(int alignment)
{
    for (FTParagraph *p : getSelectedParagraphs())
        p->setAlignment(alignment);
}

void FTDocument::setLineSpacing(double spacing)
{
    for (FTParagraph *p : getSelectedParagraphs())
        p->setLineSpacing(spacing);
}

void FTDocument::setParagraphStyle(int id)
{
    const bool selected = isSelected();
    FTInsertionOffset start;
    FTInsertionOffset end;
    // The ends are read before the paragraphs change and selected again from these copies
    // afterwards. Without a selection they stay unset and are not used.
    if (selected)
        getSelectionRange(start, end);
    for (FTParagraph *p : getSelectedParagraphs())
        p->setParagraphStyle(id, true);
    if (selected)
        selectSegment(start, end);
}

// With no selection the caret's paragraph answers and stopValue plays no part. The result 0 is
// also what differing paragraphs and a missing caret paragraph give, so a caller cannot tell these
// cases apart by the value.
int FTDocument::selectionAlignment(int stopValue) const
{
    if (!isSelected()) {
        const FTParagraph *p = insertionPoint_->getCurrentParagraph();
        return p ? p->getAlignment() : 0;
    }
    return commonParagraphValue<int>(*this, stopValue, 0, [](const FTParagraph &p) { return p.getAlignment(); });
}

// Here differing paragraphs give 0.0, while a missing caret paragraph gives 1.0. The spacings are
// compared exactly, so values that differ by a rounding error count as different.
double FTDocument::selectionLineSpacing(double stopValue) const
{
    if (!isSelected()) {
        const FTParagraph *p = insertionPoint_->getCurrentParagraph();
        return p ? p->getLineSpacing() : 1.0;
    }
    return commonParagraphValue<double>(*this, stopValue, 0.0,
                                        [](const FTParagraph &p) { return p.getLineSpacing(); });
}
