/*
 * Converts dates and times to fixed-format text and back, with everything that depends on the
 * current day going through today(), so a day set by setTodayForTests also reaches todayShortDate,
 * while nowShortTime still reads the real clock.
 */
#include "dates.h"

#include <QRegularExpression>

namespace platform {

namespace {

QDate &todayOverride()
{
    // Starts out as an invalid date, which today() takes as no override.
    static QDate date;
    return date;
}

} // namespace

QString shortDate(const QDate &date)
{
    return date.toString(u"dd.MM.yyyy");
}

QString shortTime(const QTime &time)
{
    return time.toString(u"HH:mm");
}

QString todayShortDate()
{
    return shortDate(today());
}

QString nowShortTime()
{
    return shortTime(QTime::currentTime());
}

QDate parseDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    // A day or month out of range (31.02.) makes an invalid QDate by itself.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QDate addDays(const QDate &date, int days)
{
    return date.addDays(days);
}

int dayOfWeek(const QDate &date)
{
    if (!date.isValid())
        return 0;
    // The remainder turns Sunday's 7 into 0 before 1 is added: Sunday gives 1, Monday 2, Saturday
    // 6 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;   // Qt counts Monday = 1 ... Sunday = 7
}

QDate today()
{
    const QDate &fixed = todayOverride();
    return fixed.isValid() ? fixed : QDate::currentDate();
}

void setTodayForTests(const QDate &date)
{
    todayOverride() = date;
}

} // namespace platform
