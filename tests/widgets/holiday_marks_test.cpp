#include "platform/dates.h"
#include "widgets/holiday_marks.h"

#include <QDate>

#include <gtest/gtest.h>

using holidays::Mark;

namespace {

// Easter Sunday by the Meeus/Jones/Butcher rule, a different computation from the
// program's, to check it over two centuries.
QDate independentEaster(int year)
{
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

struct EasterCase {
    int year;
    const char *text;
};

// Easter Sunday as the picker writes it: day without leading zero, ".MM.", year.
const EasterCase EasterTable[] = {
    {1980, "6.04.1980"}, {1981, "19.04.1981"}, {1982, "11.04.1982"}, {1983, "3.04.1983"}, {1984, "22.04.1984"},
    {1985, "7.04.1985"}, {1986, "30.03.1986"}, {1987, "19.04.1987"}, {1988, "3.04.1988"}, {1989, "26.03.1989"},
    {1990, "15.04.1990"}, {1991, "31.03.1991"}, {1992, "19.04.1992"}, {1993, "11.04.1993"}, {1994, "3.04.1994"},
    {1995, "16.04.1995"}, {1996, "7.04.1996"}, {1997, "30.03.1997"}, {1998, "12.04.1998"}, {1999, "4.04.1999"},
    {2000, "23.04.2000"}, {2001, "15.04.2001"}, {2002, "31.03.2002"}, {2003, "20.04.2003"}, {2004, "11.04.2004"},
    {2005, "27.03.2005"}, {2006, "16.04.2006"}, {2007, "8.04.2007"}, {2008, "23.03.2008"}, {2009, "12.04.2009"},
    {2010, "4.04.2010"}, {2011, "24.04.2011"}, {2012, "8.04.2012"}, {2013, "31.03.2013"}, {2014, "20.04.2014"},
    {2015, "5.04.2015"}, {2016, "27.03.2016"}, {2017, "16.04.2017"}, {2018, "1.04.2018"}, {2019, "21.04.2019"},
    {2020, "12.04.2020"}, {2021, "4.04.2021"}, {2022, "17.04.2022"}, {2023, "9.04.2023"}, {2024, "31.03.2024"},
    {2025, "20.04.2025"}, {2026, "5.04.2026"}, {2027, "28.03.2027"}, {2028, "16.04.2028"}, {2029, "1.04.2029"},
    {2030, "21.04.2030"}, {2031, "13.04.2031"}, {2032, "28.03.2032"}, {2033, "17.04.2033"}, {2034, "9.04.2034"},
    {2035, "25.03.2035"}, {2036, "13.04.2036"}, {2037, "5.04.2037"}, {2038, "25.04.2038"}, {2039, "10.04.2039"},
    // The two exceptions of Gauss's rule: 26 April becomes 19, 25 April (d 28, a > 10) becomes 18.
    {1954, "18.04.1954"}, {2049, "18.04.2049"}, {2076, "19.04.2076"},
};

TEST(EasterSunday, MatchesTheTableOfYears)
{
    for (const EasterCase &row : EasterTable)
        EXPECT_EQ(holidays::Ostersonntag(row.year), QString::fromLatin1(row.text)) << row.year;
}

TEST(EasterSunday, AgreesWithAnIndependentRuleFrom1900To2099)
{
    for (int year = 1900; year <= 2099; ++year)
        EXPECT_EQ(platform::parseDate(holidays::Ostersonntag(year)), independentEaster(year)) << year;
}

struct HolidayYear {
    int year;
    QStringList days;
};

TEST(PublicHolidays, ListsTheNineDaysInOrderFrom1995On)
{
    // German Unity Day, Christmas, New Year, Ascension Day, Easter Monday, Labour Day,
    // Good Friday, Whit Monday.
    const HolidayYear table[] = {
        {1994, {"25.12.1994", "26.12.1994", "01.01.1994", "12.05.1994", "04.04.1994", "01.05.1994", "01.04.1994", "23.05.1994"}},
        {1995, {"03.10.1995", "25.12.1995", "26.12.1995", "01.01.1995", "25.05.1995", "17.04.1995", "01.05.1995", "14.04.1995", "05.06.1995"}},
        {2008, {"03.10.2008", "25.12.2008", "26.12.2008", "01.01.2008", "01.05.2008", "24.03.2008", "01.05.2008", "21.03.2008", "12.05.2008"}},
        {2011, {"03.10.2011", "25.12.2011", "26.12.2011", "01.01.2011", "02.06.2011", "25.04.2011", "01.05.2011", "22.04.2011", "13.06.2011"}},
        {2015, {"03.10.2015", "25.12.2015", "26.12.2015", "01.01.2015", "14.05.2015", "06.04.2015", "01.05.2015", "03.04.2015", "25.05.2015"}},
        {2016, {"03.10.2016", "25.12.2016", "26.12.2016", "01.01.2016", "05.05.2016", "28.03.2016", "01.05.2016", "25.03.2016", "16.05.2016"}},
        {2019, {"03.10.2019", "25.12.2019", "26.12.2019", "01.01.2019", "30.05.2019", "22.04.2019", "01.05.2019", "19.04.2019", "10.06.2019"}},
        {2024, {"03.10.2024", "25.12.2024", "26.12.2024", "01.01.2024", "09.05.2024", "01.04.2024", "01.05.2024", "29.03.2024", "20.05.2024"}},
        {2038, {"03.10.2038", "25.12.2038", "26.12.2038", "01.01.2038", "03.06.2038", "26.04.2038", "01.05.2038", "23.04.2038", "14.06.2038"}},
    };
    for (const HolidayYear &row : table)
        EXPECT_EQ(holidays::publicHolidays(row.year), row.days) << row.year;
}

// The days of a month that carry the given mark.
QList<int> daysMarked(const QList<Mark> &marks, Mark mark)
{
    QList<int> days;
    for (int day = 1; day < marks.size(); ++day) {
        if (marks[day] == mark)
            days.append(day);
    }
    return days;
}

struct MonthCase {
    int year;
    int month;
    QList<int> publicHolidays;
};

TEST(MonthMarks, MarkThePublicHolidaysOfTheShownMonthOnly)
{
    const MonthCase table[] = {
        {2015, 4, {3, 6}},           // Good Friday, Easter Monday
        {2015, 5, {1, 14, 25}},      // Labour Day, Ascension Day, Whit Monday
        {2008, 3, {21, 24}},         // Easter in March
        {2008, 5, {1, 12}},          // Ascension Day falls on 1 May
        {1994, 10, {}},              // no Unity Day before 1995
        {1995, 10, {3}},
        {2015, 12, {25, 26}},
        {2016, 12, {25, 26}},        // on a Sunday and a Monday: marked all the same
        {2015, 1, {1}},
        {2015, 2, {}},
    };
    for (const MonthCase &row : table) {
        const QList<Mark> marks = holidays::monthMarks(QDate(row.year, row.month, 1), {});
        EXPECT_EQ(marks.size(), QDate(row.year, row.month, 1).daysInMonth() + 1);
        EXPECT_EQ(daysMarked(marks, Mark::PublicHoliday), row.publicHolidays) << row.year << "-" << row.month;
        EXPECT_TRUE(daysMarked(marks, Mark::SchoolHoliday).isEmpty());
    }
}

// A Christmas holiday as the holiday-file reader lists it, one text per day.
QStringList christmasHolidays()
{
    QStringList days;
    for (QDate day(2015, 12, 23); day <= QDate(2016, 1, 6); day = day.addDays(1))
        days.append(platform::shortDate(day));
    return days;
}

TEST(MonthMarks, MarkSchoolHolidayWeekdaysAfterThePublicHolidays)
{
    const QList<Mark> december = holidays::monthMarks(QDate(2015, 12, 1), christmasHolidays());
    // 25 December, a Friday, is both and ends as a school-holiday day; 26/27 (Sat/Sun) get
    // no school-holiday mark, 26 keeps its public-holiday mark.
    EXPECT_EQ(daysMarked(december, Mark::SchoolHoliday), (QList<int>{23, 24, 25, 28, 29, 30, 31}));
    EXPECT_EQ(daysMarked(december, Mark::PublicHoliday), (QList<int>{26}));

    const QList<Mark> january = holidays::monthMarks(QDate(2016, 1, 1), christmasHolidays());
    EXPECT_EQ(daysMarked(january, Mark::SchoolHoliday), (QList<int>{1, 4, 5, 6}));
    EXPECT_TRUE(daysMarked(january, Mark::PublicHoliday).isEmpty());
}

TEST(MonthMarks, SkipSchoolHolidayTextsThatAreNoDateOfTheShownYear)
{
    const QStringList texts{"07.10.15", "08.10.2015 ", "x9.10.2015", "10.10.2015", "12.10.2016", "13.10.2015"};
    const QList<Mark> october = holidays::monthMarks(QDate(2015, 10, 1), texts);
    // A two-digit year, trailing text, no date, a Saturday, another year: all skipped.
    EXPECT_EQ(daysMarked(october, Mark::SchoolHoliday), (QList<int>{13}));
}

} // namespace
