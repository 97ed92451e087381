#include "sibling_import.h"

#include "core/database_errors.h"
#include "core/date_helpers.h"
#include "core/sibling_files.h"
#include "platform/busy_cursor.h"
#include "platform/database.h"
#include "core/new_numbers.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/sql_names.h"
#include "platform/transaction.h"
#include "windows/students/lomar_import.h"

#include <QDir>
#include <QSet>

namespace yeargroups {

namespace {

// The sibling's columns that are copied under the same name.
const QStringList SchoolColumns{"Schule", "SchuleStrasse", "SchuleOrt", "SchuleTelefon"};
const QStringList TeacherColumns{"LehrerKuerzel", "LehrerAnrede", "LehrerTitel", "LehrerName", "LehrerVorName"};
// The sibling's class columns: the year group it is chosen by, and those copied ("Tutor1" as `Tutor`).
const QStringList ClassColumns{"Jahrgang", "KlasseKurz", "KlasseID", "Tutor1"};

// The sibling's student columns for each column the program fills; the Lomar layout has no
// tutor to fall back on.
struct StudentColumns {
    QString yearGroup, firstName, name, sex, schoolClass, tutor, birthDate, email, telephone;

    QStringList all() const
    {
        QStringList columns{yearGroup, firstName, name, sex, schoolClass, tutor, birthDate, email, telephone};
        columns.removeAll(QString());
        return columns;
    }
};

StudentColumns studentColumns(SiblingLayout layout)
{
    if (layout == SiblingLayout::Quendar)
        return {"SchJahrg",  "SchVorname", "SchName",  "SchGeschl", "SchKlasse",
                "SchTutor", "SchGebtag",  "SchEmail", "SchTelefon"};
    return {"Jahrgang", "Vorname", "Name", "Geschl", "Klasse", QString(), "Gebtag", "Email", "Telefon"};
}

struct TableColumns {
    const char *table;
    QStringList columns;
};

// Every column the import reads, table by table; each select names just these (a column the
// import does not take may hold a remark of any length).
QList<TableColumns> columnsRead(SiblingLayout layout)
{
    return {{"Schule", SchoolColumns},
            {"Klassen", ClassColumns},
            {"Lehrer", TeacherColumns},
            {"Schueler", studentColumns(layout).all()}};
}

// A sibling's date as the program stores dates: "dd.MM.yyyy", the empty date "01.01.1900"
// for a value that is no date. The sibling may keep the date in either form.
QString storedDate(const QString &value)
{
    QDate date = platform::parseDate(value);
    if (!date.isValid())
        date = QDate::fromString(value.left(10), Qt::ISODate);
    if (!date.isValid())
        date = globalsModule::DatumLeer2(QString());
    return platform::shortDate(date);
}

const QString AbandonedImport = QStringLiteral("Der Import wurde abgebrochen; es wurde nichts geändert.");

// A select on the sibling that failed: on a missing table its step is passed over (true);
// any other failure (more rows than the program reads) is reported and stops the import.
bool passedOver(const platform::Database &sibling, const std::optional<platform::RecordSet> &rows)
{
    if (rows)
        return false;
    if (sibling.errorMessage().startsWith(QLatin1String("no such table")))
        return true;
    platform::dialogs().message(QStringLiteral("Die Datenbank „%1“ kann nicht gelesen werden: %2")
                                    .arg(QDir::toNativeSeparators(sibling.path()), sibling.errorMessage()),
                                AbandonedImport);
    return false;
}

// Each step answers false (or nothing) after a report that no new number is left or that its
// select failed; the import then writes nothing.
bool importSchool(platform::Database &school, platform::Database &sibling)
{
    auto rows = sibling.select(siblingfiles::selectInStoredOrder(sibling, QStringLiteral("Schule"), SchoolColumns)
                               + QStringLiteral(" LIMIT 1"));
    if (!rows)
        return passedOver(sibling, rows);
    if (rows->eof())
        return true;
    const auto number = nextNumber(school, QStringLiteral("Schule"), QStringLiteral("SchuleNummer"));
    if (!number)
        return false;
    platform::Columns columns{{QStringLiteral("SchuleNummer"), *number}};
    for (const QString &column : SchoolColumns)
        columns.append({column, rows->text(column)});
    school.insertRecord(QStringLiteral("Schule"), columns);
    return true;
}

bool importClasses(platform::Database &school, platform::Database &sibling, const SiblingImport &request)
{
    auto rows = sibling.select(siblingfiles::selectInStoredOrder(sibling, QStringLiteral("Klassen"), ClassColumns,
                                                                 QStringLiteral("WHERE Jahrgang = ?")),
                               {request.sourceYearGroup});
    if (!rows)
        return passedOver(sibling, rows);
    if (rows->eof())
        return true;
    const auto first = firstOfNumbers(school, QStringLiteral("Klassen"), QStringLiteral("KlassNummer"), rows->rowCount());
    if (!first)
        return false;
    qint64 number = *first - 1;
    for (; !rows->eof(); rows->moveNext()) {
        school.insertRecord(QStringLiteral("Klassen"),
                            {{QStringLiteral("KlassNummer"), ++number},
                             {QStringLiteral("Jahrgang"), request.targetYearGroup},
                             {QStringLiteral("KlasseKurz"), rows->text(QStringLiteral("KlasseKurz"))},
                             {QStringLiteral("KlasseID"), rows->text(QStringLiteral("KlasseID"))},
                             {QStringLiteral("Tutor"), rows->text(QStringLiteral("Tutor1"))}});
    }
    return true;
}

// The sibling's teachers whose code the program does not know yet; a code met twice is
// taken once.
bool importTeachers(platform::Database &school, platform::Database &sibling)
{
    auto rows = sibling.select(siblingfiles::selectInStoredOrder(sibling, QStringLiteral("Lehrer"), TeacherColumns));
    if (!rows)
        return passedOver(sibling, rows);
    if (rows->eof())
        return true;
    QSet<QString> known;
    auto codes = school.select(QStringLiteral("SELECT LehrerKuerzel FROM Lehrer"));
    for (; codes && !codes->eof(); codes->moveNext())
        known.insert(codes->text(1));
    QList<platform::Columns> added;
    for (; !rows->eof(); rows->moveNext()) {
        const QString code = rows->text(QStringLiteral("LehrerKuerzel"));
        if (known.contains(code))
            continue;
        known.insert(code);
        platform::Columns columns;
        for (const QString &column : TeacherColumns)
            columns.append({column, rows->text(column)});
        added.append(columns);
    }
    if (added.isEmpty())
        return true;
    const auto first = firstOfNumbers(school, QStringLiteral("Lehrer"), QStringLiteral("LehrerNummer"), added.size());
    if (!first)
        return false;
    qint64 number = *first;
    for (platform::Columns &columns : added) {
        columns.prepend({QStringLiteral("LehrerNummer"), number++});
        school.insertRecord(QStringLiteral("Lehrer"), columns);
    }
    return true;
}

// How many students were taken (0 when the sibling has none in the year group); nothing after
// a report.
std::optional<int> importStudents(platform::Database &school, platform::Database &sibling, const SiblingImport &request)
{
    const StudentColumns from = studentColumns(request.layout);
    const QString sql = siblingfiles::selectInStoredOrder(
        sibling, QStringLiteral("Schueler"), from.all(),
        QStringLiteral("WHERE ") + platform::quotedIdentifier(from.yearGroup) + QStringLiteral(" = ?"));
    auto rows = sibling.select(sql, {request.sourceYearGroup});
    if (!rows && !passedOver(sibling, rows))
        return std::nullopt;
    if (!rows || rows->eof())
        return 0;
    const auto first = firstOfNumbers(school, QStringLiteral("Schueler"), QStringLiteral("SchNummer"), rows->rowCount());
    if (!first)
        return std::nullopt;
    qint64 number = *first - 1;
    for (; !rows->eof(); rows->moveNext()) {
        QString schoolClass = rows->text(from.schoolClass);
        if (schoolClass.isEmpty() && !from.tutor.isEmpty())
            schoolClass = rows->text(from.tutor);
        school.insertRecord(QStringLiteral("Schueler"), {{QStringLiteral("Jahrgang"), request.targetYearGroup},
                                                         {QStringLiteral("SchNummer"), ++number},
                                                         {QStringLiteral("SchJahrgang"), request.sourceYearGroup},
                                                         {QStringLiteral("Vorname"), rows->text(from.firstName)},
                                                         {QStringLiteral("Name"), rows->text(from.name)},
                                                         {QStringLiteral("Geschl"), rows->text(from.sex)},
                                                         {QStringLiteral("Klasse"), schoolClass},
                                                         {QStringLiteral("Gebtag"), storedDate(rows->text(from.birthDate))},
                                                         {QStringLiteral("email"), rows->text(from.email)},
                                                         {QStringLiteral("Telefon"), rows->text(from.telephone)}});
    }
    return rows->rowCount();
}

} // namespace

QString missingSiblingColumn(platform::Database &sibling, SiblingLayout layout)
{
    for (const TableColumns &table : columnsRead(layout)) {
        // No row is read, only the columns.
        const auto present = sibling.select(QStringLiteral("SELECT * FROM ")
                                            + platform::quotedIdentifier(QLatin1String(table.table))
                                            + QStringLiteral(" LIMIT 0"));
        if (!present)
            continue;   // a missing table: its step is passed over
        for (const QString &column : table.columns) {
            if (present->columnIndex(column) == 0)
                return QStringLiteral("In der Datenbank fehlt in der Tabelle '") + QLatin1String(table.table)
                       + QStringLiteral("' die Spalte '") + column + QStringLiteral("'.");
        }
    }
    return QString();
}

bool importFromSibling(platform::Database &school, platform::Database &sibling, const SiblingImport &request)
{
    QStringList tables;
    for (const TableColumns &table : columnsRead(request.layout))
        tables << QLatin1String(table.table);
    QString refused = siblingfiles::notATable(sibling, tables);
    if (refused.isEmpty())
        refused = missingSiblingColumn(sibling, request.layout);
    if (!refused.isEmpty()) {
        platform::dialogs().message(refused, AbandonedImport);
        return false;
    }
    platform::Transaction block(school);
    if (!importSchool(school, sibling) || !importClasses(school, sibling, request) || !importTeachers(school, sibling))
        return false;
    const std::optional<int> students = importStudents(school, sibling, request);
    if (!students)
        return false;
    if (*students == 0)
        platform::dialogs().message(QStringLiteral("Es gibt den Jahrgang nicht oder es sind keine Schüler im Jahrgang"));
    return commitOrReport(block);
}

bool runSiblingImport(platform::Database &school, const SiblingImport &request)
{
    const QString path = platform::dialogs().openFile(platform::FileRequest{});
    if (path.isEmpty())
        return false;
    const platform::BusyCursor waiting;
    platform::Database sibling;
    if (!studentrecords::connectLomar(sibling, path)) {
        platform::dialogs().message(QStringLiteral("Konnte Datenbank nicht öffnen."), sibling.errorMessage());
        return false;
    }
    return importFromSibling(school, sibling, request);
}

} // namespace yeargroups
