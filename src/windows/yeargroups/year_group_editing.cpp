/*
 * Checks, creates, changes and deletes year groups in the database. The refusal functions only
 * return a text, empty for an accepted name, and leave showing it to the caller; changeYearGroup
 * uses one of them itself and shows the message. The writing functions gather their statements in
 * one transaction block and end it through commitOrReport, whose answer becomes their result.
 * Questions to the user are asked outside such a block, and deletion keeps its question in a
 * separate function that the caller has to ask first.
 */
#include "year_group_editing.h"

#include "core/questions.h"
#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"
#include "core/new_numbers.h"

namespace yeargroups {

namespace {

const QString YearGroups = QStringLiteral("Jahrgaenge");

// The tables that keep a year group's rows under its name, renamed with it. The support
// needs are found by student number and keep the name they were entered under.
const char *const RenamedTables[] = {"Klassen", "Kurse", "KurseSch", "NeigungSch", "FoerdernSch", "Schueler"};

QString forbiddenCharacterMessage(QChar character)
{
    return QStringLiteral("Das Zeichen '") + character
           + QStringLiteral("' darf in der Jahrgangsbezeichnung nicht benutzt werden; "
                            "es führt zu Problemen bei den Dateinamen");
}

bool confirmRename(const QString &oldName, const QString &newName)
{
    return confirmAction(QStringLiteral("Soll die Jahrgangsbezeichnung wirklich von '") + oldName
                             + QStringLiteral("' in '") + newName + QStringLiteral("' geändert werden?"),
                         QString(), QStringLiteral("Ändern"));
}

} // namespace

// The first reason found is the only one reported: a taken name before a forbidden character, and
// the slash before the colon. "9/10:a" is refused for its slash.
QString refusalOfNewName(const QString &name, const QStringList &listedNames)
{
    if (listedNames.contains(name, Qt::CaseInsensitive))
        return QStringLiteral("Jahrgangsbezeichnung wird schon benutzt!");
    for (QChar character : {QLatin1Char('/'), QLatin1Char(':')}) {
        if (name.contains(character))
            return forbiddenCharacterMessage(character);
    }
    return QString();
}

// Trimming serves the blank test alone. The lookup binds the name as given, so "9a " does not find
// a stored "9a". A query without a result is refused like an unknown name.
QString refusalOfImportTarget(platform::Database &db, const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Bitte zuerst einen Jahrgang auswählen.");
    const auto stored =
        db.select(QStringLiteral("SELECT rowid FROM Jahrgaenge WHERE Jahrgang = ? LIMIT 1"), {name});
    if (stored && !stored->eof())
        return QString();
    return QStringLiteral("Den Jahrgang „") + name + QStringLiteral("“ gibt es noch nicht. Bitte speichern Sie ihn zuerst.");
}

// The number is fetched inside the block that also inserts the row, so both belong to one
// transaction. Without a number nothing is inserted.
bool createYearGroup(platform::Database &db, const QString &name, int startYear)
{
    platform::Transaction block(db);
    const auto number = nextNumber(db, YearGroups, QStringLiteral("JahrgNummer"));
    if (!number)
        return false;
    db.insertRecord(YearGroups, {{QStringLiteral("JahrgNummer"), *number},
                                 {QStringLiteral("Jahrgang"), name},
                                 {QStringLiteral("Jahr"), startYear}});
    return commitOrReport(block);
}

// Finds the row, settles the name with the user, then writes. The outcome starts as Missing, which
// is why the first return does not set it.
ChangeResult changeYearGroup(platform::Database &db, const YearGroupChange &change)
{
    ChangeResult result;
    const auto row = db.select(
        QStringLiteral("SELECT rowid, Jahrgang FROM Jahrgaenge WHERE JahrgNummer = ? ORDER BY rowid LIMIT 1"),
        {change.number});
    if (!row || row->eof()) {
        platform::dialogs().message(QStringLiteral("Database Error\n\nCould not find the selected record in the database."));
        return result;
    }
    // The row is updated by this rowid at the end, so the update does not depend on the name,
    // which may change.
    const qint64 rowid = row->rowid();
    result.oldName = row->text(QStringLiteral("Jahrgang"));
    result.name = result.oldName;

    // The question comes first: its answer does not depend on the block's writes.
    const bool renamed = change.name != result.oldName;
    if (renamed) {
        QStringList otherNames = change.listedNames;
        // The year group's own name must not block it: the comparison ignores letter case, so
        // changing "9a" to "9A" would otherwise be refused as taken.
        otherNames.removeAll(result.oldName);
        const QString refusal = refusalOfNewName(change.name, otherNames);
        if (!refusal.isEmpty()) {
            platform::dialogs().message(refusal);
            result.outcome = ChangeOutcome::Refused;
            return result;
        }
        // Declining drops only the new name. The start year and the elective codes are still
        // written below.
        if (confirmRename(result.oldName, change.name))
            result.name = change.name;
    }

    platform::Transaction block(db);
    if (result.name != result.oldName) {
        // The rows are found by the old name, so result.oldName has to stay as it was read. The
        // year group's own row follows below.
        for (const char *table : RenamedTables) {
            db.execute(QStringLiteral("UPDATE \"%1\" SET Jahrgang = ? WHERE Jahrgang = ?").arg(QLatin1String(table)),
                       {result.name, result.oldName});
        }
    }
    platform::Columns columns{{QStringLiteral("Jahrgang"), result.name},
                              {QStringLiteral("Jahr"), change.startYear},
                              {QStringLiteral("JahrgNummer"), change.number}};
    // Without a value the column is left out and the stored codes remain; an empty text that is
    // set does overwrite them.
    if (change.electiveCodes)
        columns.append({QStringLiteral("JahrgFaecherN"), *change.electiveCodes});
    db.updateRecord(YearGroups, rowid, columns);
    result.outcome = commitOrReport(block) ? ChangeOutcome::Committed : ChangeOutcome::RolledBack;
    // The rollback undid the rename as well, so the caller must go on with the old name.
    if (result.outcome == ChangeOutcome::RolledBack)
        result.name = result.oldName;
    return result;
}

bool confirmYearGroupDeletion(const QString &name)
{
    return confirmDeletion(QStringLiteral("Soll der Jahrgang '") + name + QStringLiteral("' wirklich gelöscht werden?"),
                           QStringLiteral("Sie sind dabei, den Jahrgang komplett zulöschen!"));
}

// The first loop goes by student number, the second by year-group name. KurseSch is in both: first
// go all assignments of these students, whatever year group they are entered under, then the
// remaining ones that name this year group.
bool deleteYearGroupRows(platform::Database &db, const QString &name)
{
    static const QString studentsOfYearGroup =
        QStringLiteral(" WHERE SchNummer IN (SELECT SchNummer FROM Schueler WHERE Jahrgang = ?)");
    platform::Transaction block(db);
    // The students' own rows go last: the statements before them find the students by them.
    for (const char *table : {"KurseSch", "Foerdern", "Schueler"})
        db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)) + studentsOfYearGroup, {name});
    for (const char *table : {"Klassen", "Kurse", "KurseSch", "Jahrgaenge"})
        db.execute(QStringLiteral("DELETE FROM %1 WHERE Jahrgang = ?").arg(QLatin1String(table)), {name});
    return commitOrReport(block);
}

} // namespace yeargroups
