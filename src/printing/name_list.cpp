/*
 * Prints one course's members as numbered rows between two column lines. Course, subject and
 * teacher are looked up once; the head is then drawn and answers the y from which the rows are
 * counted. When a page is full its column lines are drawn, and the next page begins with the same
 * head. Date and end text follow the last row.
 */
#include "printing/name_list.h"

#include "core/globals.h"
#include "core/name_lookups.h"
#include "printing/member_rows.h"

namespace Drucken {

namespace {

using Drucken1::PageSurface;
using globalsModule::FontSize;


// The area is tested first, so outside area 1 a research course is headed "Förderkurs" too.
QString title(const WorkingContext &context, const QString &subjectName, const QString &label)
{
    if (context.area != 1)
        return QStringLiteral("Förderkurs: ") + subjectName + QLatin1Char(' ') + label;
    if (printdata::isResearchCourse(subjectName))
        return QStringLiteral("Forscherkurs: ") + printdata::researchName(subjectName) + QLatin1Char(' ') + label;
    return QStringLiteral("Kurs: ") + subjectName + QLatin1Char(' ') + label;
}

// The head; answers the table's top T.
double drawHead(PageSurface &g, const PrintRun &run, const printdata::Course &course, const QString &subjectName,
                const QString &teacherName)
{
    using namespace Drucken1;
    const double left = globalsModule::RaLi;
    double y = globalsModule::RaOb + 15;
    setSize(g, FontSize);
    g.graphics().setBold(false);
    drawstring1(g, QStringLiteral("Jahrgang ") + run.context.yearGroup + QLatin1Char('/') + run.context.halfYearKey,
                left + 50, y);
    RightPrinting1(g, left + 550, y, QStringLiteral("Schuljahr ") + run.context.schoolYear);
    g.graphics().setBold(true);
    setSize(g, FontSize + 4);
    y += 29;
    drawstring1(g, title(run.context, subjectName, course.label), left + 50, y);
    y += 20;
    drawstring1(g, teacherName, left + 50, y);
    g.graphics().setBold(false);
    setSize(g, FontSize);
    y += 8;
    drawline1(g, left + 45, y, left + 550, y);
    // The steps 15, 29, 20 and 8 make this `RaOb` + 72; bold is off and the size is `FontSize`
    // again for what follows.
    return y;
}

// Needs the final number of rows on the page, so it is called once the page is full or the list
// has ended.
void drawColumnLines(PageSurface &g, double top, int rows, double rowHeight)
{
    const double left = globalsModule::RaLi;
    for (const double x : {215.0, 515.0})
        Drucken1::drawline1(g, left + x, top, left + x, top + rows * rowHeight + 20);
}

} // namespace

void NamenslisteEinfach(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, int courseNumber,
                        int rowSpacing, const QString &endText)
{
    using namespace Drucken1;
    SeiteEinrichten(g, pageWidth, pageHeight);
    Texteigenschaft(g);
    // When no course is found, an empty one stands in and the head is still printed.
    const printdata::Course course = printdata::course(run.db, courseNumber).value_or(printdata::Course{});
    const QString subjectName = globalsModule::Fachname(run.db, course.subject);
    const QString teacherName = globalsModule::lehrername(run.db, course.teacher);
    const double top = drawHead(g, run, course, subjectName, teacherName);
    const double rowHeight = rowSpacing == 0 ? FontSize + 5 : rowSpacing;

    const QList<printdata::Member> members = printdata::members(run.db, courseNumber);
    // Without members the page has its head alone, with no column lines, date or end text.
    if (members.isEmpty())
        return;
    // The column lines end 20 points under the last row and the date stands 40 under it.
    const int rowsPerPage = printrows::rowsPerPage(pageHeight, top + rowHeight, rowHeight, Drucken1::FootMargin + 40);
    // The class ends at 213, 2 points before the column line at 215.
    const printrows::MemberColumns columns{double(globalsModule::RaLi), 62, 143, 213, 0};
    int onPage = 0;
    double pageTop = top;
    for (int k = 1; k <= members.size(); ++k) {
        // Tested before a row is drawn, so a list that exactly fills a page adds no empty page
        // after it. With the top at 102, rows 15 apart and 842 points of height, 45 rows fit: the
        // last stands at 777 and the date at 817.
        if (onPage == rowsPerPage) {
            drawColumnLines(g, pageTop, onPage, rowHeight);
            neueSeite(g, pageWidth, pageHeight);
            // In printer mode `neueSeite` does not apply the standard settings, so they are set
            // here.
            Texteigenschaft(g);
            pageTop = drawHead(g, run, course, subjectName, teacherName);
            onPage = 0;
        }
        ++onPage;
        printrows::drawMemberRow(g, members.at(k - 1), k, pageTop + onPage * rowHeight, columns);
    }
    drawColumnLines(g, pageTop, onPage, rowHeight);
    const double bottom = pageTop + onPage * rowHeight;
    RightPrinting1(g, globalsModule::RaLi + 550, bottom + 40, run.todayText());
    // `druckeZusatz` adds 20 points itself, so the first line stands 30 under the date.
    if (!endText.isEmpty())
        druckeZusatz(g, endText, bottom + 50, 450);
}

} // namespace Drucken
