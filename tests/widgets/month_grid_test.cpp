#include "widgets/month_grid.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct MonthLayout {
    int year;
    int month;
    int firstButton;   // the button of day 1
    int lastButton;    // the button of the last day
};

TEST(MonthGrid, PlacesEachMonthFromItsFirstWeekdayOn)
{
    const MonthLayout table[] = {
        {2015, 2, 0, 27},    // starts on a Sunday, 28 days
        {2014, 3, 6, 36},    // 31 days from a Saturday: the last button of the grid
        {2016, 10, 6, 36},
        {2015, 4, 3, 32},    // 1 April 2015 is a Wednesday
        {2016, 2, 1, 29},    // 29 days
        {2000, 2, 2, 30},
        {2004, 2, 0, 28},
        {2001, 2, 4, 31},    // 28 days
        {1904, 1, 5, 35},
        {2039, 12, 4, 34},
    };
    for (const MonthLayout &row : table) {
        const QDate month(row.year, row.month, 1);
        for (int button = 0; button < monthgrid::ButtonCount; ++button) {
            const int expected = button >= row.firstButton && button <= row.lastButton ? button - row.firstButton + 1 : 0;
            EXPECT_EQ(monthgrid::dayOfButton(button, month), expected) << row.year << "-" << row.month << " #" << button;
        }
        EXPECT_EQ(monthgrid::buttonOfDay(month), row.firstButton);
        EXPECT_EQ(monthgrid::buttonOfDay(QDate(row.year, row.month, month.daysInMonth())), row.lastButton);
    }
}

TEST(MonthGrid, CountsLeapYearsByTheCalendar)
{
    const std::pair<int, int> februaries[] = {{2000, 29}, {2004, 29}, {2016, 29}, {2001, 28}, {2015, 28}, {1904, 29}};
    for (const auto &[year, days] : februaries)
        EXPECT_EQ(monthgrid::daysInMonth(year, 2), days) << year;
    EXPECT_EQ(monthgrid::daysInMonth(2015, 4), 30);
    EXPECT_EQ(monthgrid::daysInMonth(2015, 12), 31);
}

// The grid as the picker shows it, one row of seven per line, "." for a hidden button.
QStringList drawnGrid(const QDate &month)
{
    QStringList lines;
    for (int row = 0; row * monthgrid::Columns < monthgrid::ButtonCount; ++row) {
        QStringList cells;
        for (int column = 0; column < monthgrid::Columns; ++column) {
            const int button = row * monthgrid::Columns + column;
            if (button >= monthgrid::ButtonCount)
                break;
            const int day = monthgrid::dayOfButton(button, month);
            cells.append(day > 0 ? QString::number(day).rightJustified(2) : QStringLiteral(" ."));
        }
        lines.append(cells.join(' '));
    }
    return lines;
}

TEST(MonthGrid, ShowsMarch2014SundayFirst)
{
    // So Mo Di Mi Do Fr Sa
    const QStringList expected{
        " .  .  .  .  .  .  1",
        " 2  3  4  5  6  7  8",
        " 9 10 11 12 13 14 15",
        "16 17 18 19 20 21 22",
        "23 24 25 26 27 28 29",
        "30 31",
    };
    EXPECT_EQ(drawnGrid(QDate(2014, 3, 1)), expected);
}

TEST(MonthGrid, MarksTheSundayAndSaturdayColumnsAsWeekend)
{
    QList<int> weekend;
    for (int button = 0; button < monthgrid::ButtonCount; ++button) {
        if (monthgrid::isWeekendButton(button))
            weekend.append(button);
    }
    EXPECT_EQ(weekend, (QList<int>{0, 6, 7, 13, 14, 20, 21, 27, 28, 34, 35}));
}

} // namespace
