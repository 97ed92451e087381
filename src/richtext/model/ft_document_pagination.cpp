#include "richtext/model/ft_document.h"

#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/ft_picture.h"
#include "richtext/model/rich_text_control.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

// Repagination: dirty paragraphs recompose their lines, their lines are cut into proxies
// and the proxies gathered into pages. Heights are points at zoom 1.

void FTDocument::compose()
{
    FTLine::releaseIdlePieces();
    {
        // Composed at zoom 1; the zoom comes back however the composition ends (its watch
        // may end it).
        const QScopedValueRollback atZoomOne(parentControl->zoom, 1.0);
        if (parentControl->isPageViewMode())
            composePageViewPages();
        else
            composeNormalViewPages();
    }
    if (!parentControl->isPageViewMode() && !pages_.empty())
        setNormalViewLength(pages_.front()->computePositions() / resolution_);
    if (insertionPoint_) {
        if (!insertionPoint_->getCurrentParagraph() && !paragraphs_.empty())
            insertionPoint_->setInsertionPoint(paragraphs_.front().get(), 0, true, false);
        insertionPoint_->findProxy();
    }
}

void FTDocument::composeParagraphs(int &firstParagraph, int &lastParagraph, bool &layoutChanged)
{
    layoutChanged = false;
    checkFirstParagraph();
    const int last = getParagraphCount() - 1;
    firstParagraph = INT_MAX;
    lastParagraph = -1;
    if (paginationInSteps_ && (!parentControl || parentControl->isPageViewMode())) {
        // Lines are composed as the cut reaches their paragraphs: those it does not reach stay
        // marked for the idle pass.
        dirtyIndexes_.erase(std::lower_bound(dirtyIndexes_.begin(), dirtyIndexes_.end(), last + 1),
                            dirtyIndexes_.end());
        if (!dirtyIndexes_.empty()) {
            firstParagraph = dirtyIndexes_.front();
            lastParagraph = dirtyIndexes_.back();
        } else {
            firstParagraph = 0;
            lastParagraph = 0;
        }
        return;
    }
    for (const int k : dirtyIndexes_) {
        if (k > last)
            continue;
        FTParagraph &p = *paragraphs_[k];
        const int lineCount = p.getLineCount();
        const double height = p.getHeight(true);
        p.composeLines();
        if (p.getLineCount() != lineCount || p.getHeight(true) != height)
            layoutChanged = true;
        firstParagraph = std::min(firstParagraph, p.getAbsoluteIndex());
        lastParagraph = std::max(lastParagraph, p.getAbsoluteIndex());
    }
    dirtyIndexes_.clear();
    if (firstParagraph == INT_MAX)
        firstParagraph = 0;
    if (lastParagraph == -1)
        lastParagraph = firstParagraph;
}

void FTDocument::composePageViewPages()
{
    if (paragraphs_.empty())
        return;
    int firstParagraph = 0;
    int lastParagraph = 0;
    bool layoutChanged = false;
    if (allPagesDirty_) {
        allPagesDirty_ = false;
        if (!dirtyIndexes_.empty())
            composeParagraphs(firstParagraph, lastParagraph, layoutChanged);
        lastParagraph = getParagraphCount() - 1;
    } else if (!dirtyIndexes_.empty()) {
        composeParagraphs(firstParagraph, lastParagraph, layoutChanged);
    } else {
        if (!paginationInSteps_)
            finishPagination();
        return;
    }
    const FTParagraph *caret = insertionPoint_ ? insertionPoint_->getCurrentParagraph() : nullptr;
    paginate(firstParagraph, lastParagraph, stepHorizon(), caret ? caret->getAbsoluteIndex() : 0);
    if (!paginationInSteps_)
        finishPagination();
}

int FTDocument::stepHorizon() const
{
    if (!paginationInSteps_)
        return INT_MAX;
    // A view on its way to the caret shows the caret's pages, which the cut reaches anyway;
    // the pages it stands on now (far behind, after a long paste) need not be cut for it.
    if (parentControl && parentControl->isGoingToCaret())
        return 0;
    const int y = parentControl ? parentControl->getYDisplayPosition() : 0;
    return findVisiblePage(std::abs(y)) + pagesOnDisplay();
}

int FTDocument::pagesOnDisplay() const
{
    // More than the display holds: the caret may move down, the display's height is known
    // from its last drawing, and a document of a few dozen pages is cut at once (a page is
    // cut in a few microseconds).
    return findVisiblePage(displayHeight()) + 16;
}

