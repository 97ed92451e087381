/*
 * Draws the one-column student list in a single pass. The constructor turns the layout into column
 * kinds and horizontal bounds; drawing then sets up the page, prints the title block and places
 * the rows at a fixed pitch, breaking the page when it is full. The vertical rules are drawn once
 * a page's rows are done, since their length depends on them. Column titles and rows share the
 * same bounds, which keeps values under their headings.
 */
#include "printing/student_list.h"

#include "core/globals.h"

#include <cmath>

namespace studentlists {

PrintSizeScope::PrintSizeScope(int size)
    : saved_(globalsModule::FontSize)
{
    globalsModule::FontSize = size;
}

PrintSizeScope::~PrintSizeScope()
{
    globalsModule::FontSize = saved_;
}

namespace {

enum class ColumnKind { Class, Birthday, Email, Telephone, Blank };

struct Column {
    ColumnKind kind;
    QString heading;   // blank columns
};

// Serves one printout. It keeps references to the surface, run and layout, which must outlive it,
// and copies the margins on construction, so later changes to those globals do not move its
// columns.
class OneColumnList {
public:
    OneColumnList(Drucken1::PageSurface &g, const PrintRun &run, double width, double height, const OneColumnLayout &layout)
        : g_(g), run_(run), width_(width), height_(height), layout_(layout), widths_(fixedWidths(layout.size)),
          left_(globalsModule::RaLi), top_(globalsModule::RaOb), pitch_(layout.pitch < 1 ? layout.size + 2 : layout.pitch)
    {
        // The first bound is the right edge of the name column; every column appended below adds
        // exactly one more, so column k, counted from 1, lies between bounds k - 1 and k.
        bounds_ << 20 + widths_.number + widths_.name;
        // Must follow the order of the column constants, with `ClassColumn` as 1, because the loop
        // picks the kind by `column - 1`.
        const ColumnKind dataKinds[] = {ColumnKind::Class, ColumnKind::Birthday, ColumnKind::Email, ColumnKind::Telephone};
        for (int column = ClassColumn; column <= TelephoneColumn; ++column) {
            if (!layout.data[size_t(column)])
                continue;
            columns_.append({dataKinds[column - 1], QString()});
            bounds_ << bounds_.last() + widths_.data[size_t(column)];
        }
        for (int j = 0; j < layout.blankWidthsMm.size(); ++j) {
            columns_.append({ColumnKind::Blank, layout.blankHeadings.value(j)});
            bounds_ << bounds_.last() + int(std::trunc(layout.blankWidthsMm.at(j) * PointsPerMm));
        }
    }

    void draw(const QList<int> &numbers)
    {
        Drucken1::SeiteEinrichten(g_, width_, height_);
        Drucken1::Texteigenschaft(g_);
        // Holds the print size until `draw` returns, also on the early return without an end text.
        const PrintSizeScope size(layout_.size);
        Drucken1::setSize(g_, layout_.size);
        startPage();
        // Needs `firstBaseline_` from `startPage`. With height 842, top margin 30, pitch 12 and no
        // heading the first baseline is 60 + 36 + 12 = 108, and (842 - 30 - 108) / 12 gives 58
        // rows. The minimum of 1 keeps the test for a full page working on a very low page.
        const int rowsPerPage = std::max(1, int(std::floor((height_ - PageFoot - firstBaseline_) / pitch_)));

        int number = 0;
        int row = 0;   // rows on this page
        for (const std::optional<Student> &student : studentlists::students(run_.db, numbers)) {
            // Counts before the check, so with the second of three students missing the numbers
            // printed are 1 and 3.
            ++number;
            if (!student)
                continue;   // his number is used up
            // Breaks only when another row is due, so a list that just fills the page leaves no
            // empty page behind.
            if (row == rowsPerPage) {
                breakPage(row);
                row = 0;
            }
            drawRow(*student, number, firstBaseline_ + row * pitch_);
            ++row;
        }
        double bottom = firstBaseline_ + row * pitch_;
        drawColumnRules(bottom);
        if (layout_.endText.isEmpty())
            return;
        // With no row on the page a new one would offer no more room, so the end text stays. The
        // old page's rules already reach `bottom`; passing 0 to `breakPage` only retraces their
        // upper part.
        if (bottom + Drucken1::zusatzHeight(g_, layout_.endText, 450) > height_ - PageFoot && row > 0) {
            breakPage(0);
            bottom = firstBaseline_;
            drawColumnRules(bottom);
        }
        Drucken1::druckeZusatz(g_, layout_.endText, bottom, 450);
    }

private:
    double x(int bound) const { return left_ + bounds_.at(bound); }

    // The title position tells which table top applies: a heading moves it from `top_` + 30 to
    // `top_` + 40, and the column rules then start 10 points lower, at 65 instead of 55.
    void startPage()
    {
        const double titleY = drawTitle();
        tableTop_ = titleY > top_ + 30 ? top_ + 65 : top_ + 55;
        firstBaseline_ = titleY + 36 + pitch_;
    }

