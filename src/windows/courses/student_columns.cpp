/*
 * Reads the students of one year group in one of two orders, spreads them over a row of list boxes
 * and reads their numbers back from there. The number written as text into column 0 by fillLists
 * is the link: selectedNumbers and listedNumbers parse that cell, so the three must agree on the
 * column. Nothing is kept between calls; the lists themselves hold the state.
 */
#include "student_columns.h"

#include "core/name_forms.h"
#include "core/text_helpers.h"
#include "platform/database.h"
#include "platform/list_box.h"

#include <algorithm>

namespace studentcolumns {

namespace {

// Fields are read by position, counted from 1, so a query passed in must select number, surname,
// first name and class in this order. A failed query gives an empty list, just like a year group
// without students.
QList<ListedStudent> readStudents(platform::Database &db, const QString &sql, const QString &yearGroup)
{
    QList<ListedStudent> students;
    auto rows = db.select(sql, {yearGroup});
    if (!rows)
        return students;
    students.reserve(rows->rowCount());
    platform::SharedTexts classes(4);   // a year group has a few classes
    for (; !rows->eof(); rows->moveNext())
        students.append({rows->integer(1), rows->text(2), rows->text(3), classes.of(*rows)});
    return students;
}

} // namespace

QList<ListedStudent> studentsByName(platform::Database &db, const QString &yearGroup)
{
    QList<ListedStudent> stored = readStudents(
        db, QStringLiteral("SELECT SchNummer, Name, Vorname, Klasse FROM Schueler WHERE Jahrgang = ? ORDER BY Name, Vorname"),
        yearGroup);
    // The keys need the full stored surname, so the order is fixed before any surname is
    // shortened.
    globalsModule::NameSortKeys keys(stored.size());
    for (const ListedStudent &student : std::as_const(stored))
        globalsModule::appendSortNameKey(keys, student.surname, student.firstName);
    const QList<int> order = keys.order();
    QList<ListedStudent> students;
    students.reserve(stored.size());
    // `order` holds positions in `stored`. Each student is moved out, so a position must not occur
    // twice.
    for (int i : order) {
        ListedStudent &student = stored[i];
        student.surname = globalsModule::shortSurname(student.surname);
        students.append(std::move(student));
    }
    return students;
}

QList<ListedStudent> studentsByClass(platform::Database &db, const QString &yearGroup)
{
    return readStudents(
        db,
        QStringLiteral("SELECT SchNummer, Name, Vorname, Klasse FROM Schueler WHERE Jahrgang = ? ORDER BY Klasse, Name, Vorname"),
        yearGroup);
}

void fillLists(const QList<ListedStudent> &students, const std::vector<platform::ListBox *> &lists)
{
    // Runs on across the lists, so each list starts where the one before stopped. With four lists,
    // 150 students give 35, 35, 35 and 45 rows; 20 students fill the first list and leave the
    // others cleared.
    qsizetype next = 0;
    for (size_t i = 0; i < lists.size(); ++i) {
        platform::ListBox *list = lists[i];
        list->deleteAllRows();
        const bool last = i + 1 == lists.size();
        QList<QStringList> rows;
        rows.reserve(last ? std::max<qsizetype>(students.size() - next, 0) : std::min<qsizetype>(RowsPerList, students.size()));
        for (; next < students.size() && (last || rows.size() < RowsPerList); ++next) {
            const ListedStudent &s = students[next];
            rows.append({globalsModule::decimalText(s.number), s.surname, s.firstName, s.schoolClass});
        }
        list->addRows(std::move(rows));
    }
}

QList<qint64> selectedNumbers(const std::vector<platform::ListBox *> &lists)
{
    QList<qint64> numbers;
    for (platform::ListBox *list : lists) {
        for (int row = 0; row < list->listCount(); ++row) {
            // Selection is asked row by row, so the result follows the order shown and not the
            // order of clicking.
            if (list->isRowSelected(row))
                numbers.append(list->cell(row, 0).toLongLong());
        }
    }
    return numbers;
}

QList<qint64> listedNumbers(const std::vector<platform::ListBox *> &lists)
{
    QList<qint64> numbers;
    for (platform::ListBox *list : lists) {
        for (int row = 0; row < list->listCount(); ++row)
            numbers.append(list->cell(row, 0).toLongLong());
    }
    return numbers;
}

} // namespace studentcolumns
