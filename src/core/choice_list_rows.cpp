/*
 * Turns database rows and number lists into the text cells that choice lists show. Students come
 * either as one sorted and filtered list, or in portions that continue where the last one stopped,
 * with the caller's running index carrying the position from call to call. Subjects are filtered
 * by the working area, which is read from global state. The functions that query use the current
 * database, and a list whose query fails comes back empty.
 */
#include "core/choice_list_rows.h"

#include "core/current_database.h"
#include "core/globals.h"
#include "core/name_forms.h"
#include "core/student_rows.h"
#include "core/text_helpers.h"
#include "core/year_group_lookups.h"
#include "platform/database.h"

#include <QHash>

using namespace globalsModule;

namespace MenueListboxPopup {

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Collects two parallel lists, one sort key and one row of cells per accepted record, and lets the
// keys decide the final order. The order by Name in the query settles only which record of a
// repeated number comes first.
ListRows sortedStudentRows(const StudentFilter &filter, const QString &yearGroup)
{
    // The column a filter compares is read only for that filter.
    QString columns = QStringLiteral("SchNummer, Name, Vorname");
    if (filter.kind == StudentFilter::Kind::YearLabel)
        columns += QStringLiteral(", SchJahrgang");
    else if (filter.kind == StudentFilter::Kind::SchoolClass)
        columns += QStringLiteral(", Klasse");
    auto rows = selectCurrent(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Schueler WHERE Jahrgang = ? ORDER BY Name"),
        {yearGroup});
    if (!rows)
        return {};
    const int numberColumn = rows->columnIndex(QStringLiteral("SchNummer"));
    const int nameColumn = rows->columnIndex(QStringLiteral("Name"));
    const int firstNameColumn = rows->columnIndex(QStringLiteral("Vorname"));
    // With the kinds All and None the query holds neither column. The index is not used then,
    // because the loop tests the kind before it reads the cell.
    const int filterColumn = rows->columnIndex(filter.kind == StudentFilter::Kind::YearLabel
                                                   ? QStringLiteral("SchJahrgang")
                                                   : QStringLiteral("Klasse"));
    // A number's row shows the names of its first row, as every lookup by number does.
    QList<QStringList> cells;
    NameSortKeys keys(rows->rowCount());
    QHash<int, qsizetype> firstRowOfNumber;
    firstRowOfNumber.reserve(rows->rowCount());
    cells.reserve(rows->rowCount());
    for (; !rows->eof(); rows->moveNext()) {
        if (filter.kind == StudentFilter::Kind::None)
            break;
        if (filter.kind != StudentFilter::Kind::All && !sameText(rows->text(filterColumn), filter.text))
            continue;
        const int number = int(rows->integer(numberColumn));
        const QString surname = rows->text(nameColumn);
        const QString firstName = rows->text(firstNameColumn);
        // Must come before the test for a repeated number, as every row of cells needs its key at
        // the same position. If number 12 is stored as Meier and as Schulz, both rows show Meier,
        // but the second is sorted under Schulz.
        appendSortNameKey(keys, surname, firstName);
        const auto first = firstRowOfNumber.constFind(number);
        if (first != firstRowOfNumber.constEnd()) {
            cells.append(cells.at(first.value()));
            continue;
        }
        // The size before the append is the position the new row is about to take.
        firstRowOfNumber.insert(number, cells.size());
        cells.append({decimalText(number), shortSurname(surname), firstName});
    }
    return inOrder(std::move(cells), keys.order());
}

QList<StudentFilter> studentPopupEntries()
{
    using Kind = StudentFilter::Kind;
    QList<StudentFilter> entries{{Kind::All, QString()}, {Kind::All, QStringLiteral("alle Schüler")}};
    // The kind travels with the text, so a year label and a class that read the same remain two
    // different filters.
    for (const QString &label : yearLabelsOfYearGroup())
        entries.append({Kind::YearLabel, label});
    for (const QString &name : classNamesOfYearGroup())
        entries.append({Kind::SchoolClass, name});
    return entries;
}

// The limit is a position, not a number of rows: starting from index -1, a limit of 29 places up
// to 30 students, and a following call with limit 59 up to 30 more. The record set and the index
// advance together, so both must be handed on unchanged between calls.
ListRows nextStudentRows(int limit, platform::RecordSet &students, int &index)
{
    const int numberColumn = students.columnIndex(QStringLiteral("SchNummer"));
    const int nameColumn = students.columnIndex(QStringLiteral("Name"));
    const int firstNameColumn = students.columnIndex(QStringLiteral("Vorname"));
    const int classColumn = students.columnIndex(QStringLiteral("Klasse"));
    QList<QStringList> rows;
    while (index < limit && !students.eof()) {
        ++index;
        rows.append({QString::number(students.integer(numberColumn)), students.text(nameColumn),
                     students.text(firstNameColumn), students.text(classColumn)});
        students.moveNext();
    }
    return rows;
}

namespace {

// The rows of the next students of the array up to `limit`, each student's row given by
// `rowAt(position)`.
template <typename RowAt>
ListRows nextRowsOfNumbers(int limit, const QList<int> &numbers, int &index, RowAt rowAt)
{
    // The last position to place. With 50 numbers, index 29 and limit 59 it is 49, so 20 rows
    // follow and the index stops at 49. An empty array gives -1, and nothing is placed.
    const int end = qMin(limit, int(numbers.size()) - 1);
    QList<QStringList> rows;
    // A limit below the index would make the difference negative.
    rows.reserve(qMax(0, end - index));
    while (index < end) {
        ++index;
        // The constant reference suits both callers: it refers to a row in the caller's list, or
        // keeps a returned temporary alive until the end of this round.
        const StudentRow &student = rowAt(index);
        rows.append({decimalText(numbers.at(index)), shortSurname(student.surname), student.firstName, student.schoolClass});
    }
    return rows;
}

} // namespace

ListRows nextStudentRows(int limit, const QList<int> &numbers, int &index)
{
    const int end = qMin(limit, int(numbers.size()) - 1);
    // Only the students about to be shown are read. The end is worked out as in nextRowsOfNumbers,
    // so the slice covers exactly the positions that function will ask for.
    const QList<int> shown = index < end ? numbers.mid(index + 1, end - index) : QList<int>();
    const QHash<int, StudentRow> students = studentRowsByNumber(shown);
    // A number without a student row gets a default row, so its number still appears and the
    // positions stay in step.
    return nextRowsOfNumbers(limit, numbers, index,
                             [&](int position) { return students.value(numbers.at(position)); });
}

ListRows nextStudentRows(int limit, const QList<int> &numbers, const QList<StudentRow> &students, int &index)
{
    // Has to outlive the call below, since the lambda hands out a reference to it. The lambda's
    // explicit return type avoids copying a student row for each position.
    const StudentRow none;
    return nextRowsOfNumbers(limit, numbers, index, [&](int position) -> const StudentRow & {
        return position < students.size() ? students.at(position) : none;
    });
}

ListRows subjectRows(int popupRow)
{
    // 0: every subject; 1 or 2: the subjects of that working area; -1: none.
    int mode = popupRow;
    // Which later row was chosen makes no difference: row 5 in working area 2 becomes mode 2 and
    // lists the "F" subjects. In an area other than 1 or 2 the list stays empty.
    if (mode > 0)
        mode = (ArbBer == 1 || ArbBer == 2) ? ArbBer : -1;
    auto subjects = selectCurrent(QStringLiteral("SELECT rowid, * FROM Faecher ORDER BY Fachname"));
    if (!subjects || mode < 0)
        return {};
    const int numberColumn = subjects->columnIndex(QStringLiteral("FachNummer"));
    const int codeColumn = subjects->columnIndex(QStringLiteral("FachKuerzel"));
    const int nameColumn = subjects->columnIndex(QStringLiteral("FachName"));
    const int kindColumn = subjects->columnIndex(QStringLiteral("Fachart"));
    QList<QStringList> rows;
    for (; !subjects->eof(); subjects->moveNext()) {
        const QString kind = subjects->text(kindColumn);
        // Mode 0 passes this test and the next, so subjects of other kinds appear only in the full
        // list.
        if (mode == 1 && !sameText(kind, QStringLiteral("N")))
            continue;
        if (mode == 2 && !sameText(kind, QStringLiteral("F")))
            continue;
        rows.append({QString::number(subjects->integer(numberColumn)), subjects->text(codeColumn),
                     subjects->text(nameColumn), kind});
    }
    return rows;
}

} // namespace MenueListboxPopup
