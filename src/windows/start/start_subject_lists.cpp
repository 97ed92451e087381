#include "start_subject_lists.h"

#include "core/context_rules.h"
#include "core/database_errors.h"
#include "core/globals.h"
#include "core/subject_codes.h"
#include "platform/database.h"
#include "platform/transaction.h"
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

} // namespace

bool saveSubjectLists(qint64 yearGroupNumber, const QString &electiveText, const QString &supportText, int halfYear,
                      const QString &gradeQuestion)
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

    platform::Transaction block(*db);
    bool ok = true;
    globalsModule::FachKzlListeAendern(QStringLiteral("N"), elective.codes, elective.count, electiveText, ok, yearGroup,
                                       halfYearKey, gradeQuestion);
    if (ok)
        db->updateRecord(QStringLiteral("Jahrgaenge"), rowid, {{QStringLiteral("JahrgFaecherN"), electiveText}});
    // The support list is checked even after a refused elective list, and a refusal here
    // keeps what the elective check did: the written list and the grades the user deleted.
    globalsModule::FachKzlListeAendern(QStringLiteral("F"), support.codes, support.count, supportText, ok, yearGroup,
                                       halfYearKey, gradeQuestion);
    if (ok)
        db->updateRecord(QStringLiteral("Jahrgaenge"), rowid, {{QStringLiteral("JahrgFaecherF"), supportText}});
    if (!commitOrReport(block))
        return false;
    DateiverwaltungUa::followStoredSubjectLists(*db, yearGroup);
    return true;
}

} // namespace startwindow
