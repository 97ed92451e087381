#include "student_saving.h"

#include "core/database_errors.h"
#include "core/date_helpers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/dialogs.h"

namespace studentrecords {

namespace {

const QString Students = QStringLiteral("Schueler");

QString storedBirthDate(const QString &typed)
{
    return platform::shortDate(globalsModule::DatumLeer2(typed));
}

void insertStudent(platform::Database &db, const PersonalData &form, const QString &yearGroup, int &number)
{
    const auto highest = db.select(QStringLiteral("SELECT MAX(SchNummer) AS highest FROM Schueler"));
    if (!highest)
        return;   // the error flag is set; the one test after the block reports it
    number = int(highest->eof() ? 0 : highest->integer(QStringLiteral("highest"))) + 1;
    db.insertRecord(Students, {{QStringLiteral("SchNummer"), number},
                               {QStringLiteral("Vorname"), form.firstName},
                               {QStringLiteral("Name"), form.name},
                               {QStringLiteral("Geschl"), form.sex},
                               {QStringLiteral("Jahrgang"), yearGroup},
                               {QStringLiteral("SchJahrgang"), yearGroup},
                               {QStringLiteral("Klasse"), form.schoolClass},
                               {QStringLiteral("email"), form.email},
                               {QStringLiteral("Gebtag"), storedBirthDate(form.birthDate)},
                               {QStringLiteral("Telefon"), form.telephone},
                               {QStringLiteral("Notiz"), form.notes}});
}

// False when the student is not stored (any more); the caller then writes nothing.
bool changeStudent(platform::Database &db, const PersonalData &form, const QString &yearGroup, int number)
{
    const auto row = db.select(QStringLiteral("SELECT rowid FROM Schueler WHERE SchNummer = ? ORDER BY rowid LIMIT 1"),
                               {number});
    if (!row)
        return true;   // reported by the one test after the block
    if (row->eof())
        return false;
    db.updateRecord(Students, row->rowid(), {{QStringLiteral("Name"), form.name},
                                             {QStringLiteral("Vorname"), form.firstName},
                                             {QStringLiteral("Geschl"), form.sex},
                                             {QStringLiteral("Klasse"), form.schoolClass},
                                             {QStringLiteral("email"), form.email},
                                             {QStringLiteral("Gebtag"), storedBirthDate(form.birthDate)},
                                             {QStringLiteral("Jahrgang"), yearGroup},
                                             {QStringLiteral("SchJahrgang"), form.yearLabel},
                                             {QStringLiteral("Telefon"), form.telephone},
                                             {QStringLiteral("Notiz"), form.notes}});
    return true;
}

} // namespace

std::optional<int> saveStudent(platform::Database &db, const PersonalData &form, const QString &shownNumber,
                               const QString &yearGroup)
{
    db.begin();
    int number = int(platform::leadingInteger(shownNumber));
    if (shownNumber.isEmpty()) {
        insertStudent(db, form, yearGroup, number);
    } else if (!changeStudent(db, form, yearGroup, number)) {
        db.rollback();
        platform::dialogs().message(
            QStringLiteral("Der Schüler mit der Nummer %1 ist nicht mehr gespeichert.").arg(number),
            QStringLiteral("Die Änderungen wurden nicht gespeichert. Mit „neuer Schüler“ kann er neu angelegt werden."));
        return std::nullopt;
    }
    if (!commitOrReport(db))
        return std::nullopt;
    return number;
}

bool saveSupportSubjects(platform::Database &db, const QList<int> &students,
                         const std::array<SupportSubject, SupportSubjectRows> &rows, const QString &yearGroup,
                         const QString &halfYearKey)
{
    if (students.isEmpty())
        return true;
    db.begin();
    for (int student : students) {
        db.execute(QStringLiteral("DELETE FROM Foerdern WHERE SchNummer = ? AND Stufe = ?"), {student, halfYearKey});
        for (const SupportSubject &row : rows) {
            if (row.subject.isEmpty())
                continue;
            db.insertRecord(QStringLiteral("Foerdern"), {{QStringLiteral("SchNummer"), student},
                                                         {QStringLiteral("Jahrgang"), yearGroup},
                                                         {QStringLiteral("Stufe"), halfYearKey},
                                                         {QStringLiteral("Fach"), row.subject},
                                                         {QStringLiteral("Lehrer"), row.teacher}});
        }
    }
    return commitOrReport(db);
}

bool deleteStudents(platform::Database &db, const QList<int> &students)
{
    db.begin();
    for (int student : students) {
        for (const char *table : {"KurseSch", "Foerdern", "Schueler"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE SchNummer = ?").arg(QLatin1String(table)), {student});
    }
    return commitOrReport(db);
}

} // namespace studentrecords
