/*
 * Prints courses side by side with their participants underneath. KursUeb() sets up the page,
 * turns the order text into an Order, lets collectColumns() read and filter all data, and only
 * then hands the columns to an Overview. That object cuts them into bands as wide as the layout
 * allows and tracks its place on the page in row_, which drawBand() and newPage() both move. The
 * geometry depends on FontSize, RaLi and RaOb in globalsModule, so these must be set before the
 * call and stay unchanged while it draws.
 */
#include "printing/course_student_overview.h"

#include "core/globals.h"
#include "platform/database.h"

#include <algorithm>

namespace Drucken {

namespace {

using Drucken1::PageSurface;

enum class Order { Classes, Selection, Subjects, Teachers };

// The position of a member in the list becomes the number printed before the name.
struct Column {
    QString text;   // "Thr 1 (ALB)"
    QList<printdata::Member> members;
};

struct Layout {
    int columns;
    double rowHeight;
    int rowsPerPage;
    double columnWidth;

    // Columns count from 1 and stand 10 units apart. With three columns the width is 170, so
    // column 2 starts 180 to the right of column 1.
    double left(int j) const { return globalsModule::RaLi + 20 + (columnWidth + 10) * (j - 1); }
    double y(int row) const { return globalsModule::RaOb + 20 + row * rowHeight; }
};


// Font sizes 10 and 9 have their own grids; any other size takes the three-column one. The 540
// units are shared out with a gap of 10 per column, which gives widths of 170, 125 or 98. A page
// width of 600 asks for 37, 50 or 60 rows before the height limit applies.
Layout layoutFor(double pageWidth, double pageHeight)
{
    int columns = 3;
    double rowHeight = 14;
    int rows = int(pageWidth / 16);
    if (globalsModule::FontSize == 10) {
        columns = 4;
        rowHeight = 12;
        rows = int(pageWidth / 12);
    } else if (globalsModule::FontSize == 9) {
        columns = 5;
        rowHeight = 10;
        rows = int(pageWidth / 10);
    }
    // Never more rows than the page holds (a page set up wider than high).
    rows = std::min(rows, int((pageHeight - globalsModule::RaOb - 20 - Drucken1::FootMargin) / rowHeight));
    return Layout{columns, rowHeight, rows, 540.0 / columns - 10};
}

// Text that matches none of the three names, an empty one included, ends in the order by subjects.
Order orderOf(const QString &text)
{
    if (text.compare(QStringLiteral("Klassen"), Qt::CaseInsensitive) == 0)
        return Order::Classes;
    if (text.compare(QStringLiteral("Auswahl"), Qt::CaseInsensitive) == 0)
        return Order::Selection;
    if (text.compare(QStringLiteral("Lehrern"), Qt::CaseInsensitive) == 0)
        return Order::Teachers;
    return Order::Subjects;
}

QString courseText(const printdata::Course &course)
{
    return course.subject + QLatin1Char(' ') + course.label + QStringLiteral(" (") + course.teacher + QLatin1Char(')');
}

// The hash keeps no order, so walking `numbers` restores the order of the selection. Numbers
// without a course are left out.
QList<printdata::Course> selectedCourses(platform::Database &db, const QList<int> &numbers)
{
    const QHash<int, printdata::Course> byNumber = printdata::coursesByNumber(db, numbers);
    QList<printdata::Course> list;
    for (int number : numbers)
        if (byNumber.contains(number))
            list.append(byNumber.value(number));
    return list;
}

QList<Column> collectColumns(const PrintRun &run, Order order, const CourseOverviewOrder &request, const QString &className)
{
    QList<printdata::Course> courses;
    if (order == Order::Selection)
        courses = selectedCourses(run.db, request.selectedCourses);
    else
        courses = printdata::courses(run.db, run.context,
                                     order == Order::Teachers ? QStringLiteral("LehrerKuerzel") : QStringLiteral("FachKuerzel"));
    // classIndex counts from 1, so index 3 tests the third character of the mask. A mask too short
    // for the index yields an empty string, which is not "1", and the course is dropped.
    if (order == Order::Classes)
        courses.removeIf([&request](const printdata::Course &course) {
            return course.classMask.mid(request.classIndex - 1, 1) != QLatin1String("1");
        });

    QList<int> numbers;
    for (const printdata::Course &course : courses)
        numbers.append(course.number);
    const QHash<int, QList<printdata::Member>> members =
        printdata::membersOfCourses(run.db, numbers, run.context.halfYearKey);

    QList<Column> columns;
    for (const printdata::Course &course : courses) {
        QList<printdata::Member> own = members.value(course.number);
        // In the class order a course keeps just the participants from that class, so the printed
        // numbers count within the class and not within the course.
        if (order == Order::Classes)
            own.removeIf([&className](const printdata::Member &member) {
                return member.schoolClass.compare(className, Qt::CaseInsensitive) != 0;
            });
        // Courses without participants disappear from the orders by subject and teacher; in the
        // other two they stay as a heading with nobody under it.
        if ((order == Order::Subjects || order == Order::Teachers) && own.isEmpty())
            continue;
        columns.append(Column{courseText(course), own});
    }
    return columns;
}

// The project week is tested first and counts in area 1 only; its title names neither class nor
// half-year. The class title leaves out the half-year as well.
QString title(const WorkingContext &context, Order order, const QString &className)
{
    if (context.area == 1 && context.projectWeek)
        return QStringLiteral("Projektkurse  - Schuljahr ") + context.schoolYear;
    const QString area = context.area == 1 ? QStringLiteral("Neigungskurse") : QStringLiteral("Förderkurse");
    if (order == Order::Classes)
        return area + QStringLiteral(" - Klasse ") + className;
    return area + QStringLiteral(" - ") + QString::number(context.halfYear) + QStringLiteral(".Hj.");
}

// Keeps references to the surface and the run, so it must not outlive them; KursUeb() uses it as a
// temporary.
class Overview {
public:
    Overview(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, Order order, QString className)
        : g_(g), run_(run), pageWidth_(pageWidth), pageHeight_(pageHeight), order_(order),
          className_(std::move(className)), l_(layoutFor(pageWidth, pageHeight))
    {
    }

