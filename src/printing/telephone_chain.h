#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

// The telephone chain "Telefonkette" of one course: the members in alphabetical order in a
// tree of 31 boxes in 5 levels, each box linked to the two boxes it passes the message on
// to; optionally with each member's telephone number. Names are printed as stored. A course
// with more than 31 members continues with a further tree on the next page.
namespace Drucken {

inline constexpr int ChainBoxes = 31;

void Telefk(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, int courseNumber,
            bool withTelephone);

} // namespace Drucken