int FTDocument::estimatedPageCount() const
{
    // After an edit the pending paragraphs keep an earlier cut: the page list keeps its length.
    if (!isPaginationPending() || pendingParagraph_ <= 0 || paragraphs_.back()->getProxyItemCount() > 0)
        return getNumberOfPages();
    // Never cut (a text just read): as many pages a paragraph as the paragraphs cut so far take.
    return std::max(int(double(paginatedPages() + 1) * getParagraphCount() / pendingParagraph_), 1);
}

bool FTDocument::hasEditsBeforePending() const
{
    return allPagesDirty_ || (!dirtyIndexes_.empty() && dirtyIndexes_.front() < pendingParagraph_);
}

int FTDocument::paginatedPages() const
{
    if (!isPaginationPending())
        return getNumberOfPages();
    const int p = pendingParagraph_ - 1;
    return p >= 0 && paragraphs_[p]->getProxyItemCount() > 0 ? paragraphs_[p]->getLastProxyPage() : 0;
}

// Cuts from firstParagraph (or the first pending paragraph, when that comes earlier) and
// refills the pages cut; see composePageProxies for where the cut stops.
void FTDocument::paginate(int firstParagraph, int changedUpTo, int throughPage, int throughParagraph)
{
    firstParagraph = std::min(firstParagraph, pendingParagraph_);
    // A cut continues from the paragraph before it: that one must have been cut.
    while (firstParagraph > 0 && paragraphs_[firstParagraph - 1]->getProxyItemCount() == 0)
        --firstParagraph;
    const int lastParagraph = composePageProxies(firstParagraph, changedUpTo, throughPage, throughParagraph);
    // The pages from two before the first cut paragraph to two after the last one are
    // refilled; when the cut reached the end, every page from there on.
    const bool toEnd = lastParagraph == getParagraphCount() - 1;
    composePagePages(std::max(paragraphs_[firstParagraph]->getFirstProxyPage() - 2, 0),
                     paragraphs_[lastParagraph]->getLastProxyPage() + 2, toEnd);
    if (insertionPoint_ && insertionPoint_->getCurrentParagraph())
        insertionPoint_->findProxy();
}

bool FTDocument::paginateSome(int paragraphs)
{
    if (parentControl && !parentControl->isPageViewMode())
        return false;
    if (hasEditsBeforePending())
        compose();
    if (!isPaginationPending())
        return false;
    paginate(pendingParagraph_, -1, -1, pendingParagraph_ + std::max(paragraphs, 1) - 1);
    if (isPaginationPending())
        return true;
    // The pages are done: the changes of places noted meanwhile are settled as well.
    if (!placeChanges_.empty())
        renumberAll();
    return false;
}

void FTDocument::paginateThrough(int page, int paragraph)
{
    if (parentControl && !parentControl->isPageViewMode())
        return;
    if (hasEditsBeforePending())
        compose();
    if (isPaginationPending() && (paginatedPages() <= page || pendingParagraph_ <= paragraph))
        paginate(pendingParagraph_, -1, page, paragraph);
}

void FTDocument::finishPagination()
{
    paginateThrough(INT_MAX, INT_MAX);
}

// Places the lines of p from the line after its last proxy on as many following pages as
// they need. A line taller than a page gets a page of its own; no line is left out.
static void placeRemainingLines(FTParagraph &p, int &page, double available)
{
    int lineStart = 0;
    int lineEnd = 0;
    for (;;) {
        if (p.getProxyLines(int(available), lineStart, lineEnd, false)) {
            p.addPartialProxy(++page, lineStart, lineEnd, 0.0);
        } else if (lineStart < p.getLineCount()) {
            p.addPartialProxy(++page, lineStart, lineStart, 0.0);
        } else {
            return;
        }
    }
}

// Where the next paragraph starts on the page of p's last proxy. The same rule serves a
// paragraph just placed and the paragraph before a cut that starts further down, so an
// incremental repagination continues exactly where a full one would be.
static double positionAfter(const FTParagraph &p)
{
    FTParagraphProxy &last = *p.getProxyItem(p.getProxyItemCount() - 1);
    const bool full = p.getProxyItemCount() == 1 && last.getLineStart() == 0 && last.getLineEnd() == p.getLineCount() - 1;
    if (full)
        return last.getComposePosition() + const_cast<FTParagraph &>(p).getHeight(!p.getPageBreak());
    if (p.getProxyItemCount() > 1)
        return last.getHeight(false, 1.0);
    return last.getComposePosition() + last.getHeight(true, 1.0);
}

