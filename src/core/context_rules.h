#pragma once

#include <QString>
#include <QStringList>

class QDate;

// The rules that tie the values of the current context together. Every window that
// chooses a year group, a half-year or a working area goes through these, so the
// dependent values (half-year key, school-year text, course kind) never disagree.
namespace globalsModule {

// The half-year a date falls in: 1 from August to January, 2 from February to July.
int defaultHalfYear(const QDate &date);

// The half-year key stored in every `Stufe` column: "2016-1".
QString halfYearKey(int startYear, int halfYear);

// The school-year text of print headings: "2016/2017".
QString schoolYearText(int startYear);

// Sets `Jhrg`, `Jahr`, `Hj`, `stufe` and `Schuljahr` together.
void selectYearGroup(const QString &name, int startYear, int halfYear);

// Sets `Hj` and `stufe` together for the current `Jahr`.
void selectHalfYear(int halfYear);

// The course kind of a working area: "N" for 1, "F" for 2 (and every other value).
QString courseKindOfArea(int area);

// Sets `ArbBer` and `KuA` together.
void selectWorkingArea(int area);

// The year group's subject codes of a course kind, in list order: the elective list
// for "N" (letter case ignored), the support list for every other kind.
QStringList subjectCodesOfKind(const QString &kind);

// The subject list that orders the courses of a working area: the elective list for
// area 1, the support list for every other value.
QStringList subjectCodesOfArea(int area);

} // namespace globalsModule
