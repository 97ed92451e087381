/*
 * Prints a course's participant list: a head with absence columns, numbered member rows and the
 * vertical rules around them. `Teilnehmer` loads the course and fixes a `Layout` that the drawing
 * functions share, so head, rows and rules line up. Rows are drawn first and the rules after them,
 * because the rules' length depends on how many rows the page received. `TeilnSchDruck` closes
 * each full page itself and leaves the last one to `Teilnehmer`, handing over its row count in
 * `counter`.
 */
#include "printing/participant_list.h"

#include "core/globals.h"
#include "core/name_lookups.h"
#include "printing/member_rows.h"

#include <QList>

namespace Ausdrucke {

namespace {

using Drucken1::PageSurface;
using globalsModule::FontSize;

// Space kept free under the table frame at the foot of a page.

struct Layout {
    double left;    // `RaLi`
    double top;     // `RaOb`
    int shift;      // 3 in the second half-year, moving the numbered and empty columns left
    // Distance between two row baselines in points.
    double rowHeight;

    // Positions in the drawing code are offsets from the margins; these two turn them into page
    // coordinates, once per value.
    double x(double n) const { return left + n; }
    double y(double n) const { return top + n; }
};

void drawHead(PageSurface &g, const PrintRun &run, const Layout &l, const printdata::Course &course)
{
    using namespace Drucken1;
    const WorkingContext &c = run.context;
    setSize(g, FontSize);
    // `Texteigenschaft` does not set bold, so the head begins by switching it off.
    g.graphics().setBold(false);
    drawstring1(g, QStringLiteral("Kursteilnehmerliste"), l.x(50), l.y(25));
    CntrPrinting1(g, l.x(50), l.x(550), l.y(25), QStringLiteral("Schuljahr ") + c.schoolYear);
    RightPrinting1(g, l.x(550), l.y(25), QStringLiteral("Jahrgang ") + c.yearGroup + QLatin1Char('/') + c.halfYearKey.right(1));

    const QString subject = globalsModule::Fachname(run.db, course.subject);
    g.graphics().setBold(true);
    setSize(g, FontSize + 4);
    drawstring1(g, participantListTitle(c, subject, course.label), l.x(50), l.y(50));
    drawstring1(g, course.place + QStringLiteral(" (Beginn: ") + course.time + QLatin1Char(')'), l.x(50), l.y(70));
    drawstring1(g, globalsModule::lehrername(run.db, course.teacher), l.x(50), l.y(90));
    g.graphics().setBold(false);
    setSize(g, FontSize);
    RightPrinting1(g, l.x(550), l.y(70), QStringLiteral("Stand: ") + run.todayText());
    drawline1(g, l.x(45), l.y(95), l.x(550), l.y(95));

    setSize(g, FontSize + 2);
    CntrPrinting1(g, l.x(195), l.x(300), l.y(115), QStringLiteral("Versäumnisse"));
    setSize(g, FontSize - 3);
    struct Column {
        double from, to;
        QStringList lines;   // at y 128, 136, 144, 152
    };
    const int s = l.shift;
    // Empty strings hold a line's place, so that "1.", "2." and "3." stand on the lowest line at
    // 152. With a shift of 3 the third numbered column is centred between 335 and 357 instead of
    // 344 and 366.
    const QList<Column> columns = {
        {195, 230, {QStringLiteral("Stunden"), QStringLiteral("insge-"), QStringLiteral("samt "), QString()}},
        {230, 265, {QStringLiteral("davon"), QStringLiteral("unent-"), QStringLiteral("schul-"), QStringLiteral("digt")}},
        {265, 300, {QStringLiteral("Anzahl"), QStringLiteral("der"), QStringLiteral("Verspä-"), QStringLiteral("tungen")}},
        {300.0 - s, 322.0 - s, {QString(), QString(), QString(), QStringLiteral("1.")}},
        {322.0 - 2 * s, 344.0 - 2 * s, {QString(), QString(), QString(), QStringLiteral("2.")}},
        {344.0 - 3 * s, 366.0 - 3 * s, {QString(), QString(), QString(), QStringLiteral("3.")}},
    };
    for (const Column &column : columns)
        for (int line = 0; line < column.lines.size(); ++line)
            if (!column.lines.at(line).isEmpty())
                CntrPrinting1(g, l.x(column.from), l.x(column.to), l.y(128 + 8 * line), column.lines.at(line));
    setSize(g, FontSize);
    // The remarks column begins at the last rule of `drawFrame`: 472 without a shift, 494 - 15 =
    // 479 with a shift of 3. Both places must change together.
    CntrPrinting1(g, l.x(s == 0 ? 472 : 494 - 5 * s), l.x(550), l.y(136), QStringLiteral("Bemerkungen"));
    drawline1(g, l.x(45), l.y(155), l.x(550), l.y(155));
}

// The vertical rules of the table, from their tops down to the table's bottom.
void drawFrame(PageSurface &g, const Layout &l, double bottom)
{
    const int s = l.shift;
    struct Rule {
        double x, top;
    };
    // The second value is where a rule starts: 95 is the line under the course head, 122 lies
    // below the "Versäumnisse" heading so that it spans its three columns, and 140 leaves short
    // rules beside the numbers. Each further rule moves left by one more shift, so with 3 the rule
    // at 436 stands at 421.
    QList<Rule> rules = {{195, 95},
                         {230, 122},
                         {265, 122},
                         {300, 95},
                         {322.0 - s, 140},
                         {344.0 - 2 * s, 140},
                         {366.0 - 3 * s, 140},
                         {400.0 - 4 * s, 122},
                         {436.0 - 5 * s, 122}};
    // With a shift the space gained goes to two more narrow columns, with rules at 439, 457 and
    // 479 instead of the single one at 472.
    if (s == 0)
        rules.append({472, 95});
    else
        rules.append({{454.0 - 5 * s, 145}, {472.0 - 5 * s, 122}, {494.0 - 5 * s, 95}});
    // `bottom` is an offset from the top margin like the rule tops, not a page coordinate.
    for (const Rule &rule : rules)
        Drucken1::drawline1(g, l.x(rule.x), l.y(rule.top), l.x(rule.x), l.y(bottom));
}

// The member rows, continuing on a new page (with the head again) at the page's foot.
// `counter` counts the rows of the current page; answers the rows on the last page.
void TeilnSchDruck(PageSurface &g, const PrintRun &run, const Layout &l, const printdata::Course &course,
                   const QList<printdata::Member> &members, double pageWidth, double pageHeight, int &counter)
{
    using namespace Drucken1;
    // The frame ends 25 points under the last row and keeps the foot margin free.
    const int rowsPerPage = printrows::rowsPerPage(pageHeight, l.top + 155 + l.rowHeight, l.rowHeight, Drucken1::FootMargin + 25);
    // The class ends at 193, 2 points before the rule at 195, and is printed 2 points smaller than
    // `FontSize`.
    const printrows::MemberColumns columns{l.left, 62, 123, 193, -2};
    for (int i = 1; i <= members.size(); ++i) {
        // Tested before the next row, so a full last page is not followed by an empty one. With a
        // top margin of 30, rows 15 apart and 842 points of height, 40 rows fit: the last stands
        // at 785 and the frame ends at 810.
        if (counter == rowsPerPage) {
            // 180 is the head's lower line at 155 plus the 25 points the frame runs on under the
            // last row.
            drawFrame(g, l, 180 + counter * l.rowHeight);
            neueSeite(g, pageWidth, pageHeight);
            // Needed for the printer, where the page break leaves the text settings as they were.
            Texteigenschaft(g);
            drawHead(g, run, l, course);
            counter = 0;
        }
        // Counted up before drawing, so the first baseline lies one row height under the head. The
        // printed number is `i`, which runs on across pages.
        ++counter;
        printrows::drawMemberRow(g, members.at(i - 1), i, l.y(155 + counter * l.rowHeight), columns);
    }
    setSize(g, FontSize);
}

} // namespace

// The order of the tests decides: an area other than 1 comes before the project week, and the
// project week before a research course.
QString participantListTitle(const WorkingContext &context, const QString &subjectName, const QString &label)
{
    if (context.area != 1)
        return QStringLiteral("Förderkurs: ") + subjectName + QLatin1Char(' ') + label;
    if (context.projectWeek)
        return QStringLiteral("Projektkurs: ") + subjectName + QLatin1Char(' ') + label;
    if (printdata::isResearchCourse(subjectName))
        return QStringLiteral("Forscherkurs: ") + printdata::researchName(subjectName) + QLatin1Char(' ') + label;
    return QStringLiteral("Neigungskurs: ") + subjectName + QLatin1Char(' ') + label;
}

void Teilnehmer(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, int courseNumber,
                int lineSpacing, const QString &endText)
{
    Drucken1::SeiteEinrichten(g, pageWidth, pageHeight);
    Drucken1::Texteigenschaft(g);
    // When no course is found the list is still printed, with an empty course in the head.
    const printdata::Course course = printdata::course(run.db, courseNumber).value_or(printdata::Course{});
    const Layout l{double(globalsModule::RaLi), double(globalsModule::RaOb), run.context.halfYear == 2 ? 3 : 0,
                   double(lineSpacing == 0 ? FontSize + 5 : lineSpacing)};
    drawHead(g, run, l, course);
    int counter = 0;
    TeilnSchDruck(g, run, l, course, printdata::members(run.db, courseNumber), pageWidth, pageHeight, counter);
    // Uses the rows of the last page alone. Without members `counter` stays 0 and an empty frame
    // down to 180 is drawn.
    const double bottom = 180 + counter * l.rowHeight;
    drawFrame(g, l, bottom);
    // The frame's end is turned into a page coordinate here; the first text line stands 20 points
    // under it.
    if (!endText.isEmpty())
        Drucken1::druckeZusatz(g, endText, l.y(bottom), 450);
}

} // namespace Ausdrucke
