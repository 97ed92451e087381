/*
 * Holds a paragraph's upkeep: its attributes, cached measurements, place in the document and the
 * clearing of its lines, items and proxies. Changes that can move text go through makeDirty, which
 * reports to the document and empties the caches through reset; changes that only affect the
 * written form call forgetSharedCopy alone. Widths and spaces are measured again when next asked
 * for, with -1 meaning not measured. The total height is different: it keeps its last value until
 * computeHeight runs on newly composed lines.
 */
#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/ft_style_run.h"
#include "richtext/model/ft_tab_stop.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/made_on_first_use.h"
#include "richtext/model/rich_text_control.h"

#include <algorithm>

namespace {
const QColor kNoBackground(255, 255, 255);

int validAlignment(int alignment) { return alignment >= 1 && alignment <= 3 ? alignment : 1; }
double validLineSpacing(double spacing) { return spacing > 0 ? spacing : 1.0; }
double validMargin(double inches) { return std::max(inches, 0.0); }
} // namespace

// The style is applied first so that the initial run takes its character attributes; the source's
// own paragraph attributes and tab stops then replace what the style set.
FTParagraph::FTParagraph(RichTextControl *control, int index, const FTParagraph &source)
{
    initialise(control, index);
    setParagraphStyle(source.getParagraphStyle(), true);
    copyParagraphStyle(source, false);   // the style is set: its attributes give way to the source's
    makeDirty();
}

FTParagraph::FTParagraph(RichTextControl *control, int index, int styleId)
{
    initialise(control, index);
    setParagraphStyle(styleId, true);
    makeDirty();
}

FTParagraph::~FTParagraph() = default;

void FTParagraph::initialise(RichTextControl *control, int index)
{
    pa_.alignment = 1;
    pa_.lineSpacing = 1.0;
    pa_.backgroundColor = kNoBackground;
    // Comes before setAbsoluteIndex, which reads doc to note how many place changes the index
    // already includes.
    bind(control);
    setAbsoluteIndex(index);
    id_ = FTUtilities::getNewID();
    items_.push_back(std::make_shared<FTStyleRun>(control, true));
}

void FTParagraph::clear()
{
    // Lines go first: clearItems asks every remaining line to rebuild its pieces, which would be
    // wasted work on lines about to be dropped.
    clearLines(-1);
    clearItems(-1);
    clearProxies(-1);
}

// Takes the index of the last line to keep, not a count: 2 keeps three lines and -1 keeps none.
void FTParagraph::clearLines(int lastKept)
{
    const int keep = std::max(lastKept, -1) + 1;
    if (keep < getLineCount())
        lines_.resize(keep);
}

void FTParagraph::keepLinesAsComposed() const
{
    itemsNormal_ = false;
    // The result is ignored; the call is made so that the line rebuilds its pieces while items_
    // still matches the composition.
    for (const auto &line : lines_)
        line->items();
}

void FTParagraph::clearItems(int last)
{
    keepLinesAsComposed();
    const int keep = std::max(last, -1) + 1;
    if (keep < getItemCount())
        items_.resize(keep);
}

void FTParagraph::clearProxies(int fromPage)
{
    // Each clear takes the proxy off this list; copy first so every match is reached.
    const auto proxies = proxies_;
    for (const auto &proxy : proxies) {
        if (proxy->getAbsolutePage() >= fromPage)
            proxy->clear();
    }
}

// Leaves the lines and height_ alone, so the last composition can still be drawn and measured
// until the next one.
void FTParagraph::reset()
{
    forgetSharedCopy();
    for (const auto &item : items_)
        item->reset();
    wrapWidthCache_ = -1;
    beforeParagraphSpaceCache_ = -1;
    afterParagraphSpaceCache_ = -1;
    wordCountCache_ = -1;
    length_ = -1;
    if (extras_)
        extras_->singleLineWidth = -1;
}

