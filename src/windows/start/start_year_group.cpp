/*
 * Reads year groups from the table Jahrgaenge and makes one of them the program's current context.
 * The lookups share yearGroupRow, which fetches one row, and yearGroupOfRow, which turns it into
 * the record the window shows. Only loadYearGroup, makeYearGroupCurrent and applyHalfYear change
 * the global context; the other functions read.
 */
#include "start_year_group.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "settings/subject_lists.h"

#include <QDate>

namespace startwindow {

std::optional<QVector<YearGroupListRow>> yearGroupListRows()
{
    platform::Database *db = globalsModule::KurseDB;
    if (!db || !db->isOpen()) {
        const QString reason = db ? db->errorMessage() : QString();
        platform::dialogs().message(QStringLiteral("Keine Verbindung zur Datenbank: ")
                                    + (reason.isEmpty() ? QStringLiteral("Sie ist nicht geöffnet.") : reason));
        return std::nullopt;
    }
    QVector<YearGroupListRow> rows;
    std::optional<platform::RecordSet> rs = db->select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge ORDER BY Jahrgang"));
    // A failed select gives an empty list, not a missing answer, so a caller that refills a list
    // empties it.
    if (!rs)
        return rows;
    rows.reserve(rs->rowCount());
    for (; !rs->eof(); rs->moveNext()) {
        rows.append({QString::number(rs->integer(QStringLiteral("JahrgNummer"))), rs->text(QStringLiteral("Jahrgang")),
                     QString::number(rs->integer(QStringLiteral("Jahr")))});
    }
    return rows;
}

namespace {

// The column name goes into the SQL text because a placeholder can stand only for a value; callers
// must pass a fixed column name. The value itself is bound. A closed database, a failed select and
// a missing row all end in the same empty answer.
std::optional<platform::RecordSet> yearGroupRow(const QString &column, const QVariant &value)
{
    platform::Database *db = globalsModule::KurseDB;
    std::optional<platform::RecordSet> rs;
    if (db && db->isOpen())
        rs = db->select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE %1 = ?").arg(column), {value});
    if (!rs || rs->rowCount() == 0)
        return std::nullopt;
    return rs;
}

std::optional<platform::RecordSet> yearGroupRow(const QString &name)
{
    return yearGroupRow(QStringLiteral("Jahrgang"), name);
}

LoadedYearGroup yearGroupOfRow(const platform::RecordSet &row, int halfYear)
{
    LoadedYearGroup yearGroup;
    yearGroup.name = row.text(QStringLiteral("Jahrgang"));
    yearGroup.startYear = int(row.integer(QStringLiteral("Jahr")));
    yearGroup.number = row.integer(QStringLiteral("JahrgNummer"));
    yearGroup.electiveCodes = row.text(QStringLiteral("JahrgFaecherN"));
    yearGroup.supportCodes = row.text(QStringLiteral("JahrgFaecherF"));
    yearGroup.halfYear = halfYear;
    return yearGroup;
}

} // namespace

std::optional<LoadedYearGroup> loadYearGroup(const QString &name, const QDate &today)
{
    std::optional<LoadedYearGroup> loaded = makeYearGroupCurrent(name, globalsModule::defaultHalfYear(today));
    // makeYearGroupCurrent returns before it touches the context when the row is missing, so
    // without this the previous year group would stay current.
    if (!loaded)
        globalsModule::clearYearGroup();
    return loaded;
}

std::optional<LoadedYearGroup> makeYearGroupCurrent(const QString &name, int halfYear)
{
    std::optional<platform::RecordSet> rs = yearGroupRow(name);
    if (!rs)
        return std::nullopt;
    // Copied before Fachfolgen works on the record set, so the result holds the code lists as they
    // were read.
    const LoadedYearGroup loaded = yearGroupOfRow(*rs, halfYear);
    globalsModule::selectYearGroup(loaded.name, loaded.startYear, loaded.halfYear);
    DateiverwaltungUa::Fachfolgen(*rs);
    // Comes after selectYearGroup because it reloads the classes and subject lists of whichever
    // year group is current.
    applyHalfYear(loaded.halfYear);
    return loaded;
}

std::optional<LoadedYearGroup> currentYearGroup()
{
    const std::optional<platform::RecordSet> rs = yearGroupRow(globalsModule::Jhrg);
    if (!rs)
        return std::nullopt;
    return yearGroupOfRow(*rs, globalsModule::Hj);
}

std::optional<LoadedYearGroup> storedYearGroup(qint64 number, int halfYear)
{
    const std::optional<platform::RecordSet> rs = yearGroupRow(QStringLiteral("JahrgNummer"), number);
    if (!rs)
        return std::nullopt;
    return yearGroupOfRow(*rs, halfYear);
}

void applyHalfYear(int halfYear)
{
    globalsModule::selectHalfYear(halfYear);
    // The names handed back are not used here; the call is made for the classes it loads.
    QString classNames;
    globalsModule::SuchKlassen(classNames);
    globalsModule::SucheFachreihe();
}

QString fileMenuCaption()
{
    // Both globals are read at the time of the call, so the caption has to be built after the year
    // group or half-year was changed.
    return QStringLiteral("Jahrgang ") + globalsModule::Jhrg + QStringLiteral(" (") + globalsModule::stufe
           + QStringLiteral(". Hj)");
}

} // namespace startwindow
