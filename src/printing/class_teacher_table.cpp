/*
 * Builds and prints a grid of classes against subjects, each cell holding teacher codes.
 * classTeacherTable gathers the data first, and UntVert then cuts the subject rows into pages,
 * putting the same three head rows in front of each portion before drawRows prints it. Row numbers
 * are therefore counted per page: 0 to 2 are the head, subjects start at 3. The vertical positions
 * in drawRows, the page capacity and the place of the teacher list all depend on rowY and must be
 * changed together.
 */
#include "printing/class_teacher_table.h"

#include "core/globals.h"
#include "platform/database.h"

#include <algorithm>

namespace Drucken {

namespace {

using Drucken1::PageSurface;

constexpr double TableFootMargin = 30;
constexpr int TeachersPerLine = 14;

// The baseline of a row. Head rows stand at 66, 84 and 102, the first subject row at 126: the 6
// extra units make room for the double rule at 106 and 108.
double rowY(int r)
{
    return r <= 2 ? 48 + 18 * (r + 1) : 54 + 18 * (r + 1);
}

QString title(const WorkingContext &context)
{
    if (context.area == 1)
        return context.projectWeek ? QStringLiteral("Klassen - Projektskurslehrer")
                                   : QStringLiteral("Klassen - Neigungskurslehrer");
    return QStringLiteral("Klassen - Förderkurslehrer");
}

void drawHeading(PageSurface &g, const PrintRun &run, double right)
{
    using namespace Drucken1;
    Texteigenschaft(g);
    setSize(g, globalsModule::FontSize + 4);
    g.graphics().setBold(true);
    CntrPrinting1(g, 20, right, 20, title(run.context));
    setSize(g, globalsModule::FontSize);
    g.graphics().setBold(false);
    drawstring1(g, run.context.yearGroup + QStringLiteral(". Jahrgang"), 20, 38);
    RightPrinting1(g, right, 38, QStringLiteral("Stand: ") + run.todayText());
    CntrPrinting1(g, 20, right, 38, QStringLiteral("Schuljahr ") + run.context.schoolYear);
    drawline1(g, 20, 40, right, 40);
}

// Prints rows 0 to `rows.size() - 1` of one page, each with its cells 0 to `columns - 1`, and
// the horizontal rules between them.
void drawRows(PageSurface &g, const QVector<QStringList> &rows, int columns, const QString &kind, double right)
{
    using namespace Drucken1;
    // A row whose first cell contains `kind` gets its rule above itself instead of below. At r = 5
    // that is 162 - 14 = 148, just under the rule at 146 that row 4 left; the flag is set again at
    // once, so row 6 is ruled below as usual.
    bool flag = true;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList &cells = rows.at(r);
        for (int k = 0; k < columns; ++k)
            if (!cells.value(k).isEmpty())
                CntrPrinting1(g, 20 + 52 * k, 72 + 52 * k, rowY(r), cells.value(k));
        if (!kind.isEmpty() && cells.value(0).contains(kind, Qt::CaseInsensitive))
            flag = false;
        if (r == 2) {
            drawline1(g, 20, rowY(2) + 4, right, rowY(2) + 4);
            drawline1(g, 20, rowY(2) + 6, right, rowY(2) + 6);
        } else if (r >= 3 && flag) {
            drawline1(g, 20, rowY(r) + 2, right, rowY(r) + 2);
        } else if (r >= 3) {
            drawline1(g, 20, rowY(r) - 14, right, rowY(r) - 14);
            flag = true;
        }
    }
    // The vertical rules end 22 units below the last subject's baseline: with 10 subjects that
    // baseline is rowY(12) = 288 and the rules end at 310.
    const int subjects = std::max(0, int(rows.size()) - 3);
    for (int k = 1; k < columns; ++k)
        drawline1(g, 20 + 52 * k, 67, 20 + 52 * k, 18 * subjects + 130);
}

} // namespace

