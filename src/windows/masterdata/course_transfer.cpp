/*
 * Copies courses and their student assignments into the second half-year of the context's school
 * year. Both transfers follow one path: select the source rows, collect their assignments by
 * course number, reserve a run of new numbers, then let copyCourse write each course with its
 * assignments. Collecting everything before the first insert keeps fresh copies from being taken
 * for sources. transferAllCourses first clears the target half-year, while transferSelectedCourses
 * only adds.
 */
#include "course_transfer.h"

#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "platform/database.h"
#include "platform/transaction.h"
#include "record_numbers.h"

#include <QHash>

#include <algorithm>

namespace masterdata {

namespace {

// The columns a copy takes over unchanged. Course number, half-year key and year group are missing
// because copyCourse sets them anew; a column listed here as well would be written twice in one
// insert.
const QStringList CopiedCourseColumns = {
    QStringLiteral("KursArt"),       QStringLiteral("KursKlass"), QStringLiteral("FachKuerzel"),
    QStringLiteral("KursNr"),        QStringLiteral("LehrerKuerzel"), QStringLiteral("KursOrt"),
    QStringLiteral("KursTag"),       QStringLiteral("KursZeit"),  QStringLiteral("KursZusatz")};

// What a copied assignment keeps of its source row; the other columns come from the new course.
struct Assignment {
    qint64 student = 0;
    QString kind;
};

// The assignments of the selected `KurseSch` rows, by course number, in stored order.
QHash<int, QList<Assignment>> assignmentsByCourse(platform::Database &db, const QString &sql, const QVariantList &params)
{
    // One query serves all courses, so the copy loops need no select of their own. A course
    // without assignments has no entry, and value() then gives an empty list.
    QHash<int, QList<Assignment>> assignments;
    auto rows = db.select(sql, params);
    for (; rows && !rows->eof(); rows->moveNext())
        assignments[int(rows->integer(QStringLiteral("KursNummer")))].append(
            {rows->integer(QStringLiteral("SchNummer")), rows->text(QStringLiteral("Kursart"))});
    return assignments;
}

// Copies the course row with its assignments under `number`.
void copyCourse(platform::Database &db, const platform::RecordSet &source, const QString &yearGroup,
                const QString &targetKey, const QList<Assignment> &assignments, qint64 number)
{
    platform::Columns columns{{QStringLiteral("KursNummer"), number},
                              {QStringLiteral("Stufe"), targetKey},
                              {QStringLiteral("Jahrgang"), yearGroup}};
    for (const QString &column : CopiedCourseColumns)
        columns.append({column, source.text(column)});
    db.insertRecord(QStringLiteral("Kurse"), columns);
    // The assignments carry the same new number and key as the course row just inserted, which
    // ties them to the copy and not to the source.
    for (const Assignment &assignment : assignments) {
        db.insertRecord(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), yearGroup},
                                                     {QStringLiteral("SchNummer"), assignment.student},
                                                     {QStringLiteral("KursNummer"), number},
                                                     {QStringLiteral("Stufe"), targetKey},
                                                     {QStringLiteral("Kursart"), assignment.kind}});
    }
}

// The first of `count` new course numbers; nothing after a report.
std::optional<qint64> firstNewCourseNumber(platform::Database &db, qint64 count)
{
    // Reserves the numbers as one run that the caller counts up: if the first is 41 and three
    // courses are copied, they get 41, 42 and 43.
    return firstOfNumbers(db, QStringLiteral("Kurse"), QStringLiteral("KursNummer"), count,
                          noNumberLeftFor(QStringLiteral("Kurse")));
}

} // namespace

QString secondHalfYearKey(const WorkingContext &context)
{
    return QString::number(context.startYear) + QStringLiteral("-2");
}

bool transferAllCourses(platform::Database &db, const WorkingContext &context)
{
    const QString targetKey = secondHalfYearKey(context);
    platform::Transaction block(db);
    // The context's half-year key must differ from the target key, since both deletes run before
    // the sources are read. The assignments are found through the year group's students, not
    // through the courses deleted next.
    db.execute(QStringLiteral("DELETE FROM KurseSch WHERE Stufe = ? AND SchNummer IN "
                              "(SELECT SchNummer FROM Schueler WHERE Jahrgang = ?)"),
               {targetKey, context.yearGroup});
    db.execute(QStringLiteral("DELETE FROM Kurse WHERE Jahrgang = ? AND Stufe = ?"), {context.yearGroup, targetKey});
    auto sources = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? ORDER BY rowid"),
                             {context.yearGroup, context.halfYearKey});
    // Without source courses the deletes are still committed, which leaves the second half-year
    // empty.
    if (sources && !sources->eof()) {
        const auto assignments = assignmentsByCourse(
            db,
            QStringLiteral("SELECT rowid, * FROM KurseSch WHERE Stufe = ? AND KursNummer IN "
                           "(SELECT KursNummer FROM Kurse WHERE Jahrgang = ? AND Stufe = ?) ORDER BY rowid"),
            {context.halfYearKey, context.yearGroup, context.halfYearKey});
        auto number = firstNewCourseNumber(db, sources->rowCount());
        // Leaving here also undoes the deletes above, because the guard rolls the open transaction
        // back.
        if (!number)
            return false;
        for (; !sources->eof(); sources->moveNext()) {
            const int oldNumber = int(sources->integer(QStringLiteral("KursNummer")));
            copyCourse(db, *sources, sources->text(QStringLiteral("Jahrgang")), targetKey, assignments.value(oldNumber),
                       (*number)++);
        }
    }
    return commitOrReport(block);
}

bool transferSelectedCourses(platform::Database &db, const WorkingContext &context, const QList<int> &numbers)
{
    const QString targetKey = secondHalfYearKey(context);
    platform::Transaction block(db);
    if (!numbers.isEmpty()) {
        const QString in = placeholders(numbers.size());
        // The year group goes first because its question mark stands before those of the IN list.
        QVariantList params{context.yearGroup};
        params += boundValues(numbers);
        auto sources = db.select(
            QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND KursNummer IN ") + in
                + QStringLiteral(" ORDER BY rowid"),
            params);
        // The first row of each course number, found before anything is added.
        QHash<int, int> sourceRow;
        // The row counter runs along with the cursor, so each number is remembered with its
        // zero-based position in the result.
        for (int row = 0; sources && !sources->eof(); sources->moveNext(), ++row) {
            const int number = int(sources->integer(QStringLiteral("KursNummer")));
            if (!sourceRow.contains(number))
                sourceRow.insert(number, row);
        }
        const auto assignments = assignmentsByCourse(
            db, QStringLiteral("SELECT rowid, * FROM KurseSch WHERE KursNummer IN ") + in + QStringLiteral(" ORDER BY rowid"),
            boundValues(numbers));
        // Counts just what the loop below will copy. A number listed twice counts twice here and
        // is copied twice there, so the run of new numbers fits.
        const auto copied = std::count_if(numbers.cbegin(), numbers.cend(),
                                          [&](int number) { return sources && sourceRow.contains(number); });
        auto next = firstNewCourseNumber(db, copied);
        if (!next)
            return false;
        for (int number : numbers) {
            if (!sources || !sourceRow.contains(number))
                continue;
            // The copies follow the order of the list, not of the result, so the cursor is rewound
            // for each course and stepped forward: position 2 takes two moves from the first row.
            sources->moveFirst();
            for (int row = 0; row < sourceRow.value(number); ++row)
                sources->moveNext();
            copyCourse(db, *sources, context.yearGroup, targetKey, assignments.value(number), (*next)++);
        }
    }
    return commitOrReport(block);
}

} // namespace masterdata
