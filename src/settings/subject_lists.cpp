#include "settings/subject_lists.h"

#include "core/database_errors.h"
#include "core/globals.h"
#include "core/text_helpers.h"
#include "platform/database.h"

namespace DateiverwaltungUa {

namespace {

// The stored list trimmed and without one trailing comma; a removed comma is written back.
QString loadList(const platform::RecordSet &rs, const QString &column, platform::Database &db)
{
    QString list = rs.text(column).trimmed();
    if (list.endsWith(QLatin1Char(','))) {
        list.chop(1);
        db.updateRecord(QStringLiteral("Jahrgaenge"), rs.rowid(), {{column, list}});
    }
    return list;
}

} // namespace

void Fachfolgen(const platform::RecordSet &rs)
{
    using namespace globalsModule;
    platform::Database &db = *KurseDB;
    db.begin();
    FachfolgeNgk = loadList(rs, QStringLiteral("JahrgFaecherN"), db);
    zerlege(FachfolgeNgk, QStringLiteral(","), faechernamNgk, FachanzahlNgk);
    FachfolgeFoe = loadList(rs, QStringLiteral("JahrgFaecherF"), db);
    commitOrReport(db);
    zerlege(FachfolgeFoe, QStringLiteral(","), faechernamFoe, FachanzahlFoe);
}

} // namespace DateiverwaltungUa
