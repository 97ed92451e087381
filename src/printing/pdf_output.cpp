/*
 * Runs a printout callback against a PDF writer at 300 dpi, switching the global scale and print
 * mode for the call and putting both back afterwards.
 */
#include "printing/pdf_output.h"

#include "core/globals.h"
#include "printing/page_devices.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace Drucken1 {

bool printToPdf(const QString &path, double pageWidth, double pageHeight, const Printout &printout)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(pageWidth, pageHeight), QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    const double savedFactor = factor;
    const bool savedMode = globalsModule::gPrintOkay;
    factor = 1.0;
    globalsModule::gPrintOkay = true;
    bool ok = false;
    {
        // The state is read before the surface takes over the pages; the block ends the surface
        // while the writer and printer mode still stand.
        auto pages = std::make_unique<PagedDevicePages>(writer);
        ok = pages->isActive();
        PageSurface g(std::move(pages));
        if (ok)
            printout(g, pageWidth, pageHeight);
    }
    factor = savedFactor;
    globalsModule::gPrintOkay = savedMode;
    return ok;
}

} // namespace Drucken1
