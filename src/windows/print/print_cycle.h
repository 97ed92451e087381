#pragma once

#include "printing/page_layer.h"
#include "printing/pdf_output.h"

#include <functional>
#include <optional>

class QPrinter;

// The print cycle every window runs for a printout: the printer setup from the stored setup
// text; with a preview one run at scale 2.0 into preview pages and the modal preview window;
// when the user prints (from the preview or at once), the printer dialog and a second run of
// the same printout at scale 1.0 on the printer's pages.
namespace printcycle {

struct Runs {
    Drucken1::Printout preview;   // the preview run
    Drucken1::Printout printer;   // the printer run (may draw more, e.g. every selected course)
};

// Runs the cycle; true when the printout went to the printer. Without a printer setup (no
// stored one and the page-setup dialog cancelled) nothing is drawn; a preview without a page
// says that there is nothing to print.
bool run(const Runs &runs, bool preview);
// The same printout for preview and printer.
bool run(const Drucken1::Printout &printout, bool preview);

// Tells the user that the printout chosen has nothing to print.
void tellNothingToPrint();

// The dialogs of the cycle, replaceable by tests: the printer dialog (true: print) and the
// preview window shown modally.
void setPrinterDialog(std::function<bool(QPrinter &printer)> dialog);
void setPreviewWindow(std::function<void()> show);

// The page-setup dialog on a stored setup text: the confirmed setup text, or nothing when the
// user cancelled.
std::optional<QString> pageSetupDialog(const QString &setupText);
// Installs the page-setup dialog and the system beep into the page layer.
void installPlatformDialogs();

} // namespace printcycle
