#pragma once

#include "checks/student_check.h"

#include <QString>

namespace Drucken1 {
class PageSurface;
}

// The printed report of the student data check: a heading with the school year and the date,
// one line per student without gender, the number of deleted records, or "Keine
// Beanstandungen.". It draws findings made beforehand, so preview and printer show the same.
namespace studentcheck {

// The last line counter whose baseline (45 + 14 × counter) still lies 30 points above the
// bottom of a page of that height; a page breaks once a line has reached it.
int lastLineOnPage(double pageHeight);

void drawReport(Drucken1::PageSurface &g, double pageWidth, double pageHeight, const Findings &findings,
                const QString &schoolYear, const QString &date);

} // namespace studentcheck
