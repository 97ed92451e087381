/*
 * Prints a window as a picture. The picture is taken before the dialogs open, then drawn once for
 * each copy by a function that works on any paged device.
 */
#include "app/window_print.h"

#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

void printWindowPicture(QWidget &window)
{
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPageSetupDialog setup(&printer);
    if (setup.exec() != QDialog::Accepted)
        return;
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The copies are drawn here, one page each, so the printer makes one of each page.
    const int copies = printer.copyCount();
    // With three copies, leaving the count at 3 would print three of each of the three pages
    // drawn.
    printer.setCopyCount(1);
    printPictureCopies(printer, picture, copies);
}

void printPictureCopies(QPagedPaintDevice &device, const QImage &picture, int copies)
{
    QPainter painter(&device);
    const QRect area(0, 0, device.width(), device.height());
    for (int copy = 1; copy <= copies; ++copy) {
        // The painter starts on the first page, so three copies need two page breaks.
        if (copy > 1)
            device.newPage();
        painter.drawImage(area, picture);
    }
}