    // The rules must be drawn before `neueSeite`, while the old page is still the current one.
    void breakPage(int rowsOnPage)
    {
        drawColumnRules(firstBaseline_ + rowsOnPage * pitch_);
        Drucken1::neueSeite(g_, width_, height_);
        Drucken1::setSize(g_, layout_.size);
        startPage();
    }

    // Returns the y from which the column titles, 36 below, and the first row are measured. A
    // heading that is not blank wins over the course line, and that over the default title.
    double drawTitle()
    {
        const WorkingContext &context = run_.context;
        double y = top_ + 30;
        Drucken1::drawstring1(g_, QStringLiteral("Jahrgang ") + context.yearGroup + QStringLiteral(" - ") + context.halfYearKey,
                              left_ + 20, y);
        Drucken1::CntrPrinting1(g_, left_ + 20, 540, y, QStringLiteral("Schuljahr ") + context.schoolYear);
        Drucken1::RightPrinting1(g_, 540, y, QStringLiteral("Stand: ") + run_.todayText());
        if (!layout_.heading.trimmed().isEmpty()) {
            g_.graphics().setBold(true);
            Drucken1::setSize(g_, layout_.size + 2);
            Drucken1::drawstring1(g_, layout_.heading, left_ + 20, y + 24);
            g_.graphics().setBold(false);
            Drucken1::setSize(g_, layout_.size);
            y += 10;
        } else if (layout_.courseLine) {
            Drucken1::drawstring1(g_, layout_.courseLine->courseName, left_ + 20, y + 14);
            Drucken1::CntrPrinting1(g_, left_ + 20, 540, y + 14, layout_.courseLine->teacherName);
        } else {
            Drucken1::drawstring1(g_, QStringLiteral("Schülerliste"), left_ + 20, y + 20);
        }
        const double titles = y + 36;
        Drucken1::drawstring1(g_, QStringLiteral("Name"), left_ + 25, titles);
        for (int k = 1; k <= columns_.size(); ++k) {
            const Column &column = columns_.at(k - 1);
            switch (column.kind) {
            case ColumnKind::Class:
                Drucken1::CntrPrinting1(g_, x(k - 1), x(k), titles, QStringLiteral("Kl."));
                break;
            case ColumnKind::Birthday:
                Drucken1::CntrPrinting1(g_, x(k - 1), x(k), titles, QStringLiteral("Geburtstag"));
                break;
            case ColumnKind::Email:
                Drucken1::drawstring1(g_, QStringLiteral("EMail"), x(k - 1) + 3, titles);
                break;
            case ColumnKind::Telephone:
                Drucken1::drawstring1(g_, QStringLiteral("Telefon"), x(k - 1) + 3, titles);
                break;
            case ColumnKind::Blank:
                Drucken1::CntrPrinting1(g_, x(k - 1), x(k), titles, column.heading);
                break;
            }
        }
        Drucken1::drawline1(g_, left_ + 15, y + 38, left_ + width_ - 15, y + 38);
        return y;
    }

    void drawRow(const Student &student, int number, double y)
    {
        Drucken1::RightPrinting1(g_, left_ + 20 + widths_.number, y, QString::number(number) + QStringLiteral(". "));
        Drucken1::SpacePrinting1(g_, left_ + 22 + widths_.number, y, widths_.name - 5, student.fullName());
        for (int k = 1; k <= columns_.size(); ++k) {
            const double from = x(k - 1);
            const double to = x(k);
            switch (columns_.at(k - 1).kind) {
            case ColumnKind::Class:
                Drucken1::CntrSpacePrinting1(g_, from, to, y, student.schoolClass);
                break;
            case ColumnKind::Birthday:
                Drucken1::CntrSpacePrinting1(g_, from, to, y, student.birthday);
                break;
            case ColumnKind::Email:
                Drucken1::SpacePrinting1(g_, from + 3, y, to - from - 3, student.email);
                break;
            case ColumnKind::Telephone:
                Drucken1::SpacePrinting1(g_, from + 3, y, to - from - 3, student.telephone);
                break;
            case ColumnKind::Blank:
                break;
            }
        }
        if (layout_.rules)
            Drucken1::drawline1(g_, left_ + 15, y + 2, width_ - 15, y + 2);
    }

    // A rule at the left edge of every printed column and one at the right edge of the last.
    void drawColumnRules(double bottom)
    {
        for (int k = 0; k < bounds_.size(); ++k)
            Drucken1::drawline1(g_, x(k), tableTop_, x(k), bottom);
    }

    Drucken1::PageSurface &g_;
    const PrintRun &run_;
    double width_;
    double height_;
    const OneColumnLayout &layout_;
    FixedWidths widths_;
    double left_;
    double top_;
    int pitch_;
    QList<Column> columns_;
    QList<int> bounds_;   // b(0) … b(K), offsets from the left margin
    // Both positions are set by `startPage` for each page and mean nothing before its first call.
    double tableTop_ = 0;
    double firstBaseline_ = 0;
};

} // namespace

void Liste(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
           const QList<int> &students, const OneColumnLayout &layout)
{
    OneColumnList(g, run, pageWidth, pageHeight, layout).draw(students);
}

} // namespace studentlists
