#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "platform/graphics.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

// After a keystroke or a caret blink only the paragraph parts that changed are drawn anew
// into the display, as long as the layout of the visible pages stayed as it was: each part
// owns a band of its page between the margin guides, which is cleared and drawn again.
// Anything else (a scroll, a selection, a zoom below 1, another view) draws everything.

namespace {

// The first and last page the display shows, as the document's drawing finds them.
void partialDrawVisiblePages(const FTDocument &doc, int y, int height, int &first, int &last)
{
    first = doc.findVisiblePage(std::abs(y));
    last = std::min(doc.findVisiblePage(std::abs(y) + height), doc.getNumberOfPages() - 1);
}

// The inside of the margin guides on a page (page pixels at the display scale).
QRect partialDrawTextArea(const FTDocument &doc, double ds)
{
    const int x = int(doc.getLeftMargin() * 72 * ds - 2);
    const int y = int(doc.getTopMargin() * 72 * ds - 2);
    const int w = int(doc.getMarginWidth() * 72 * ds + 4);
    const int h = int(doc.getMarginHeight() * 72 * ds + 4);
    return QRect(x + 1, y + 1, w - 2, h - 2);
}

// Whether everything the paragraph draws stays between the margin guides.
bool partialDrawStaysInside(const FTParagraph &p)
{
    return p.getLeftMargin() >= 0 && p.getLeftMargin() + p.getFirstIndent() >= 0 && p.getRightMargin() >= 0;
}

} // namespace

VezevozadEzid::DrawnView VezevozadEzid::currentDrawnView() const
{
    DrawnView v;
    v.x = xDisplayPosition_ + calculateDisplayAlignmentOffset(DisplayAlignment);
    v.y = yDisplayPosition_;
    v.width = display_.width();
    v.height = display_.height();
    v.pages = doc_ ? doc_->getNumberOfPages() : 0;
    v.scale = scale_;
    v.pageBackground = doc_ ? doc_->getPageBackgroundColor().rgba() : 0;
    v.guides = marginGuideColor.rgba();
    v.invisibles = invisiblesColor.rgba();
    v.showInvisibles = showInvisibles;
    v.showPilcrows = ShowPilcrows;
    v.showGuides = ShowMarginGuides;
    return v;
}

bool VezevozadEzid::partialRedrawPossible() const
{
    return doc_ && Mode == PageView && scale_ >= 1 && !hasMoved && !display_.isNull() && !drawnBands_.empty()
           && !PreDisplayDraw && !PostDisplayDraw && !doc_->isAllPagesDirty() && !doc_->isSelected()
           && !drawnSelected_ && drawnView_ == currentDrawnView();
}

VezevozadEzid::ProxyKey VezevozadEzid::caretProxyKey()
{
    const FTParagraphProxy *caret = doc_->getInsertionPoint()->getCurrentProxyParagraph();
    return caret ? ProxyKey(caret->getParent(), caret->getLineStart()) : ProxyKey(nullptr, -1);
}

std::vector<VezevozadEzid::ProxyState> VezevozadEzid::visibleProxyStates()
{
    std::vector<ProxyState> states;
    int first = 0;
    int last = 0;
    partialDrawVisiblePages(*doc_, yDisplayPosition_, display_.height(), first, last);
    const ProxyKey caret = caretProxyKey();
    for (int p = first; p <= last; ++p) {
        const FTPage *page = doc_->getPage(p);
        for (int k = 0; page && k < page->getParagraphCount(); ++k) {
            FTParagraphProxy *proxy = page->getParagraph(k);
            ProxyState s;
            s.paragraph = proxy->getParent();
            s.page = p;
            s.lineStart = proxy->getLineStart();
            s.lineEnd = proxy->getLineEnd();
            s.height = proxy->getHeight(k != 0, displayScale_);
            const ProxyKey key(s.paragraph, s.lineStart);
            s.changed = (s.paragraph && s.paragraph->isDirty()) || key == caret || key == drawnCaretProxy_;
            states.push_back(s);
        }
    }
    return states;
}

void VezevozadEzid::rememberDrawnBands()
{
    drawnBands_.clear();
    drawnView_ = currentDrawnView();
    drawnCaretProxy_ = caretProxyKey();
    drawnSelected_ = doc_->isSelected();
    drawnStates_.clear();
    if (Mode != PageView || scale_ < 1)
        return;
    drawnStates_ = visibleProxyStates();
    const QRect inside = partialDrawTextArea(*doc_, displayScale_);
    int first = 0;
    int last = 0;
    partialDrawVisiblePages(*doc_, yDisplayPosition_, display_.height(), first, last);
    for (int p = first; p <= last; ++p) {
        const FTPage *page = doc_->getPage(p);
        for (int k = 0; page && k < page->getParagraphCount(); ++k) {
            const FTParagraphProxy *proxy = page->getParagraph(k);
            const FTParagraphProxy *next = k + 1 < page->getParagraphCount() ? page->getParagraph(k + 1) : nullptr;
            const int y = int(proxy->getYPosition());
            drawnBands_[{proxy->getParent(), proxy->getLineStart()}] = {
                y, k == 0 ? inside.top() : y, next ? int(next->getYPosition()) : inside.bottom() + 1, k != 0};
        }
    }
}