int FTParagraph::getAbsoluteIndex() const
{
    // Places before the document's first change have not moved, so they need no catching up.
    if (doc && absoluteIndex_ >= doc->getFirstPlaceChange()) {
        auto seen = static_cast<std::size_t>(placeChangesSeen_);
        doc->followPlaceChanges(*this, absoluteIndex_, seen);
        placeChangesSeen_ = static_cast<int>(seen);
    }
    return absoluteIndex_;
}

// Counts all place changes so far as seen; otherwise getAbsoluteIndex would apply old shifts to an
// index that already includes them.
void FTParagraph::setAbsoluteIndex(int index)
{
    absoluteIndex_ = index;
    placeChangesSeen_ = doc ? static_cast<int>(doc->getPlaceChangeCount()) : 0;
}

// One change leaves the composition hint usable. Passing 2 takes the counter past 1 at once, so
// format changes that may move every line discard the hint and compose from the top.
void FTParagraph::makeDirty(int changes)
{
    if (doc)
        doc->setDirtyParagraph(getAbsoluteIndex());
    reset();
    dirty_ = true;
    positionsChanged_ = true;
    // A second change before the next composition may lie anywhere: compose from the top.
    changesSinceComposition_ += changes;
    if (changesSinceComposition_ > 1)
        characterInsertionPoint_ = -1;
}

void FTParagraph::setComposeLinesHint(int offset)
{
    characterInsertionPoint_ = changesSinceComposition_ <= 1 ? offset : -1;
}

void FTParagraph::updateData()
{
    if (!parentControl || !parentControl->allowBackgroundUpdates)
        return;
    for (const auto &item : items_) {
        if (auto *picture = dynamic_cast<FTPicture *>(item.get()))
            picture->updateData(false);
    }
}

// Numbers the items without gaps from 1: if the first ends at position 5, the next starts at 6.
// Without force it does nothing unless makeDirty has run since the last numbering.
void FTParagraph::updatePositions(bool force)
{
    if (!force && !positionsChanged_)
        return;
    int position = 1;
    for (const auto &item : items_) {
        item->setPosition(position);
        position = item->getEndPosition() + 1;
    }
    positionsChanged_ = false;
}

void FTParagraph::notifyChangeScale()
{
    for (const auto &item : items_)
        item->callScaleChanged();
}

// --- attributes and styles ------------------------------------------------------------------

void FTParagraph::setAlignment(int alignment)
{
    pa_.alignment = validAlignment(alignment);
    makeDirty();
}

void FTParagraph::setLineSpacing(double spacing)
{
    pa_.lineSpacing = validLineSpacing(spacing);
    makeDirty();
}

void FTParagraph::setAfterSpace(double inches)
{
    afterParagraphSpaceCache_ = -1;
    pa_.afterSpace = inches;
    makeDirty();
}

void FTParagraph::setBeforeSpace(double inches)
{
    pa_.beforeSpace = inches;
    makeDirty();
}

void FTParagraph::setFirstIndent(double inches)
{
    wrapWidthCache_ = -1;
    pa_.firstIndent = inches;
    makeDirty();
}

void FTParagraph::setLeftMargin(double inches)
{
    // Dropped here because single view skips makeDirty, whose reset would otherwise do it.
    wrapWidthCache_ = -1;
    pa_.leftMargin = validMargin(inches);
    if (!parentControl || !parentControl->isSingleViewMode())
        makeDirty();
}

void FTParagraph::setRightMargin(double inches)
{
    wrapWidthCache_ = -1;
    pa_.rightMargin = validMargin(inches);
    if (!parentControl || !parentControl->isSingleViewMode())
        makeDirty();
}

void FTParagraph::setBackgroundColor() { setBackgroundColor(kNoBackground); }

// A colour moves no text, so the lines stay valid and only the shared XML is given up.
void FTParagraph::setBackgroundColor(const QColor &color)
{
    pa_.backgroundColor = color;
    forgetSharedCopy();
}

