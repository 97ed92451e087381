/*
 * Starts printouts, breaks pages and draws text and lines given in page points, for printer and
 * preview alike. `printsettings` yields the page size and switches to preview mode;
 * `SeiteEinrichten` then gives the surface a fresh preview device, while in printer mode the
 * surface must already have one. The drawing helpers multiply by `factor` on the way to the
 * surface and divide measured widths by it on the way back. Text size is state of the surface, so
 * the order of size changes and drawing calls matters.
 */
#include "printing/page_layer.h"

#include "core/globals.h"
#include "printing/page_devices.h"
#include "settings/print_setup.h"

#include <QPageLayout>

#include <cmath>
#include <utility>

namespace Drucken1 {

namespace {

PreviewDeviceFactory &previewFactory()
{
    static PreviewDeviceFactory factory;
    return factory;
}

PageSetupDialog &pageSetupDialog()
{
    static PageSetupDialog dialog;
    return dialog;
}

std::function<void()> &beep()
{
    static std::function<void()> sound;
    return sound;
}

std::unique_ptr<PageDevice> previewDevice(double width, double height)
{
    if (previewFactory())
        return previewFactory()(width, height);
    return std::make_unique<PreviewPictures>(width, height);
}

// A page coordinate on the surface.
double scaled(double coordinate)
{
    // Truncated after scaling: 10.7 at factor 2 gives 21.4 and is drawn at 21.
    return std::trunc(coordinate * factor);
}

double pageWidthOf(const platform::Graphics &g, const QString &text)
{
    return g.stringWidth(text) / factor;
}

// Lowers the text size one page point at a time until the text fits, not below 7 points.
void shrinkToFit(platform::Graphics &g, const QString &text, double available)
{
    if (pageWidthOf(g, text) <= available)
        return;
    // An excess of less than one point is accepted. At factor 2 a size of 24 goes down through 22
    // and 20 and stops at 14, which is 7 points, even if the text is still too wide.
    while (pageWidthOf(g, text) >= available + 1 && g.state().textSize > 7 * factor)
        g.setTextSize(g.state().textSize - factor);
}

QString withoutStoredMargins(QString text)
{
    const auto replaceFirst = [&text](const QString &from, const QString &to) {
        const qsizetype at = text.indexOf(from);
        if (at >= 0)
            text.replace(at, from.size(), to);
    };
    replaceFirst(QStringLiteral("MarginLeft=2500"), QStringLiteral("MarginLeft=10"));
    replaceFirst(QStringLiteral("MarginTop=2500"), QStringLiteral("MarginTop=10"));
    return text;
}

} // namespace

PageDevice::~PageDevice() = default;

PageSurface::~PageSurface()
{
    finish();
}

void PageSurface::setDevice(std::unique_ptr<PageDevice> device)
{
    // The old device must end its last page before it is replaced.
    finish();
    device_ = std::move(device);
}

void PageSurface::finish()
{
    if (device_)
        device_->finish();
}

void setPreviewDeviceFactory(PreviewDeviceFactory factory)
{
    previewFactory() = std::move(factory);
}

void setPageSetupDialog(PageSetupDialog dialog)
{
    pageSetupDialog() = std::move(dialog);
}

void setBeep(std::function<void()> sound)
{
    beep() = std::move(sound);
}

void PageSetup()
{
    QString &setup = globalsModule::gThePrintSettings;
    if (!setup.isEmpty())
        setup = withoutStoredMargins(setup);
    if (!pageSetupDialog())
        return;
    // Cancelling keeps the setup text, with its margins already replaced above.
    if (const std::optional<QString> confirmed = pageSetupDialog()(setup))
        setup = withoutStoredMargins(*confirmed);
}

std::optional<PrinterSetup> printsettings()
{
    if (globalsModule::gThePrintSettings.isEmpty())
        PageSetup();
    const QString &text = globalsModule::gThePrintSettings;
    const std::optional<QPageLayout> layout =
        text.isEmpty() ? std::nullopt : DateiverwaltungUa::pageLayoutFromSetupText(text);
    // Reached when no text is stored even after the dialog, or when the text gives no layout; the
    // output mode then stays as it was.
    if (!layout) {
        if (beep())
            beep()();
        return std::nullopt;
    }
    globalsModule::gPrintOkay = false;
    const QSizeF size = layout->fullRect(QPageLayout::Point).size();
    return PrinterSetup{size.width(), size.height(), text};
}

std::optional<PrinterSetup> DruckerSetup()
{
    return printsettings();
}

namespace {

// Set while a printout of a sequence after the first starts: its start is a page break.
bool continuingSequence = false;

} // namespace

void drawInSequence(PageSurface &g, double width, double height, const QList<std::function<void(PageSurface &g)>> &printouts)
{
    for (qsizetype i = 0; i < printouts.size(); ++i) {
        // On the printer `SeiteEinrichten` does nothing, so the break between two printouts is
        // made here.
        if (i > 0 && globalsModule::gPrintOkay)
            neueSeite(g, width, height);
        // In preview the printout's own `SeiteEinrichten` makes the break. If the surface still
        // has no device there is no page to follow, and a normal start is needed.
        continuingSequence = i > 0 && !globalsModule::gPrintOkay && !g.isEmpty();
        printouts.at(i)(g);
        // Cleared for a printout that never called `SeiteEinrichten`, so that a later start is not
        // taken for a page break.
        continuingSequence = false;
    }
}

void SeiteEinrichten(PageSurface &g, double width, double height)
{
    // Reads and clears the flag in one step, so a single start uses it up.
    if (std::exchange(continuingSequence, false)) {
        neueSeite(g, width, height);
        return;
    }
    if (globalsModule::gPrintOkay)
        return;
    // Must come before the page list is reset: ending an old preview page stores its picture,
    // which would otherwise land in the new list.
    g.setDevice(nullptr);
    globalsModule::Seitenzahl = 1;
    globalsModule::bild = 0;
    globalsModule::p = QVector<QPicture>(2);
    // Created after `bild` is 0, because the preview device notes its slot when it starts a page.
    g.setDevice(previewDevice(width, height));
}

void neueSeite(PageSurface &g, double width, double height)
{
    if (globalsModule::gPrintOkay) {
        g.device()->nextPage(width, height);
        return;
    }
    // The finished page is stored before `bild` moves on, and the next page starts after it. The
    // second page thus has `bild` 1 and `Seitenzahl` 2, with a list of 3 entries.
    g.device()->finish();
    ++globalsModule::bild;
    ++globalsModule::Seitenzahl;
    globalsModule::p.resize(globalsModule::Seitenzahl + 1);
    g.device()->nextPage(width, height);
    Texteigenschaft(g);
}

// Does not set bold, so a head that switches it on has to switch it off again.
void Texteigenschaft(PageSurface &g)
{
    platform::Graphics &s = g.graphics();
    s.setTextFont(globalsModule::FontName);
    s.setForeColor(Qt::black);
    s.setTextSize(globalsModule::FontSize * factor);
    s.setPenWidth(0);
    s.setPenHeight(0);
}

void setSize(PageSurface &g, double points)
{
    g.graphics().setTextSize(points * factor);
}

void drawstring1(PageSurface &g, const QString &text, double x, double y)
{
    g.graphics().drawString(text, scaled(x), scaled(y));
}

void drawline1(PageSurface &g, double x1, double y1, double x2, double y2)
{
    g.graphics().drawLine(scaled(x1), scaled(y1), scaled(x2), scaled(y2));
}

void RightPrinting1(PageSurface &g, double x, double y, const QString &text)
{
    // The width is measured at the current size, so the size must be set before the call.
    drawstring1(g, text, std::trunc(x - pageWidthOf(g.graphics(), text)), y);
}

void CntrPrinting1(PageSurface &g, double x1, double x2, double y, const QString &text)
{
    // From 50 to 550 a text 100 wide starts at (601 - 100) / 2, truncated to 250.
    drawstring1(g, text, std::trunc((x1 + x2 + 1 - pageWidthOf(g.graphics(), text)) / 2), y);
}

void SpacePrinting1(PageSurface &g, double x, double y, double available, const QString &text)
{
    shrinkToFit(g.graphics(), text, available);
    drawstring1(g, text, x, y);
    setSize(g, globalsModule::FontSize);
}

void CntrSpacePrinting1(PageSurface &g, double x1, double x2, double y, const QString &text)
{
    shrinkToFit(g.graphics(), text, std::abs(x1 - x2) - 4);
    CntrPrinting1(g, x1, x2, y, text);
    setSize(g, globalsModule::FontSize);
}

QStringList wrappedLines(const platform::Graphics &g, const QString &text, double width)
{
    QStringList lines;
    QString normalized = text;
    // The pair is replaced first; otherwise "\r\n" would turn into two line ends.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalized.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The test for an empty line keeps a word that is too wide from leaving a blank line
            // before it.
            if (!line.isEmpty() && g.stringWidth(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        // Also adds the empty line of an empty paragraph, so blank lines in the text are kept and
        // an empty text counts as one line.
        lines << line;
    }
    return lines;
}

void druckeZusatz(PageSurface &g, const QString &text, double y, double width)
{
    platform::Graphics &s = g.graphics();
    const double x = scaled(globalsModule::RaLi + 45);
    double baseline = scaled(y + 20);
    // Already in surface units, so it is added to the scaled baseline without `factor`.
    const double lineHeight = s.textHeight();
    for (const QString &line : wrappedLines(s, text, scaled(width))) {
        s.drawString(line, x, baseline);
        baseline += lineHeight;
    }
}

double zusatzHeight(PageSurface &g, const QString &text, double width)
{
    const platform::Graphics &s = g.graphics();
    // Wraps exactly as `druckeZusatz` does; the two agree only if the text size is the same at
    // both calls.
    return 20 + wrappedLines(s, text, scaled(width)).size() * s.textHeight() / factor;
}

} // namespace Drucken1
