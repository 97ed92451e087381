/*
 * Fills a context by reading the globals once, with both subject lists fetched up front, so a
 * later lookup by course kind uses the copy.
 */
#include "working_context.h"

#include "context_rules.h"
#include "globals.h"

WorkingContext WorkingContext::current()
{
    using namespace globalsModule;
    WorkingContext context;
    context.yearGroup = Jhrg;
    context.startYear = Jahr;
    context.halfYear = Hj;
    context.halfYearKey = stufe;
    context.schoolYear = Schuljahr;
    context.area = ArbBer;
    context.kind = KuA;
    context.electiveCodes = globalsModule::subjectCodesOfKind(QStringLiteral("N"));
    context.supportCodes = globalsModule::subjectCodesOfKind(QStringLiteral("F"));
    // `Klassen` counts from 1, so its element 1 lands at index 0 here; the size check guards
    // against a count beyond the array.
    for (int i = 1; i <= AnzKlass && i < Klassen.size(); ++i)
        context.classes.append(Klassen.at(i));
    context.projectWeek = Prowo;
    return context;
}

QStringList WorkingContext::subjectCodesOfKind(const QString &courseKind) const
{
    if (courseKind.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return electiveCodes;
    return supportCodes;
}
