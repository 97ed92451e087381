/*
 * Prints the course list of a working context, page by page. collectRows first flattens the
 * courses, and in class mode the class headings too, into one list of rows; drawKurse then walks
 * it with a line counter that restarts on each page. Member counts are fetched once beforehand and
 * looked up by course number. The heading, the rows and the column separators share fixed
 * horizontal positions, so moving a column means changing drawHeading, drawSeparators and
 * drawKurse together.
 */
#include "printing/course_overview.h"

#include "core/globals.h"
#include "core/name_lookups.h"
#include "platform/database.h"

#include <cmath>

namespace Ausdrucke {

namespace {

using Drucken1::PageSurface;
using globalsModule::FontSize;

// One printed row: a course, or (in class mode) the heading of a class.
struct Row {
    // Empty for a class heading; drawKurse tells the two kinds of row apart by this alone.
    std::optional<printdata::Course> course;
    QString courseName;
    QString className;
};

QString title(const WorkingContext &context, bool firstPage)
{
    if (context.area == 1 && context.projectWeek)
        return QStringLiteral("Projektkurse  - Schuljahr ") + context.schoolYear;
    const QString dash = firstPage ? QStringLiteral("  - Schuljahr ") : QStringLiteral(" - Schuljahr ");
    return (context.area == 1 ? QStringLiteral("Neigungskurse") : QStringLiteral("Förderkurse")) + dash
           + context.schoolYear;
}

void drawHeading(PageSurface &g, const PrintRun &run, int page)
{
    using namespace Drucken1;
    g.graphics().setBold(true);
    drawstring1(g, title(run.context, page == 1), 50, 35);
    g.graphics().setBold(false);
    drawstring1(g, QStringLiteral("(Stand: ") + run.todayText() + QLatin1Char(')'), 400, 35);
    if (page > 1)
        drawstring1(g, QStringLiteral("Seite ") + QString::number(page), 475, 20);
    drawstring1(g, QStringLiteral("Kursname"), 55, 60);
    CntrPrinting1(g, 240, 200, 60, QStringLiteral("Lhr."));
    CntrPrinting1(g, 240, 267, 60, QStringLiteral("Sch."));
    drawstring1(g, QStringLiteral("Ort"), 275, 60);
    drawstring1(g, QStringLiteral("Zeit"), 485, 60);
    drawline1(g, 25, 62, 550, 62);
}

void drawSeparators(PageSurface &g, int counter)
{
    for (const double x : {200.0, 240.0, 267.0, 480.0})
        Drucken1::drawline1(g, x, 50, x, counter * FontSize + 84);
}

QList<Row> collectRows(const PrintRun &run, const QString &sortText)
{
    globalsModule::SubjectNames names(run.db);
    const auto courseRow = [&names](const printdata::Course &course) {
        return Row{course, names.name(course.subject) + QLatin1Char(' ') + course.label, QString()};
    };
    QList<Row> rows;
    // "Klassen" in any letter case selects class mode; any other text is passed on to the course
    // query as its sort order.
    if (sortText.compare(QLatin1String("Klassen"), Qt::CaseInsensitive) != 0) {
        for (const printdata::Course &course : printdata::courses(run.db, run.context, sortText))
            rows.append(courseRow(course));
        return rows;
    }
    const QList<printdata::Course> all = printdata::courses(run.db, run.context);
    // The index of a class in the context is also its position in the class mask. A course with
    // mask "110" is therefore listed twice, under the first and the second class, and a class
    // without courses keeps its bare heading.
    for (int index = 0; index < run.context.classes.size(); ++index) {
        rows.append(Row{std::nullopt, QString(), run.context.classes.at(index)});
        for (const printdata::Course &course : all)
            if (course.classMask.mid(index, 1) == QLatin1String("1"))
                rows.append(courseRow(course));
    }
    return rows;
}

// The member count of every course of the year group, half-year and kind, over all half-years
// of the course (course numbers are unique), in one query.
QHash<int, int> memberCounts(const PrintRun &run)
{
    QHash<int, int> counts;
    auto rows = run.db.select(
        QStringLiteral("SELECT KursNummer, COUNT(*) AS Anzahl FROM KurseSch WHERE KursNummer IN "
                       "(SELECT KursNummer FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND Kursart = ?) "
                       "GROUP BY KursNummer"),
        {run.context.yearGroup, run.context.halfYearKey, run.context.kind});
    // If the query fails the map stays empty and the list is printed without counts.
    for (; rows && !rows->eof(); rows->moveNext())
        counts.insert(int(rows->integer(1)), int(rows->integer(2)));
    return counts;
}

} // namespace

void drawKurse(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const QString &sortText)
{
    using namespace Drucken1;
    const QList<Row> rows = collectRows(run, sortText);
    const QHash<int, int> counts = memberCounts(run);
    Texteigenschaft(g);
    // The highest line index on a page, not the number of lines. With a font size of 10 and a page
    // height of 800 it is 71 - 6 = 65: 66 rows, the last at 730.
    const int bound = int(std::trunc((pageHeight - 90) / FontSize - 6));
    int counter = -1;
    int page = 1;
    drawHeading(g, run, page);
    for (const Row &row : rows) {
        if (++counter > bound) {
            // The separators belong to the page being left, so they are drawn before the new page
            // begins. The counter is already one past the last printed row here, so they reach one
            // line further down than on the final page.
            drawSeparators(g, counter);
            neueSeite(g, pageWidth, pageHeight);
            counter = 0;
            drawHeading(g, run, ++page);
        }
        const double y = 80 + counter * FontSize;
        if (!row.course) {
            // The heading of a class in class mode, in the name column.
            g.graphics().setBold(true);
            drawstring1(g, QStringLiteral("Klasse ") + row.className, 30, y);
            g.graphics().setBold(false);
            continue;
        }
        drawstring1(g, row.courseName, 30, y);
        CntrPrinting1(g, 246, 200, y, row.course->teacher);
        // Courses without members have no entry in the map; value() then gives 0 and the column
        // stays blank.
        if (const int count = counts.value(row.course->number); count > 0)
            RightPrinting1(g, 260, y, QString::number(count));
        drawstring1(g, row.course->place, 275, y);
        drawstring1(g, row.course->time, 485, y);
    }
    drawSeparators(g, counter);
}

} // namespace Ausdrucke
