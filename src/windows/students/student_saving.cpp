/*
 * Writes the student window's data back: new and changed students, support subjects, and
 * deletions. Each public function opens one transaction, runs its statements without testing them
 * one by one, and lets commitOrReport decide at the end. A failure therefore affects the whole
 * operation, including a list of several students. The static helpers for inserting and changing a
 * student expect the caller's transaction to be open already.
 */
#include "student_saving.h"

#include "core/database_errors.h"
#include "core/date_helpers.h"
#include "core/new_numbers.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"

namespace studentrecords {

namespace {

const QString Students = QStringLiteral("Schueler");

// Goes through a date value instead of storing the typed text, so different ways of typing a date
// end in the same stored form, the one shownBirthDate tries to read first.
QString storedBirthDate(const QString &typed)
{
    return platform::shortDate(globalsModule::DatumLeer2(typed));
}

// False when no number is left for the new student (reported); the caller then writes nothing.
bool insertStudent(platform::Database &db, const PersonalData &form, const QString &yearGroup, int &number)
{
    // Runs inside the caller's transaction, so finding the number and using it belong to the same
    // unit of work.
    const std::optional<int> next = nextNumber(db, Students, QStringLiteral("SchNummer"));
    if (!next)
        return false;
    number = *next;
    // The year group fills both year columns; form.yearLabel is not used for a new student,
    // whereas changeStudent stores it in SchJahrgang.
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
    return true;
}

// False when the student is not stored (any more); the caller then writes nothing.
bool changeStudent(platform::Database &db, const PersonalData &form, const QString &yearGroup, int number)
{
    const auto row = db.select(QStringLiteral("SELECT rowid FROM Schueler WHERE SchNummer = ? ORDER BY rowid LIMIT 1"),
                               {number});
    // Returning true sends the caller on to commitOrReport, which reports the database error.
    // Returning false would show the message that the student is no longer stored, although that
    // is not known.
    if (!row)
        return true;   // reported by the one test after the block
    if (row->eof())
        return false;
    // Addresses the row by the rowid just found. If several rows share the number, the first one
    // is changed, which is also the one loadStudent shows.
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
    platform::Transaction block(db);
    int number = int(platform::leadingInteger(shownNumber));
    // The text decides between insert and change, not the parsed number. For an empty text the
    // parsed value is replaced by the new number in insertStudent.
    if (shownNumber.isEmpty()) {
        if (!insertStudent(db, form, yearGroup, number))
            return std::nullopt;
    } else if (!changeStudent(db, form, yearGroup, number)) {
        // Ends the transaction before the message opens, so it is not held while the user reads.
        block.rollback();
        platform::dialogs().message(
            QStringLiteral("Der Schüler mit der Nummer %1 ist nicht mehr gespeichert.").arg(number),
            QStringLiteral("Die Änderungen wurden nicht gespeichert. Mit „neuer Schüler“ kann er neu angelegt werden."));
        return std::nullopt;
    }
    if (!commitOrReport(block))
        return std::nullopt;
    return number;
}

bool saveSupportSubjects(platform::Database &db, const QList<int> &students,
                         const std::array<SupportSubject, SupportSubjectRows> &rows, const QString &yearGroup,
                         const QString &halfYearKey)
{
    // Leaves before a transaction is opened; having nothing to write counts as success.
    if (students.isEmpty())
        return true;
    platform::Transaction block(db);
    for (int student : students) {
        // Old rows go first, because the new ones are added and not matched against them. Passing
        // rows without any subject thus clears the student's support subjects for this half-year.
        db.execute(QStringLiteral("DELETE FROM Foerdern WHERE SchNummer = ? AND Stufe = ?"), {student, halfYearKey});
        for (const SupportSubject &row : rows) {
            // Gaps are not stored: with subjects in rows 0 and 2, two records are written, and
            // loading them again fills slots 0 and 1.
            if (row.subject.isEmpty())
                continue;
            db.insertRecord(QStringLiteral("Foerdern"), {{QStringLiteral("SchNummer"), student},
                                                         {QStringLiteral("Jahrgang"), yearGroup},
                                                         {QStringLiteral("Stufe"), halfYearKey},
                                                         {QStringLiteral("Fach"), row.subject},
                                                         {QStringLiteral("Lehrer"), row.teacher}});
        }
    }
    return commitOrReport(block);
}

bool deleteStudents(platform::Database &db, const QList<int> &students)
{
    platform::Transaction block(db);
    for (int student : students) {
        // Dependent rows are removed before the student. The table name is put into the text
        // because SQL cannot bind a name as a parameter; the names are fixed here, and the number
        // is bound.
        for (const char *table : {"KurseSch", "Foerdern", "Schueler"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE SchNummer = ?").arg(QLatin1String(table)), {student});
    }
    return commitOrReport(block);
}

} // namespace studentrecords
