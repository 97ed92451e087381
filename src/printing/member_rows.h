#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

// A numbered member row of the course lists: the number ending 2 points before the name, the
// name (surname, comma, first name) shrunk to its column, the class ending at its edge, and
// a rule 2 points under the row.
namespace printrows {

struct MemberColumns {
    double left;          // x of the page's left margin
    double nameX;         // from the margin
    double nameWidth;
    double classRight;    // from the margin
    int classSizeOffset;  // the class's size: `FontSize` + this
};

void drawMemberRow(Drucken1::PageSurface &g, const printdata::Member &member, int number, double y,
                   const MemberColumns &columns);

// The rows that fit on a page from `firstBaseline` on, `rowHeight` apart, when the page must
// keep `below` points free under the last row; at least one.
int rowsPerPage(double pageHeight, double firstBaseline, double rowHeight, double below);

} // namespace printrows
