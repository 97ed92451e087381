/*
 * Copies one year group's records into new rows for the following school year and leaves the
 * source rows untouched. carryIntoNextSchoolYear runs the steps in one transaction: year group,
 * classes, courses, students, then the rows that link to them. Copying courses and students yields
 * a NumberMap from old numbers to new ones, and the assignments and support needs are translated
 * through these maps, so they have to come last. A step that can get no new numbers ends the run
 * before the commit.
 */
#include "next_school_year.h"

#include "core/context_rules.h"
#include "core/database_errors.h"
#include "platform/database.h"
#include "core/new_numbers.h"
#include "platform/transaction.h"

#include <QHash>

namespace yeargroups {

namespace {

using NumberMap = QHash<qint64, qint64>;   // old record number -> new one

// Each step that makes new numbers answers false (or nothing) after a report that none is left
// or that their select failed; the caller then writes nothing.
bool insertYearGroup(platform::Database &db, const NextSchoolYear &request)
{
    const auto number = nextNumber(db, QStringLiteral("Jahrgaenge"), QStringLiteral("JahrgNummer"));
    if (!number)
        return false;
    // Jahr moves on by one, so a source started in 2023 gives 2024. The subject lists come from
    // the request, not from the source's row.
    db.insertRecord(QStringLiteral("Jahrgaenge"),
                    {{QStringLiteral("JahrgNummer"), *number},
                     {QStringLiteral("Jahrgang"), request.newName},
                     {QStringLiteral("Jahr"), request.sourceStartYear + 1},
                     {QStringLiteral("JahrgFaecherN"), request.electiveCodes},
                     {QStringLiteral("JahrgFaecherF"), request.supportCodes}});
    return true;
}

bool copyClasses(platform::Database &db, const NextSchoolYear &request)
{
    auto classes = db.select(
        QStringLiteral("SELECT rowid, KlasseKurz, KlasseID, Tutor FROM Klassen WHERE Jahrgang = ? ORDER BY rowid"),
        {request.sourceName});
    if (!classes || classes->eof())
        return true;
    auto first = firstOfNumbers(db, QStringLiteral("Klassen"), QStringLiteral("KlassNummer"), classes->rowCount());
    if (!first)
        return false;
    // firstOfNumbers is asked once for the whole block of rows. Starting one below its answer lets
    // ++number give the first row exactly that number: with 41 as the first, three classes get 41,
    // 42 and 43.
    qint64 number = *first - 1;
    for (; !classes->eof(); classes->moveNext()) {
        const QString raised = raisedClassName(classes->text(QStringLiteral("KlasseKurz")));
        db.insertRecord(QStringLiteral("Klassen"), {{QStringLiteral("KlassNummer"), ++number},
                                                    {QStringLiteral("Jahrgang"), request.newName},
                                                    {QStringLiteral("KlasseKurz"), raised},
                                                    {QStringLiteral("KlasseID"), classes->value(QStringLiteral("KlasseID"))},
                                                    {QStringLiteral("Tutor"), classes->value(QStringLiteral("Tutor"))}});
    }
    return true;
}

// An empty map and no map differ for the caller: an empty one says there was nothing to copy and
// the run goes on, while nullopt stops it.
std::optional<NumberMap> copyCourses(platform::Database &db, const NextSchoolYear &request, const QString &fromKey, const QString &toKey)
{
    // These columns go over unchanged; KursNummer, Jahrgang and Stufe are not among them because
    // the loop sets them anew.
    static const char *const copiedColumns[] = {"KursKlass", "KursArt", "FachKuerzel", "KursNr", "LehrerKuerzel",
                                                "KursOrt", "KursZusatz", "KursZeit", "KursTag"};
    NumberMap numbers;
    auto courses = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? ORDER BY rowid"),
                             {request.sourceName, fromKey});
    if (!courses || courses->eof())
        return numbers;
    auto first = firstOfNumbers(db, QStringLiteral("Kurse"), QStringLiteral("KursNummer"), courses->rowCount());
    if (!first)
        return std::nullopt;
    qint64 number = *first - 1;
    for (; !courses->eof(); courses->moveNext()) {
        // The ++number here also supplies the KursNummer below, so this line has to stay ahead of
        // the columns.
        numbers.insert(courses->integer(QStringLiteral("KursNummer")), ++number);
        platform::Columns columns{{QStringLiteral("KursNummer"), number},
                                  {QStringLiteral("Jahrgang"), request.newName},
                                  {QStringLiteral("Stufe"), toKey}};
        for (const char *column : copiedColumns)
            columns.append({QLatin1String(column), courses->text(QLatin1String(column))});
        db.insertRecord(QStringLiteral("Kurse"), columns);
    }
    return numbers;
}

std::optional<NumberMap> copyStudents(platform::Database &db, const NextSchoolYear &request)
{
    static const char *const copiedColumns[] = {"Vorname", "Name",  "Geschl", "SchJahrgang",
                                                "Telefon", "Notiz", "email",  "Gebtag"};
    NumberMap numbers;
    auto students = db.select(QStringLiteral("SELECT rowid, * FROM Schueler WHERE Jahrgang = ? ORDER BY rowid"),
                              {request.sourceName});
    if (!students || students->eof())
        return numbers;
    auto first = firstOfNumbers(db, QStringLiteral("Schueler"), QStringLiteral("SchNummer"), students->rowCount());
    if (!first)
        return std::nullopt;
    qint64 number = *first - 1;
    for (; !students->eof(); students->moveNext()) {
        const qint64 oldNumber = students->integer(QStringLiteral("SchNummer"));
        ++number;
        // QHash::insert would replace an entry already there. If two rows hold SchNummer 12 and
        // get 301 and 302, the map keeps 12 -> 301, while both rows are still copied.
        if (!numbers.contains(oldNumber))   // the first student of a number takes its assignments
            numbers.insert(oldNumber, number);
        platform::Columns columns{{QStringLiteral("SchNummer"), number},
                                  {QStringLiteral("Jahrgang"), request.newName},
                                  {QStringLiteral("Klasse"), raisedClassName(students->text(QStringLiteral("Klasse")))}};
        for (const char *column : copiedColumns)
            columns.append({QLatin1String(column), students->value(QLatin1String(column))});
        db.insertRecord(QStringLiteral("Schueler"), columns);
    }
    return numbers;
}

// Rewrites the links between students and courses from old numbers to new ones. The subquery keeps
// to the courses of fromKey, which must be the key copyCourses was given, since the map holds only
// that half-year's courses.
void copyAssignments(platform::Database &db, const NextSchoolYear &request, const QString &fromKey, const QString &toKey,
                     const NumberMap &courses, const NumberMap &students)
{
    // With either map empty no row could be translated, so the select is spared.
    if (courses.isEmpty() || students.isEmpty())
        return;
    auto rows = db.select(QStringLiteral("SELECT SchNummer, KursNummer, Kursart FROM KurseSch WHERE Jahrgang = ? "
                                         "AND KursNummer IN (SELECT KursNummer FROM Kurse WHERE Jahrgang = ? AND Stufe = ?) "
                                         "ORDER BY rowid"),
                          {request.sourceName, request.sourceName, fromKey});
    for (; rows && !rows->eof(); rows->moveNext()) {
        const auto course = courses.constFind(rows->integer(QStringLiteral("KursNummer")));
        const auto student = students.constFind(rows->integer(QStringLiteral("SchNummer")));
        // A number absent from its map has no copy to point to. The test must come before the
        // iterators are dereferenced below, as constEnd() holds no value.
        if (course == courses.constEnd() || student == students.constEnd())
            continue;
        db.insertRecord(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), request.newName},
                                                     {QStringLiteral("Stufe"), toKey},
                                                     {QStringLiteral("Kursart"), rows->value(QStringLiteral("Kursart"))},
                                                     {QStringLiteral("KursNummer"), *course},
                                                     {QStringLiteral("SchNummer"), *student}});
    }
}

