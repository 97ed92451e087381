#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace platform {
class Database;
}

// What the student lists and the spreadsheet export read of the selected students, and the
// fixed column widths of the one-column list.
namespace studentlists {

// The optional data columns, by the index of their box on the page "Schülerlisten".
enum DataColumn { ClassColumn = 1, BirthdayColumn = 2, EmailColumn = 3, TelephoneColumn = 4 };
using DataColumns = std::array<bool, 5>;   // index 1 to 4; index 0 unused

struct Student {
    int number = 0;
    QString surname;
    QString firstName;
    QString schoolClass;
    QString birthday;    // the short date, empty for the stored empty date or no date
    QString email;
    QString telephone;
    QString gender;      // `Geschl`, upper case

    QString fullName() const { return surname + QStringLiteral(", ") + firstName; }
};

// The students of the numbers, in the order of the numbers, read in a few queries; a number
// without a record gives nothing in its place.
QList<std::optional<Student>> students(platform::Database &db, const QList<int> &numbers);

// One millimetre in points, as the student lists count it.
inline constexpr double PointsPerMm = 2.857;

// The fixed widths of the one-column list in points for a list size: the running number, the
// name and the four data columns (index 1 to 4), each the width at size 7 times 1.055 to the
// power (size - 7), the fraction dropped.
struct FixedWidths {
    int number = 0;
    int name = 0;
    std::array<int, 5> data{};
};
FixedWidths fixedWidths(int size);

// The width left for the blank columns in whole millimetres: the page width less a reserve of
// 50 points, the number and name columns and the left margin, less each ticked data column.
int freeWidthMm(double pageWidth, int leftMargin, const FixedWidths &widths, const DataColumns &ticked);

// A data column's share of the free width in millimetres, rounded.
int shareMm(int points);

// Reads a number the way the window keeps numbers in texts: the text's leading number with a
// point as decimal separator; 0 when the text does not begin with one.
double leadingNumber(const QString &text);
// The same cut to its whole part.
int leadingWholeNumber(const QString &text);

} // namespace studentlists