namespace {

// Where a paragraph was cut: its proxy count and its first proxy's page, compose position
// and last line. The rest of its cut follows from these, as does where the next paragraph
// starts.
struct Placement {
    int count = 0;
    int page = 0;
    double composePosition = 0;
    int lineEnd = 0;
    bool operator==(const Placement &) const = default;
};

Placement placementOf(const FTParagraph &p)
{
    if (p.getProxyItemCount() == 0)
        return {};
    const FTParagraphProxy &first = *p.getProxyItem(0);
    return {p.getProxyItemCount(), first.getPage(), first.getComposePosition(), first.getLineEnd()};
}

// A line of a paragraph at the top of a page: from there on, the cut depends on nothing
// before it.
struct PageStart {
    int page = 0;
    int line = 0;
};

std::vector<PageStart> pageStartsOf(const FTParagraph &p)
{
    std::vector<PageStart> starts;
    for (int j = 0; j < p.getProxyItemCount(); ++j) {
        const FTParagraphProxy &proxy = *p.getProxyItem(j);
        if (proxy.getComposePosition() == 0)
            starts.push_back({proxy.getPage(), proxy.getLineStart()});
    }
    return starts;
}

// The page start that the paragraph has now at the same line as before, as (old page, pages
// moved); none when no line of it begins a page both before and now.
std::optional<std::pair<int, int>> samePageStart(const std::vector<PageStart> &before, const std::vector<PageStart> &now)
{
    for (const PageStart &n : now) {
        for (const PageStart &b : before) {
            if (b.line == n.line)
                return std::make_pair(b.page, n.page - b.page);
        }
    }
    return std::nullopt;
}

} // namespace

// Places one paragraph from (page, position) on; false when it must start again at the top
// of the next page (page and position are then moved there).
bool FTDocument::placeParagraph(FTParagraph &p, int &page, double &position, bool &pageUsed, double available)
{
    // A page break opens a new page, unless the current page is still empty.
    if (p.getPageBreak() && pageUsed) {
        ++page;
        position = 0;
        pageUsed = false;
    }
    const double h = p.getHeight(!p.getPageBreak());
    if (available >= position + h) {
        p.placeFullProxy(page, position);
        position = positionAfter(p);
        pageUsed = true;
        return true;
    }
    int lineStart = 0;
    int lineEnd = 0;
    if (p.getProxyLines(int(available - position), lineStart, lineEnd, true)) {
        p.addPartialProxy(page, lineStart, lineEnd, position);
    } else if (!pageUsed) {
        // Even the first line is taller than an empty page: it takes this page alone.
        p.addPartialProxy(page, lineStart, lineStart, 0.0);
    } else {
        // Not even the first line fits: the paragraph starts at the top of the next page.
        ++page;
        position = 0;
        pageUsed = false;
        return false;
    }
    placeRemainingLines(p, page, available);
    position = positionAfter(p);
    pageUsed = true;
    return true;
}

