#include "holidays.h"

#include "core/globals.h"
#include "core/text_helpers.h"
#include "platform/dates.h"
#include "platform/files.h"
#include "platform/input_limits.h"
#include "platform/outside_text.h"
#include "platform/text_files.h"

#include <QDir>

namespace globalsModule {

namespace {

const QString FileName = QStringLiteral("Ferien.txt");
constexpr int FieldsPerLine = 6;
constexpr int FirstDayField = 3;
constexpr int LastDayField = 4;
constexpr int MaxFollowingDays = 60;

constexpr int LastWrittenYear = 9999;   // the short date has four year digits

// The first day as written, then each following day up to the last day by date. A last day
// that is no date or lies before the first gives the first day alone; the walk stops at the
// cap and at the last year a short date can hold.
void appendPeriod(const QString &firstDay, const QString &lastDay)
{
    feriendat.append(firstDay);
    const QDate first = platform::parseDate(firstDay);
    const QDate last = platform::parseDate(lastDay);
    if (!first.isValid() || !last.isValid() || last <= first)
        return;
    QDate day = first;
    for (int step = 0; step < MaxFollowingDays && day < last; ++step) {
        day = platform::addDays(day, 1);
        if (!day.isValid() || day.year() > LastWrittenYear)
            return;
        feriendat.append(platform::shortDate(day));
    }
}

// The holiday file as last read: its path, its bytes (empty when it was refused) and the
// refusal, and what it gave.
struct ReadHolidays {
    QString path;
    QByteArray bytes;
    platform::TextRefusal refusal = platform::TextRefusal::Unreadable;
    QStringList texts;
    QSet<QDate> dates;
};

ReadHolidays &readHolidays()
{
    static ReadHolidays read;
    return read;
}

// The holiday texts of the file's bytes; bytes that are no UTF-8 are taken as replacement
// characters (only the dates are used).
QStringList holidayTexts(const QString &path, const QByteArray &bytes, platform::TextRefusal &refusal)
{
    QString text;
    if (refusal == platform::TextRefusal::None)
        refusal = platform::textRefusal(bytes, platform::Encoding::Utf8, text);
    if (refusal == platform::TextRefusal::WrongEncoding)
        refusal = platform::TextRefusal::None;
    feriendat.clear();
    if (refusal != platform::TextRefusal::None) {
        platform::showRefusal(refusal, path, platform::limits::HolidayFileBytes);
        return {};
    }
    for (const QString &line : platform::splitLines(text)) {
        // Every line starts with empty fields: nothing carries over from the line before.
        QStringList fields(FieldsPerLine + 1);
        int count = 0;
        zerlege(line, QStringLiteral(";"), fields, count);
        if (count < FirstDayField)
            continue;
        appendPeriod(fields.at(FirstDayField), fields.at(LastDayField));
    }
    return feriendat;
}

} // namespace

QString holidayFilePath()
{
    const QString inProgramFolder = platform::childPath(platform::programFolder(), FileName);
    if (platform::fileExists(inProgramFolder))
        return inProgramFolder;
    const QString parent = QDir::cleanPath(platform::childPath(platform::programFolder(), QStringLiteral("..")));
    const QString inTermine = platform::childPath(platform::childPath(parent, QStringLiteral("Termine")), FileName);
    return platform::fileExists(inTermine) ? inTermine : QString();
}

void LeseFerien()
{
    const QString path = holidayFilePath();
    if (path.isEmpty())
        return;
    // Reading the few bytes again is cheap; only a changed file is taken apart again.
    platform::TextRefusal refusal = platform::TextRefusal::None;
    const QByteArray bytes = platform::readOutsideBytes(path, platform::limits::HolidayFileBytes, refusal).value_or(QByteArray());
    ReadHolidays &read = readHolidays();
    if (path != read.path || refusal != read.refusal || bytes != read.bytes) {
        read.path = path;
        read.bytes = bytes;
        read.refusal = refusal;
        read.texts = holidayTexts(path, bytes, refusal);
        read.dates = schoolHolidayDates(read.texts);
    }
    feriendat = read.texts;
}

QSet<QDate> schoolHolidayDates(const QStringList &texts)
{
    QSet<QDate> dates;
    for (const QString &text : texts) {
        const QDate date = platform::parseDate(text);
        if (date.isValid() && text.endsWith(QString::number(date.year())))
            dates.insert(date);
    }
    return dates;
}

const QSet<QDate> &holidayDates()
{
    LeseFerien();
    return readHolidays().dates;
}

} // namespace globalsModule