namespace {

// A paragraph part to draw again, with its band.
struct PartialDrawPart {
    int page = 0;
    FTParagraphProxy *proxy = nullptr;
    int y = 0;
    int top = 0;
    int bottom = 0;
    bool beforeSpace = false;
    bool changed = false;
};

FTParagraphProxy *partialDrawProxyOf(const FTParagraph &paragraph, int lineStart)
{
    for (int k = 0; k < paragraph.getProxyItemCount(); ++k) {
        if (paragraph.getProxyItem(k)->getLineStart() == lineStart)
            return paragraph.getProxyItem(k);
    }
    return nullptr;
}

} // namespace

bool VezevozadEzid::redrawChangedLines(const std::vector<ProxyState> &before, QRegion &area)
{
    if (!partialRedrawPossible())
        return false;
    // The parts must be the ones drawn last: an edit that composed the pages itself (as
    // deleting a range does) has moved the parts below it before `before` was taken.
    const std::vector<ProxyState> after = visibleProxyStates();
    if (after != before || before != drawnStates_)
        return false;
    std::vector<PartialDrawPart> parts;
    for (size_t i = 0; i < after.size(); ++i) {
        const ProxyState &s = after[i];
        const auto found = drawnBands_.find({s.paragraph, s.lineStart});
        FTParagraphProxy *proxy = s.paragraph ? partialDrawProxyOf(*s.paragraph, s.lineStart) : nullptr;
        // The page's last part must end inside the text area; the others end where the next begins.
        const bool lastOnPage = i + 1 == after.size() || after[i + 1].page != s.page;
        if (found == drawnBands_.end() || !proxy || !partialDrawStaysInside(*s.paragraph)
            || (lastOnPage && found->second.y + s.height > found->second.bottom))
            return false;
        const DrawnBand &band = found->second;
        parts.push_back({s.page, proxy, band.y, band.top, band.bottom, band.beforeSpace, before[i].changed || s.changed});
    }
    // A part may reach a pixel into its neighbours' bands (the caret does), so the bands next
    // to a changed part are cleared too, and every part next to a cleared band is drawn again,
    // in page order as the full drawing goes, clipped to the cleared bands.
    const auto samePage = [&parts](size_t a, size_t b) { return b < parts.size() && parts[a].page == parts[b].page; };
    std::vector<bool> cleared(parts.size(), false);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].changed)
            continue;
        cleared[i] = true;
        if (i > 0 && samePage(i - 1, i))
            cleared[i - 1] = true;
        if (samePage(i, i + 1))
            cleared[i + 1] = true;
    }
    const QRect inside = partialDrawTextArea(*doc_, displayScale_);
    const int stride = int(scale_ * doc_->getPageHeightLength() + doc_->getPageSpace());
    const int firstPage = doc_->findVisiblePage(std::abs(yDisplayPosition_));
    const int firstTop = stride != 0 ? yDisplayPosition_ % stride : yDisplayPosition_;
    QPainter painter(&display_);
    for (size_t i = 0; i < parts.size();) {
        if (!cleared[i]) {
            ++i;
            continue;
        }
        size_t end = i;   // the run of cleared bands i..end-1 on one page
        while (end < parts.size() && cleared[end] && samePage(i, end))
            ++end;
        const QRect onPage(inside.left(), parts[i].top, inside.width(),
                           parts[end - 1].bottom - parts[i].top);
        const int pageTop = firstTop + (parts[i].page - firstPage) * stride;
        painter.save();
        painter.translate(drawnView_.x, pageTop);
        {
            platform::PainterGraphics g(&painter, display_.width(), display_.height());
            g.setClip(onPage.x(), onPage.y(), onPage.width(), onPage.height());
            g.setForeColor(doc_->getPageBackgroundColor());
            g.fillRect(onPage.x(), onPage.y(), onPage.width(), onPage.height());
            // The host's drawing under and over the page is made again inside the cleared bands.
            FTPage *page = doc_->getPage(parts[i].page);
            if (page)
                callPrePageDraw(g, *page, false, 1.0);
            const size_t from = i > 0 && samePage(i - 1, i) ? i - 1 : i;
            const size_t to = samePage(end - 1, end) ? end : end - 1;
            for (size_t k = from; k <= to; ++k)
                parts[k].proxy->drawPageView(g, parts[k].beforeSpace, parts[k].y,
                                             doc_->getInsertionPoint(), false, displayScale_);
            if (page)
                callPostPageDraw(g, *page, false, 1.0);
            g.clearClip();
        }
        painter.restore();
        area += onPage.translated(drawnView_.x, pageTop) & display_.rect();
        i = end;
    }
    drawnCaretProxy_ = caretProxyKey();
    return true;
}
