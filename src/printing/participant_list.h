#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

// The participant list "Kursteilnehmerliste" of one course: a head with the school year,
// year group, course, place, start and teacher, and a table with one numbered row per
// member (name and class, attendance columns, numbered and empty columns, remarks), the end
// text below. A list longer than the page continues on further pages under the same head.
namespace Ausdrucke {

// Starts the printout itself (in preview mode the page list starts afresh). Line spacing 0
// stands for `FontSize` + 5.
void Teilnehmer(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
                int courseNumber, int lineSpacing, const QString &endText);

// The title of a course in the participant list: "Neigungskurs: ", "Projektkurs: ",
// "Forscherkurs: " or "Förderkurs: ", the subject's name and the course label.
QString participantListTitle(const WorkingContext &context, const QString &subjectName, const QString &label);

} // namespace Ausdrucke
