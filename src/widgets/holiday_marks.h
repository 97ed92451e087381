#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Easter, the public holidays and the school holidays that the date picker marks.
namespace holidays {

// Easter Sunday of the year by Gauss's rule (exact for 1900 to 2099), as the text
// "day.MM.year" with the day written without leading zero: "5.04.2015", "23.03.2008".
QString Ostersonntag(int year);

// The public holidays of the year as date texts, in this order: "03.10." (from 1995 on),
// "25.12.", "26.12.", "01.01.", Ascension Day, Easter Monday, "01.05.", Good Friday and
// Whit Monday. Easter Sunday and Whit Sunday are Sundays and not listed.
QStringList publicHolidays(int year);

// How a day of the shown month is marked.
enum class Mark { None, PublicHoliday, SchoolHoliday };

// The mark of every day of the month of `shown` (index 1 .. days of month; index 0 unused).
// Public holidays are marked first, then the weekdays of the school-holiday dates
// (`schoolHolidays`, texts "dd.MM.yyyy" that must end in the shown year's four digits), so
// a public holiday inside school holidays ends as a school-holiday day. Saturdays and
// Sundays never get a school-holiday mark. Texts that are no date are skipped.
QList<Mark> monthMarks(const QDate &shown, const QStringList &schoolHolidays);
// The same with the school-holiday dates as a set (a month looks up its own days only).
QList<Mark> monthMarksOfDates(const QDate &shown, const QSet<QDate> &schoolHolidays);

} // namespace holidays
