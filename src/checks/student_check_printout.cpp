/*
 * Draws the findings as text lines on a page surface, turning a running line counter into a
 * vertical position and starting a new page when the counter reaches the page's last line.
 */
#include "student_check_printout.h"

#include "printing/page_layer.h"

#include <cmath>

namespace studentcheck {

namespace {

const QString Title = QStringLiteral("Kontrolle  -  Schülerdaten");

constexpr double FirstBaseline = 45;
constexpr double LineStep = 14;
constexpr double BottomMargin = 30;

double baseline(int line)
{
    return FirstBaseline + LineStep * line;
}

} // namespace

int lastLineOnPage(double pageHeight)
{
    return int(std::floor((pageHeight - BottomMargin - FirstBaseline) / LineStep));
}

void drawReport(Drucken1::PageSurface &g, double pageWidth, double pageHeight, const Findings &findings,
                const QString &schoolYear, const QString &date)
{
    using namespace Drucken1;
    SeiteEinrichten(g, pageWidth, pageHeight);
    Texteigenschaft(g);
    int line = 1;
    CntrPrinting1(g, 20, 550, 20, QStringLiteral("Schuljahr ") + schoolYear);
    RightPrinting1(g, 550, 20, QStringLiteral("Stand: ") + date);
    drawstring1(g, Title, 30, 35);
    for (const QString &surname : findings.missingGender) {
        ++line;
        drawstring1(g, QStringLiteral("m/w fehlt bei Schüler ") + surname, 60, baseline(line));
        if (line >= lastLineOnPage(pageHeight)) {
            neueSeite(g, pageWidth, pageHeight);
            line = -1;
            drawstring1(g, Title, 30, 25);
            Texteigenschaft(g);
        }
    }
    if (findings.deletedRecords > 0) {
        ++line;
        drawstring1(g, QStringLiteral("Leere Schülerdatensätze: gelöscht wurden ") + QString::number(findings.deletedRecords),
                    60, baseline(line));
    }
    if (line == 1) {
        line += 3;
        drawstring1(g, QStringLiteral("Keine Beanstandungen."), 45, baseline(line));
    }
}

} // namespace studentcheck
