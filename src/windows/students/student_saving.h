#pragma once

#include "student_record.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace platform {
class Database;
}

// Writing what the student window shows. Each write is one transaction: on a database
// error it shows "Datenbankfehler: " with the database's message and rolls back.
namespace studentrecords {

// Saves the personal data. An empty `shownNumber` (no stored student shown) inserts a new
// student under the highest number of the whole table plus one, with the year group as
// its year label; otherwise the stored student with that number is changed. Every text is
// stored as the form holds it; the date of birth as a short date, "01.01.1900" when the
// text is no date. Answers the student's number, or nothing when nothing was saved (a
// database error, or a shown student that is no longer stored, which is reported).
std::optional<int> saveStudent(platform::Database &db, const PersonalData &form, const QString &shownNumber,
                               const QString &yearGroup);

// Makes the rows with a subject the support subjects of the half-year of every student
// listed: their earlier ones of the half-year go, rows without a subject are passed over.
// No student: nothing is written. Answers false after a reported failure.
bool saveSupportSubjects(platform::Database &db, const QList<int> &students,
                         const std::array<SupportSubject, SupportSubjectRows> &rows, const QString &yearGroup,
                         const QString &halfYearKey);

// Deletes the students with their course assignments and support subjects. Answers false
// after a reported failure.
bool deleteStudents(platform::Database &db, const QList<int> &students);

} // namespace studentrecords