    void draw(const QList<Column> &columns)
    {
        // drawBand() adds one before it draws, so the first heading lands on row 4 below a title
        // and on row 2 without one.
        if (order_ != Order::Selection) {
            drawTitle();
            row_ = 3;
        } else {
            row_ = 1;
        }
        for (qsizetype start = 0; start < columns.size(); start += l_.columns)
            drawBand(columns.mid(start, l_.columns));
    }

private:
    void drawTitle()
    {
        using namespace Drucken1;
        const double left = globalsModule::RaLi;
        drawstring1(g_, title(run_.context, order_, className_), left + 20, l_.y(1));
        CntrPrinting1(g_, left + 550, left + 20, l_.y(1), QStringLiteral("Schuljahr ") + run_.context.schoolYear);
        RightPrinting1(g_, 550, l_.y(1), QStringLiteral("Stand: ") + run_.todayText());
    }

    // A new page, with the title block or a line under row 1; the current row stands before
    // the next heading row.
    void newPage()
    {
        using namespace Drucken1;
        neueSeite(g_, pageWidth_, pageHeight_);
        Texteigenschaft(g_);
        row_ = 1;
        if (order_ == Order::Classes) {
            drawTitle();
            row_ = 3;
        } else {
            drawline1(g_, globalsModule::RaLi + 10, l_.y(1) + 2, 550, l_.y(1) + 2);
        }
        // Leaves row_ at 4 with the class title and at 2 otherwise, matching freshRow in
        // drawBand(). A band moved as a whole adds one more before its heading; a split band
        // repeats its heading on this very row.
        ++row_;
    }

