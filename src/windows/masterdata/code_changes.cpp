/*
 * Renames a teacher code, a subject code or a class name in the tables that store it as plain
 * text. The functions ask through confirmChange before they open a transaction, so a declined
 * question leaves the database untouched. Inside the transaction they look up what is to change,
 * run the updates and leave the verdict to commitOrReport. changeSubjectCode also carries state
 * outside the database: it refreshes the elective list in the WorkingContext, and does so only
 * after the commit.
 */
#include "code_changes.h"

#include "core/database_errors.h"
#include "core/globals.h"
#include "core/subject_codes.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"
#include "questions.h"
#include "settings/subject_lists.h"

namespace masterdata {

namespace {

bool confirmChange(const QString &message)
{
    return confirmAction(message, QString(), QStringLiteral("Ändern"));
}

} // namespace

Outcome changeTeacherCode(platform::Database &db, const QString &oldCode, const QString &newCode)
{
    if (!confirmChange(QStringLiteral("Soll ") + oldCode + QStringLiteral(" wirklich in ") + newCode
                       + QStringLiteral(" geändert werden?")))
        return Outcome::NotRun;
    platform::Transaction block(db);
    const auto teacher = db.select(
        QStringLiteral("SELECT rowid FROM Lehrer WHERE LehrerKuerzel = ? ORDER BY rowid LIMIT 1"), {oldCode});
    // Only a result without rows means an unknown code. A select that yields no record set skips
    // this branch, and the run goes on to commitOrReport, which decides the outcome. The rollback
    // comes before the message so that the transaction is not held open while the dialog waits.
    if (teacher && teacher->eof()) {
        block.rollback();
        platform::dialogs().message(QStringLiteral("Lehrerkürzel ") + oldCode + QStringLiteral(" unbekannt."));
        return Outcome::NotRun;
    }
    // The update goes by rowid, so only the row found above changes.
    if (teacher)
        db.updateRecord(QStringLiteral("Lehrer"), teacher->rowid(), {{QStringLiteral("LehrerKuerzel"), newCode}});
    db.execute(QStringLiteral("UPDATE Klassen SET Tutor = ? WHERE Tutor = ?"), {newCode, oldCode});
    db.execute(QStringLiteral("UPDATE Kurse SET LehrerKuerzel = ? WHERE LehrerKuerzel = ?"), {newCode, oldCode});
    db.execute(QStringLiteral("UPDATE NotenSch SET LehrerKuerzel = ? WHERE LehrerKuerzel = ?"), {newCode, oldCode});
    return commitOrReport(block) ? Outcome::Committed : Outcome::RolledBack;
}

bool changeSubjectCode(platform::Database &db, WorkingContext &context, const QString &oldCode, const QString &newCode)
{
    if (oldCode.isEmpty() || newCode.isEmpty())
        return false;
    if (newCode.contains(QLatin1Char('/'))) {
        platform::dialogs().message(QStringLiteral("Das Zeichen '/' darf nicht im Kürzel benutzt werden."));
        return false;
    }
    if (!globalsModule::isSubjectCode(newCode)) {
        platform::dialogs().message(QStringLiteral("Kürzel muss 3-stellig sein."));
        return false;
    }
    if (!confirmChange(QStringLiteral("Soll das Fach ") + oldCode + QStringLiteral(" in diesem Jahrgang in ") + newCode
                       + QStringLiteral(" geändert werden?")))
        return false;
    platform::Transaction block(db);
    db.execute(QStringLiteral("UPDATE Kurse SET FachKuerzel = ? WHERE Jahrgang = ? AND FachKuerzel = ? AND Stufe = ?"),
               {newCode, context.yearGroup, oldCode, context.halfYearKey});
    // The grade rows are narrowed to the year group through their students' numbers.
    db.execute(QStringLiteral("UPDATE NotenSch SET FachKuerzel = ? WHERE Stufe = ? AND FachKuerzel = ? AND SchNummer IN "
                              "(SELECT SchNummer FROM Schueler WHERE Jahrgang = ?)"),
               {newCode, context.halfYearKey, oldCode, context.yearGroup});
    const auto yearGroup = db.select(QStringLiteral("SELECT rowid, JahrgFaecherN FROM Jahrgaenge WHERE Jahrgang = ?"),
                                     {context.yearGroup});
    QString list;
    const bool listFound = yearGroup && !yearGroup->eof();
    if (listFound) {
        // Columns count from 1, so 2 is JahrgFaecherN, after rowid.
        list = yearGroup->text(2);
        // Only the first match changes, with letter case respected. Without a match the list is
        // written back as it was read.
        const qsizetype at = list.indexOf(oldCode, 0, Qt::CaseSensitive);
        if (at >= 0)
            list.replace(at, oldCode.size(), newCode);
        db.updateRecord(QStringLiteral("Jahrgaenge"), yearGroup->rowid(), {{QStringLiteral("JahrgFaecherN"), list}});
    }
    if (!commitOrReport(block))
        return false;
    // The context follows only after the commit, so a rollback leaves it in step with the
    // unchanged database.
    if (listFound) {
        // The codes are read from index 1 on, hence the extra slot: with a count of 3, mid(1, 3)
        // takes entries 1 to 3.
        QStringList codes(globalsModule::MaxFaecherNgk + 1);
        int count = 0;
        DateiverwaltungUa::splitStoredList(list, codes, count);
        context.electiveCodes = codes.mid(1, count);
        DateiverwaltungUa::followStoredSubjectLists(db, context.yearGroup);
    }
    return true;
}

bool changeClassName(platform::Database &db, const QString &yearGroup, const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty())
        return false;
    if (!confirmChange(QStringLiteral("Soll die Klasse ") + oldName + QStringLiteral(" in ") + newName
                       + QStringLiteral(" geändert werden?")))
        return false;
    platform::Transaction block(db);
    const auto students = db.select(QStringLiteral("SELECT COUNT(*) FROM Schueler WHERE Jahrgang = ? AND Klasse = ?"),
                                    {yearGroup, oldName});
    if (students && students->integer(1) == 0)
        return false;   // no student has that class: the guard rolls back
    // Only the students' rows change; the short names in Klassen stay as they are.
    db.execute(QStringLiteral("UPDATE Schueler SET Klasse = ? WHERE Jahrgang = ? AND Klasse = ?"),
               {newName, yearGroup, oldName});
    return commitOrReport(block);
}

} // namespace masterdata
