/*
 * Takes a printout from the page setup through an optional preview to the printer. run draws the
 * preview at scale 2.0 and the printer pages at 1.0, and a cancelled dialog ends it with false.
 * The scale and the user's answer travel in the globals Drucken1::factor and
 * globalsModule::gPrintOkay, so the order of the steps matters.
 */
#include "windows/print/print_cycle.h"

#include "core/globals.h"
#include "platform/dialogs.h"
#include "printing/page_devices.h"
#include "settings/print_setup.h"
#include "widgets/preview_pages.h"
#include "widgets/print_preview.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace printcycle {

namespace {

// Returns a reference to the one stored function, which lets setPrinterDialog replace it; the
// default is created at the first call.
std::function<bool(QPrinter &)> &printerDialog()
{
    static std::function<bool(QPrinter &)> dialog = [](QPrinter &printer) {
        QPrintDialog box(&printer);
        return box.exec() == QDialog::Accepted;
    };
    return dialog;
}

std::function<void()> &previewWindow()
{
    static std::function<void()> show = [] { PrintPreview::ShowModal(); };
    return show;
}

} // namespace

void setPrinterDialog(std::function<bool(QPrinter &printer)> dialog)
{
    printerDialog() = std::move(dialog);
}

void setPreviewWindow(std::function<void()> show)
{
    previewWindow() = std::move(show);
}

std::optional<QString> pageSetupDialog(const QString &setupText)
{
    QPrinter printer;
    // When the text yields no layout, the dialog starts from the printer's default one.
    if (const std::optional<QPageLayout> layout = DateiverwaltungUa::pageLayoutFromSetupText(setupText))
        printer.setPageLayout(*layout);
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return DateiverwaltungUa::printSetupText(printer.pageLayout());
}

void installPlatformDialogs()
{
    Drucken1::setPageSetupDialog(pageSetupDialog);
    Drucken1::setBeep([] { QApplication::beep(); });
}

bool run(const Runs &runs, bool preview)
{
    const std::optional<Drucken1::PrinterSetup> setup = Drucken1::printsettings();
    if (!setup)
        return false;
    if (preview) {
        Drucken1::factor = 2.0;
        {
            Drucken1::PageSurface g;
            runs.preview(g, setup->pageWidth, setup->pageHeight);
        }
        if (preview::pageCount(globalsModule::p) == 0) {
            tellNothingToPrint();
            return false;
        }
        previewWindow()();
        if (!globalsModule::gPrintOkay)
            return false;
    } else {
        // Without a preview there is no window in which to confirm, so the request itself counts
        // as consent.
        globalsModule::gPrintOkay = true;
    }
    // factor is global and may still be 2.0 from the preview just drawn or from an earlier cycle
    // that stopped there.
    Drucken1::factor = 1.0;

    QPrinter printer;
    // Coordinates then start at the paper's edge instead of the printable area, matching the
    // fullRect size used below.
    printer.setFullPage(true);
    if (const std::optional<QPageLayout> layout = DateiverwaltungUa::pageLayoutFromSetupText(setup->setupText))
        printer.setPageLayout(*layout);
    if (!printerDialog()(printer))
        return false;
    // Read after the dialog, since the user may have changed paper or orientation there; the sizes
    // in setup served the preview.
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size();
    auto pages = std::make_unique<Drucken1::PagedDevicePages>(printer);
    if (!pages->isActive())
        return false;
    Drucken1::PageSurface g(std::move(pages));
    runs.printer(g, page.width(), page.height());
    return true;
}

void tellNothingToPrint()
{
    platform::dialogs().message(QStringLiteral("Es gibt nichts zu drucken."));
}

bool run(const Drucken1::Printout &printout, bool preview)
{
    return run(Runs{printout, printout}, preview);
}

} // namespace printcycle
