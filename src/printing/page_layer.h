#pragma once

#include "platform/graphics.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPageLayout;

// The page layer every printout draws through: the start of a printout and the page break
// for both outputs (printer pages or preview page pictures), the standard text settings and
// the helpers that draw text and lines in page points at the drawing scale `factor`.
//
// Output mode and preview pages are the program-wide `globalsModule::gPrintOkay`,
// `globalsModule::p`, `bild` and `Seitenzahl`; a printer run is handed its surface by the
// caller, a preview run gets its pages from `SeiteEinrichten`.
namespace Drucken1 {

// The room kept free at the foot of a list page: rows stop above it.
inline constexpr double FootMargin = 20;

// Surface units per page point: 2.0 for preview pictures, 1.0 for the printer.
inline double factor = 1.0;

// Where the pages of one printout go.
class PageDevice {
public:
    virtual ~PageDevice();
    // The surface of the current page.
    virtual platform::Graphics &graphics() = 0;
    // Moves on to a new page of the given size in points.
    virtual void nextPage(double widthPoints, double heightPoints) = 0;
    // Ends the last page; the device draws nothing more.
    virtual void finish() {}
};

// The page surface a printout draws on, handed around by reference: starting a preview and
// every preview page break replace its device.
class PageSurface {
public:
    PageSurface() = default;
    explicit PageSurface(std::unique_ptr<PageDevice> device) : device_(std::move(device)) {}
    ~PageSurface();
    PageSurface(PageSurface &&) = default;
    PageSurface &operator=(PageSurface &&) = default;

    bool isEmpty() const { return !device_; }
    platform::Graphics &graphics() { return device_->graphics(); }
    PageDevice *device() const { return device_.get(); }
    void setDevice(std::unique_ptr<PageDevice> device);
    // Ends the last page (a preview page then stands in the page list).
    void finish();

private:
    std::unique_ptr<PageDevice> device_;
};

// Makes the device of a preview run at the current scale; the default draws recorded page
// pictures into `globalsModule::p`. Tests install a recording form; nullptr restores.
using PreviewDeviceFactory = std::function<std::unique_ptr<PageDevice>(double widthPoints, double heightPoints)>;
void setPreviewDeviceFactory(PreviewDeviceFactory factory);

// The page-setup dialog on a stored setup text: the confirmed setup text, or nothing when
// the user cancelled. The window layer installs it; without one every setup is cancelled.
using PageSetupDialog = std::function<std::optional<QString>(const QString &setupText)>;
void setPageSetupDialog(PageSetupDialog dialog);
// The system beep; the window layer installs it.
void setBeep(std::function<void()> beep);

// The printer setup of a print run: the page layout of the stored setup text.
struct PrinterSetup {
    double pageWidth = 0;    // points
    double pageHeight = 0;
    QString setupText;
};

// Runs the page-setup dialog on `gThePrintSettings` (with the stored margins 2500 turned
// into 10 before and after the dialog).
void PageSetup();
// The printer setup of the stored setup text (asking for one first when none is stored);
// sets preview mode. Nothing, after a beep, when there is still no setup.
std::optional<PrinterSetup> printsettings();
std::optional<PrinterSetup> DruckerSetup();

// Start of a printout: in preview mode the page list starts afresh with page 1, whose
// surface `g` now is; in printer mode nothing happens.
void SeiteEinrichten(PageSurface &g, double width, double height);
// Draws several printouts that each start their own printout as one run: each after the first
// begins on a new page (in preview mode a further preview page instead of a new page list).
void drawInSequence(PageSurface &g, double width, double height, const QList<std::function<void(PageSurface &g)>> &printouts);
// Page break: the printer moves to its next page; a preview adds a page picture and
// applies the standard text settings to it.
void neueSeite(PageSurface &g, double width, double height);
// Font `FontName`, black, size `FontSize` × factor, pen width 0.
void Texteigenschaft(PageSurface &g);

// Sets the text size to `points` × factor.
void setSize(PageSurface &g, double points);

// Text and lines in page points, each coordinate drawn at trunc(c × factor).
void drawstring1(PageSurface &g, const QString &text, double x, double y);
void drawline1(PageSurface &g, double x1, double y1, double x2, double y2);
// Text that ends at x.
void RightPrinting1(PageSurface &g, double x, double y, const QString &text);
// Text centred between x1 and x2 (either order).
void CntrPrinting1(PageSurface &g, double x1, double x2, double y, const QString &text);
// Text at x, printed smaller (one point at a time down to 7) until it fits the width;
// afterwards the size is `FontSize` × factor.
void SpacePrinting1(PageSurface &g, double x, double y, double available, const QString &text);
// Text centred between x1 and x2, shrunk to their distance less 4 points.
void CntrSpacePrinting1(PageSurface &g, double x1, double x2, double y, const QString &text);
// The end text wrapped to `width` points, first baseline at (`RaLi` + 45, y + 20).
void druckeZusatz(PageSurface &g, const QString &text, double y, double width);
// The height in points that `druckeZusatz` takes below y at the surface's current size: the
// 20 points above the first baseline and one line height per wrapped line.
double zusatzHeight(PageSurface &g, const QString &text, double width);

// The lines of a text wrapped to `width` surface units at the surface's current font: breaks
// at the text's own line ends and between words; a word wider than the width stands alone.
QStringList wrappedLines(const platform::Graphics &g, const QString &text, double width);

} // namespace Drucken1
