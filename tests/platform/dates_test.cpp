/*
 * Checks the date helpers against fixed examples: reading day.month.year text, writing short dates
 * and times, numbering weekdays, adding days and asking for today. Most tests walk a table or a
 * short range and name the failing row in the message. Two tests change state that the whole
 * process shares, the default locale and the fixed "today", and each puts it back before it ends
 * so that later tests see the real values.
 */
#include "platform/dates.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(Dates, ParseDate)
{
    const struct {
        const char *text;
        QDate date;   // invalid where the text is no date
    } cases[] = {
        {"01.02.2016", QDate(2016, 2, 1)},
        {"1.2.2016", QDate(2016, 2, 1)},
        {"  9.12.1999 ", QDate(1999, 12, 9)},
        {"\t29.2.2016\n", QDate(2016, 2, 29)},
        {"31.12.9999", QDate(9999, 12, 31)},
        {"29.02.2015", QDate()},      // no leap year
        {"31.02.2016", QDate()},
        {"31.04.2016", QDate()},
        {"0.1.2016", QDate()},
        {"1.13.2016", QDate()},
        {"1.0.2016", QDate()},
        {"1.2.16", QDate()},          // two-digit year
        {"1.2.02016", QDate()},
        {"001.2.2016", QDate()},
        {"1.2.", QDate()},
        {"1.2", QDate()},
        {"", QDate()},
        {"   ", QDate()},
        {"1. 2.2016", QDate()},
        {"1/2/2016", QDate()},
        {"2016-02-01", QDate()},
        {"01.02.2016x", QDate()},
        {"-1.2.2016", QDate()},
        {"1.2.0000", QDate()},        // there is no year 0
    };
    // Invalid dates compare equal to each other, so one comparison covers both the accepted and
    // the refused texts.
    for (const auto &c : cases)
        EXPECT_EQ(platform::parseDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

TEST(Dates, ShortTextsAreFixedWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default, which is kept here for restoring
    // below.
    const QLocale before;
    // US English writes the month first and uses a 12-hour clock, so a helper that followed the
    // locale would fail the checks below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(platform::shortDate(QDate(2016, 2, 1)), QStringLiteral("01.02.2016"));
    EXPECT_EQ(platform::shortDate(QDate(812, 12, 24)), QStringLiteral("24.12.0812"));
    // Seconds are cut off, not rounded: 07:05:59 stays 07:05.
    EXPECT_EQ(platform::shortTime(QTime(7, 5, 59)), QStringLiteral("07:05"));
    EXPECT_EQ(platform::shortTime(QTime(23, 0)), QStringLiteral("23:00"));
    QLocale::setDefault(before);
    EXPECT_EQ(platform::parseDate(platform::shortDate(QDate(2024, 3, 5))), QDate(2024, 3, 5));
}

TEST(Dates, DayOfWeekCountsFromSunday)
{
    // 3 March 2024 is a Sunday, so the loop expects 1 for it and 7 for Saturday, unlike
    // QDate::dayOfWeek, which counts Monday as 1.
    const QDate sunday(2024, 3, 3);
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(platform::dayOfWeek(sunday.addDays(day)), day + 1) << day;
    EXPECT_EQ(platform::dayOfWeek(QDate()), 0);
}

TEST(Dates, AddDaysGoesByCalendarDays)
{
    const struct {
        QDate from;
        int days;
        QDate to;
    } cases[] = {
        {QDate(2016, 1, 31), 1, QDate(2016, 2, 1)},
        {QDate(2016, 2, 28), 1, QDate(2016, 2, 29)},   // leap year
        {QDate(2015, 2, 28), 1, QDate(2015, 3, 1)},
        {QDate(2000, 2, 28), 1, QDate(2000, 2, 29)},   // divisible by 400
        {QDate(1900, 2, 28), 1, QDate(1900, 3, 1)},    // divisible by 100 only
        {QDate(2016, 3, 1), -1, QDate(2016, 2, 29)},
        {QDate(2016, 12, 31), 1, QDate(2017, 1, 1)},
        {QDate(2016, 1, 1), 366, QDate(2017, 1, 1)},
        {QDate(2024, 3, 30), 2, QDate(2024, 4, 1)},    // across the change to summer time
        {QDate(2016, 5, 17), 0, QDate(2016, 5, 17)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::addDays(c.from, c.days), c.to) << c.from.toString(Qt::ISODate).toStdString();
}

TEST(Dates, TodayCanBeFixedAndRestored)
{
    platform::setTodayForTests(QDate(2016, 2, 29));
    EXPECT_EQ(platform::today(), QDate(2016, 2, 29));
    EXPECT_EQ(platform::todayShortDate(), QStringLiteral("29.02.2016"));
    // An invalid date lifts the override, and today() follows the clock again.
    platform::setTodayForTests(QDate());
    const QDate real = QDate::currentDate();
    EXPECT_TRUE(platform::today() == real || platform::today() == real.addDays(1));   // midnight may pass
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]$")).match(platform::nowShortTime()).hasMatch());
}

} // namespace
