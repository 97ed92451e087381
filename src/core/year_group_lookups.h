#pragma once

#include "core/globals.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

class QDate;

// Lookups of the current year group: recent year groups, classes, year labels, a
// class's name or letter, a student's class or telephone number, and the subject lists
// derived from the context. Lists built here append "," and each value to the caller's
// text, so a list started from an empty text begins with ",".
namespace globalsModule {

// The year group that the year-group menu item names: its caption, "Jg 9 (2016-1. Hj)",
// and the name and half-year that choosing the item makes current.
struct YearGroupMenuEntry {
    QString caption;
    QString name;
    int Hj = 0;
};

// The menu entry for the year-group menu item at start-up: the first of the recent year
// groups (school year begun since last year, or since the year before from January to
// July), ordered by name, with today's default half-year. Sets `Hj` and `JgBeginn`.
// No entry when there is no such year group; the caller then keeps the item as it is.
std::optional<YearGroupMenuEntry> JahrgaengeLaden();

// Fills `Klassen` (from element 1; elements above the new count keep their text) and
// `AnzKlass` with the year group's class names in `KlasseID` order, at most 26, skipping
// blank names; answers them.
QStringList classNamesOfYearGroup();
// The same, appending the names to `text`.
void SuchKlassen(QString &text);

// The distinct year labels of the year group's students (empty ones included); sets `JgAnz`.
QStringList yearLabelsOfYearGroup();
// The same, appending the labels to `text`.
void SuchJg(QString &text);

// Rebuilds `FachreiheNgK` and `FachreiheFoe` from `faechernamNgk` and `faechernamFoe`.
void SucheFachreihe();

// Appends the support subject codes to `text`.
void SuchFoFa(QString &text);

// Class letter and index: "a" is 1, "z" is 26.
QChar classLetter(int index);

// The short name of the year group's class with index 1 to 26; empty when there is none.
QString holeKlasse(int index);
// The character code of the class letter of the year group's class with that short
// name (97 for "a"); 0 when there is none. The year group defaults to the current one.
int holeKlasseID(const QString &shortName, const QString &yearGroup = Jhrg);

// A student's class and telephone number; empty for an unknown student.
QString KlasseTut(int studentNumber);
QString Holetelefon(int studentNumber);

} // namespace globalsModule
