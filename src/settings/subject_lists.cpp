/*
 * Loads a year group's two stored subject lists into the current context and keeps that context in
 * step after a write. Both ways go through splitStoredList, which does the trimming and splitting,
 * while loadList writes a shortened list back to its row.
 */
#include "settings/subject_lists.h"

#include "core/database_errors.h"
#include "core/globals.h"
#include "core/text_helpers.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "settings/subject_list_changes.h"

namespace DateiverwaltungUa {

namespace {

// Loads one list of the row into `codes`/`count`; a dropped trailing comma is written back.
QString loadList(const platform::RecordSet &rs, const QString &column, QStringList &codes, int &count,
                 platform::Database &db)
{
    const QString stored = rs.text(column);
    const QString list = splitStoredList(stored, codes, count);
    // Compared with the trimmed text, so blanks around a list alone cause no write: " D,M " stays
    // as stored, "D,M," is rewritten as "D,M".
    if (list != stored.trimmed())
        db.updateRecord(QStringLiteral("Jahrgaenge"), rs.rowid(), {{column, list}});
    return list;
}

} // namespace

void Fachfolgen(const platform::RecordSet &rs)
{
    using namespace globalsModule;
    platform::Database &db = *KurseDB;
    platform::Transaction block(db);
    FachfolgeNgk = loadList(rs, QStringLiteral("JahrgFaecherN"), faechernamNgk, FachanzahlNgk, db);
    FachfolgeFoe = loadList(rs, QStringLiteral("JahrgFaecherF"), faechernamFoe, FachanzahlFoe, db);
    commitOrReport(block);
}

namespace {

void followInCurrentContext(platform::Database &db, const QString &yearGroup)
{
    using namespace globalsModule;
    if (Jhrg.isEmpty() || yearGroup.compare(Jhrg, Qt::CaseInsensitive) != 0)
        return;
    // The row is read afresh to get the lists as now stored, and with its rowid, which loadList
    // needs for the write-back.
    const std::optional<platform::RecordSet> row = db.select(
        QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE Jahrgang = ? ORDER BY rowid LIMIT 1"), {yearGroup});
    if (!row || row->eof())
        return;
    Fachfolgen(*row);
    SucheFachreihe();
}

} // namespace

void followStoredSubjectLists(platform::Database &db, const QString &yearGroup)
{
    // The context comes first, so that a window reacting directly to the signal already finds the
    // new lists there. The signal is sent for other year groups too.
    followInCurrentContext(db, yearGroup);
    emit SubjectListChanges::instance().stored(yearGroup);
}

QString splitStoredList(const QString &stored, QStringList &codes, int &count)
{
    QString list = stored.trimmed();
    // Only one comma goes: "D,M,," becomes "D,M,".
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    globalsModule::zerlege(list, QStringLiteral(","), codes, count);
    return list;
}

} // namespace DateiverwaltungUa