void copySupportNeeds(platform::Database &db, const NextSchoolYear &request, const QString &toKey, const NumberMap &students)
{
    if (students.isEmpty())
        return;
    // The select does not filter by half-year, yet every copy gets the one toKey, so the grouping
    // is what prevents doubles. Ordering by MIN(rowid) keeps the order of first appearance: rows 5
    // (Ma), 9 (De) and 14 (Ma) of one student give Ma, then De.
    auto rows = db.select(QStringLiteral("SELECT SchNummer, Fach FROM Foerdern WHERE Jahrgang = ? AND SchNummer IN "
                                         "(SELECT SchNummer FROM Schueler WHERE Jahrgang = ?) "
                                         "GROUP BY SchNummer, Fach ORDER BY MIN(rowid)"),
                          {request.sourceName, request.sourceName});
    for (; rows && !rows->eof(); rows->moveNext()) {
        const auto student = students.constFind(rows->integer(QStringLiteral("SchNummer")));
        if (student == students.constEnd())
            continue;
        db.insertRecord(QStringLiteral("Foerdern"), {{QStringLiteral("Jahrgang"), request.newName},
                                                     {QStringLiteral("Stufe"), toKey},
                                                     {QStringLiteral("Fach"), rows->value(QStringLiteral("Fach"))},
                                                     {QStringLiteral("SchNummer"), *student}});
    }
}

} // namespace

QString raisedClassName(const QString &name)
{
    // The size test comes first because at(1) needs a second character. In "10a" that character is
    // a digit, so "10" becomes 11 and the "a" is put back: "11a". In "9b" only the "9" is read,
    // which gives "10b".
    const int gradeLength = name.size() > 1 && name.at(1).isDigit() ? 2 : 1;
    const qint64 grade = platform::leadingInteger(name.left(gradeLength));
    return QString::number(grade + 1) + name.mid(gradeLength);
}

QString carriedHalfYearKey(platform::Database &db, const QString &sourceName, int sourceStartYear)
{
    const QString secondHalf = globalsModule::halfYearKey(sourceStartYear, 2);
    // Only existence matters, hence LIMIT 1. A failed select counts as no courses and leads to the
    // first half-year.
    const auto courses = db.select(QStringLiteral("SELECT rowid FROM Kurse WHERE Jahrgang = ? AND Stufe = ? LIMIT 1"),
                                   {sourceName, secondHalf});
    if (courses && !courses->eof())
        return secondHalf;
    return globalsModule::halfYearKey(sourceStartYear, 1);
}

bool carryIntoNextSchoolYear(platform::Database &db, const NextSchoolYear &request)
{
    // The target is a first half-year even when the courses come from a second one: a source start
    // year of 2023 gives half-year 1 of 2024.
    const QString newKey = globalsModule::halfYearKey(request.sourceStartYear + 1, 1);
    platform::Transaction block(db);
    const QString fromKey = carriedHalfYearKey(db, request.sourceName, request.sourceStartYear);
    // The || skips the classes when the year group got no number. Returning here, as in the two
    // checks below, leaves the block uncommitted.
    if (!insertYearGroup(db, request) || !copyClasses(db, request))
        return false;
    const auto courses = copyCourses(db, request, fromKey, newKey);
    if (!courses)
        return false;
    const auto students = copyStudents(db, request);
    if (!students)
        return false;
    copyAssignments(db, request, fromKey, newKey, *courses, *students);
    copySupportNeeds(db, request, newKey, *students);
    return commitOrReport(block);
}

} // namespace yeargroups