// Cuts the paragraphs from firstParagraph on into proxies. Beyond changedUpTo (the last one
// that changed) and before the pending paragraphs the cut goes on only until a paragraph lands
// where it lay before: at the same place, from where the old layout holds; or with a line at
// the top of a page that began a page before, from where the old layout holds on pages as
// many further on (or back) as the cut moved it, and the later pages are moved, not cut
// again. Otherwise it stops, leaving the rest pending, at the first paragraph from
// throughParagraph on that reaches beyond page throughPage. Answers the last paragraph cut.
int FTDocument::composePageProxies(int firstParagraph, int changedUpTo, int throughPage, int throughParagraph)
{
    const double available = getMarginHeight() * 72;
    const int last = getParagraphCount() - 1;
    const int pendingBefore = pendingParagraph_;
    int page = 0;
    double position = 0;
    bool pageUsed = false;
    if (firstParagraph != 0) {
        const FTParagraph &previous = *paragraphs_[firstParagraph - 1];
        page = previous.getLastProxyPage();
        position = positionAfter(previous);
        pageUsed = true;
    }
    // The caret's page is shown when the display follows it: the pages a display holds
    // from there on are cut too.
    const auto throughCaretPage = [&](const FTParagraph &p) {
        throughPage = std::max(throughPage, p.getLastProxyPage() + pagesOnDisplay());
    };
    if (throughParagraph >= 0 && throughParagraph < firstParagraph
        && paragraphs_[throughParagraph]->getProxyItemCount() > 0)
        throughCaretPage(*paragraphs_[throughParagraph]);
    // Marked paragraphs waiting for their lines (pagination in steps) are composed as the cut
    // reaches them; their marks go when the cut stops.
    const auto firstMark = std::lower_bound(dirtyIndexes_.begin(), dirtyIndexes_.end(), firstParagraph);
    std::size_t nextMark = std::size_t(firstMark - dirtyIndexes_.begin());
    const std::size_t marksFrom = nextMark;
    int stop = last;
    int pendingAfter = last + 1;
    for (int i = firstParagraph; i <= last; ++i) {
        composingAt(i);
        FTParagraph &p = *paragraphs_[i];
        if (nextMark < dirtyIndexes_.size() && dirtyIndexes_[nextMark] == i) {
            ++nextMark;
            p.composeLines();
        }
        const bool unchanged = i > changedUpTo && i < pendingBefore && !p.isDirty() && p.getProxyItemCount() > 0;
        const Placement before = unchanged ? placementOf(p) : Placement();
        const std::vector<PageStart> startsBefore = unchanged ? pageStartsOf(p) : std::vector<PageStart>();
        while (!placeParagraph(p, page, position, pageUsed, available)) {
        }
        if (unchanged) {
            if (placementOf(p) == before) {
                stop = i;
                pendingAfter = pendingBefore;
                break;
            }
            if (const auto moved = samePageStart(startsBefore, pageStartsOf(p))) {
                movePages(i, moved->first, moved->second);
                stop = i;
                pendingAfter = pendingBefore;
                break;
            }
        }
        if (i == throughParagraph)
            throughCaretPage(p);
        if (i < last && i >= throughParagraph && p.getLastProxyPage() > throughPage) {
            stop = i;
            pendingAfter = i + 1;
            break;
        }
    }
    dirtyIndexes_.erase(dirtyIndexes_.begin() + std::ptrdiff_t(marksFrom), dirtyIndexes_.begin() + std::ptrdiff_t(nextMark));
    pendingParagraph_ = pendingAfter;
    return stop;
}

// A line of the paragraph `moved` now begins page oldPage + delta as it began page oldPage:
// the pages from oldPage on move by delta with the proxies of the later paragraphs on them.
void FTDocument::movePages(int moved, int oldPage, int delta)
{
    if (delta == 0)
        return;
    for (int i = moved + 1; i < getParagraphCount(); ++i) {
        const FTParagraph &p = *paragraphs_[i];
        for (int j = 0; j < p.getProxyItemCount(); ++j) {
            FTParagraphProxy &proxy = *p.getProxyItem(j);
            proxy.place(proxy.getPage() + delta, proxy.getComposePosition());
        }
    }
    const int from = std::min(oldPage, getNumberOfPages());
    if (delta > 0) {
        for (int k = 0; k < delta; ++k)
            pages_.insert(pages_.begin() + from, std::make_unique<FTPage>(parentControl));
    } else {
        pages_.erase(pages_.begin() + std::max(from + delta, 0), pages_.begin() + from);
    }
    for (int k = std::max(from + std::min(delta, 0), 0); k < getNumberOfPages(); ++k)
        pages_[k]->setAbsolutePage(k);
}

void FTDocument::composePagePages(int firstPage, int lastPage, bool toEnd)
{
    const int lastParagraph = getParagraphCount() - 1;
    const int s = findStartParagraph(firstPage);
    FTPage *current = nullptr;
    if (firstPage > getNumberOfPages() - 1) {
        current = appendPage();
        firstPage = current->getAbsolutePage();
    } else {
        current = pages_[firstPage].get();
        current->clear();
    }
    int a = firstPage;
    bool beyondLastPage = false;
    // Pending paragraphs keep the pages of an earlier cut: none of theirs goes on a page.
    const int lastCut = std::min(lastParagraph, pendingParagraph_ - 1);
    for (int i = s; i <= lastCut && !beyondLastPage; ++i) {
        FTParagraph &p = *paragraphs_[i];
        for (int j = 0; j < p.getProxyItemCount(); ++j) {
            const auto &proxy = p.getProxyPtr(j);
            int pageOfProxy = proxy->getAbsolutePage();
            if (pageOfProxy == a) {
                current->addParagraph(proxy);
            } else if (pageOfProxy > a) {
                if (pageOfProxy > getNumberOfPages() - 1) {
                    current = appendPage();
                    pageOfProxy = current->getAbsolutePage();
                } else if (pageOfProxy > lastPage && !toEnd) {
                    beyondLastPage = true;
                    break;
                } else {
                    current = pages_[pageOfProxy].get();
                    current->clear();
                }
                current->addParagraph(proxy);
                a = pageOfProxy;
            }
        }
    }
    if (!isPaginationPending() && lastParagraph >= 0 && paragraphs_[lastParagraph]->getProxyItemCount() > 0) {
        const int lastUsed = paragraphs_[lastParagraph]->getLastProxyPage();
        while (getNumberOfPages() - 1 > lastUsed) {
            pages_.back()->clear();
            pages_.pop_back();
        }
    }
}

