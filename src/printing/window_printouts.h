#pragma once

#include "printing/pdf_output.h"
#include "printing/print_data.h"

#include <QList>
#include <QString>

// The printouts of the print window's page "Listen/Übersichten", each as one printout the
// print cycle draws for the preview and again for the printer. A printout for several courses
// or classes puts each on pages of its own, in list order.
namespace windowprintouts {

// "Teilnehmerliste", "Kursnamensliste", "Telefonkette" for each course; line spacing 0 stands
// for the print size + 5.
Drucken1::Printout participantLists(const PrintRun &run, const QList<int> &courses, int lineSpacing,
                                    const QString &endText);
Drucken1::Printout nameLists(const PrintRun &run, const QList<int> &courses, int lineSpacing, const QString &endText);
Drucken1::Printout telephoneChains(const PrintRun &run, const QList<int> &courses, bool withTelephone);

// "Übersicht: Kurse-Schüler" in the order of the popup's text; order "Klassen" draws one
// overview per class index (1 for the first class), none without one.
Drucken1::Printout courseStudentOverview(const PrintRun &run, const QString &order, const QList<int> &selectedCourses,
                                         const QList<int> &classIndexes);
// "Klassen - Kurslehrer".
Drucken1::Printout classTeacherTable(const PrintRun &run);
// "Kurse - Schülerzahlen": the half-year's courses ordered by subject code.
Drucken1::Printout courseCounts(const PrintRun &run);
// "Mitteilung" for the students, in list order.
Drucken1::Printout letters(const PrintRun &run, const QList<int> &students, bool support, const QString &startDate,
                           const QString &endText);

} // namespace windowprintouts
