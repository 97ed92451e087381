/*
 * Reads, counts, creates and updates the `Kurse` rows of one subject. The result of courseCount
 * goes to insertCourses as `existing`, so that new labels continue the count; coursesOfSubject
 * hands rows out as CourseRow values, and saveCourseRows writes such values back. Weekdays travel
 * as an index into weekdays() and are text only in the table. Reads answer nullopt on failure,
 * while both writes run in a transaction that ends in commitOrReport.
 */
#include "course_setup.h"

#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "platform/database.h"
#include "platform/transaction.h"

namespace coursesetup {

namespace {

const QString Courses = QStringLiteral("Kurse");

} // namespace

const QStringList &weekdays()
{
    static const QStringList items{QString(),         QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                                   QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa")};
    return items;
}

int weekdayIndex(const QString &stored)
{
    if (stored.isEmpty())
        return 0;
    // Starts at 1 because index 0 stands for no weekday. Case is ignored but blanks are not: "FR"
    // gives 5, "Fr " gives 0.
    for (int i = 1; i < weekdays().size(); ++i) {
        if (stored.compare(weekdays().at(i), Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

std::optional<QList<CourseRow>> coursesOfSubject(platform::Database &db, const CourseScope &scope, const QString &code)
{
    auto rows = db.select(QStringLiteral("SELECT rowid, KursNummer, FachKuerzel, KursNr, LehrerKuerzel, KursTag, KursZeit, "
                                         "KursOrt FROM Kurse WHERE FachKuerzel = ? AND Stufe = ? AND Jahrgang = ? AND KursArt = ?"),
                          {code, scope.halfYearKey, scope.yearGroup, scope.kind});
    if (!rows)
        return std::nullopt;
    QList<CourseRow> courses;
    courses.reserve(rows->rowCount());
    for (; !rows->eof(); rows->moveNext()) {
        // Columns count from 1 with rowid first, so 2 is `KursNummer` and 4 to 8 run from `KursNr`
        // to `KursOrt`. A change to the SELECT list shifts these numbers.
        courses.append({rows->integer(2), code, rows->text(4), rows->text(5), weekdayIndex(rows->text(6)),
                        rows->text(7), rows->text(8)});
    }
    return courses;
}

std::optional<int> courseCount(platform::Database &db, const CourseScope &scope, const QString &code)
{
    auto rows = db.select(QStringLiteral("SELECT COUNT(*) FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND FachKuerzel = ? "
                                         "AND KursArt = ?"),
                          {scope.yearGroup, scope.halfYearKey, code, scope.kind});
    // COUNT(*) yields a row even when no course matches, so a subject without courses answers 0,
    // not nullopt.
    if (!rows || rows->eof())
        return std::nullopt;
    return int(rows->integer(1));
}

bool insertCourses(platform::Database &db, const CourseScope &scope, const QString &code, int count, int existing)
{
    const int n = qAbs(count);
    const auto first = firstOfNumbers(db, Courses, QStringLiteral("KursNummer"), n,
                                      QStringLiteral("Es können keine neuen Kurse angelegt werden."));
    if (!first)
        return false;
    const auto subject = db.select(QStringLiteral("SELECT rowid, FachOrt, FachZusatz FROM Faecher WHERE FachKuerzel = ? "
                                                  "ORDER BY rowid LIMIT 1"),
                                   {code});
    // Both stay empty when the subject has no `Faecher` row or the read fails; the courses are
    // created all the same.
    QString place, note;
    if (subject && !subject->eof()) {
        place = subject->text(QStringLiteral("FachOrt"));
        note = subject->text(QStringLiteral("FachZusatz"));
    }

    platform::Transaction block(db);
    if (!block.begun())
        return commitOrReport(block);
    // With count 3, existing 2 and first number 41, the new courses get `KursNummer` 41, 42, 43
    // and `KursNr` "3", "4", "5".
    for (int i = 1; i <= n; ++i) {
        db.insertRecord(Courses, {{QStringLiteral("KursNummer"), *first + i - 1},
                                  {QStringLiteral("Jahrgang"), scope.yearGroup},
                                  {QStringLiteral("Stufe"), scope.halfYearKey},
                                  {QStringLiteral("KursArt"), scope.kind},
                                  {QStringLiteral("FachKuerzel"), code},
                                  {QStringLiteral("KursNr"), QString::number(existing + i)},
                                  {QStringLiteral("LehrerKuerzel"), QString()},
                                  {QStringLiteral("KursKlass"), QString()},
                                  {QStringLiteral("KursZeit"), QString()},
                                  {QStringLiteral("KursTag"), QString()},
                                  {QStringLiteral("KursZusatz"), note},
                                  {QStringLiteral("KursOrt"), place}});
    }
    return commitOrReport(block);
}

bool saveCourseRows(platform::Database &db, const QString &kind, const QString &code, const QList<CourseRow> &rows)
{
    if (rows.isEmpty())
        return true;
    platform::Transaction block(db);
    if (!block.begun())
        return commitOrReport(block);
    for (const CourseRow &row : rows) {
        // updateRecord addresses a record by rowid, so the course is looked up first. Should
        // several match, the one with the lowest rowid is written.
        const auto course = db.select(QStringLiteral("SELECT rowid FROM Kurse WHERE KursNummer = ? AND FachKuerzel = ? "
                                                     "AND KursArt = ? ORDER BY rowid LIMIT 1"),
                                      {row.number, code, kind});
        if (!course || course->eof())
            continue;
        // Time and place are stored as passed, so the caller runs the time through storedTime
        // first. weekdays().value() gives an empty string for an index outside the list, such as
        // the -1 of a combo box without a selection.
        db.updateRecord(Courses, course->rowid(), {{QStringLiteral("LehrerKuerzel"), row.teacher.trimmed()},
                                                   {QStringLiteral("KursNr"), row.label.trimmed()},
                                                   {QStringLiteral("KursTag"), weekdays().value(row.weekday)},
                                                   {QStringLiteral("KursZeit"), row.time},
                                                   {QStringLiteral("KursOrt"), row.place}});
    }
    return commitOrReport(block);
}

QString storedTime(const QString &fieldText)
{
    // One digit anywhere is enough, and the text is then returned unchanged: "8." stays "8.".
    for (const QChar c : fieldText) {
        if (c.isDigit())
            return fieldText;
    }
    return QString();
}

} // namespace coursesetup
