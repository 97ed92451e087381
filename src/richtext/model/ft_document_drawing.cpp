#include "richtext/model/ft_document.h"

#include "richtext/model/ft_page.h"
#include "richtext/model/ft_paragraph.h"
#include "richtext/model/ft_paragraph_proxy.h"
#include "richtext/model/rich_text_control.h"
#include "platform/graphics.h"

#include <cmath>

// Drawing a page, printing, and finding pictures on pages.

void FTDocument::drawPage(platform::Graphics &g, int page, double scale, bool printing)
{
    FTPage *p = getPage(page);
    g.setForeColor(pageBackgroundColor_);
    g.fillRect(0, 0, getPageWidthLength() * scale, getPageHeightLength() * scale);
    if (!p)
        return;
    p->drawPageViewMode(g, printing ? nullptr : insertionPoint_.get(), printing, scale);
}

namespace {

// Puts the document's page size, margins and zoom back when printing ends, however it ends.
class PrintLayoutGuard {
public:
    explicit PrintLayoutGuard(FTDocument &document)
        : document_(document), size_(document.getDocumentMargins()), margins_(document.getDisplayMargins()),
          zoom_(document.parentControl->zoom)
    {
    }
    ~PrintLayoutGuard()
    {
        document_.setDocumentMargins(size_);
        document_.setMargins(margins_);
        document_.parentControl->zoom = zoom_;
        try {
            document_.compose();
        } catch (...) {
            // The screen layout is rebuilt by the next composition; the geometry is back.
        }
    }
    PrintLayoutGuard(const PrintLayoutGuard &) = delete;
    PrintLayoutGuard &operator=(const PrintLayoutGuard &) = delete;

private:
    FTDocument &document_;
    DocumentMargins size_;
    DisplayMargins margins_;
    double zoom_;
};

} // namespace

void FTDocument::print(platform::Graphics &g, const PrinterSetup &setup, int firstPage, int lastPage,
                       const std::function<void()> &nextSheet)
{
    PrintLayoutGuard guard(*this);
    const double res = setup.resolution;
    const DisplayMargins saved = margins_;
    parentControl->zoom = 1.0;
    setPageSize(setup.printableWidth / res, setup.printableHeight / res);
    const double left = std::abs(setup.paperLeft);
    const double top = std::abs(setup.paperTop);
    setMargins(printOffset_.left + saved.left - left / res,
               printOffset_.right + saved.right - (setup.paperWidth - setup.printableWidth - left) / res,
               printOffset_.top + saved.top - top / res,
               printOffset_.bottom + saved.bottom - (setup.paperHeight - setup.printableHeight - top) / res);
    const double printScale = res / 72;
    markAllParagraphsDirty();
    compose();
    firstPage = std::max(firstPage, 0);
    lastPage = std::min(lastPage, getNumberOfPages() - 1);
    for (int i = firstPage; i <= lastPage; ++i) {
        if (i != firstPage && nextSheet)
            nextSheet();
        drawPage(g, i, printScale, true);
    }
}

int FTDocument::findPageContainingPicture(const FTPicture *picture) const
{
    for (int i = 0; i < getNumberOfPages(); ++i) {
        if (pages_[i]->containsPicture(picture))
            return i;
    }
    return -1;
}
