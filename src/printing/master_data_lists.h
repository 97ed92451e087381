#pragma once

#include "printing/master_data_inputs.h"
#include "printing/page_layer.h"
#include "printing/pdf_output.h"
#include "printing/print_data.h"

#include <QList>
#include <QPair>

// The list printouts of the master-data window: all subjects, the year group's subjects, the
// abbreviation list, the teacher list and the window's course list. Each continues on
// numbered or headed following pages.
namespace LeFaKlaKu {

// All subjects, ordered by "Fachname", "Fachkürzel" or "Bereichen" (kind, then name), as the
// popup shows it. Draws on the page the caller started.
void drawF(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const QString &order);
// The subjects of the year group's list of the working area, in list order. Draws on the
// page the caller started.
void drawF3(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight);
// The abbreviation list: the rows (code, name) of the window's subject list. Starts the
// printout itself.
void DrawF2(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
            const QList<QPair<QString, QString>> &rows);
// The teachers in two blocks side by side, ordered by "Namen" or "Lehrerkürzel", or the
// year group's teacher codes without a teacher ("Kürzel ohne Namen"). Starts the printout.
void drawL(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const QString &order);
// The window's course list: rows (course name, teacher code). Draws on the page the caller
// started.
void drawK2(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
            const QList<QPair<QString, QString>> &rows);

using ListInputs = masterdatalists::ListInputs;

// The printout of a print button's kind, as the window's print cycle draws it (the page
// started first for the lists that draw on a started page): 1 teachers, 2 all subjects,
// 3 abbreviations, 5 course overview, 6 course list, 7 the year group's subjects; nothing for
// any other kind.
std::optional<Drucken1::Printout> printoutOfKind(int kind, const PrintRun &run, const ListInputs &inputs);

} // namespace LeFaKlaKu
