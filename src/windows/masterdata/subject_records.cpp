/*
 * Reads and writes the subject catalogue and the subject lists of the year groups. Reading fills a
 * list box or a StoredSubject; a save first passes the form checks, then inserts or updates inside
 * a transaction. The writing functions collect their statements in a platform::Transaction and end
 * in commitOrReport, whose answer becomes their result; an earlier return leaves without
 * committing. Deleting and removing duplicates work on the catalogue, while appending codes
 * changes one text column of `Jahrgaenge`.
 */
#include "subject_records.h"

#include "settings/subject_lists.h"
#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"
#include "platform/transaction.h"
#include "record_numbers.h"
#include "core/subject_codes.h"

namespace masterdata {

namespace {

const QString Subjects = QStringLiteral("Faecher");

// The first failing check decides the message, so one refusal shows one text: a code such as "D/E"
// is refused for its slash, whatever its length. The duplicate check needs an empty number,
// because the list already holds the code of a stored subject being edited.
bool refusedSubject(const SubjectForm &form, const QStringList &listedCodes)
{
    QString message;
    if (form.code.contains(QLatin1Char('/')))
        message = QStringLiteral("Das Zeichen '/' darf nicht im Kürzel benutzt werden.");
    else if (!globalsModule::isSubjectCode(form.code))
        message = invalidSubjectCodeMessage(form.code);
    else if (form.kindCaption.isEmpty())
        message = QStringLiteral("Bitte die Fachart angeben.");
    else if (form.number.isEmpty() && listedCodes.contains(form.code, Qt::CaseInsensitive))
        message = QStringLiteral("Die Buchstabenfolge des Fachkürzels existiert schon. Bitte wählen Sie ein anderes Kürzel.");
    if (message.isEmpty())
        return false;
    platform::dialogs().message(message);
    return true;
}

} // namespace

QString invalidSubjectCodeMessage(const QString &code)
{
    return QStringLiteral("Das Fachkürzel ") + code + QStringLiteral(" ist ungültig; es muss 3-stellig sein.");
}

QString subjectKindOfArea(int area)
{
    if (area == 1)
        return QStringLiteral("N");
    if (area == 2)
        return QStringLiteral("F");
    return QString();
}

QString subjectKindCaption(const QString &kind)
{
    if (kind == QLatin1String("F"))
        return QStringLiteral("Fach mit Förderbedarf");
    if (kind == QLatin1String("N"))
        return QStringLiteral("Neigungskursbezeichnung");
    return QString();
}

void fillSubjectList(platform::Database &db, platform::ListBox &list, const QString &kind)
{
    // An empty kind drops the WHERE clause instead of searching for an empty FachArt.
    auto rows = kind.isEmpty()
                          ? db.select(QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY FachName"))
                          : db.select(QStringLiteral("SELECT rowid, * FROM Faecher WHERE FachArt = ? ORDER BY FachName"),
                                      {kind});
    // The old rows go even when the query failed, so a failure shows an empty list and not the
    // subjects of the kind chosen before.
    list.deleteAllRows();
    if (!rows)
        return;
    // The column positions are looked up once, ahead of the loop, and not by name for every row.
    const int number = rows->columnIndex(QStringLiteral("FachNummer"));
    const int code = rows->columnIndex(QStringLiteral("FachKuerzel"));
    const int name = rows->columnIndex(QStringLiteral("FachName"));
    const int art = rows->columnIndex(QStringLiteral("Fachart"));
    QList<QStringList> cells;
    cells.reserve(rows->rowCount());
    for (platform::RecordSet &set = *rows; !set.eof(); set.moveNext())
        cells.append({QString::number(set.integer(number)), set.text(code), set.text(name), set.text(art)});
    list.addRows(std::move(cells));
}

std::optional<StoredSubject> loadSubject(platform::Database &db, int number)
{
    const auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Faecher WHERE FachNummer = ?"), {number});
    if (!rows || rows->eof())
        return std::nullopt;
    return StoredSubject{int(rows->integer(QStringLiteral("FachNummer"))), rows->text(QStringLiteral("FachName")),
                         rows->text(QStringLiteral("FachKuerzel")),        rows->text(QStringLiteral("Fachart")),
                         rows->text(QStringLiteral("FachZusatz")),         rows->text(QStringLiteral("FachOrt"))};
}

bool saveSubject(platform::Database &db, const SubjectForm &form, const QStringList &listedCodes)
{
    if (refusedSubject(form, listedCodes))
        return false;
    // The kind letter is the first letter of the caption, the reverse of subjectKindCaption: "Fach
    // mit Förderbedarf" is stored as "F", "Neigungskursbezeichnung" as "N". A reworded caption
    // must keep its initial.
    platform::Columns columns{{QStringLiteral("FachKuerzel"), form.code},
                              {QStringLiteral("FachArt"), form.kindCaption.left(1)},
                              {QStringLiteral("FachOrt"), form.place},
                              {QStringLiteral("FachZusatz"), form.addition},
                              {QStringLiteral("FachName"), form.name}};
    // Opened before the number is fetched, so that finding the next number and inserting under it
    // belong to one transaction.
    platform::Transaction block(db);
    if (form.number.isEmpty()) {
        const auto number = nextNumber(db, Subjects, QStringLiteral("FachNummer"), noNumberLeftFor(Subjects));
        if (!number)
            return false;
        // The number is added for an insert alone; an update leaves FachNummer untouched.
        columns.prepend({QStringLiteral("FachNummer"), *number});
        db.insertRecord(Subjects, columns);
    } else {
        const int number = int(platform::leadingInteger(form.number));
        const auto rows = db.select(QStringLiteral("SELECT rowid FROM Faecher WHERE FachNummer = ? ORDER BY rowid LIMIT 1"),
                                    {number});
        // An empty result means the subject is gone and is reported here. A failed query gives no
        // rows at all; it skips the update and is left to commitOrReport.
        if (rows && rows->eof()) {
            platform::dialogs().message(
                QStringLiteral("Database Error\n\nCould not find the selected record in the database."));
            return false;
        }
        if (rows)
            db.updateRecord(Subjects, rows->rowid(), columns);
    }
    return commitOrReport(block);
}

bool deleteSubjects(platform::Database &db, const QList<int> &numbers)
{
    platform::Transaction block(db);
    // With no numbers there is nothing to delete, and the transaction is committed empty.
    if (!numbers.isEmpty())
        db.execute(QStringLiteral("DELETE FROM Faecher WHERE FachNummer IN ") + placeholders(numbers.size()),
                   boundValues(numbers));
    return commitOrReport(block);
}

bool appendToYearGroupList(platform::Database &db, const WorkingContext &context, const QString &kind,
                           const QStringList &codes)
{
    const bool elective = kind == QLatin1String("N");
    const QString column = elective ? QStringLiteral("JahrgFaecherN") : QStringLiteral("JahrgFaecherF");
    // A column name cannot be a bound value, so it is put into the text; it is one of the two
    // names fixed above. The year group itself is bound.
    const auto rows = db.select(QStringLiteral("SELECT rowid, \"%1\" FROM Jahrgaenge WHERE Jahrgang = ?").arg(column),
                                {context.yearGroup});
    if (!rows || rows->eof()) {
        platform::dialogs().message(QStringLiteral("Der Jahrgang „%1“ ist nicht gespeichert.").arg(context.yearGroup),
                                    QStringLiteral("Bitte zuerst einen Jahrgang wählen."));
        return false;
    }
    // Fields count from 1: rowid is the first, the list column the second.
    QString list = rows->text(2);
    for (const QString &code : codes) {
        // The test runs against the growing list, so a code given twice is added once. "MAT, DEU"
        // with the codes "deu" and "ENG" becomes "MAT, DEU, ENG".
        if (list.contains(code, Qt::CaseInsensitive))
            continue;
        list = list.isEmpty() ? code : list + QStringLiteral(", ") + code;
    }
    // The shared check reports codes of a wrong length; an appended list is stored in any case.
    const QStringList current = context.subjectCodesOfKind(kind);
    // Slot 0 stays empty so that the codes count from 1: three codes fill slots 1 to 3. The list
    // is padded to at least 141 or 61 slots, and a longer one is not cut. `count` comes from the
    // unpadded codes.
    QStringList numbered{QString()};
    numbered += current;
    numbered.resize(std::max<qsizetype>(numbered.size(), elective ? 141 : 61));
    int count = int(current.size());
    bool accepted = false;
    globalsModule::FachKzlListeAendern(kind, numbered, count, list, accepted, context.yearGroup, context.halfYearKey);

    platform::Transaction block(db);
    db.updateRecord(QStringLiteral("Jahrgaenge"), rows->rowid(), {{column, list}});
    if (!commitOrReport(block))
        return false;
    // Runs after the commit, so that it follows a list that is really stored.
    DateiverwaltungUa::followStoredSubjectLists(db, context.yearGroup);
    return true;
}

// Works in two steps: later holders of a code get an empty code, then one DELETE removes the
// subjects without a code. If "MAT" stands at rowid 3, 7 and 9, row 3 is kept while 7 and 9 are
// blanked and deleted. The order by rowid decides which one counts as first.
bool removeDuplicateCodes(platform::Database &db, const QSet<QString> &codes)
{
    platform::Transaction block(db);
    auto rows = db.select(QStringLiteral("SELECT rowid, FachKuerzel FROM Faecher ORDER BY rowid"));
    QSet<QString> kept;
    for (; rows && !rows->eof(); rows->moveNext()) {
        const QString code = rows->text(2);
        // Codes outside the given set are left alone, even if they occur twice.
        if (!codes.contains(code) || code.isEmpty())
            continue;
        if (kept.contains(code))
            db.updateRecord(Subjects, rows->rowid(), {{QStringLiteral("FachKuerzel"), QString()}});
        else
            kept.insert(code);
    }
    db.execute(QStringLiteral("DELETE FROM Faecher WHERE FachKuerzel = '' OR FachKuerzel IS NULL"));
    return commitOrReport(block);
}

} // namespace masterdata
