#pragma once

#include <QString>
#include <QVector>

#include <optional>

class QDate;

// The start window's year-group list and the current context its choice sets.
namespace startwindow {

// One row of the year-group list: number (hidden column), name, start year.
struct YearGroupListRow {
    QString number;
    QString name;
    QString startYear;
};

// Every `Jahrgaenge` row ordered by name. No answer when the database cannot be reached
// (the message "Keine Verbindung zur Datenbank: " with the engine's message has been shown);
// an empty list when the select failed.
std::optional<QVector<YearGroupListRow>> yearGroupListRows();

// What the area "In Arbeit:" shows of the year group just made current.
struct LoadedYearGroup {
    QString name;
    int startYear = 0;
    qint64 number = 0;
    QString electiveCodes;   // `JahrgFaecherN` as read, before a trailing comma is dropped
    QString supportCodes;    // `JahrgFaecherF` as read
    int halfYear = 1;        // by the month of the day of the choice, or the current one
};

// Makes the year group of that name current: `Jhrg`, `Jahr`, the half-year by the month
// of `today`, `stufe`, `Schuljahr`, both subject lists (a stored list ending in a comma is
// stored without it), the classes and the 0-based subject lists. When its row cannot be
// read the year group's whole context is cleared (globalsModule::clearYearGroup) and there
// is no answer.
std::optional<LoadedYearGroup> loadYearGroup(const QString &name, const QDate &today);

// The same with the given half-year, for the year-group menu command; when the row cannot be
// read there is no answer and the context stays as it was.
std::optional<LoadedYearGroup> makeYearGroupCurrent(const QString &name, int halfYear);

// What the area "In Arbeit:" shows of the current year group `Jhrg` with the current
// half-year `Hj`, read from its row; the context stays as it is. No answer when the row
// cannot be read.
std::optional<LoadedYearGroup> currentYearGroup();

// What the area "In Arbeit:" shows of the year group with that number, read from its row with
// the half-year `halfYear`; the context stays as it is. No answer when the row cannot be read.
std::optional<LoadedYearGroup> storedYearGroup(qint64 number, int halfYear);

// Sets the half-year of the current year group (`Hj`, `stufe`) and reloads its classes and
// 0-based subject lists.
void applyHalfYear(int halfYear);

// The caption of the File menu while a year group is current: "Jahrgang 9a (2016-1. Hj)".
QString fileMenuCaption();

// The File menu's caption while no year group is current.
inline const QString FileMenuStartCaption = QStringLiteral("&Dateien");

} // namespace startwindow
