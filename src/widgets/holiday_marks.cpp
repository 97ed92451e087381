/*
 * Computes Easter, derives the movable holidays from it by day offsets, and turns them with the
 * school holidays into one mark per day of a month. Dates travel as texts between the steps and
 * are parsed again in monthMarksOfDates, to which monthMarks hands over after converting its texts
 * to a set.
 */
#include "holiday_marks.h"

#include "core/date_helpers.h"
#include "core/holidays.h"
#include "platform/dates.h"

namespace holidays {

namespace {

// The constants of Gauss's rule for the Gregorian calendar from 1900 to 2099.
constexpr int GaussM = 24;
constexpr int GaussN = 5;

// The day of Easter Monday and the others, counted from Easter Sunday.
constexpr int AscensionDay = 39;
constexpr int EasterMonday = 1;
constexpr int GoodFriday = -2;
constexpr int WhitMonday = 50;

// The Day of German Unity is a public holiday from this year on.
constexpr int FirstUnityDayYear = 1995;

QString fixedDay(const char *dayAndMonth, int year)
{
    return QString::fromLatin1(dayAndMonth) + QString::number(year);
}

bool isWeekend(const QDate &date)
{
    const int weekday = platform::dayOfWeek(date);
    return weekday == 1 || weekday == 7;
}

} // namespace

QString Ostersonntag(int year)
{
    const int a = year % 19;
    const int b = year % 4;
    const int c = year % 7;
    const int d = (19 * a + GaussM) % 30;
    const int e = (2 * b + 4 * c + 6 * d + GaussN) % 7;
    // Easter as a day counted from the start of March. For 2024, d = 4 and e = 5 give 31 March;
    // for 2015, d = 13 and e = 1 give 36, which is 5 April.
    const int march = 22 + d + e;
    if (march < 32)
        return QString::number(march) + QStringLiteral(".03.") + QString::number(year);
    int april = d + e - 9;
    // The rule's two exceptions move Easter a week earlier: 1981 gives 26 and becomes 19 April,
    // 1954 gives 25 with d = 28 and a = 16 and becomes 18 April.
    if (april == 26)
        april = 19;
    else if (april == 25 && d == 28 && a > 10)
        april = 18;
    return QString::number(april) + QStringLiteral(".04.") + QString::number(year);
}

QStringList publicHolidays(int year)
{
    const QString easter = Ostersonntag(year);
    QStringList days;
    if (year >= FirstUnityDayYear)
        days << fixedDay("03.10.", year);
    days << fixedDay("25.12.", year) << fixedDay("26.12.", year) << fixedDay("01.01.", year)
         << globalsModule::Datumplusx(easter, AscensionDay)
         << globalsModule::Datumplusx(easter, EasterMonday)
         << fixedDay("01.05.", year)
         << globalsModule::Datumplusx(easter, GoodFriday)
         << globalsModule::Datumplusx(easter, WhitMonday);
    return days;
}

QList<Mark> monthMarks(const QDate &shown, const QStringList &schoolHolidays)
{
    return monthMarksOfDates(shown, globalsModule::schoolHolidayDates(schoolHolidays));
}

QList<Mark> monthMarksOfDates(const QDate &shown, const QSet<QDate> &schoolHolidays)
{
    // One entry more than the month has days, so a day number is its own index.
    QList<Mark> marks(shown.daysInMonth() + 1, Mark::None);
    for (const QString &text : publicHolidays(shown.year())) {
        const QDate date = platform::parseDate(text);
        if (date.isValid() && date.year() == shown.year() && date.month() == shown.month())
            marks[date.day()] = Mark::PublicHoliday;
    }
    // This pass must come second, as it overwrites public-holiday marks on weekdays.
    for (int day = 1; day < marks.size(); ++day) {
        const QDate date(shown.year(), shown.month(), day);
        if (schoolHolidays.contains(date) && !isWeekend(date))
            marks[day] = Mark::SchoolHoliday;
    }
    return marks;
}

} // namespace holidays
