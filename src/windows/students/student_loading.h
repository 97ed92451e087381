#pragma once

#include "student_record.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Database;
}

namespace studentrecords {

// The first name as the form shows it: a final blank shows as "#" (the save stores the
// field as shown).
QString shownFirstName(const QString &stored);

// A stored date of birth as the form shows it: empty for blanks and for the stored
// no-date "01.01.1900", else the short date (dd.MM.yyyy). Dates stored as ISO text
// ("2005-03-14", with or without a time) are read as well; a text that is no date at all
// is shown as it is stored, so the user sees it and can correct it.
QString shownBirthDate(const QVariant &stored);

// Reads the student with this number and its courses and support subjects of the
// half-year. Rows beyond the window's slots are left out. No student (or a failing select):
// nothing. Subject names come from `globalsModule::Fachname`.
std::optional<StudentView> loadStudent(platform::Database &db, int number, const QString &halfYearKey);

} // namespace studentrecords
