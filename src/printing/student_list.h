#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"
#include "printing/student_list_data.h"

#include <QStringList>

#include <optional>

// The one-column student list of the page "Schülerlisten": per selected student a running
// number, the name, the ticked data columns ("Klasse", "Geburtstag", "E-Mail", "Telefon") and
// the blank columns with their headings, under a title block repeated on every page; rules
// between the rows and the columns; the end text after the last row. A page holds only the
// rows that fit above its foot, and the end text moves to a page of its own when it would
// run below it. Margins are `RaLi` and `RaOb`.
namespace studentlists {

// The course line printed in place of a heading while "Kursnamensliste" is chosen.
struct CourseLine {
    QString courseName;
    QString teacherName;
};

struct OneColumnLayout {
    int size = 10;                 // the list size S
    int pitch = 0;                 // row pitch; below 1: S + 2
    DataColumns data{};
    QList<double> blankWidthsMm;   // one per blank column in use
    QStringList blankHeadings;     // as many as widths
    QString heading;               // printed when not blank
    std::optional<CourseLine> courseLine;
    bool rules = true;             // a line under every row
    QString endText;
};

// The space a page keeps free under its last row or end text.
inline constexpr double PageFoot = 30;

// Sets the program-wide print size for the length of a list and restores it afterwards.
class PrintSizeScope {
public:
    explicit PrintSizeScope(int size);
    ~PrintSizeScope();
    PrintSizeScope(const PrintSizeScope &) = delete;
    PrintSizeScope &operator=(const PrintSizeScope &) = delete;

private:
    int saved_;
};


// Starts the printout itself. `students`: the selected student numbers in list order. The
// program-wide print size is S while the list draws and restored afterwards.
void Liste(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
           const QList<int> &students, const OneColumnLayout &layout);

} // namespace studentlists