ClassTeacherTable classTeacherTable(platform::Database &db, const WorkingContext &context)
{
    ClassTeacherTable table;
    // The order matters beyond looks: the class at index i is printed in column i + 1, the column
    // that character i of a course's class mask fills.
    auto classes = db.select(QStringLiteral("SELECT rowid, * FROM Klassen WHERE Jahrgang = ? ORDER BY KlasseID"),
                             {context.yearGroup});
    for (; classes && !classes->eof(); classes->moveNext()) {
        table.classNames.append(classes->text(QStringLiteral("KlasseKurz")));
        table.formTeachers.append(classes->text(QStringLiteral("Tutor")));
    }

    QHash<QString, QList<printdata::Course>> bySubject;
    for (const printdata::Course &course : printdata::courses(db, context))
        bySubject[course.subject].append(course);
    // The context's subject codes set the row order; a course whose subject is not among them does
    // not appear.
    for (const QString &code : context.subjectCodes()) {
        const QList<printdata::Course> courses = bySubject.value(code);
        if (courses.isEmpty())
            continue;
        QStringList row(1, code);
        for (const printdata::Course &course : courses) {
            for (int position = 1; position <= course.classMask.size(); ++position) {
                if (course.classMask.at(position - 1) != QLatin1Char('1'))
                    continue;
                // Cells are added only as far as a mask needs them, so rows differ in length;
                // drawRows reads with value(), which gives an empty string beyond the end. Mask
                // "101" for teacher AB fills cells 1 and 3, and a second course "100" by CD makes
                // cell 1 "AB CD".
                while (row.size() <= position)
                    row.append(QString());
                row[position] = row.at(position).trimmed() + QLatin1Char(' ') + course.teacher;
            }
        }
        table.subjectRows.append(row);
    }

    auto teachers = db.select(QStringLiteral("SELECT DISTINCT LehrerKuerzel FROM Kurse WHERE Kursart = ? AND Jahrgang = ? "
                                             "AND Stufe = ? ORDER BY LehrerKuerzel"),
                              {context.kind, context.yearGroup, context.halfYearKey});
    // A failed query leaves `teachers` unset and UntVert prints no list, while an empty result
    // still prints a count of 0.
    if (teachers) {
        table.teachers.emplace();
        for (; !teachers->eof(); teachers->moveNext())
            table.teachers->append(teachers->text(1));
    }
    return table;
}

void UntVert(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight)
{
    using namespace Drucken1;
    SeiteEinrichten(g, pageWidth, pageHeight);
    const ClassTeacherTable table = classTeacherTable(run.db, run.context);
    const double right = std::max(int(pageWidth - 80), 550);
    // One column for the subject code and one past the last class, so that drawRows also rules off
    // that class on the right: 5 classes give 7 columns and a last vertical rule at 332.
    const int columns = int(table.classNames.size()) + 2;

    QVector<QStringList> head(3);
    head[1] = QStringList(QString()) + table.classNames;
    head[2] = QStringList(QStringLiteral("Tut.")) + table.formTeachers;

    // Subject rows per page: rows from 3 on stand at rowY(r) and keep the foot margin free.
    int perPage = 1;
    // Tests whether one more row fits, with the 22 units its vertical rules reach below it. At a
    // page height of 800 this gives 35 rows, their rules ending at 760. Starting from 1 keeps the
    // page loop advancing on however low a page.
    while (rowY(3 + perPage) + 22 <= pageHeight - TableFootMargin)
        ++perPage;
    int start = 0;
    int onPage = 0;
    // Runs at least once, so a table without subject rows still prints its heading and classes.
    do {
        if (start > 0)
            neueSeite(g, pageWidth, pageHeight);
        drawHeading(g, run, right);
        QVector<QStringList> rows = head;
        rows += table.subjectRows.mid(start, perPage);
        drawRows(g, rows, columns, run.context.kind, right);
        onPage = int(rows.size()) - 3;
        start += perPage;
    } while (start < table.subjectRows.size());

    if (!table.teachers)
        return;
    // Rounded up: 15 teachers take 2 lines. The last of them stands at y + 18 * lines, which is
    // what the test for a new page compares.
    const int lines = int((table.teachers->size() + TeachersPerLine - 1) / TeachersPerLine);
    double y = 18 * onPage + 162;
    if (y + 18 * lines > pageHeight - TableFootMargin) {
        neueSeite(g, pageWidth, pageHeight);
        drawHeading(g, run, right);
        y = 66;
    }
    drawstring1(g, QStringLiteral("Lehrer im Jahrgang: ") + QString::number(table.teachers->size()), 20, y);
    for (int index = 0; index < table.teachers->size(); ++index)
        drawstring1(g, table.teachers->at(index), 20 + 40 * (index % TeachersPerLine),
                    y + 18 + 18 * (index / TeachersPerLine));
}

} // namespace Drucken
