#pragma once

#include <QString>

namespace platform {
class Database;
}

// Filling a year group from the database of a sibling program, Lomar (lower secondary) or
// Quendar (upper school): the school record, the classes of one of its year groups, the
// teachers not known yet and that year group's students.
namespace yeargroups {

enum class SiblingLayout { Lomar, Quendar };

struct SiblingImport {
    QString targetYearGroup;   // receives the classes and students
    QString sourceYearGroup;   // the year group's name in the sibling program
    SiblingLayout layout = SiblingLayout::Lomar;
};

// The first column that the import reads and the sibling's tables lack, as a message for the
// user; an empty text when every table that exists has its columns. A missing table is no
// fault: its step is passed over.
QString missingSiblingColumn(platform::Database &sibling, SiblingLayout layout);

// The import on an open sibling database, in one transaction on `school`. Refuses (with a
// message, nothing written) a sibling that lacks a column the import reads. Answers true
// when the transaction was committed; a source year group without students is reported
// ("Es gibt den Jahrgang nicht oder es sind keine Schüler im Jahrgang"), and what else was
// found is committed all the same.
bool importFromSibling(platform::Database &school, platform::Database &sibling, const SiblingImport &request);

// The whole button: the user chooses the file, which is opened read-only (plainly, else with
// the sibling key of the settings) and imported. Answers true when the import was committed.
bool runSiblingImport(platform::Database &school, const SiblingImport &request);

} // namespace yeargroups
