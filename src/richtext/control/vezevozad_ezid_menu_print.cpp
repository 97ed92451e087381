/*
 * Shows the contextual menu that the host fills, and prints the document. Printing goes from the
 * dialog to a print job, and from there to the overload that draws on any Graphics. That one
 * borrows the control's own document: it lays it out in page view at the printer's page size,
 * draws the pages and puts the earlier view back, even when drawing throws.
 */
#include "richtext/control/vezevozad_ezid.h"

#include "richtext/model/ft_document.h"
#include "platform/dialogs.h"
#include "platform/graphics.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <utility>

// The contextual menu and printing.

void VezevozadEzid::contextMenuEvent(QContextMenuEvent *event)
{
    // Whatever happens below, the press that opened the menu is over.
    inMouseDownEvent_ = false;
    inMouseDrag_ = false;
    if (!doc_ || !ConstructContextualMenu)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ContextualMenu"));
    const QPoint at = event->pos();
    // The host's false, or a menu left without entries, means that no menu opens.
    if (!ConstructContextualMenu(menu, at.x(), at.y()) || menu.isEmpty())
        return;
    // exec waits until the menu closes and gives null when it was dismissed, so the host hears
    // only of a real choice.
    if (QAction *chosen = menu.exec(event->globalPos()); chosen && ContextualMenuAction)
        ContextualMenuAction(*chosen);
    event->accept();
}

// A negative firstPage takes both ends of the range from the job, whatever lastPage says.
void VezevozadEzid::print(platform::PrintJob &job, int firstPage, int lastPage)
{
    if (firstPage < 0) {
        firstPage = job.firstPage;
        lastPage = job.lastPage;
    }
    print(job.graphics(), job.setup, firstPage, lastPage, [&job] { job.nextSheet(); });
}

// False covers a missing document, a cancelled dialog and a failed job; only the last is told to
// the user.
bool VezevozadEzid::printWithDialog(const std::optional<QPageLayout> &pageLayout)
{
    if (!doc_)
        return false;
    std::unique_ptr<platform::PrintJob> job = platform::dialogs().choosePrinter(QStringLiteral("Drucken"), pageLayout);
    if (!job)
        return false;
    print(*job, -1, -1);
    if (job->finish())
        return true;
    platform::dialogs().message(QStringLiteral("Der Text konnte nicht gedruckt werden."),
                                QStringLiteral("Der Drucker hat den Auftrag nicht angenommen."));
    return false;
}

void VezevozadEzid::print(platform::Graphics &g, const PrinterSetup &setup, int firstPage, int lastPage,
                          const std::function<void()> &nextSheet)
{
    if (!doc_)
        return;
    // Printing lays the document out in page view on the printer's page, then returns to the
    // view, page size and margins it had. It changes no text, so it reports none.
    const int viewState = Mode == PageView ? 0 : Mode == NormalView ? 1 : 2;
    const DisplayMargins margins = doc_->getDisplayMargins();
    // The handler is taken out for as long as the layout is changed, and comes back in restore
    // only after the view has been set again.
    const auto textChanged = std::exchange(TextChanged, nullptr);
    if (viewState == 2)
        doc_->setMargins(EditViewPrintMargin, EditViewPrintMargin, EditViewPrintMargin, EditViewPrintMargin);
    const bool previous = setInhibitUpdates(true);
    setPageViewMode();
    doc_->markAllParagraphsDirty();
    doc_->compose();
    doc_->finishPagination();
    const double pageWidth = doc_->getPageWidth();
    const double pageHeight = doc_->getPageHeight();
    const auto restore = [&] {
        doc_->setPageSize(pageWidth, pageHeight);
        if (viewState == 0)
            setPageViewMode();
        else if (viewState == 1)
            setNormalViewMode();
        else
            setEditViewMode(margins.top, margins.bottom, margins.left, margins.right);
        TextChanged = textChanged;
        setInhibitUpdates(previous);
        updateFull();
    };
    try {
        doc_->setPageSize(setup.printableWidth / setup.resolution, setup.printableHeight / setup.resolution);
        const int pages = doc_->getNumberOfPages();
        // Callers count pages from 1, the document from 0: pages 2 to 4 of 10 become 1 to 3. A
        // first page without a last prints to the end, and a last page below 1 does the same, so
        // -1 and -1 print everything.
        if (firstPage >= 0 && lastPage < 0)
            lastPage = pages;
        const int first = std::max(firstPage - 1, 0);
        int last = std::min(lastPage - 1, pages - 1);
        if (last < 0)
            last = pages - 1;
        doc_->print(g, setup, first, last, nextSheet);
    } catch (...) {
        // The control must not stay in the printer's layout, with updates inhibited and
        // TextChanged unset, when drawing fails; the caller still gets the exception.
        restore();
        throw;
    }
    restore();
}
