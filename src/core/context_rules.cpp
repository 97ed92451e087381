/*
 * Pure helpers derive keys and kinds from their arguments, the select functions store the results
 * in the shared globals, and the subject functions read the global code lists.
 */
#include "context_rules.h"

#include "core/globals.h"

#include <QDate>

namespace globalsModule {

int defaultHalfYear(const QDate &date)
{
    // An invalid QDate has month 0 and so falls into half-year 1, as January does.
    const int month = date.month();
    return (month >= 2 && month <= 7) ? 2 : 1;
}

QString halfYearKey(int startYear, int halfYear)
{
    return QString::number(startYear) + QLatin1Char('-') + QString::number(halfYear);
}

QString schoolYearText(int startYear)
{
    return QString::number(startYear) + QLatin1Char('/') + QString::number(startYear + 1);
}

void selectYearGroup(const QString &name, int startYear, int halfYear)
{
    Jhrg = name;
    Jahr = startYear;
    Hj = halfYear;
    stufe = halfYearKey(startYear, halfYear);
    Schuljahr = schoolYearText(startYear);
}

void selectHalfYear(int halfYear)
{
    Hj = halfYear;
    // Builds on the stored Jahr, so the year group must be selected first.
    stufe = halfYearKey(Jahr, halfYear);
}

QString courseKindOfArea(int area)
{
    return area == 1 ? QStringLiteral("N") : QStringLiteral("F");
}

void selectWorkingArea(int area)
{
    ArbBer = area;
    KuA = courseKindOfArea(area);
}

namespace {

QStringList codesOf(const QStringList &list, int count)
{
    // Entry 0 is skipped and the count capped: four entries with count 10 give entries 1 to 3.
    return list.mid(1, qBound(0, count, int(list.size()) - 1));
}

} // namespace

QStringList subjectCodesOfKind(const QString &kind)
{
    if (kind.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return codesOf(faechernamNgk, FachanzahlNgk);
    return codesOf(faechernamFoe, FachanzahlFoe);
}

QStringList subjectCodesOfArea(int area)
{
    return subjectCodesOfKind(courseKindOfArea(area));
}

} // namespace globalsModule
