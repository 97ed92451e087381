/*
 * Keeps the list of proxies that stand for the paragraph on its pages, each covering a run of its
 * lines. A paragraph that fits on one page gets a single full proxy. To split one, getProxyLines
 * finds the next run and addPartialProxy must record it before the next call, because the search
 * resumes after the last proxy's end line.
 */
#include "richtext/model/ft_paragraph.h"

#include "richtext/model/ft_document.h"
#include "richtext/model/ft_line.h"
#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph_proxy.h"

#include <algorithm>

// The paragraph's parts on pages.

void FTParagraph::addFullProxy(int page, double composePosition)
{
    clearProxies(-1);
    proxies_.push_back(std::make_shared<FTParagraphProxy>(parentControl, this, page, 0, getLineCount() - 1,
                                                          composePosition));
}

void FTParagraph::placeFullProxy(int page, double composePosition)
{
    // The existing proxy, and with it its id, is kept only if it is alone and still covers all
    // lines.
    if (proxies_.size() != 1 || proxies_.front()->getLineStart() != 0
        || proxies_.front()->getLineEnd() != getLineCount() - 1) {
        addFullProxy(page, composePosition);
        return;
    }
    FTParagraphProxy &proxy = *proxies_.front();
    // Only the old page's list is updated here; place() just stores the new page number and
    // position.
    if (proxy.getPage() != page && doc) {
        if (FTPage *old = doc->getPage(proxy.getPage()))
            old->removeProxy(proxy.getProxyId());
    }
    proxy.place(page, composePosition);
}

void FTParagraph::addPartialProxy(int page, int lineStart, int lineEnd, double composePosition)
{
    proxies_.push_back(
        std::make_shared<FTParagraphProxy>(parentControl, this, page, lineStart, lineEnd, composePosition));
}

// An unknown id is ignored, so removing the same proxy twice does no harm.
void FTParagraph::removeProxy(int id)
{
    const auto it = std::find_if(proxies_.begin(), proxies_.end(),
                                 [id](const auto &proxy) { return proxy->getProxyId() == id; });
    if (it != proxies_.end())
        proxies_.erase(it);
}

FTParagraphProxy *FTParagraph::getProxyById(int id) const
{
    for (const auto &proxy : proxies_) {
        if (proxy->getProxyId() == id)
            return proxy.get();
    }
    return nullptr;
}

FTParagraphProxy *FTParagraph::getProxyItem(int index) const
{
    return proxies_.at(index).get();
}

bool FTParagraph::hasPageProxy(int page) const
{
    return std::any_of(proxies_.begin(), proxies_.end(),
                       [page](const auto &proxy) { return proxy->getPage() == page; });
}

int FTParagraph::getFirstProxyPage() const { return proxies_.at(0)->getPage(); }
// On an empty list size() - 1 wraps round to a huge index, and at() throws.
int FTParagraph::getLastProxyPage() const { return proxies_.at(proxies_.size() - 1)->getPage(); }

bool FTParagraph::getProxyLines(int available, int &lineStart, int &lineEnd, bool reset)
{
    if (reset)
        clearProxies(-1);
    const int last = getLineCount() - 1;
    lineStart = proxies_.empty() ? 0 : proxies_.back()->getLineEnd() + 1;
    if (last < lineStart)
        return false;
    lineEnd = last;
    double sum = 0;
    for (int i = lineStart; i <= last; ++i) {
        sum += lines_[i]->getLineHeight(true, 1.0);
        if (sum >= available) {
            if (i == lineStart)
                return false;
            lineEnd = i - 1;
            return true;
        }
    }
    return true;
}