int FTDocument::findStartParagraph(int page) const
{
    // Only the paragraphs cut for the text as it is have their pages in order.
    int hi = std::min(getParagraphCount(), pendingParagraph_) - 1;
    int lo = 0;
    int n = hi / 2;
    while (lo <= hi) {
        const FTParagraph &p = *paragraphs_[n];
        if (p.hasPageProxy(page))
            break;
        if (p.getProxyItemCount() == 0 || page < p.getFirstProxyPage())
            hi = n - 1;
        else
            lo = n + 1;
        n = int(double(hi - lo) / 2 + lo);
    }
    while (n >= 0 && n <= std::min(getParagraphCount(), pendingParagraph_) - 1 && paragraphs_[n]->hasPageProxy(page))
        --n;
    return std::max(n, 0);
}

FTPage *FTDocument::appendPage(std::unique_ptr<FTPage> page)
{
    pages_.push_back(page ? std::move(page) : std::make_unique<FTPage>(parentControl));
    FTPage *added = pages_.back().get();
    added->setAbsolutePage(getNumberOfPages() - 1);
    return added;
}

void FTDocument::composeNormalViewPages()
{
    // Normal view has one page holding every paragraph: nothing is left for later.
    pendingParagraph_ = getParagraphCount();
    if (dirtyIndexes_.empty())
        return;
    int firstParagraph = 0;
    int lastParagraph = 0;
    bool layoutChanged = false;
    composeParagraphs(firstParagraph, lastParagraph, layoutChanged);
    composeNormalProxies(firstParagraph, lastParagraph);
    composeNormalPages();
}

void FTDocument::composeNormalProxies(int firstParagraph, int lastParagraph)
{
    for (int i = firstParagraph; i <= lastParagraph && i < getParagraphCount(); ++i)
        paragraphs_[i]->addFullProxy(0, -1.0);
}

void FTDocument::composeNormalPages()
{
    pages_.clear();
    FTPage *page = appendPage();
    for (const auto &paragraph : paragraphs_) {
        if (paragraph->getProxyItemCount() == 0)
            paragraph->addFullProxy(0, -1.0);
        page->addParagraph(paragraph->getProxyPtr(0));
    }
}

FTPage *FTDocument::getPage(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= getNumberOfPages())
        return nullptr;
    return pages_[pageIndex].get();
}

void FTDocument::clearPages()
{
    for (const auto &page : pages_)
        page->clear();
    pages_.clear();
}

FTPage *FTDocument::addNewPage(int pageIndex, bool force)
{
    (void)force;
    if (pageIndex > getNumberOfPages() - 1) {
        std::unique_ptr<FTPage> page = parentControl ? parentControl->callNewPage() : nullptr;
        if (page) {
            // The host's page belongs to this document from now on, and starts empty.
            page->doc = this;
            page->parentControl = parentControl;
            page->clear();
        }
        return appendPage(std::move(page));
    }
    FTPage *page = pages_[pageIndex].get();
    page->clear();
    return page;
}

void FTDocument::checkPicture(FTPicture &picture)
{
    const int textWidth = int((getPageWidth() - getRightMargin() - getLeftMargin()) * 72);
    const int textHeight = int((getPageHeight() - getBottomMargin() - getTopMargin()) * 72);
    const int width = int(picture.getWidth(1.0, 0.0));
    const int height = int(picture.getHeight(1.0));
    if (width <= 0 || height <= 0)
        return;
    if (width > textWidth || height > textHeight)
        picture.scalePicture(std::min(double(textWidth) / width, double(textHeight) / height));
}

void FTDocument::checkPictureSizes()
{
    for (const auto &paragraph : paragraphs_)
        paragraph->checkPictureSizes();
}

void FTDocument::deleteAll()
{
    deselectAll();
    dirtyIndexes_.clear();
    clearResizePicture();
    clearParagraphs();
    clearPages();
    addNewPage(0, false);
    addNewParagraph(nullptr);
    compose();
    resetInsertionCaret();
}
