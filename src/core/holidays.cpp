#include "holidays.h"

#include "core/globals.h"
#include "core/text_helpers.h"
#include "platform/dates.h"
#include "platform/files.h"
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
    const auto text = platform::readTextFile(path);
    const QStringList lines = text ? platform::splitLines(*text) : QStringList();
    feriendat.clear();
    for (const QString &line : lines) {
        // Every line starts with empty fields: nothing carries over from the line before.
        QStringList fields(FieldsPerLine + 1);
        int count = 0;
        zerlege(line, QStringLiteral(";"), fields, count);
        if (count < FirstDayField)
            continue;
        appendPeriod(fields.at(FirstDayField), fields.at(LastDayField));
    }
}

} // namespace globalsModule
