#pragma once

#include "record_numbers.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Database;
class ListBox;
}

// The teachers tab of the master-data window: the teacher catalogue (`Lehrer`, shared by all
// year groups). Every writing action is one transaction that shows "Datenbankfehler: " with
// the database's message and rolls back on failure; false then.
namespace masterdata {

// Refills the list with the teachers whose code does not contain "(A)" (any case), or with
// only those whose code contains it (`archived`), by surname: number, code, surname, first name.
void fillTeacherList(platform::Database &db, platform::ListBox &list, bool archived);

struct TeacherForm {
    QString number;   // empty: a new teacher
    QString code;
    QString salutation;
    QString title;
    QString surname;
    QString firstName;
};

std::optional<TeacherForm> loadTeacher(platform::Database &db, int number);

// The salutation stored for a new or imported teacher: "Herr" for a text beginning with "H",
// "Frau" for one beginning with "F" (any case), else empty.
QString storedSalutation(const QString &typed);

// Inserts a new teacher under the next number (salutation as storedSalutation) or changes
// the stored teacher (every field as typed). A stored teacher that is gone is reported and
// nothing is written.
Outcome saveTeacher(platform::Database &db, const TeacherForm &form);

bool deleteTeachers(platform::Database &db, const QList<int> &numbers);

} // namespace masterdata
