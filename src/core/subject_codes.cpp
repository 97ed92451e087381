/*
 * Decides whether a new list of subject codes may replace the current one, and deletes the grades
 * of codes that drop out. The list is split and its codes measured, then the dropped codes are
 * checked for courses, then for grades; deleting comes last, once nothing has refused. One
 * CheckedKind goes through all the queries, so courses and grades are looked up for the same kind,
 * year group and half-year.
 */
#include "subject_codes.h"

#include "core/current_database.h"
#include "core/questions.h"
#include "core/globals.h"
#include "core/text_helpers.h"
#include "platform/database.h"
#include "platform/dialogs.h"

namespace globalsModule {

namespace {

constexpr int CodeLength = 3;

// Only "N", in either letter case, gets the first capacity; every other text falls to the second.
int capacityOfKind(const QString &kind)
{
    return kind.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0 ? MaxFaecherNgk : MaxFaecherFoe;
}

// The year group, half-year and course kind a check looks at.
struct CheckedKind {
    QString kind;
    QString yearGroup;
    QString halfYearKey;
};

bool hasCourses(const QString &code, const CheckedKind &checked)
{
    auto rows = selectCurrent(
        QStringLiteral("SELECT rowid FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND FachKuerzel = ? AND KursArt = ? LIMIT 1"),
        {checked.yearGroup, checked.halfYearKey, code, checked.kind});
    return rows && !rows->eof();
}

// Grade rows of the year group's students; the grade table belongs to a sibling program
// and may be missing, which reads as no rows.
const QString gradesOfYearGroup = QStringLiteral(
    " FROM NotenSch WHERE stufe = ? AND FachKuerzel = ? AND KursArt = ?"
    " AND SchNummer IN (SELECT SchNummer FROM Schueler WHERE Jahrgang = ?)");

// The values must follow the question marks of gradesOfYearGroup: half-year, code, kind, year
// group. The select and the delete share both, so the rows deleted are picked by the same
// conditions as the rows asked about.
QVariantList gradeParameters(const QString &code, const CheckedKind &checked)
{
    return {checked.halfYearKey, code, checked.kind, checked.yearGroup};
}

bool hasGrades(const QString &code, const CheckedKind &checked)
{
    auto rows = selectCurrent(QStringLiteral("SELECT rowid") + gradesOfYearGroup + QStringLiteral(" LIMIT 1"),
                              gradeParameters(code, checked));
    return rows && !rows->eof();
}

void deleteGrades(const QString &code, const CheckedKind &checked)
{
    if (KurseDB)
        KurseDB->execute(QStringLiteral("DELETE") + gradesOfYearGroup, gradeParameters(code, checked));
}

} // namespace

bool isSubjectCode(const QString &code)
{
    // toUcs4 counts code points, so a letter written with a separate combining mark counts as two.
    return !code.contains(QChar::ReplacementCharacter) && code.toUcs4().size() == CodeLength;
}

void FachKzlListeAendern(const QString &kind, QStringList &current, int &count, const QString &newList,
                         bool &accepted, const QString &yearGroup, const QString &halfYearKey,
                         const QString &gradeQuestion)
{
    const CheckedKind checked{kind, yearGroup, halfYearKey};
    const int capacity = capacityOfKind(kind);
    // zerlege fills from index 1 and takes the last index as its limit, so a capacity of 60 needs
    // 61 elements.
    QStringList codes(capacity + 1);
    int codeCount = 0;
    if (!zerlege(newList, QStringLiteral(","), codes, codeCount)) {
        platform::dialogs().message(QStringLiteral("Fehler: Die Liste darf höchstens ") + QString::number(capacity)
                                    + QStringLiteral(" Fachkürzel enthalten."));
        accepted = false;
        return;
    }
    // Drops the unused index 0 and the unfilled tail, whose empty texts would be reported as codes
    // of the wrong length. An empty list leaves no codes, so every current code then counts as
    // removed.
    codes = codes.mid(1, codeCount);

    for (const QString &code : codes) {
        if (!isSubjectCode(code))
            platform::dialogs().message(QStringLiteral("Fehler: Fachkürzel müssen 3-stellig sein."));
    }

    // count may reach past the array; an empty array gives -1 and the loop does not run.
    const int last = qMin(count, int(current.size()) - 1);
    QStringList removed;
    for (int i = 1; i <= last; ++i) {
        // With Deu and Mat current and "deu,Eng" as the new list, Deu is emptied and Mat goes to
        // the removed codes. Eng is new and needs no check against stored data.
        if (codes.contains(current.at(i), Qt::CaseInsensitive))
            current[i].clear();
        else if (!current.at(i).isEmpty())
            removed.append(current.at(i));
    }

    // Every removed code is checked before anything is deleted.
    for (const QString &code : removed) {
        // The loop goes on after a hit, so the user hears of each code that still has courses.
        if (hasCourses(code, checked)) {
            platform::dialogs().message(QStringLiteral("Es gibt Kurse in ") + code
                                        + QStringLiteral(". Zuerst die Kurse löschen!"));
            accepted = false;
        }
    }
    // Codes are only collected while the questions run: a "no" to the second question must also
    // leave the grades of the first code in place.
    QStringList gradesToDelete;
    for (const QString &code : removed) {
        // Stops the questions after a refusal, be it from the course check, the previous question
        // or a value already false when the caller passed it in.
        if (!accepted)
            return;
        if (!hasGrades(code, checked))
            continue;
        if (ConfirmLoesch(gradeQuestion))
            gradesToDelete.append(code);
        else
            accepted = false;
    }
    if (!accepted)
        return;
    for (const QString &code : gradesToDelete)
        deleteGrades(code, checked);
}

// Adds the fixed question to the message; FachKzlListeAendern passes its gradeQuestion through
// here.
bool ConfirmLoesch(const QString &message)
{
    return confirmDeletion(message, QStringLiteral("Sollen die Daten gelöscht werden?"));
}

} // namespace globalsModule
