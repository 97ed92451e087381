#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

// The half-year course overview: per course of the year group, half-year and kind its
// name, teacher code, member count, place and time, under a title with the school year and
// the date; numbered following pages.
namespace Ausdrucke {

// Draws on the page the caller started and adds pages itself. `sortText` "Klassen" (any
// letter case) lists the courses under each class open to them; "FachKuerzel" or
// "LehrerKuerzel" sort by that column; any other text keeps the database's order.
void drawKurse(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
               const QString &sortText);

} // namespace Ausdrucke
