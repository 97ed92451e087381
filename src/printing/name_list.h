#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

// The simple name list "Kursnamensliste" of one course: numbered names with their class, a
// wide empty notes column and a narrow empty column, under a head with year group, half-year
// key, school year, course and teacher; the date and the end text below. A list longer than
// the page continues on further pages under the same head.
namespace Drucken {

// Starts the printout itself. Row spacing 0 stands for `FontSize` + 5.
void NamenslisteEinfach(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
                        int courseNumber, int rowSpacing, const QString &endText);

} // namespace Drucken
