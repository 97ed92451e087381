/*
 * Prints the selected students in two numbered blocks side by side. Liste2spaltig() prepares the
 * page and the print size, then a TwoColumnList reads the records once and fills page after page,
 * down the left block first and then down the right one. The column edges are worked out once in
 * the constructor and shared by the heading, the entries and the vertical rules, so the three stay
 * aligned. The rules of a page come last, because their length depends on its number of rows.
 */
#include "printing/student_list_two_columns.h"

#include "core/globals.h"
#include "printing/student_list.h"
#include "printing/student_list_data.h"

#include <cmath>

namespace studentlists {

namespace {

constexpr double Top = 71;            // the first row's baseline
constexpr double RightBlock = 270;    // the right block's offset
constexpr double BlockRule = 280;
constexpr double RulesFrom = 40;

struct Geometry {
    int lineHeight;
    int numberOffset;   // `widths`(3)
    int nameWidth;      // `widths`(4)
    int classWidth;
    int birthdayWidth;
};

// Sizes other than 9 and 10 share the default measures.
Geometry geometryFor(int printSize)
{
    switch (printSize) {
    case 10:
        return {12, 14, 143, 30, 80};
    case 9:
        return {10, 12, 128, 28, 80};
    default:
        return {14, 16, 155, 33, 80};
    }
}

// Keeps references to the surface, the run and the layout, so it must not outlive the call that
// supplies them.
class TwoColumnList {
public:
    TwoColumnList(Drucken1::PageSurface &g, const PrintRun &run, double width, double height, const TwoColumnLayout &layout)
        : g_(g), run_(run), width_(width), height_(height), layout_(layout), geometry_(geometryFor(globalsModule::FontSize))
    {
        // Edge 0 is the right end of the name column, and each shown column adds its own right
        // end. With both columns at size 9 the edges are 160, 188 and 268, just left of the right
        // block at 270.
        edges_ << geometry_.numberOffset + geometry_.nameWidth + 20;
        if (layout.withClass)
            edges_ << edges_.last() + geometry_.classWidth;
        if (layout.withBirthday)
            edges_ << edges_.last() + geometry_.birthdayWidth;
    }

    void draw(const QList<int> &numbers)
    {
        const QList<std::optional<Student>> entries = studentlists::students(run_.db, numbers);
        // The lower bound of 1 matters on a very low page: with no row per page the loop below
        // would never advance.
        const int fit = int(std::floor((height_ - PageFoot - Top) / geometry_.lineHeight));
        const int rowsCap = std::clamp(fit, 1, TwoColumnRowsPerPage);

        drawHeading();
        int first = 0;
        int rows = 0;
        // The body runs once even for an empty list, which therefore still gets its heading.
        do {
            if (first > 0) {
                // This still belongs to the page being left, so it must come before neueSeite();
                // `rows` holds that page's count until it is set again below.
                drawRules(rows);
                Drucken1::neueSeite(g_, width_, height_);
                drawHeading();
            }
            const int onPage = std::min(int(entries.size()) - first, 2 * rowsCap);
            // Rounding up gives the left block the odd entry: 7 remaining entries make 4 rows,
            // with 1 to 4 on the left and 5 to 7 on the right.
            rows = (onPage + 1) / 2;
            for (int row = 0; row < rows; ++row) {
                const double y = Top + row * geometry_.lineHeight;
                // Entries print two sizes below the heading. The size is set again here because
                // drawHeading() leaves the larger one behind.
                Drucken1::setSize(g_, globalsModule::FontSize - 2);
                drawEntry(entries.at(first + row), first + row + 1, 0, y);
                const int right = first + rows + row;
                if (right < first + onPage && entries.at(right))
                    drawEntry(entries.at(right), right + 1, RightBlock, y);
            }
            first += onPage;
        } while (first < entries.size());
        drawRules(rows);

        if (layout_.endText.isEmpty())
            return;
        double y = Top + rows * geometry_.lineHeight;
        // The end text moves to a new page when its measured height would pass the foot. Without
        // rows the page is already empty and a new one would gain nothing, hence the second
        // condition.
        if (y + Drucken1::zusatzHeight(g_, layout_.endText, 450) > height_ - PageFoot && rows > 0) {
            Drucken1::neueSeite(g_, width_, height_);
            drawHeading();
            drawRules(0);
            y = Top;
        }
        Drucken1::druckeZusatz(g_, layout_.endText, y, 450);
    }

private:
    void drawHeading()
    {
        const WorkingContext &context = run_.context;
        Drucken1::setSize(g_, globalsModule::FontSize);
        Drucken1::drawstring1(g_, QStringLiteral("Jahrgang ") + context.yearGroup + QStringLiteral(" -  ") + context.halfYearKey, 20,
                              20);
        Drucken1::CntrPrinting1(g_, 550, 20, 20, QStringLiteral("Schuljahr ") + context.schoolYear);
        Drucken1::RightPrinting1(g_, 550, 20, QStringLiteral("Stand: ") + run_.todayText());
        Drucken1::drawstring1(g_, layout_.heading.trimmed().isEmpty() ? QStringLiteral("Schülerliste") : layout_.heading, 20, 40);
        Drucken1::drawstring1(g_, QStringLiteral("Name"), 30, 56);
        Drucken1::drawstring1(g_, QStringLiteral("Name"), 300, 56);
        int c = 0;
        if (layout_.withClass) {
            Drucken1::drawstring1(g_, QStringLiteral("Kl."), edges_.at(c) + 3, 56);
            // 273 is the right block's offset of 270 plus the same 3 points of indent as on the
            // left.
            Drucken1::drawstring1(g_, QStringLiteral("Kl."), edges_.at(c) + 273, 56);
            ++c;
        }
        if (layout_.withBirthday) {
            Drucken1::drawstring1(g_, QStringLiteral("Geburtstag"), edges_.at(c) + 3, 56);
            Drucken1::drawstring1(g_, QStringLiteral("Geburtstag"), edges_.at(c) + 273, 56);
        }
        Drucken1::drawline1(g_, 15, 58, width_ - 15, 58);
    }

