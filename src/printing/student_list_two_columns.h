#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

#include <QList>
#include <QString>

// The two-column student list of the page "Schülerlisten": the selected students numbered in
// list order in two blocks side by side, optionally with their class and birthday, in the
// program-wide print size (9 while both columns are shown; the size is restored afterwards).
// A page holds at most 60 rows of two, and never more than fit above its foot; the end text
// follows the last row, on a page of its own when it would run below the foot. Positions are
// fixed; they do not follow the margins.
namespace studentlists {

struct TwoColumnLayout {
    bool withClass = false;
    bool withBirthday = false;
    QString heading;   // printed when not blank, else "Schülerliste"
    QString endText;
};

inline constexpr int TwoColumnRowsPerPage = 60;


// Starts the printout itself. `students`: the selected student numbers in list order.
void Liste2spaltig(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
                   const QList<int> &students, const TwoColumnLayout &layout);

} // namespace studentlists
