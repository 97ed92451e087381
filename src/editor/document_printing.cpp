/*
 * Paints a document onto a paged device, sheet by sheet, and offers the same for a printer chosen
 * in a dialog. All measures are passed on in points, 72 to the inch. The document drives the
 * paging and calls back at each page change, where the finished page gets its number before the
 * next sheet starts.
 */
#include "editor/document_printing.h"

#include "editor/page_number.h"

#include "richtext/model/ft_document.h"

#include "platform/graphics.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <limits>

bool printDocument(FTDocument &document, QPagedPaintDevice &device, int firstPage, int lastPage)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QPageLayout layout = device.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    PrinterSetup setup;
    setup.resolution = 72;
    setup.printableWidth = printable.width();
    setup.printableHeight = printable.height();
    setup.paperWidth = paper.width();
    setup.paperHeight = paper.height();
    // Positions count from the printable area's corner, so the paper's corner is negative: an
    // unprintable edge of 18 points gives -18.
    setup.paperLeft = -printable.left();
    setup.paperTop = -printable.top();
    platform::PainterGraphics g(&painter, printable.width(), printable.height());
    // The number stands where it stands on the paper of the document's own margins.
    const PageNumberPlace place{paper.width() / 72, paper.height() / 72, document.getRightMargin(),
                                document.getBottomMargin()};
    int page = std::max(firstPage, 0);
    document.print(g, setup, firstPage, lastPage, [&] {
        drawPageNumber(g, place, page, setup.paperLeft, setup.paperTop, 1.0);
        ++page;
        device.newPage();
    });
    // The callback runs only between pages, so the last page still lacks its number.
    drawPageNumber(g, place, page, setup.paperLeft, setup.paperTop, 1.0);
    return painter.end();
}

// Pages 2 to 4 in the dialog become 1 to 3 here; an end before the start prints the start page
// alone.
void printWithDialog(FTDocument &document, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog counts pages from 1; an empty range prints every page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        printDocument(document, printer, printer.fromPage() - 1, std::max(printer.fromPage(), printer.toPage()) - 1);
    else
        printDocument(document, printer);
}