    // The number, and for a student with a record his name and data columns, at offset d.
    void drawEntry(const std::optional<Student> &student, int number, double d, double y)
    {
        Drucken1::RightPrinting1(g_, d + geometry_.numberOffset + 20, y, QString::number(number) + QStringLiteral(". "));
        if (!student)
            return;
        Drucken1::drawstring1(g_, student->fullName(), d + geometry_.numberOffset + 25, y);
        int c = 0;
        if (layout_.withClass) {
            // Reading edge c + 1 is valid here because the constructor added one for the class
            // column.
            Drucken1::CntrPrinting1(g_, d + edges_.at(c), d + edges_.at(c + 1), y, student->schoolClass);
            ++c;
        }
        if (layout_.withBirthday)
            Drucken1::drawstring1(g_, student->birthday, d + edges_.at(c) + 3, y);
    }

    // The rules of a page with `rows` rows: at the left edge of each data column of both blocks
    // and between the blocks, down to one line height under the last row.
    void drawRules(int rows)
    {
        const double bottom = Top + geometry_.lineHeight * rows;
        // The last edge is the right end of the last column and gets no rule; without data columns
        // just the rule between the blocks remains.
        for (int c = 0; c + 1 < edges_.size(); ++c) {
            Drucken1::drawline1(g_, edges_.at(c), RulesFrom, edges_.at(c), bottom);
            Drucken1::drawline1(g_, edges_.at(c) + RightBlock, RulesFrom, edges_.at(c) + RightBlock, bottom);
        }
        Drucken1::drawline1(g_, BlockRule, RulesFrom, BlockRule, bottom);
    }

    Drucken1::PageSurface &g_;
    const PrintRun &run_;
    double width_;
    double height_;
    const TwoColumnLayout &layout_;
    Geometry geometry_;
    QList<int> edges_;   // edge 0 and one more per shown data column
};

} // namespace

void Liste2spaltig(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
                   const QList<int> &students, const TwoColumnLayout &layout)
{
    Drucken1::SeiteEinrichten(g, pageWidth, pageHeight);
    Drucken1::Texteigenschaft(g);
    // Must stand before the list is built, since its constructor picks the geometry from FontSize.
    // At size 10 both columns would end at 287, beyond the rule at 280, so 9 is forced.
    const PrintSizeScope size(layout.withClass && layout.withBirthday ? 9 : globalsModule::FontSize);
    TwoColumnList(g, run, pageWidth, pageHeight, layout).draw(students);
}

} // namespace studentlists
