/*
 * Draws one numbered member row and works out how many such rows a page holds, both in page
 * points.
 */
#include "printing/member_rows.h"

#include "core/globals.h"

#include <algorithm>

namespace printrows {

void drawMemberRow(Drucken1::PageSurface &g, const printdata::Member &member, int number, double y,
                   const MemberColumns &c)
{
    using namespace Drucken1;
    const int size = globalsModule::FontSize;
    setSize(g, size - 2);
    RightPrinting1(g, c.left + c.nameX - 2, y, QString::number(number) + QLatin1Char('.'));
    const printdata::NameAndClass parts = printdata::splitNameAndClass(member.nameWithClass());
    // This leaves the size at `FontSize`, so the class's size has to be set after it.
    SpacePrinting1(g, c.left + c.nameX, y, c.nameWidth, parts.name);
    setSize(g, size + c.classSizeOffset);
    if (!parts.schoolClass.isEmpty())
        RightPrinting1(g, c.left + c.classRight, y, parts.schoolClass);
    setSize(g, size);
    drawline1(g, c.left + 45, y + 2, c.left + 550, y + 2);
}

// With the first baseline at 117, rows 15 apart, 842 points of height and 60 kept free, 665 / 15
// truncates to 44; the first row makes it 45.
int rowsPerPage(double pageHeight, double firstBaseline, double rowHeight, double below)
{
    return std::max(1, int((pageHeight - below - firstBaseline) / rowHeight) + 1);
}

} // namespace printrows
