#pragma once

#include "printing/page_layer.h"
#include "printing/print_data.h"

#include <QList>

// The notification letters to students and parents: per selected student the school, the
// date, the student and class, the courses of the half-year (subject, additional text, place,
// weekday, time), the start date and, for support lessons, the signatures. Two letters share
// a page; a letter that would run into the next one moves that one to a new page.
namespace Drucken {

struct LetterOptions {
    bool support = false;       // support lessons (kind "F"), else elective or project courses
    QString startDate;          // printed as typed
    QString endText;
};

// `students`: the selected student numbers in the order of the student list.
void Mitteilung(Drucken1::PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight,
                const QList<int> &students, const LetterOptions &options);

} // namespace Drucken
