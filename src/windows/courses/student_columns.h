#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace platform {
class Database;
class ListBox;
}

// The students of a year group spread over the course-to-students window's four lists.
namespace studentcolumns {

struct ListedStudent {
    qint64 number = 0;
    QString surname;   // as shown
    QString firstName;
    QString schoolClass;
};

// Every student of the year group by sort name ("Heide, v.d., Anna", umlauts read as their
// two-letter spellings), the surname shown shortened ("v.d.Heide").
QList<ListedStudent> studentsByName(platform::Database &db, const QString &yearGroup);

// Every student of the year group by class, surname and first name, the names as stored.
QList<ListedStudent> studentsByClass(platform::Database &db, const QString &yearGroup);

// The rows the first lists take; the last list takes every further student.
inline constexpr int RowsPerList = 35;

// Refills the lists (number, surname, first name, class): 35 students in each but the last,
// which takes the rest. A year group of any size is listed whole.
void fillLists(const QList<ListedStudent> &students, const std::vector<platform::ListBox *> &lists);

// The numbers of the selected rows, list by list from the top.
QList<qint64> selectedNumbers(const std::vector<platform::ListBox *> &lists);

// The numbers of every row.
QList<qint64> listedNumbers(const std::vector<platform::ListBox *> &lists);

} // namespace studentcolumns