void FTParagraph::setPageBreak(bool on)
{
    pa_.pageBreak = on;
    forgetSharedCopy();
}

// Stores the values unchecked and does not mark the paragraph. A caller that needs new lines or
// fresh measurements follows with makeDirty, as the copying constructor does; changeAttributes
// does both the checking and the marking.
void FTParagraph::setParagraphAttributes(const ParagraphAttributes &attributes)
{
    pa_ = attributes;
    forgetSharedCopy();
}

// The id is stored even when no such style is found, and the other attributes then stay as they
// were. Otherwise indents and margins the style leaves undefined become 0 and alignment becomes 1,
// while the page break and background colour carry over from pa_.
void FTParagraph::setParagraphStyle(int styleId, bool update)
{
    const FTParagraphStyle *style = doc ? doc->getParagraphStyle(styleId) : nullptr;
    pa_.paragraphStyle = styleId;
    forgetSharedCopy();
    if (!style)
        return;
    if (update) {
        for (const auto &item : items_) {
            if (FTStyleRun *run = asStyleRun(*item))
                run->updateWithStyle(style);
            else
                item->updateWithStyle(style);
        }
    }
    ParagraphAttributes attributes = pa_;
    attributes.firstIndent = style->isFirstIndentDefined() ? style->getFirstIndent() : 0;
    attributes.leftMargin = style->isLeftMarginDefined() ? style->getLeftMargin() : 0;
    attributes.rightMargin = style->isRightMarginDefined() ? style->getRightMargin() : 0;
    attributes.alignment = style->isAlignmentDefined() ? style->getAlignment() : 1;
    attributes.beforeSpace = style->getBeforeSpace();
    attributes.afterSpace = style->getAfterSpace();
    attributes.lineSpacing = style->getLineSpacing();
    changeAttributes(attributes);
}

void FTParagraph::changeAttributes(ParagraphAttributes attributes)
{
    // Changing the style is left to setParagraphStyle, so whatever id the caller passed is
    // ignored.
    attributes.paragraphStyle = pa_.paragraphStyle;
    attributes.alignment = validAlignment(attributes.alignment);
    attributes.lineSpacing = validLineSpacing(attributes.lineSpacing);
    attributes.leftMargin = validMargin(attributes.leftMargin);
    attributes.rightMargin = validMargin(attributes.rightMargin);
    pa_ = attributes;
    makeDirty(2);
}

void FTParagraph::copyParagraphStyle(const FTParagraph &source, bool update)
{
    if (update)
        setParagraphStyle(source.getParagraphStyle(), false);
    setParagraphAttributes(source.pa_);
    clearTabStopList();
    // Stops are cloned so that the two paragraphs do not share tab stop objects.
    for (const auto &stop : source.tabStopsOrNone())
        tabStopList().push_back(stop->clone());
}

FTParagraph::Format FTParagraph::getFormat() const
{
    return {pa_, tabStopsOrNone(), addDefaultTabStops_};
}

void FTParagraph::setFormat(const Format &format)
{
    // Tab stops compare by pointer, so equal stops held in different objects count as a change.
    if (pa_ == format.attributes && tabStopsOrNone() == format.tabStops
        && addDefaultTabStops_ == format.addDefaultTabStops)
        return;
    pa_ = format.attributes;
    // An empty list is not worth creating Extras for, but it must still replace stops the
    // paragraph already has.
    if (extras_ || !format.tabStops.empty())
        tabStopList() = format.tabStops;
    addDefaultTabStops_ = format.addDefaultTabStops;
    makeDirty(2);
}

