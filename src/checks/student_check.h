#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// The check of the student records of a year group, run once for its printout.
namespace studentcheck {

struct Findings {
    QStringList missingGender;   // surnames as read, of the students whose gender is not "W" or "M"
    int deletedRecords = 0;      // records without surname that were deleted
};

// In one transaction: notes every student whose gender is neither "W" nor "M" (any case, not
// trimmed); deletes each record whose surname is blank, by its rowid, with the student
// number's course assignments unless another record keeps that number; and drops the first
// two characters of a surname whose second character is "-". A database error is reported
// and rolls every change back; the findings stay as found. Nothing when the students cannot
// be read (reported).
std::optional<Findings> checkStudents(platform::Database &db, const QString &yearGroup);

} // namespace studentcheck
