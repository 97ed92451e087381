#pragma once

#include <QString>
#include <QStringList>

// The context a window works on, copied from the program-wide current context when the window
// opens. The window lists, saves and prints with its copy while it stays open, so choosing
// another year group or half-year elsewhere never makes it write into that one. Logic functions
// take this (or the single values they need) as parameters instead of reading the globals.
struct WorkingContext {
    QString yearGroup;        // `Jhrg`; empty while none is chosen
    int startYear = 0;        // `Jahr`
    int halfYear = 0;         // `Hj`
    QString halfYearKey;      // `stufe`
    QString schoolYear;       // `Schuljahr`
    int area = 0;             // `ArbBer`
    QString kind;             // `KuA`
    QStringList electiveCodes;   // the year group's elective subject list, in list order
    QStringList supportCodes;    // the year group's support subject list, in list order
    QStringList classes;         // class short names in `KlasseID` order (index 0 = class "a")
    bool projectWeek = false;    // `Prowo`

    // A copy of the current globals.
    static WorkingContext current();

    bool hasYearGroup() const { return !yearGroup.isEmpty(); }
    // The subject list of a course kind: the elective list for "N" (any case), else the support list.
    QStringList subjectCodesOfKind(const QString &courseKind) const;
    // The subject list of this context's own kind.
    QStringList subjectCodes() const { return subjectCodesOfKind(kind); }
};