    void drawHeadings(const QList<Column> &band, int headingRow)
    {
        using namespace Drucken1;
        // The loop covers the layout's columns and not the band's, so a last band with fewer
        // courses still gets its lines across the full width.
        for (int j = 1; j <= l_.columns; ++j) {
            const double left = l_.left(j);
            const double right = left + l_.columnWidth;
            const double y = l_.y(headingRow);
            if (j <= band.size()) {
                const QString &text = band.at(j - 1).text;
                // "Thr 1 (ALB)" is cut at the first bracket: "Thr 1 " goes to the left edge and
                // "(ALB)" to the right one.
                const qsizetype open = text.indexOf(QLatin1Char('('));
                QString course = text.left(open);
                if (order_ != Order::Classes && course.contains(QLatin1Char('/')))
                    course = course.mid(course.indexOf(QLatin1Char('/')) + 1);
                drawstring1(g_, course, left, y);
                RightPrinting1(g_, right, y, text.mid(open));
            }
            drawline1(g_, left, y + 2, right, y + 2);
        }
    }

    void drawBand(const QList<Column> &band)
    {
        using namespace Drucken1;
        // The height is the longest member list plus one row for the heading, so a band without
        // members has height 1.
        int height = 0;
        for (const Column &column : band)
            height = std::max(height, int(column.members.size()) + 1);
        // A band that does not fit the rest of the page moves to a new one; a band taller
        // than a whole page starts here and is split.
        const int freshRow = order_ == Order::Classes ? 4 : 2;
        // With 37 rows, row_ at 20 and a height of 16 the sum is 38, so the band moves; on a fresh
        // page 2 + 16 + 2 = 20 fits. Its heading then stands on row 3 and its last member on row
        // 18.
        if (l_.rowsPerPage < row_ + height + 2 && l_.rowsPerPage >= freshRow + height + 2)
            newPage();
        int headingRow = ++row_;
        drawHeadings(band, headingRow);
        int row = headingRow;
        // `i` runs through the whole band and is not reset at a page break, so the numbering
        // continues while `row` starts again.
        for (int i = 1; i < height; ++i) {
            if (++row > l_.rowsPerPage) {
                // The band goes on under repeated headings on the next page.
                newPage();
                headingRow = row_;
                drawHeadings(band, headingRow);
                row = headingRow + 1;
            }
            for (int j = 1; j <= band.size(); ++j)
                if (i <= band.at(j - 1).members.size())
                    drawMember(band.at(j - 1).members.at(i - 1), i, j, row);
        }
        // The next heading goes to row_ + 1, which leaves three empty rows between bands.
        row_ = row + 3;
    }

    void drawMember(const printdata::Member &member, int number, int j, int row)
    {
        using namespace Drucken1;
        // A blank entry prints nothing but still uses up its number, because the number is the
        // position in the list.
        const QString form = member.nameWithClass();
        if (form.trimmed().isEmpty())
            return;
        const double left = l_.left(j);
        const double y = l_.y(row);
        const qsizetype open = form.indexOf(QLatin1Char('('));
        const QString name = open < 0 ? form : form.left(open);
        // The class is the text after the bracket without its last character, so "(5a)" gives
        // "5a".
        const QString schoolClass = open < 0 ? QString() : form.mid(open + 1).chopped(1);
        RightPrinting1(g_, left + 13, y, QString::number(number) + QLatin1Char('.'));
        SpacePrinting1(g_, left + 13, y, l_.columnWidth - 25, name);
        RightPrinting1(g_, left + l_.columnWidth, y, schoolClass);
    }

    PageSurface &g_;
    const PrintRun &run_;
    double pageWidth_;
    double pageHeight_;
    Order order_;
    QString className_;
    Layout l_;
    int row_ = 1;
};

} // namespace

void KursUeb(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const CourseOverviewOrder &request)
{
    Drucken1::SeiteEinrichten(g, pageWidth, pageHeight);
    Drucken1::Texteigenschaft(g);
    const Order order = orderOf(request.order);
    // The index counts from 1 while the classes are looked up from 0; an index without an entry
    // gives an empty name.
    const QString className = order == Order::Classes ? run.context.classes.value(request.classIndex - 1) : QString();
    const QList<Column> columns = collectColumns(run, order, request, className);
    Overview(g, run, pageWidth, pageHeight, order, className).draw(columns);
}

} // namespace Drucken
