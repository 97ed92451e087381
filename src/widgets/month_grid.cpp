#include "month_grid.h"

#include "platform/dates.h"

namespace monthgrid {

namespace {

// 0 for Sunday ... 6 for Saturday: the column of the first day of the month.
int firstColumn(const QDate &month)
{
    return platform::dayOfWeek(QDate(month.year(), month.month(), 1)) - 1;
}

} // namespace

int daysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

int dayOfButton(int button, const QDate &month)
{
    const int day = button - firstColumn(month) + 1;
    return day >= 1 && day <= daysInMonth(month.year(), month.month()) ? day : 0;
}

int buttonOfDay(const QDate &date)
{
    return firstColumn(date) + date.day() - 1;
}

bool isWeekendButton(int button)
{
    const int column = button % Columns;
    return column == 0 || column == Columns - 1;
}

} // namespace monthgrid
