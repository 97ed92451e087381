/*
 * Keeps a text's paragraphs, pages, styles, tab stops and page measures, and records which
 * paragraphs need a new layout. Changes to the paragraph list also adjust the listed sizes, the
 * ascending dirty marks, the pending position and the paragraph indexes, which all go by place.
 * When pagination runs in steps, the renumbering is put off: notePlaceChange records a shift and
 * followPlaceChanges applies it to a paragraph later. A RunOfInsertions takes the paragraphs
 * behind the edit out of the list until it ends, so that they are numbered once.
 */
#include "richtext/model/ft_document.h"

#include "richtext/model/ft_character_style.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_paragraph_style.h"
#include "richtext/model/ft_segment.h"
#include "richtext/model/ft_tab_stop.h"
#include "richtext/model/ft_timers.h"
#include "richtext/model/ft_utilities.h"
#include "richtext/model/picture_decoding.h"
#include "richtext/model/rich_text_control.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

FTDocument::FTDocument(RichTextControl *control, const QColor &background)
{
    // Tested before anything else, because the default style and the insertion point below are
    // made from the control.
    if (!control)
        throw FTNullObjectError();
    bind(control);
    defaultParagraphStyle_ = createDefaultParagraphStyle();
    insertionPoint_ = std::make_unique<FTInsertionPoint>(control, this, true);
    computeBorderColors(background);
    setResolution(72);
    setPageSize(8.5, 11.0);
    margins_ = DisplayMargins{0.5, 1.0, 0.4, 0.4};
    setPageSpace(10);
    setPageBackgroundColor(QColor(255, 255, 255));
    startThreads();
}

FTDocument::~FTDocument()
{
    // The timer goes first, so that it cannot work on a document that is being emptied.
    releaseThreads();
    dispose();
}

PictureDecoding &FTDocument::pictureDecoding()
{
    if (!pictureDecoding_)
        pictureDecoding_ = std::make_unique<PictureDecoding>();
    return *pictureDecoding_;
}

std::unique_ptr<FTDocument> FTDocument::clone(RichTextControl *control) const
{
    // Just the paragraphs are taken over. Styles, margins and page size are those the constructor
    // gives; copyOfRange is the way that carries the settings along.
    auto copy = std::make_unique<FTDocument>(control, QColor(255, 255, 255));
    copy->clearParagraphs();
    for (const auto &paragraph : paragraphs_) {
        auto p = paragraph->clone();
        // The count before the paragraph is added is the place it is about to take.
        p->setAbsoluteIndex(copy->getParagraphCount());
        copy->paragraphs_.push_back(p);
        copy->listSize(*p);
    }
    return copy;
}

void FTDocument::dispose()
{
    for (const auto &page : pages_)
        page->clear();
    unlistAllSizes();
    for (const auto &paragraph : paragraphs_)
        paragraph->clear();
    characterStyles_.clear();
    paragraphStyles_.clear();
    // The index of styles by id holds plain pointers to the styles just dropped; the new version
    // number keeps getParagraphStyle from using them.
    paragraphStylesChanged();
    dirtyIndexes_.clear();
    defaultTabStops_.clear();
    pages_.clear();
    paragraphs_.clear();
    pendingParagraph_ = 0;
    placeChanges_.clear();
    // INT_MAX stands for no noted change, so that any real place is smaller in the std::min of
    // notePlaceChange.
    firstPlaceChange_ = INT_MAX;
}

bool FTDocument::letGoOfSome(int count)
{
    // Lets a large document be freed in portions. Marks and noted changes are not adjusted, so
    // after the first call the document is fit for nothing but further calls and its destruction.
    releaseThreads();
    // As dispose: the pages' contents first, then the paragraphs; no size is counted again.
    sizesChanged_.clear();
    for (; count > 0 && !pages_.empty(); --count) {
        pages_.back()->clear();
        pages_.pop_back();
    }
    for (; count > 0 && !paragraphs_.empty(); --count) {
        paragraphs_.back()->listedSize() = {};
        paragraphs_.back()->clear();
        paragraphs_.pop_back();
    }
    // True means the portion was used up and more may be left. With 2 pages, 3 paragraphs and a
    // count of 4, the first call gives true and leaves one paragraph; the second takes it and
    // gives false.
    return count == 0;
}

void FTDocument::audit()
{
    for (const auto &paragraph : paragraphs_)
        paragraph->audit();
    for (const auto &page : pages_)
        page->audit();
}

