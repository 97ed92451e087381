#pragma once

#include "core/globals.h"
#include "platform/graphics.h"

#include <QPainter>
#include <QPicture>
#include <QString>

// A printout drawn into the preview page list the way the page routines draw it: one
// recorded page per slot of `globalsModule::p`, each as large as the page at the drawing
// scale, and one empty slot behind the last page.
namespace sampleprintout {

inline constexpr double PageWidth = 595;    // A4 in points
inline constexpr double PageHeight = 842;
inline constexpr double Margin = 56;
inline constexpr double LineHeight = 14;

// One page with a heading, `lines` lines of a participant list and the page number. At
// `factor` 2.0 it is 1190 x 1684 pixels.
inline QPicture page(int number, int lines, double factor = 2.0)
{
    const int width = int(PageWidth * factor);
    const int height = int(PageHeight * factor);
    QPicture picture;
    {
        QPainter painter(&picture);
        // One unit of the surface is one pixel of the page.
        platform::PainterGraphics g(&painter, width, height, 72.0 / picture.logicalDpiX());
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(14 * factor);
        g.setBold(true);
        g.drawString(QStringLiteral("Kursteilnehmerliste"), Margin * factor, (Margin + 14) * factor);
        g.setBold(false);
        g.setTextSize(10 * factor);
        g.drawString(QStringLiteral("Kurs: Theater 1   Lehrer: Frau Albers   Schuljahr 2015/2016"), Margin * factor,
                     (Margin + 34) * factor);
        g.setPenWidth(factor);
        g.setPenHeight(factor);
        g.drawLine(Margin * factor, (Margin + 42) * factor, (PageWidth - Margin) * factor, (Margin + 42) * factor);
        for (int line = 0; line < lines; ++line) {
            const double y = (Margin + 60 + line * LineHeight) * factor;
            g.drawString(QStringLiteral("%1.").arg(line + 1), Margin * factor, y);
            g.drawString(QStringLiteral("Schüler %1, Vorname").arg(number * 100 + line), (Margin + 30) * factor, y);
            g.drawString(QStringLiteral("9%1").arg(QChar(u'a' + line % 4)), (Margin + 260) * factor, y);
            g.drawRect((Margin + 320) * factor, y - 9 * factor, 150 * factor, 12 * factor);
        }
        g.drawString(QStringLiteral("Seite %1").arg(number), (PageWidth / 2 - 20) * factor, (PageHeight - 30) * factor);
    }
    picture.setBoundingRect(QRect(0, 0, width, height));
    return picture;
}

// Puts a printout of `pages` pages into the preview page list.
inline void fillPageList(int pages, int lines, double factor = 2.0)
{
    globalsModule::p = QVector<QPicture>(pages + 1);
    for (int index = 0; index < pages; ++index)
        globalsModule::p[index] = page(index + 1, lines, factor);
    globalsModule::Seitenzahl = pages;
    globalsModule::bild = pages - 1;
}

} // namespace sampleprintout
