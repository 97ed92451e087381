/*
 * Fills the list box with a year group's students and works on the rows it shows. Column 0 carries
 * the student number as text, which is how a selection is later turned back into numbers, so the
 * filling order of the cells must stay. A letter from the grid is matched against the surname
 * column.
 */
#include "student_list.h"

#include "platform/database.h"
#include "widgets/autolistbox.h"

#include <QFont>

#include <algorithm>

namespace studentrecords {

namespace {

constexpr int SurnameColumn = 1;

} // namespace

QChar gridLetter(int row, int column)
{
    if (row < 0 || row >= LetterRows || column < 0 || column >= LetterColumns)
        return QChar();
    // Counts on from "A" row by row: row 1, column 2 gives 13 + 2 = 15 letters after "A", which is
    // "P".
    return QChar(u'A' + row * LetterColumns + column);
}

int markSurnames(platform::ListBox &list, QChar letter)
{
    QFont plain = list.font();
    plain.setBold(false);
    QFont bold = plain;
    bold.setBold(true);
    const QString wanted = letter.isNull() ? QString() : QString(letter);
    int first = -1;
    for (int row = 0; row < list.listCount(); ++row) {
        // The empty test comes first because startsWith accepts an empty prefix, so a null letter
        // would mark all rows.
        const bool match = !wanted.isEmpty() && list.cell(row, SurnameColumn).startsWith(wanted, Qt::CaseInsensitive);
        list.setCellFont(row, SurnameColumn, match ? bold : plain);
        if (match && first < 0)
            first = row;
    }
    if (first > 0)
        list.scrollToRow(std::max(first - 2, 0), QAbstractItemView::PositionAtTop);
    return first;
}

QList<int> selectedStudents(const platform::ListBox &list)
{
    QList<int> numbers;
    for (int row = 0; row < list.listCount(); ++row) {
        if (list.isRowSelected(row))
            numbers.append(int(platform::leadingInteger(list.cell(row, 0))));
    }
    return numbers;
}

int fillWithStoredNames(platform::Database &db, const QString &yearGroup, Autolistbox &list)
{
    auto students = db.select(
        QStringLiteral("SELECT rowid, SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY Name"), {yearGroup});
    // Cleared before the result is tested, so a failed select leaves no rows of the previous year
    // group.
    list.deleteAllRows();
    if (!students)
        return -1;
    for (; !students->eof(); students->moveNext()) {
        list.addRow({QString::number(students->integer(QStringLiteral("SchNummer"))),
                     students->text(QStringLiteral("Name")), students->text(QStringLiteral("Vorname"))});
    }
    list.sortByColumn(SurnameColumn, Qt::AscendingOrder);
    return list.listCount();
}

} // namespace studentrecords
