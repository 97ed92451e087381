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
        platform::dialogs().message(QStringLiteral("Could not connect with the database.") + reason);
        return std::nullopt;
    }
    QVector<YearGroupListRow> rows;
    std::optional<platform::RecordSet> rs = db->select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge ORDER BY Jahrgang"));
    if (!rs)
        return rows;
    rows.reserve(rs->rowCount());
    for (; !rs->eof(); rs->moveNext()) {
        rows.append({QString::number(rs->integer(QStringLiteral("JahrgNummer"))), rs->text(QStringLiteral("Jahrgang")),
                     QString::number(rs->integer(QStringLiteral("Jahr")))});
    }
    return rows;
}

std::optional<LoadedYearGroup> loadYearGroup(const QString &name, const QDate &today)
{
    platform::Database *db = globalsModule::KurseDB;
    std::optional<platform::RecordSet> rs;
    if (db && db->isOpen())
        rs = db->select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE Jahrgang = ?"), {name});
    if (!rs || rs->rowCount() == 0) {
        globalsModule::clearYearGroup();
        return std::nullopt;
    }

    LoadedYearGroup loaded;
    loaded.name = rs->text(QStringLiteral("Jahrgang"));
    loaded.startYear = int(rs->integer(QStringLiteral("Jahr")));
    loaded.number = rs->integer(QStringLiteral("JahrgNummer"));
    loaded.electiveCodes = rs->text(QStringLiteral("JahrgFaecherN"));
    loaded.supportCodes = rs->text(QStringLiteral("JahrgFaecherF"));
    loaded.halfYear = globalsModule::defaultHalfYear(today);

    globalsModule::selectYearGroup(loaded.name, loaded.startYear, loaded.halfYear);
    DateiverwaltungUa::Fachfolgen(*rs);
    applyHalfYear(loaded.halfYear);
    return loaded;
}

void applyHalfYear(int halfYear)
{
    globalsModule::selectHalfYear(halfYear);
    QString classNames;
    globalsModule::SuchKlassen(classNames);
    globalsModule::SucheFachreihe();
}

QString fileMenuCaption()
{
    return QStringLiteral("Jahrgang ") + globalsModule::Jhrg + QStringLiteral(" (") + globalsModule::stufe
           + QStringLiteral(". Hj)");
}

} // namespace startwindow
