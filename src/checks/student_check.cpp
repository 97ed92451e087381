/*
 * Goes through a year group's student records once, collecting findings and repairing surnames in
 * the same pass. The transaction is opened before the read, so the read, the deletions and the
 * renamings stand or fall together.
 */
#include "student_check.h"

#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"

namespace studentcheck {

namespace {

bool hasGender(const QString &gender)
{
    return gender.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0
           || gender.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0;
}

// The record must go before the count, or it would count itself and the assignments would never be
// deleted. When the count cannot be read, they are kept.
void deleteRecord(platform::Database &db, const platform::RecordSet &student)
{
    db.deleteRecord(QStringLiteral("Schueler"), student.rowid());
    const QVariant number = student.integer(QStringLiteral("SchNummer"));
    const auto others = db.select(QStringLiteral("SELECT rowid FROM Schueler WHERE SchNummer = ?"), {number});
    if (others && others->rowCount() == 0)
        db.execute(QStringLiteral("DELETE FROM KurseSch WHERE SchNummer = ?"), {number});
}

} // namespace

std::optional<Findings> checkStudents(platform::Database &db, const QString &yearGroup)
{
    platform::Transaction block(db);
    auto students = db.select(QStringLiteral("SELECT rowid, * FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"), {yearGroup});
    if (!students) {
        commitOrReport(block);   // reports the failed read and rolls back
        return std::nullopt;
    }
    Findings findings;
    for (; !students->eof(); students->moveNext()) {
        const QString surname = students->text(QStringLiteral("Name"));
        // Runs before the blank-surname test, so a record about to be deleted can also be noted
        // here, with its blank surname.
        if (!hasGender(students->text(QStringLiteral("Geschl"))))
            findings.missingGender << surname;
        if (surname.trimmed().isEmpty()) {
            ++findings.deletedRecords;
            deleteRecord(db, *students);
        } else if (surname.size() >= 2 && surname.at(1) == QLatin1Char('-')) {
            // "M-Huber" is stored as "Huber", while the findings keep "M-Huber" as read. Only one
            // such prefix goes per run: "A-B-Huber" becomes "B-Huber".
            db.updateRecord(QStringLiteral("Schueler"), students->rowid(), {{QStringLiteral("Name"), surname.mid(2)}});
        }
    }
    commitOrReport(block);
    return findings;
}

} // namespace studentcheck
