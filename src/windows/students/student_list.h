#pragma once

#include <QChar>
#include <QList>
#include <QString>

class Autolistbox;

namespace platform {
class Database;
class ListBox;
}

// The student list of the student window: rows of number (hidden column 0), surname and
// first name; the letter grid that marks the surnames beginning with a letter.
namespace studentrecords {

// The letter grid: 2 rows of 13 columns, "A" to "M" above and "N" to "Z" below, so that
// every letter has a cell of its own.
inline constexpr int LetterColumns = 13;
inline constexpr int LetterRows = 2;
// The grid is shown only while the list holds more students than this.
inline constexpr int LetterGridThreshold = 60;

// The letter of a grid cell; a null character for a cell outside the grid.
QChar gridLetter(int row, int column);

// Marks column 1 bold in every row whose surname begins with the letter (any letter case)
// and clears the mark everywhere else; scrolls the first such row into view two rows below
// the top (a match in row 0 scrolls nothing). A null letter clears every mark. Answers
// the first matching row, or -1.
int markSurnames(platform::ListBox &list, QChar letter);

// The student numbers of the selected rows, in list order.
QList<int> selectedStudents(const platform::ListBox &list);

// Refills the list with every student of the year group under the stored surname and first
// name, sorted by surname. Answers the number of rows, or -1 (list left empty) when the
// select failed.
int fillWithStoredNames(platform::Database &db, const QString &yearGroup, Autolistbox &list);

} // namespace studentrecords
