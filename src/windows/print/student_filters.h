#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Database;
}

// The filters of the print window's student list, each over all listed students at once.
namespace studentfilters {

struct Choice {
    bool male = false;       // "m": removes the students recorded as "W"
    bool female = false;     // "w": removes the students recorded as "M"
    bool byCourse = false;   // "Kurse "
    bool all = false;        // "'und'": in every chosen course; else in at least one
    QList<int> courses{};    // the selected courses; none: the course filter removes nothing
};

// For each listed student number whether the ticked filters keep it. A student without a
// record keeps his row in the gender filters.
QList<bool> kept(platform::Database &db, const QList<int> &students, const Choice &choice);

// The rows (number, shortened surname, first name) of the year group's students that are not
// listed, ordered by surname.
QList<QStringList> complement(platform::Database &db, const QString &yearGroup, const QList<int> &listed);

// The members of a course, in the database's order.
QList<int> courseMembers(platform::Database &db, int courseNumber);

} // namespace studentfilters