// Gives up margins when they leave no text width. With a width of 6, left 4 and right 3, alignment
// 1 drops the right margin and keeps the left, since 4 is below 6; alignment 3 does the reverse
// and alignment 2 drops both. If the remaining margin is still too wide, it goes too. The caches
// are emptied, but the paragraph is not marked for composition.
void FTParagraph::verifyAttibutes()
{
    const auto marginsFit = [this] {
        return pa_.leftMargin + pa_.rightMargin < (doc ? doc->getMarginWidth() : 0);
    };
    if (marginsFit())
        return;
    if (pa_.alignment == 1 || pa_.alignment == 2)
        pa_.rightMargin = 0;
    if (pa_.alignment == 2 || pa_.alignment == 3)
        pa_.leftMargin = 0;
    if (!marginsFit()) {
        pa_.leftMargin = 0;
        pa_.rightMargin = 0;
    }
    reset();
}

void FTParagraph::setParent(RichTextControl *control)
{
    FTBase::setParent(control);
    for (const auto &item : items_)
        item->setParent(control);
}

// --- heights and widths ---------------------------------------------------------------------

double FTParagraph::getBeforeParagraphSpaceLength()
{
    if (beforeParagraphSpaceCache_ == -1)
        beforeParagraphSpaceCache_ = FTUtilities::getScaledLength(pa_.beforeSpace, 1, 72);
    return beforeParagraphSpaceCache_;
}

double FTParagraph::getAfterParagraphSpaceLength()
{
    if (afterParagraphSpaceCache_ == -1)
        afterParagraphSpaceCache_ = FTUtilities::getScaledLength(pa_.afterSpace, 1, 72);
    return afterParagraphSpaceCache_;
}

double FTParagraph::getWrapWidth()
{
    if (wrapWidthCache_ == -1) {
        const double textWidth = doc ? doc->getMarginWidth() : 0;
        wrapWidthCache_ = FTUtilities::getScaledLength(textWidth - pa_.leftMargin - pa_.rightMargin, 1, 72);
    }
    return wrapWidthCache_;
}

// Takes a scale and so is not cached, unlike getWrapWidth; a negative first indent makes the line
// wider.
double FTParagraph::getFirstLineWidth(double scale) const
{
    const double textWidth = doc ? doc->getMarginWidth() : 0;
    return FTUtilities::getScaledLength(textWidth - pa_.leftMargin - pa_.rightMargin - pa_.firstIndent,
                                        scale, 72);
}

double FTParagraph::getFirstIndentWidth(double scale) const
{
    return FTUtilities::getScaledLength(pa_.firstIndent, scale, 72);
}

double FTParagraph::getLeftMarginWidth() const { return FTUtilities::getScaledLength(pa_.leftMargin, 1, 72); }
double FTParagraph::getRightMarginWidth() const { return FTUtilities::getScaledLength(pa_.rightMargin, 1, 72); }

FTParagraph::Extras &FTParagraph::extras() { return madeOnFirstUse(extras_); }

double FTParagraph::getSingleLineWidth()
{
    // Asking for this width creates Extras if needed; reset sets it back to -1 so that the items
    // are measured again.
    double &width = extras().singleLineWidth;
    if (width < 0) {
        width = 0;
        for (const auto &item : items_)
            width += item->getWidth(1.0, 0.0);
    }
    return width;
}

// Must follow composition, since getHeight(bool) only returns the sum stored here.
void FTParagraph::computeHeight()
{
    double sum = 0;
    for (const auto &line : lines_)
        sum += line->getHeight(1.0);
    height_ = sum + getBeforeParagraphSpaceLength() + getAfterParagraphSpaceLength();
}

double FTParagraph::getHeight(bool withSpaceBefore)
{
    return withSpaceBefore ? height_ : height_ - getBeforeParagraphSpaceLength();
}

double FTParagraph::getHeight(bool withSpaceBefore, int firstLine, int lastLine, double scale)
{
    if (lastLine < firstLine)
        return 0;
    double sum = withSpaceBefore ? pa_.beforeSpace * 72 : 0;
    const int last = std::min(lastLine, getLineCount() - 1);
    for (int i = std::max(firstLine, 0); i <= last; ++i)
        sum += lines_[i]->getHeight(1.0);
    if (lastLine == getLineCount() - 1)
        sum += pa_.afterSpace * 72;
    return sum * scale;
}
