#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The program's fixed date and time texts: the short date is always dd.MM.yyyy and the
// short time HH:mm, whatever the locale, since callers compare and cut them by position.
namespace platform {

QString shortDate(const QDate &date);
QString shortTime(const QTime &time);
QString todayShortDate();
QString nowShortTime();

// Parses "d.m.yyyy", also without leading zeros ("1.2.2016") and with surrounding blanks;
// an invalid QDate when the text is no date.
QDate parseDate(const QString &text);

// Calendar-day arithmetic.
QDate addDays(const QDate &date, int days);
// 1 = Sunday ... 7 = Saturday; 0 for an invalid date.
int dayOfWeek(const QDate &date);

// The program's "today", which tests can fix; an invalid date restores the real one.
QDate today();
void setTodayForTests(const QDate &date);

} // namespace platform
