#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_insertion_point.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "platform/graphics.h"

#include <QPainter>
#include <QDebug>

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
    if (Mode != PageView || scale_ < 1)
        return;
    const int textBottom = partialDrawTextArea(*doc_, displayScale_).bottom() + 1;
    int first = 0;
    int last = 0;
    partialDrawVisiblePages(*doc_, yDisplayPosition_, display_.height(), first, last);
    for (int p = first; p <= last; ++p) {
        const FTPage *page = doc_->getPage(p);
        for (int k = 0; page && k < page->getParagraphCount(); ++k) {
            const FTParagraphProxy *proxy = page->getParagraph(k);
            const FTParagraphProxy *next = k + 1 < page->getParagraphCount() ? page->getParagraph(k + 1) : nullptr;
            drawnBands_[{proxy->getParent(), proxy->getLineStart()}] = {
                int(proxy->getYPosition()), next ? int(next->getYPosition()) : textBottom, next == nullptr, k != 0};
        }
    }
}

bool VezevozadEzid::redrawChangedLines(const std::vector<ProxyState> &before, QRect &area)
{
    if (!partialRedrawPossible())
        return false;
    const std::vector<ProxyState> after = visibleProxyStates();
    if (after != before)
        return false;
    // Every band must be known and hold its part whole before anything is drawn.
    struct Work {
        int page;
        FTParagraphProxy *proxy;
        DrawnBand band;
    };
    std::vector<Work> work;
    for (size_t i = 0; i < after.size(); ++i) {
        if (!before[i].changed && !after[i].changed)
            continue;
        const ProxyState &s = after[i];
        const auto found = drawnBands_.find({s.paragraph, s.lineStart});
        if (found == drawnBands_.end() || !s.paragraph || !partialDrawStaysInside(*s.paragraph)
            || (found->second.last && found->second.top + s.height > found->second.bottom))
            return false;
        FTParagraphProxy *proxy = nullptr;
        for (int k = 0; k < s.paragraph->getProxyItemCount() && !proxy; ++k) {
            if (s.paragraph->getProxyItem(k)->getLineStart() == s.lineStart)
                proxy = s.paragraph->getProxyItem(k);
        }
        if (!proxy)
            return false;
        work.push_back({s.page, proxy, found->second});
    }
    const QRect inside = partialDrawTextArea(*doc_, displayScale_);
    const int stride = int(scale_ * doc_->getPageHeightLength() + doc_->getPageSpace());
    const int firstPage = doc_->findVisiblePage(std::abs(yDisplayPosition_));
    const int firstTop = stride != 0 ? yDisplayPosition_ % stride : yDisplayPosition_;
    QPainter painter(&display_);
    for (const Work &w : work) {
        const int pageTop = firstTop + (w.page - firstPage) * stride;
        const QRect onPage(inside.left(), w.band.top, inside.width(), w.band.bottom - w.band.top);
        painter.save();
        painter.translate(drawnView_.x, pageTop);
        {
            platform::PainterGraphics g(&painter, display_.width(), display_.height());
            g.setClip(onPage.x(), onPage.y(), onPage.width(), onPage.height());
            g.setForeColor(doc_->getPageBackgroundColor());
            g.fillRect(onPage.x(), onPage.y(), onPage.width(), onPage.height());
            w.proxy->drawPageView(g, w.band.beforeSpace, w.band.top, doc_->getInsertionPoint(), false,
                                  displayScale_);
            g.clearClip();
        }
        painter.restore();
        area |= onPage.translated(drawnView_.x, pageTop) & display_.rect();
    }
    drawnCaretProxy_ = caretProxyKey();
    return true;
}
