#pragma once

#include <QDate>

// The date picker's day grid: 37 buttons in rows of seven, Sunday first. Button i stands
// in column i mod 7 (0 Sunday ... 6 Saturday) and row i div 7.
namespace monthgrid {

inline constexpr int ButtonCount = 37;
inline constexpr int Columns = 7;

// The years the year popup offers.
inline constexpr int FirstYear = 1904;
inline constexpr int LastYear = 2039;

// Days of the month (leap years by the calendar's rule).
int daysInMonth(int year, int month);

// The day of the month that button i shows for the month of `month`, or 0 when the
// button is hidden. Day 1 falls on the button of its weekday column in the first row.
int dayOfButton(int button, const QDate &month);

// The button that shows the given day of its month.
int buttonOfDay(const QDate &date);

// Whether the button stands in the Sunday or the Saturday column.
bool isWeekendButton(int button);

} // namespace monthgrid