QString FTDocument::dump() const
{
    QStringList parts;
    for (const auto &paragraph : paragraphs_) {
        parts << paragraph->dump();
        parts << QString();
    }
    // The empty part after each paragraph makes a blank line between two of them; the last one is
    // dropped. Paragraphs A and B give A, a blank line, B and a final line feed.
    if (!parts.isEmpty())
        parts.removeLast();
    return parts.isEmpty() ? QString() : parts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int FTDocument::operator_compare(const FTDocument &other) const
{
    // The answer tells equal from different and gives no order: two unlike documents yield -1
    // whichever is asked. Styles and margins are not compared.
    if (getParagraphCount() != other.getParagraphCount())
        return -1;
    for (int i = 0; i < getParagraphCount(); ++i) {
        if (paragraphs_[i]->operator_compare(*other.paragraphs_[i]) != 0)
            return -1;
    }
    return 0;
}

// --- copies of ranges ------------------------------------------------------------------------

std::unique_ptr<FTSegment> FTDocument::getSegment(const FTInsertionOffset &start, const FTInsertionOffset &end) const
{
    auto segment = std::make_unique<FTSegment>();
    if (!start.isSet() || !end.isSet())
        return segment;
    // An unset, empty or reversed range gives an empty segment and not null, so copyOfRange can
    // use the result without a test.
    if (start.paragraph > end.paragraph || (start.paragraph == end.paragraph && start.offset >= end.offset))
        return segment;
    const FTParagraph *first = getParagraph(start.paragraph);
    const FTParagraph *last = getParagraph(end.paragraph);
    if (!first || !last)
        return segment;
    if (first == last) {
        // A caret offset counts the characters in front of it, while characters are numbered from
        // 1. The range from offset 2 to offset 5 is therefore characters 3 to 5.
        segment->addParagraph(*first, start.offset + 1, end.offset);
        return segment;
    }
    segment->addParagraph(*first, start.offset + 1, paragraphs_[start.paragraph]->getLength());
    for (int i = start.paragraph + 1; i < end.paragraph; ++i)
        segment->addParagraph(*paragraphs_[i]);
    segment->addParagraph(*last, 1, end.offset);
    return segment;
}

std::unique_ptr<FTDocument> FTDocument::copyOfRange(RichTextControl &control, const FTInsertionOffset &start,
                                                 const FTInsertionOffset &end) const
{
    auto copy = copyOfSettings(control);
    const auto segment = getSegment(start, end);
    // The segment gets the target control before its paragraphs enter the copy. They are shared,
    // so they live on when the segment goes at the end of this function.
    segment->setParent(&control);
    for (const auto &paragraph : segment->paragraphs()) {
        paragraph->setAbsoluteIndex(copy->getParagraphCount());
        copy->paragraphs_.push_back(paragraph);
        copy->listSize(*paragraph);
    }
    return copy;
}

std::unique_ptr<FTDocument> FTDocument::copyOfSettings(RichTextControl &control) const
{
    const RichTextControl &own = requireControl(*this);
    // These defaults must be set before the document is made, because its constructor builds the
    // default paragraph style from them.
    control.setDefaultFont(own.getDefaultFont());
    control.setDefaultFontSize(own.getDefaultFontSize());
    control.setDefaultTabStop(own.getDefaultTabStop());
    control.defaultTextColor = own.defaultTextColor;
    auto copy = std::make_unique<FTDocument>(&control, pageBackgroundColor_);
    // The control gets a plain pointer, while the ownership goes to the caller, who must keep the
    // document alive as long as the control uses it.
    control.setDoc(copy.get());
    copy->docMargins_ = docMargins_;
    copy->margins_ = margins_;
    // The constructor used the given colour for the borders alone and made the page white, so the
    // page colour is set again here.
    copy->pageBackgroundColor_ = pageBackgroundColor_;
    copy->borderColors_ = borderColors_;
    copy->resolution_ = resolution_;
    copy->xmlCreator_ = xmlCreator_;
    copy->xmlFileType_ = xmlFileType_;
    copy->xmlFileVersion_ = xmlFileVersion_;
    copy->xmlDocumentTag_ = xmlDocumentTag_;
    // Copied styles and tab stops are given the target control, so that they do not stay tied to
    // the control of this document.
    const auto bound = [&control](auto copied) {
        copied->setParent(&control);
        return copied;
    };
    copy->characterStyles_.clear();
    for (const auto &style : characterStyles_)
        copy->characterStyles_.insert(style->getId(), bound(std::make_shared<FTCharacterStyle>(*style)));
    copy->paragraphStyles_.clear();
    for (const auto &style : paragraphStyles_)
        copy->paragraphStyles_.insert(style->getStyleName(), bound(std::make_shared<FTParagraphStyle>(*style)));
    copy->defaultParagraphStyle_ =
        defaultParagraphStyle_ ? bound(std::make_shared<FTParagraphStyle>(*defaultParagraphStyle_)) : nullptr;
    copy->paragraphStylesChanged();
    copy->defaultTabStops_.clear();
    for (const auto &stop : defaultTabStops_)
        copy->defaultTabStops_.push_back(bound(stop->clone()));
    copy->clearParagraphs();
    return copy;
}

// --- paragraph list -----------------------------------------------------------------------------

FTParagraph *FTDocument::addNewParagraph(FTParagraph *after)
{
    // Checked before anything is changed, so that the list is as it was if the check throws.
    if (readingLimits_)
        checkReadingLimits();
    std::shared_ptr<FTParagraph> paragraph;
    if (!after) {
        paragraph = std::make_shared<FTParagraph>(parentControl, getNextAbsoluteIndex(),
                                                  defaultParagraphStyle_ ? defaultParagraphStyle_->getId() : 0);
        FTParagraph::noteChange();
        paragraphs_.push_back(paragraph);
        listSize(*paragraph);
    } else {
        // The new paragraph is built from `after` and goes directly behind it: index 4 gives 5.
        const int index = after->getAbsoluteIndex() + 1;
        paragraph = std::make_shared<FTParagraph>(parentControl, index, *after);
        placeInList(index, paragraph);
    }
    paragraph->makeDirty();
    return paragraph.get();
}

void FTDocument::insertParagraph(int index, const std::shared_ptr<FTParagraph> &paragraph)
{
    placeInList(index, paragraph);
    paragraph->makeDirty();
}

void FTDocument::placeInList(int index, const std::shared_ptr<FTParagraph> &paragraph)
{
    // An index below 0 means the front and one past the end means appending, so callers need not
    // check the range.
    index = std::clamp(index, 0, getParagraphCount());
    if (runOfInsertions_ && !runOfInsertions_->holding_ && index < getParagraphCount()) {
        // Without steps the paragraphs behind would be numbered now and again when they come
        // back: they wait from the first on.
        if (runOfInsertions_->placedOne_ || !paginationInSteps_)
            runOfInsertions_->holdBack(index);
        runOfInsertions_->placedOne_ = true;
    }
    FTParagraph::noteChange();
    paragraphs_.insert(paragraphs_.begin() + index, paragraph);
    listSize(*paragraph);
    // The marks move before the caller marks the new paragraph; the other way round its fresh mark
    // would be pushed on to its neighbour.
    shiftDirtyParagraphs(index, 1);
    notePlaceChange(index, 1);
    // Set after the shift is noted, because that shift belongs to the paragraphs that stood at
    // `index` until now, not to the new one.
    paragraph->setAbsoluteIndex(index);
}

void FTDocument::removeParagraph(int index)
{
    if (index < 0 || index >= getParagraphCount())
        return;
    paragraphs_[index]->clearProxies(-1);
    paragraphs_[index]->setAbsoluteIndex(index);   // where it was: it keeps that index
    FTParagraph::noteChange();
    unlistSize(*paragraphs_[index]);
    paragraphs_.erase(paragraphs_.begin() + index);
    // The paragraph's own mark must go before the others move down. With marks 3, 4 and 7,
    // removing paragraph 4 leaves 3 and 6.
    unmarkDirtyParagraph(index);
    shiftDirtyParagraphs(index + 1, -1);
    notePlaceChange(index + 1, -1);
    // The paragraph that moved into the gap is laid out again, or the new last one if the end was
    // removed. An emptied list has none to mark.
    if (index < getParagraphCount())
        paragraphs_[index]->makeDirty();
    else if (index > 0)
        paragraphs_[index - 1]->makeDirty();
}

std::vector<std::shared_ptr<FTParagraph>> FTDocument::replaceParagraphs(int first, int count,
                                                                     std::vector<std::shared_ptr<FTParagraph>> paragraphs)
{
    first = std::clamp(first, 0, getParagraphCount());
    // The count is cut to what is there behind `first`, so the iterators below stay within the
    // list.
    count = std::clamp(count, 0, getParagraphCount() - first);
    const int added = int(paragraphs.size());
    // All at once, each paragraph behind the range moved once, as if the new ones went in
    // behind the old ones one by one and the old ones came out after.
    FTParagraph::noteChange();
    const auto begin = paragraphs_.begin() + first;
    // The old paragraphs are moved out and handed back, so the caller decides whether they live
    // on.
    std::vector<std::shared_ptr<FTParagraph>> taken(std::make_move_iterator(begin), std::make_move_iterator(begin + count));
    for (int i = 0; i < count; ++i) {
        taken[i]->clearProxies(-1);
        taken[i]->setAbsoluteIndex(first + i);   // where it was: it keeps that index
        unlistSize(*taken[i]);
    }
    paragraphs_.erase(begin, begin + count);
    paragraphs_.insert(paragraphs_.begin() + first, std::make_move_iterator(paragraphs.begin()),
                       std::make_move_iterator(paragraphs.end()));
    // The marks of the old ones go; the new ones are marked, those behind move.
    auto marks = dirtyIndexes_.erase(std::lower_bound(dirtyIndexes_.begin(), dirtyIndexes_.end(), first),
                                     std::lower_bound(dirtyIndexes_.begin(), dirtyIndexes_.end(), first + count));
    for (auto it = marks; it != dirtyIndexes_.end(); ++it)
        *it += added - count;
    // An example with first 5, count 2 and three new paragraphs: marks 2, 5, 6, 9 lose 5 and 6,
    // the 9 becomes 10, and 5, 6, 7 go in front of it. The result 2, 5, 6, 7, 10 is ascending, as
    // the binary searches need.
    std::vector<int> marked(static_cast<std::size_t>(added));
    std::iota(marked.begin(), marked.end(), first);
    dirtyIndexes_.insert(marks, marked.begin(), marked.end());
    // A position behind the range moves along with its paragraph. One inside it falls back to
    // `first`, so that no new paragraph is passed over.
    if (pendingParagraph_ >= first + count)
        pendingParagraph_ += added - count;
    else if (pendingParagraph_ > first)
        pendingParagraph_ = first;
    // One entry covers the whole replacement: with first 5, three out and one in, it starts at 8
    // with -2, and old paragraph 8 becomes 6.
    notePlaceChange(first + count, added - count);
    for (int i = first; i < first + added; ++i) {
        listSize(*paragraphs_[i]);
        paragraphs_[i]->setAbsoluteIndex(i);
        paragraphs_[i]->makeDirty();
    }
    // Without new ones, the paragraph now in the range's place (or the last) is laid out again.
    if (added == 0 && count > 0 && !paragraphs_.empty())
        paragraphs_[std::min(first, getParagraphCount() - 1)]->makeDirty();
    return taken;
}

FTParagraph *FTDocument::getParagraph(int index) const
{
    // No shared pointer on the way: its count would be raised and lowered for nothing.
    return index < 0 || index >= getParagraphCount() ? nullptr : paragraphs_[index].get();
}

std::shared_ptr<FTParagraph> FTDocument::getParagraphPtr(int index) const
{
    if (index < 0 || index >= getParagraphCount())
        return nullptr;
    return paragraphs_[index];
}

int FTDocument::findParagraphIndex(int id) const
{
    for (int i = 0; i < getParagraphCount(); ++i) {
        if (paragraphs_[i]->getId() == id)
            return i;
    }
    return -1;
}

// Both forms count item characters only: paragraph ends add nothing. The paragraph is found by
// its id, so a paragraph that is not in the list starts after the whole text.
int FTDocument::getParagraphStart(const FTParagraph &paragraph) const
{
    int sum = 0;
    for (const auto &p : paragraphs_) {
        if (p->getId() == paragraph.getId())
            break;
        sum += p->getLength();
    }
    return sum;
}

int FTDocument::getParagraphStart(int index) const
{
    // An index past the end gives the length of the whole text, 0 or less gives 0. With lengths 4,
    // 6 and 3, index 2 starts at 10.
    int sum = 0;
    for (int i = 0; i < index && i < getParagraphCount(); ++i)
        sum += paragraphs_[i]->getLength();
    return sum;
}

void FTDocument::updateParagraphIndexes(int from)
{
    for (int i = std::max(from, 0); i < getParagraphCount(); ++i)
        paragraphs_[i]->setAbsoluteIndex(i);
}

// Call this after the list has changed, since the count is taken as the new one. Appending at 7
// gives 7 + 1 against 8 paragraphs, so nothing stands behind and nothing is noted.
void FTDocument::notePlaceChange(int from, int delta)
{
    // Paragraphs appended, or the last ones removed, move no other.
    if (delta == 0 || from + delta >= getParagraphCount())
        return;
    // Without steps, and after many changes, every paragraph is numbered at once.
    constexpr std::size_t kChangesNoted = 4096;
    if (!paginationInSteps_ || placeChanges_.size() >= kChangesNoted) {
        // With no change noted, the indexes in front of this place are right and numbering can
        // start there. Otherwise earlier ones may be out of date too, so the whole list is
        // numbered.
        if (placeChanges_.empty())
            updateParagraphIndexes(std::min(from, from + delta));
        else
            renumberAll();
        return;
    }
    // An insertion moves the paragraphs from its place on, a removal those behind it.
    const int at = delta > 0 ? from : from - 1;
    placeChanges_.push_back({at, delta});
    // Noted changes leave indexes below this place alone, so a paragraph in front of it has
    // nothing to catch up on.
    firstPlaceChange_ = std::min(firstPlaceChange_, at);
}

FTDocument::RunOfInsertions::RunOfInsertions(FTDocument &document) : document_(document)
{
    // A run within another stays unopened and its destructor does nothing. The paragraphs come
    // back when the outermost run ends.
    if (document_.runOfInsertions_)
        return;
    document_.runOfInsertions_ = this;
    open_ = true;
}

void FTDocument::RunOfInsertions::holdBack(int from)
{
    holding_ = true;
    std::vector<std::shared_ptr<FTParagraph>> &list = document_.paragraphs_;
    // Until the run ends, the paragraphs set aside cannot be found in the list and their indexes
    // are out of date.
    behind_.assign(std::make_move_iterator(list.begin() + from), std::make_move_iterator(list.end()));
    list.erase(list.begin() + from, list.end());
    std::vector<int> &marks = document_.dirtyIndexes_;
    const auto marksBehind = std::lower_bound(marks.begin(), marks.end(), from);
    for (auto it = marksBehind; it != marks.end(); ++it)
        dirtyBehind_.push_back(*it - from);
    marks.erase(marksBehind, marks.end());
    if (document_.pendingParagraph_ >= from) {
        pendingBehind_ = document_.pendingParagraph_ - from;
        document_.pendingParagraph_ = from;
    }
}

FTDocument::RunOfInsertions::~RunOfInsertions()
{
    if (!open_)
        return;
    // The document is released from the run first, so that later insertions no longer refer to an
    // object that is ending.
    document_.runOfInsertions_ = nullptr;
    if (!holding_)
        return;
    std::vector<std::shared_ptr<FTParagraph>> &list = document_.paragraphs_;
    // The first paragraph set aside returns here. If 10 stayed and 3 were inserted, this is 13,
    // and the mark kept as 2 becomes 15.
    const int at = int(list.size());
    FTParagraph::noteChange();
    list.insert(list.end(), std::make_move_iterator(behind_.begin()), std::make_move_iterator(behind_.end()));
    for (int i = at; i < int(list.size()); ++i)
        list[i]->setAbsoluteIndex(i);
    for (const int mark : dirtyBehind_)
        document_.dirtyIndexes_.push_back(at + mark);
    if (pendingBehind_)
        document_.pendingParagraph_ = at + *pendingBehind_;
}

void FTDocument::renumberAll()
{
    // Numbering from 0 brings each paragraph up to date, so the noted changes must go, or they
    // would be applied a second time.
    placeChanges_.clear();
    firstPlaceChange_ = INT_MAX;
    updateParagraphIndexes(0);
}

void FTDocument::followPlaceChanges(const FTParagraph &paragraph, int &index, std::size_t &seen) const
{
    // An insertion moves the paragraphs from its place on, a removal those behind it.
    int followed = index;
    // Replays just the changes this paragraph has not seen. Index 8 with an insertion at 5 and
    // then a removal of paragraphs 2 and 3, noted as 3 with -2, goes to 9 and then to 7.
    for (std::size_t k = seen; k < placeChanges_.size(); ++k) {
        const PlaceChange &change = placeChanges_[k];
        if (change.delta > 0 ? followed >= change.at : followed > change.at)
            followed += change.delta;
    }
    // A paragraph no longer in the list keeps its last index.
    if (followed >= 0 && followed < getParagraphCount() && paragraphs_[followed].get() == &paragraph) {
        index = followed;
        // Index and `seen` are stored together, so the next call goes on with later changes and
        // does not add these again.
        seen = placeChanges_.size();
    }
}

void FTDocument::clearParagraphs()
{
    // A selection of the text that goes would stand over paragraphs that are not there.
    if (isSelected())
        setSelectionRange();
    // The sizes are taken off while the paragraphs are still in the list and have their contents.
    unlistAllSizes();
    for (const auto &paragraph : paragraphs_)
        paragraph->clear();
    FTParagraph::noteChange();
    paragraphs_.clear();
    // Marks, pending position and noted changes are places in the old list, so they have to go
    // together with it.
    dirtyIndexes_.clear();
    pendingParagraph_ = 0;
    placeChanges_.clear();
    firstPlaceChange_ = INT_MAX;
}

bool FTDocument::checkFirstParagraph()
{
    if (paragraphs_.empty() || !paragraphs_.front()->getPageBreak())
        return false;
    // A text that begins with a page break gets an ordinary paragraph in front of it. The answer
    // true tells the caller that each paragraph has moved by one.
    auto paragraph = std::make_shared<FTParagraph>(parentControl, 0,
                                                   defaultParagraphStyle_ ? defaultParagraphStyle_->getId() : 0);
    placeInList(0, paragraph);
    markAllParagraphsDirty();
    return true;
}

void FTDocument::placeParagraphInFrontOfFirstPage()
{
    // Within a run of insertions the paragraphs behind may wait outside the list: the edit
    // that holds the run does it once the run has ended.
    if (runOfInsertions_)
        return;
    FTInsertionOffset caret = getInsertionOffset();
    if (!checkFirstParagraph() || !caret.isSet())
        return;
    // The caret was read before the insertion and follows its text: paragraph 0, offset 3 becomes
    // paragraph 1, offset 3.
    ++caret.paragraph;
    setInsertionPoint(&caret, false);
}

// --- page geometry ------------------------------------------------------------------------------

void FTDocument::setPageSize(double width, double height)
{
    docMargins_.pageWidth = width;
    docMargins_.pageHeight = height;
}

void FTDocument::setDocumentMargins(const DocumentMargins &margins)
{
    docMargins_ = margins;
}

void FTDocument::setMargins(double left, double right, double top, double bottom)
{
    setLeftMargin(left);
    setRightMargin(right);
    setTopMargin(top);
    setBottomMargin(bottom);
    markAllParagraphsDirty();
}

void FTDocument::setMargins(const DisplayMargins &margins)
{
    setMargins(margins.left, margins.right, margins.top, margins.bottom);
}

void FTDocument::computeBorderColors(const QColor &color)
{
    for (int i = 0; i < 7; ++i) {
        // Gives seven shades from one eighth to seven eighths of the colour: a red of 200 runs
        // from 25 to 175 in steps of 25.
        const double f = (i + 1) * 0.125;
        borderColors_[i] = QColor(int(color.red() * f), int(color.green() * f), int(color.blue() * f));
    }
}

// Page sizes and margins are kept in inches and measured at 72 units to the inch: 8.5 gives 612.
double FTDocument::getPageWidthLength() const { return docMargins_.pageWidth * 72; }

int FTDocument::getPageHeightLength() const
{
    // Without a control the document counts as being in page view, here and in the other measures
    // below.
    const bool pageView = !parentControl || parentControl->isPageViewMode();
    return int((pageView ? docMargins_.pageHeight : normalViewPageHeight_) * 72);
}

double FTDocument::getLeftMarginWidth() const { return margins_.left * 72; }
double FTDocument::getRightMarginWidth() const { return margins_.right * 72; }
// This width and the height below stay in inches, unlike the two margin widths above: a page of
// 8.5 with margins of 1 and 0.5 gives 7.
double FTDocument::getMarginWidth() const { return (docMargins_.pageWidth - margins_.right) - margins_.left; }
double FTDocument::getMarginHeight() const { return (docMargins_.pageHeight - margins_.bottom) - margins_.top; }

int FTDocument::getPageTop(int page, double scale) const
{
    // The gap between pages does not grow with the zoom. Page 2 at scale 1.5 with height 792 and
    // gap 10 starts at 2 * (1188 + 10) = 2396. The fraction is cut once at the end, so it does not
    // add up over the pages.
    return int(page * (scale * getPageHeightLength() + getPageSpace()));
}

int FTDocument::getStartOfPageDistance(int page) const
{
    return getPageTop(page, parentControl ? parentControl->getScale() : 1.0);
}

double FTDocument::getTotalPageLength() const
{
    const double s = parentControl ? parentControl->getScale() : 1.0;
    if (!parentControl || parentControl->isPageViewMode())
        return estimatedPageCount() * (s * getPageHeightLength() + getPageSpace());
    // Outside page view the height shrinks with a scale below 1 but does not grow above it, while
    // the margins follow the scale fully. Height 500 with margins of 1 inch together gives 286 at
    // 0.5 and 644 at 2.
    return getPageHeightLength() * std::min(s, 1.0) + (margins_.top + margins_.bottom) * 72 * s;
}

// --- styles and default tab stops -----------------------------------------------------------------

void FTDocument::addCharacterStyle(const std::shared_ptr<FTCharacterStyle> &style)
{
    characterStyles_.insert(style->getId(), style);
}

void FTDocument::addParagraphStyle(const std::shared_ptr<FTParagraphStyle> &style)
{
    // A style of the same name is replaced and may be destroyed, so the index by id has to be made
    // out of date right after.
    paragraphStyles_.insert(style->getStyleName(), style);
    paragraphStylesChanged();
}

void FTDocument::paragraphStylesChanged()
{
    ++paragraphStylesVersion_;
    FTParagraph::noteChange();
}

FTCharacterStyle *FTDocument::getCharacterStyle(int id) const
{
    // An unknown id gives null here, whereas the paragraph style lookups fall back to the default
    // style.
    return characterStyles_.value(id).get();
}

FTCharacterStyle *FTDocument::getCharacterStyle(const QString &name) const
{
    for (const auto &style : characterStyles_) {
        if (style->getStyleName().compare(name, Qt::CaseInsensitive) == 0)
            return style.get();
    }
    return nullptr;
}

FTParagraphStyle *FTDocument::getParagraphStyle(int id) const
{
    // Indexed anew after each change of the styles: of two styles with one id, the first in
    // the list's order is found, as a search through it would find it.
    if (paragraphStylesIndexed_ != paragraphStylesVersion_) {
        paragraphStylesById_.clear();
        for (const auto &style : paragraphStyles_)
            paragraphStylesById_.try_emplace(style->getId(), style.get());
        paragraphStylesIndexed_ = paragraphStylesVersion_;
    }
    const auto found = paragraphStylesById_.find(id);
    // The pointer is borrowed from the document, so callers should not keep it beyond a change of
    // the styles.
    return found != paragraphStylesById_.end() ? found->second : defaultParagraphStyle_.get();
}

FTParagraphStyle *FTDocument::getParagraphStyle(const QString &name) const
{
    const auto it = paragraphStyles_.find(name);
    return it != paragraphStyles_.end() ? it->get() : defaultParagraphStyle_.get();
}

bool FTDocument::hasParagraphStyle(const QString &name) const
{
    // getParagraphStyle answers an unknown name with the default style, so this is the way to tell
    // whether the name exists.
    return paragraphStyles_.contains(name);
}

std::shared_ptr<FTParagraphStyle> FTDocument::createDefaultParagraphStyle()
{
    auto style = parentControl ? parentControl->callDefaultParagraphStyle() : nullptr;
    if (!style) {
        style = std::make_shared<FTParagraphStyle>(parentControl, QString());
        style->setFontName(parentControl->getDefaultFont());
        style->setFontSize(parentControl->getDefaultFontSize());
        style->setTextColor(parentControl->defaultTextColor);
        style->setAfterSpace(0.15);
    }
    // The default style has id 0 even when the control supplied it, which matches the 0 used for
    // new paragraphs when there is no default style.
    style->setId(0);
    return style;
}

void FTDocument::addDefaultTabStops(int tabType, double interval)
{
    if (!defaultTabStops_.empty() && defaultTabStops_.front()->getTabStop() == interval
        && defaultTabStops_.size() >= 201)
        return;
    defaultTabStops_.clear();
    markAllParagraphsDirty();
    // An interval of 0 or less means no default stops. It must not reach the division below, and
    // the old stops are gone by then.
    if (interval <= 0)
        return;
    // At least 200 stops, more for a narrow interval: with a page width of 8.5, 0.25 gives 200 and
    // 0.04 gives 217, a few past the edge.
    const int count = int(std::max(200.0, getPageWidth() / interval + 5));
    double position = 0;
    for (int i = 0; i < count; ++i) {
        position += interval;
        defaultTabStops_.push_back(std::make_shared<FTTabStop>(parentControl, tabType, position, true));
    }
}

void FTDocument::addDefaultTabStop(int tabType, double position)
{
    auto stop = std::make_shared<FTTabStop>(parentControl, tabType, position, true);
    // Keeps the stops ascending; one at the same position as another goes behind it.
    const auto it = std::upper_bound(defaultTabStops_.begin(), defaultTabStops_.end(), position,
                                     [](double value, const auto &s) { return value < s->getTabStop(); });
    defaultTabStops_.insert(it, stop);
}

// --- dirty tracking and the background pass --------------------------------------------------------

void FTDocument::setDirtyParagraph(int index)
{
    if (index < 0 || index >= getParagraphCount())
        return;
    // Reading and typing mark the last paragraph again and again: that mark is at hand, and a
    // mark behind every other one is appended.
    if (dirtyIndexes_.empty() || dirtyIndexes_.back() <= index) {
        if (dirtyIndexes_.empty() || dirtyIndexes_.back() < index)
            dirtyIndexes_.push_back(index);
        return;
    }
    // The last mark is greater than `index` here, so the search finds an element and `*at` needs
    // no test against the end.
    const auto at = std::lower_bound(dirtyIndexes_.begin(), dirtyIndexes_.end(), index);
    if (*at != index)
        dirtyIndexes_.insert(at, index);
}

void FTDocument::unmarkDirtyParagraph(int index)
{
    const auto at = std::lower_bound(dirtyIndexes_.begin(), dirtyIndexes_.end(), index);
    if (at != dirtyIndexes_.end() && *at == index)
        dirtyIndexes_.erase(at);
}

void FTDocument::shiftDirtyParagraphs(int from, int delta)
{
    // Only the marks at or behind `from` move: a paragraph added at the end moves none, so
    // reading a long text stays linear.
    // A removal takes the mark at `from` + delta off first, so the moved marks stay ascending.
    for (auto it = std::lower_bound(dirtyIndexes_.begin(), dirtyIndexes_.end(), from); it != dirtyIndexes_.end(); ++it)
        *it += delta;
    // The pending position stays with its paragraph: at 6, an insertion at 3 makes it 7. If the
    // pending paragraph itself is removed, the number stays and means the next one.
    if (pendingParagraph_ >= from)
        pendingParagraph_ += delta;
}

void FTDocument::markAllParagraphsDirty()
{
    clearDirtyParagraphs();
    for (int i = 0; i < getParagraphCount(); ++i) {
        composingAt(i);
        paragraphs_[i]->makeDirty();
    }
}

void FTDocument::markAllVisibleParagraphsDirty(int pagesBefore, int pagesAfter)
{
    if (pages_.empty())
        return;
    const int y = parentControl ? parentControl->getYDisplayPosition() : 0;
    const int h = displayHeight();
    if (!parentControl || parentControl->isPageViewMode()) {
        // Both ends are kept within the existing pages. With pages 3 and 4 visible, 1 before and 2
        // after in a document of 6 pages, this marks pages 2 to 5.
        const int first = std::max(findVisiblePage(std::abs(y)) - pagesBefore, 0);
        const int last = std::min(findVisiblePage(std::abs(y) + h) + pagesAfter, getNumberOfPages() - 1);
        for (int i = first; i <= last; ++i)
            pages_[i]->markAllParagraphsDirty();
    } else {
        pages_.front()->markVisibleNormalModeParagraphsDirty();
    }
}

void FTDocument::scanForDirtyParagraphs()
{
    // Builds the marks anew from the paragraphs' own flags; going up from 0 leaves them ascending
    // without a sort.
    clearDirtyParagraphs();
    for (int i = 0; i < getParagraphCount(); ++i) {
        if (paragraphs_[i]->isDirty())
            dirtyIndexes_.push_back(i);
    }
}

// The control's visible height in pixels, as the last drawing was given it.
int FTDocument::displayHeight() const
{
    return displayHeight_;
}

int FTDocument::findVisiblePage(int displayY) const
{
    if (parentControl && !parentControl->isPageViewMode())
        return 0;
    const double zoom = parentControl ? parentControl->getScale() : 1.0;
    // One step is a page and the gap below it, so a point in the gap belongs to the page above. At
    // zoom 1 with 792 + 10, a y of 1700 gives page 2. The result may lie past the last page, so
    // callers limit it.
    const int step = int(zoom * getPageHeightLength() + getPageSpace());
    return step == 0 ? 0 : displayY / step;
}

void FTDocument::notifyChangeScale()
{
    for (const auto &paragraph : paragraphs_)
        paragraph->notifyChangeScale();
}

void FTDocument::scale()
{
    markAllParagraphsDirty();
    notifyChangeScale();
}

void FTDocument::startThreads()
{
    updateDataTimer_ = std::make_unique<FTUpdateDataTimer>(this, 25);
}

void FTDocument::releaseThreads()
{
    // Can be called more than once, as letGoOfSome and the destructor do: without a timer nothing
    // happens.
    if (updateDataTimer_)
        updateDataTimer_->kill();
    updateDataTimer_.reset();
}

void FTDocument::restartUpdateData()
{
    // After releaseThreads there is no timer, and a late request for the background pass is
    // dropped.
    if (updateDataTimer_)
        updateDataTimer_->restart();
}
