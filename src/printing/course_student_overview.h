#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

#include <QList>

// The overview "Übersicht: Kurse-Schüler": courses side by side in columns, each headed by
// subject code, course label and teacher code and listing its participants, numbered, with
// their classes; bands of columns go down the page and continue on new pages, a band taller
// than the rest of a page continuing under repeated headings.
namespace Drucken {

struct CourseOverviewOrder {
    // "Klassen", "Auswahl", "Fächern" or "Lehrern" (any letter case), as the popup shows it.
    QString order;
    // Order "Auswahl": the selected course numbers in the course list's order.
    QList<int> selectedCourses;
    // Order "Klassen": the class index, 1 for the class with `KlasseID` "a".
    int classIndex = 0;
};

void KursUeb(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
             const CourseOverviewOrder &order);

} // namespace Drucken
