/*
 * Draws the master-data lists of subjects, teachers and courses and chooses the list for a print
 * button. printoutOfKind() wraps a draw function together with copies of its inputs, and the
 * wrapped function does its reading and drawing when the printout is run. Lists with vertical
 * lines go through drawGridTable(), the two-column ones through drawPlainList(); both break pages
 * by counting rows that rowY() and pageLimit() derive from the shared FontSize. SeiteEinrichten()
 * has to run before a list draws: drawL() and DrawF2() call it themselves, while the others rely
 * on the wrapper `started`.
 */
#include "printing/master_data_lists.h"

#include "core/globals.h"
#include "core/name_lookups.h"
#include "platform/database.h"
#include "printing/course_overview.h"

#include <cmath>
#include <functional>

namespace LeFaKlaKu {

namespace {

using Drucken1::PageSurface;
using globalsModule::FontSize;

// Row 0 lies at 80, below the column heads at 60. With font size 10, row 5 lies at 130.
double rowY(int row)
{
    return row * FontSize + 80;
}

// Gives the index of the last row allowed and not a count: rows start at 0 and callers break on `>
// limit`, so a page takes limit + 1 rows. A height of 842 at font size 10 gives 76, whose row lies
// at 840; with fewerRows 6 it gives 70.
int pageLimit(double pageHeight, int fewerRows = 0)
{
    return int(std::trunc((pageHeight - 80) / FontSize - fewerRows));
}

QString subjectTitle(const WorkingContext &context)
{
    return context.area == 1 ? QStringLiteral("Neigungskursbezeichnungen") : QStringLiteral("Fächer mit Förderbedarf");
}

// A table with vertical grid lines, a head on each page (the first with the date, the
// following ones with their number) and rows `FontSize` apart.
struct GridTable {
    QList<double> gridX;
    // The row index at which drawing resumes on a following page: 0 directly under the head, 1
    // with an empty row between.
    int firstRowAfterBreak;
    std::function<void(int page)> head;
};

// The lines start at 50, above the column heads, and end 4 units below the given row.
void drawGrid(PageSurface &g, const QList<double> &xs, int row)
{
    for (const double x : xs)
        Drucken1::drawline1(g, x, 50, x, row * FontSize + 84);
}

// Draws the table's rows through `drawRow(row index, y)`.
void drawGridTable(PageSurface &g, double pageWidth, double pageHeight, const GridTable &table, int rows,
                   const std::function<void(int index, double y)> &drawRow)
{
    const int limit = pageLimit(pageHeight);
    // Starts one before the first row because the loop increments before it draws. With no rows
    // the head and short grid lines still appear.
    int r = -1;
    int page = 1;
    table.head(page);
    for (int index = 0; index < rows; ++index) {
        if (++r > limit) {
            // The grid has to be drawn before the page changes, as its length is known only now
            // and it belongs to the page being left.
            drawGrid(g, table.gridX, r);
            Drucken1::neueSeite(g, pageWidth, pageHeight);
            Drucken1::Texteigenschaft(g);
            r = table.firstRowAfterBreak;
            table.head(++page);
        }
        // `index` counts through the whole table while `r` restarts on each page, so drawRow()
        // must take its data from the index and its position from y.
        drawRow(index, rowY(r));
    }
    drawGrid(g, table.gridX, r);
}

// Bold is switched off before the stamp, so that the stamp and the column heads drawn after it are
// plain.
void drawTitleAndStamp(PageSurface &g, const PrintRun &run, const QString &title, int page)
{
    using namespace Drucken1;
    g.graphics().setBold(true);
    drawstring1(g, title, 50, 35);
    g.graphics().setBold(false);
    if (page == 1)
        drawstring1(g, QStringLiteral("(Stand: ") + run.todayText() + QLatin1Char(')'), 400, 35);
    else
        drawstring1(g, QStringLiteral("(Seite ") + QString::number(page) + QLatin1Char(')'), 450, 35);
}

struct Subject {
    QString code, name, extra;
};

// Columns are read by name, which keeps this independent of the column order behind `SELECT rowid,
// *`.
Subject subjectOf(const platform::RecordSet &row)
{
    return {row.text(QStringLiteral("FachKuerzel")), row.text(QStringLiteral("FachName")),
            row.text(QStringLiteral("FachZusatz"))};
}

// Expects a page already set up. The head captures by reference, which holds because the table is
// used only within this call.
void drawSubjects(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const QList<Subject> &subjects)
{
    using namespace Drucken1;
    Texteigenschaft(g);
    const GridTable table{{95, 245, 395}, 0, [&](int page) {
                              drawTitleAndStamp(g, run, subjectTitle(run.context), page);
                              drawstring1(g, QStringLiteral("Kürzel"), 50, 60);
                              drawstring1(g, QStringLiteral("Name"), 100, 60);
                              drawstring1(g, QStringLiteral("Zusatz"), 250, 60);
                              drawline1(g, 50, 62, 500, 62);
                          }};
    drawGridTable(g, pageWidth, pageHeight, table, int(subjects.size()), [&](int index, double y) {
        drawstring1(g, subjects.at(index).code, 50, y);
        drawstring1(g, subjects.at(index).name, 100, y);
        drawstring1(g, subjects.at(index).extra, 250, y);
    });
}

// A list of rows in two columns with underlined column heads on every page and a title on
// the first page, or on every page with `titleOnEveryPage`.
void drawPlainList(PageSurface &g, double pageWidth, double pageHeight, int limit, const QString &title,
                   bool titleOnEveryPage, const QList<QPair<QString, double>> &heads,
                   const QList<QPair<QString, QString>> &rows, double secondX)
{
    using namespace Drucken1;
    // Bold and underline are each switched off again here, since the rows that follow use the same
    // graphics state.
    const auto drawHead = [&](bool withTitle) {
        if (withTitle) {
            g.graphics().setBold(true);
            drawstring1(g, title, 50, 40);
            g.graphics().setBold(false);
        }
        g.graphics().setUnderline(true);
        for (const auto &head : heads)
            drawstring1(g, head.first, head.second, 60);
        g.graphics().setUnderline(false);
    };
    drawHead(true);
    int r = 0;
    // `r` is the next free row, so a page is full once it exceeds the limit. With limit 76 the
    // rows 0 to 76 are drawn and the 78th entry opens the next page. An empty list still prints
    // title and heads.
    for (const auto &row : rows) {
        // The break comes before a row, so no page is left with its head only.
        if (r > limit) {
            neueSeite(g, pageWidth, pageHeight);
            Texteigenschaft(g);
            r = 0;
            drawHead(titleOnEveryPage);
        }
        drawstring1(g, row.first, 50, rowY(r));
        drawstring1(g, row.second, secondX, rowY(r));
        ++r;
    }
}

struct Teacher {
    QString code, name, firstName;
};

// "Kürzel ohne Namen" lists the codes that courses of the year group use but that have no row in
// Lehrer; DISTINCT gives each code once, and the name fields stay empty. The other orders list the
// whole Lehrer table, by code or, for any other text, by name. A failed query gives an empty list.
QList<Teacher> teachers(platform::Database &db, const WorkingContext &context, const QString &order)
{
    QList<Teacher> list;
    if (order.compare(QStringLiteral("Kürzel ohne Namen"), Qt::CaseInsensitive) == 0) {
        auto rows = db.select(QStringLiteral("SELECT DISTINCT k.LehrerKuerzel FROM Kurse k WHERE k.Jahrgang = ? AND NOT EXISTS "
                                             "(SELECT 1 FROM Lehrer l WHERE l.LehrerKuerzel = k.LehrerKuerzel) "
                                             "ORDER BY k.LehrerKuerzel"),
                              {context.yearGroup});
        // The single selected column is read as text(1), so positions count from 1 here.
        for (; rows && !rows->eof(); rows->moveNext())
            list.append({rows->text(1), QString(), QString()});
        return list;
    }
    const bool byCode = order.compare(QStringLiteral("Lehrerkürzel"), Qt::CaseInsensitive) == 0;
    auto rows = db.select(byCode ? QStringLiteral("SELECT rowid, * FROM Lehrer ORDER BY LehrerKuerzel")
                                 : QStringLiteral("SELECT rowid, * FROM Lehrer ORDER BY LehrerName"));
    for (; rows && !rows->eof(); rows->moveNext())
        list.append({rows->text(QStringLiteral("LehrerKuerzel")),
                     rows->text(QStringLiteral("LehrerAnrede")) + QLatin1Char(' ') + rows->text(QStringLiteral("LehrerTitel"))
                         + rows->text(QStringLiteral("LehrerName")),
                     rows->text(QStringLiteral("LehrerVorName"))});
    return list;
}

} // namespace

// Any order text other than "Fachkürzel" and "Bereichen" sorts by name. A failed query draws
// nothing at all, whereas an empty table still prints title and column heads.
void drawF(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const QString &order)
{
    QString sql = QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY FachName");
    if (order.compare(QStringLiteral("Fachkürzel"), Qt::CaseInsensitive) == 0)
        sql = QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY FachKuerzel");
    else if (order.compare(QStringLiteral("Bereichen"), Qt::CaseInsensitive) == 0)
        sql = QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY Fachart, FachName");
    auto rows = run.db.select(sql);
    if (!rows)
        return;
    QList<Subject> subjects;
    for (; !rows->eof(); rows->moveNext())
        subjects.append(subjectOf(*rows));
    drawSubjects(g, run, pageWidth, pageHeight, subjects);
}

// Prints only the subjects whose codes the context names for the current area, in the context's
// order. The table is read once and grouped by code, so rows sharing a code stay together in rowid
// order.
void drawF3(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight)
{
    QHash<QString, QList<Subject>> byCode;
    auto rows = run.db.select(QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY rowid"));
    for (; rows && !rows->eof(); rows->moveNext()) {
        const Subject subject = subjectOf(*rows);
        byCode[subject.code].append(subject);
    }
    QList<Subject> subjects;
    // A code without a row in Faecher adds nothing, because value() then returns an empty list.
    for (const QString &code : run.context.subjectCodesOfKind(run.context.area == 1 ? QStringLiteral("N") : QStringLiteral("F")))
        subjects += byCode.value(code);
    drawSubjects(g, run, pageWidth, pageHeight, subjects);
}

// Prints the rows exactly as handed over and in their order, without a query. Following pages
// repeat the column heads but not the title.
void DrawF2(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
            const QList<QPair<QString, QString>> &rows)
{
    Drucken1::SeiteEinrichten(g, pageWidth, pageHeight);
    Drucken1::Texteigenschaft(g);
    drawPlainList(g, pageWidth, pageHeight, pageLimit(pageHeight), subjectTitle(run.context), false,
                  {{QStringLiteral("Kürzel"), 50}, {QStringLiteral("Name"), 100}}, rows, 100);
}

void drawL(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const QString &order)
{
    using namespace Drucken1;
    const QList<Teacher> list = teachers(run.db, run.context, order);
    SeiteEinrichten(g, pageWidth, pageHeight);
    Texteigenschaft(g);
    // Half the list, rounded up, forms the left side. Seven teachers give a block of 4: indexes 0
    // to 3 on the left, 4 to 6 on the right, and index 7 is skipped below. The split covers the
    // whole list, so across several pages the left side continues on the next page before the
    // right side follows in order.
    const int block = int((list.size() + 1) / 2);
    const GridTable table{{65, 185, 255, 285, 405}, 1, [&](int page) {
                              drawTitleAndStamp(g, run, QStringLiteral("Lehrerkürzel"), page);
                              const QString code = page == 1 ? QStringLiteral("Krzl") : QStringLiteral("Kürzel");
                              // Both halves share one set of positions; the right one is shifted
                              // by 220, as are the entries below.
                              for (const double x : {0.0, 220.0}) {
                                  drawstring1(g, code, 40 + x, 60);
                                  drawstring1(g, QStringLiteral("Name"), 70 + x, 60);
                                  drawstring1(g, QStringLiteral("Vorname"), 190 + x, 60);
                              }
                              drawline1(g, 40, 62, 530, 62);
                          }};
    drawGridTable(g, pageWidth, pageHeight, table, block, [&](int line, double y) {
        for (const int side : {0, 1}) {
            const int index = line + side * block;
            if (index >= list.size())
                continue;
            const double x = side * 220.0;
            drawstring1(g, list.at(index).code, 40 + x, y);
            drawstring1(g, list.at(index).name, 70 + x, y);
            drawstring1(g, list.at(index).firstName, 190 + x, y);
        }
    });
}

void drawK2(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
            const QList<QPair<QString, QString>> &rows)
{
    Drucken1::Texteigenschaft(g);
    // The lookup is built once before the loop and serves all rows, which arrive with teacher
    // codes and are printed with names.
    const globalsModule::TeacherNames teacherNames(run.db);
    QList<QPair<QString, QString>> named;
    for (const auto &row : rows)
        named.append({row.first, teacherNames.name(row.second)});
    const QString title = (run.context.area == 1 ? QStringLiteral("Neigungskurse - Jahrgang ")
                                                 : QStringLiteral("Förderkurse - Jahrgang "))
                          + run.context.yearGroup;
    // The limit is six rows lower than in DrawF2(), and the title returns on each page. Only the
    // course column has a head; the teacher names at 300 stand without one.
    drawPlainList(g, pageWidth, pageHeight, pageLimit(pageHeight, 6), title, true,
                  {{QStringLiteral("Kursname"), 50}}, named, 300);
}

// The returned function can run after this call has ended, so the lambdas capture run and inputs
// by value. The copied run still refers to the same database object, which must stay alive until
// printing is done.
std::optional<Drucken1::Printout> printoutOfKind(int kind, const PrintRun &run, const ListInputs &inputs)
{
    using Drucken1::PageSurface;
    // The lists that draw on the page the print cycle started.
    const auto started = [](std::function<void(PageSurface &, double, double)> list) -> Drucken1::Printout {
        // `list` is captured by value because the parameter of `started` is gone by the time the
        // printout runs.
        return [list](PageSurface &g, double w, double h) {
            Drucken1::SeiteEinrichten(g, w, h);
            list(g, w, h);
        };
    };
    switch (kind) {
    case 1:
        return [run, inputs](PageSurface &g, double w, double h) { drawL(g, run, w, h, inputs.teacherOrder); };
    case 2:
        return started([run, inputs](PageSurface &g, double w, double h) { drawF(g, run, w, h, inputs.subjectOrder); });
    case 3:
        return [run, inputs](PageSurface &g, double w, double h) { DrawF2(g, run, w, h, inputs.subjectRows); };
    case 5: {
        // Translates the window's text into the column name that drawKurse() expects. Any text
        // other than "Lehrerkürzel", even an empty one, sorts by subject code.
        const QString column = inputs.courseOrder.compare(QStringLiteral("Lehrerkürzel"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("LehrerKuerzel")
                                   : QStringLiteral("FachKuerzel");
        return started([run, column](PageSurface &g, double w, double h) { Ausdrucke::drawKurse(g, run, w, h, column); });
    }
    case 6:
        return started([run, inputs](PageSurface &g, double w, double h) { drawK2(g, run, w, h, inputs.courseRows); });
    case 7:
        return started([run](PageSurface &g, double w, double h) { drawF3(g, run, w, h); });
    // Kind 4 ends here as well, like any number not listed; callers must check for an empty result
    // before printing.
    default:
        return std::nullopt;
    }
}

} // namespace LeFaKlaKu

namespace masterdatalists {

// The LeFaKlaKu qualifier is essential: an unqualified call would find this function again and
// recurse without end.
std::optional<Drucken1::Printout> printoutOfKind(int kind, const PrintRun &run, const ListInputs &inputs)
{
    return LeFaKlaKu::printoutOfKind(kind, run, inputs);
}

} // namespace masterdatalists
