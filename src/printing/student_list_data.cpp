/*
 * Fetches student records by number and works out the widths of the columns they are printed in.
 * students() first collects the rows in a hash and then walks the caller's list, which gives the
 * answer its order. The width functions build on one another: fixedWidths() yields points, which
 * freeWidthMm() and shareMm() turn into millimetres.
 */
#include "printing/student_list_data.h"

#include "core/current_database.h"
#include "core/date_helpers.h"
#include "platform/database.h"
#include "platform/dates.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace studentlists {

namespace {

// The short date of a stored birthday ("dd.MM.yyyy" or an ISO date); empty for the stored
// empty date and for a text that is no date.
QString birthdayText(const QString &stored)
{
    QDate date = platform::parseDate(stored);
    // The first ten characters hold the date part of an ISO text, so "2010-05-03 00:00:00" still
    // reads as a date.
    if (!date.isValid())
        date = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!date.isValid())
        return QString();
    return globalsModule::DatumLeer(platform::shortDate(date));
}

} // namespace

QList<std::optional<Student>> students(platform::Database &db, const QList<int> &numbers)
{
    QHash<int, Student> found;
    found.reserve(numbers.size());
    QVariantList values;
    values.reserve(numbers.size());
    for (int number : numbers)
        values << number;
    globalsModule::forEachRowIn(
        db, QStringLiteral("SELECT rowid, SchNummer, Name, Vorname, Klasse, Gebtag, email, Telefon, Geschl FROM Schueler "
                           "WHERE SchNummer IN "),
        values,
        [&found](const platform::RecordSet &row) {
            // Columns count from 1 in SELECT order: rowid is 1, SchNummer 2. A change to the
            // select list shifts these indexes.
            const int number = int(row.integer(2));
            if (found.contains(number))
                return;   // the first row of a number, as every lookup by number
            Student student;
            student.number = number;
            student.surname = row.text(3);
            student.firstName = row.text(4);
            student.schoolClass = row.text(5);
            student.birthday = birthdayText(row.text(6));
            student.email = row.text(7);
            student.telephone = row.text(8);
            student.gender = row.text(9).toUpper();
            found.insert(number, student);
        });
    QList<std::optional<Student>> answer;
    answer.reserve(numbers.size());
    // One entry per requested number, so both lists pair up by position; a number listed twice
    // gets its student twice.
    for (int number : numbers) {
        const auto it = found.constFind(number);
        answer.append(it == found.constEnd() ? std::nullopt : std::optional<Student>(*it));
    }
    return answer;
}

FixedWidths fixedWidths(int size)
{
    // Size 7 gives the factor 1; at size 9 it is about 1.113, and the name column grows from 120
    // to 133 points.
    const double s = std::pow(1.055, size - 7);
    const auto width = [s](int base) { return int(std::trunc(base * s)); };
    FixedWidths widths;
    widths.number = width(10);
    widths.name = width(120);
    widths.data = {0, width(27), width(49), width(100), width(60)};
    return widths;
}

int shareMm(int points)
{
    return int(std::lround(points / PointsPerMm));
}

int freeWidthMm(double pageWidth, int leftMargin, const FixedWidths &widths, const DataColumns &ticked)
{
    // At size 7, a page width of 595 and a left margin of 30 leave 385 points, or 135 mm; a ticked
    // class column takes 9 mm of that. The result can be negative.
    const int points = int(pageWidth) - 50 - widths.number - widths.name - leftMargin;
    int free = int(std::lround(points / PointsPerMm));
    for (int column = ClassColumn; column <= TelephoneColumn; ++column)
        if (ticked[size_t(column)])
            free -= shareMm(widths.data[size_t(column)]);
    return free;
}

double leadingNumber(const QString &text)
{
    // The match stops at the first character that does not fit: "12.5 cm" gives 12.5, "3,5" gives
    // 3.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

} // namespace studentlists

namespace studentlists {

int leadingWholeNumber(const QString &text)
{
    return int(std::trunc(leadingNumber(text)));
}

} // namespace studentlists
