#include "start_subject_lists.h"

#include "core/context_rules.h"
#include "core/database_errors.h"
#include "core/globals.h"
#include "core/subject_codes.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "settings/subject_lists.h"

namespace startwindow {

namespace {

// A year group's stored codes of one kind, at indexes 1 to `count`, as the program loads them.
struct StoredCodes {
    StoredCodes(const QString &stored, int capacity) : codes(capacity + 1)
    {
        DateiverwaltungUa::splitStoredList(stored, codes, count);
    }
    QStringList codes;
    int count = 0;
};

// A check refused a list after an earlier check of the same save deleted grade rows: the
// whole save is taken back, so that grades disappear only with a save that went through.
bool discardSave(platform::Database &db)
{
    db.rollback();
    platform::dialogs().message(QStringLiteral(
        "Die Fächerlisten wurden nicht gespeichert und keine Noten gelöscht."));
    return false;
}

} // namespace

bool saveSubjectLists(qint64 yearGroupNumber, const QString &electiveText, const QString &supportText, int halfYear)
{
    platform::Database *db = globalsModule::KurseDB;
    if (!db || !db->isOpen())
        return false;
    std::optional<platform::RecordSet> row =
        db->select(QStringLiteral("SELECT rowid, * FROM Jahrgaenge WHERE JahrgNummer = ?"), {yearGroupNumber});
    if (!row || row->rowCount() == 0) {
        platform::dialogs().message(QStringLiteral("Fehler: Der Jahrgang ist nicht mehr in der Datenbank vorhanden. "
                                                   "Die Fächerlisten wurden nicht gespeichert."));
        return false;
    }
    const qint64 rowid = row->rowid();
    StoredCodes elective(row->text(QStringLiteral("JahrgFaecherN")), globalsModule::MaxFaecherNgk);
    StoredCodes support(row->text(QStringLiteral("JahrgFaecherF")), globalsModule::MaxFaecherFoe);
    const QString yearGroup = row->text(QStringLiteral("Jahrgang"));
    const QString halfYearKey = globalsModule::halfYearKey(int(row->integer(QStringLiteral("Jahr"))), halfYear);

    db->begin();
    bool ok = true;
    const bool gradesDeleted = globalsModule::FachKzlListeAendern(QStringLiteral("N"), elective.codes, elective.count,
                                                                  electiveText, ok, yearGroup, halfYearKey);
    if (ok)
        db->updateRecord(QStringLiteral("Jahrgaenge"), rowid, {{QStringLiteral("JahrgFaecherN"), electiveText}});
    globalsModule::FachKzlListeAendern(QStringLiteral("F"), support.codes, support.count, supportText, ok, yearGroup,
                                       halfYearKey);
    if (!ok && gradesDeleted && !db->error())
        return discardSave(*db);
    if (ok)
        db->updateRecord(QStringLiteral("Jahrgaenge"), rowid, {{QStringLiteral("JahrgFaecherF"), supportText}});
    return commitOrReport(*db);
}

} // namespace startwindow
