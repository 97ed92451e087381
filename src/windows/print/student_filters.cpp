/*
 * Filters student numbers and looks up students by year group or course in the tables Schueler and
 * KurseSch. kept first loads the genders and memberships it needs and then judges each student in
 * memory, which avoids a query per student. complement and courseMembers run one query each and
 * return an empty list when it fails.
 */
#include "windows/print/student_filters.h"

#include "core/current_database.h"
#include "core/name_forms.h"
#include "platform/database.h"

#include <QHash>
#include <QSet>

namespace studentfilters {

namespace {

QVariantList values(const QList<int> &numbers)
{
    QVariantList list;
    for (int number : numbers)
        list << number;
    return list;
}

// One student's membership of one course, as one key.
quint64 membershipKey(int student, int course)
{
    // The student fills the upper 32 bits and the course the lower: student 5 in course 7 gives 5
    // * 2^32 + 7 = 21474836487. Going through quint32 first keeps the sign bits of a negative
    // number out of the other half.
    return quint64(quint32(student)) << 32 | quint32(course);
}

// "W" or "M" for a gender stored as that letter in either case, else 0.
char genderLetter(const std::optional<QByteArrayView> &text)
{
    if (!text || text->size() != 1)
        return 0;
    // Clearing bit 0x20 turns "w" (0x77) into "W" (0x57).
    const char letter = char(text->at(0) & ~0x20);   // ASCII upper case
    return letter == 'W' || letter == 'M' ? letter : 0;
}

// The rows whose key is one of the values, in no particular order, a batch of values at a time.
void forEachUnsortedRowIn(platform::Database &db, const QString &selectIn, const QVariantList &keys,
                          const std::function<void(const platform::RecordSet &row)> &visit)
{
    // selectIn has to end with "IN ", as the bracketed placeholders are appended to it. Batches
    // keep the number of bound values per statement limited; a batch whose query fails contributes
    // no rows.
    globalsModule::forEachBatch(keys, [&](const QVariantList &batch, const QString &placeholders) {
        auto rows = db.select(selectIn + QLatin1Char('(') + placeholders + QLatin1Char(')'), batch);
        for (; rows && !rows->eof(); rows->moveNext())
            visit(*rows);
    });
}

} // namespace

QList<bool> kept(platform::Database &db, const QList<int> &students, const Choice &choice)
{
    // A number's gender is that of its first row (the lowest rowid); the rows come unsorted. Only
    // "W" and "M" (any letter case) decide.
    QHash<int, std::pair<qint64, char>> genderRows;
    genderRows.reserve(students.size());
    if (choice.male || choice.female)
        forEachUnsortedRowIn(db, QStringLiteral("SELECT rowid, SchNummer, Geschl FROM Schueler WHERE SchNummer IN "),
                             values(students), [&genderRows](const platform::RecordSet &row) {
                                 const int number = int(row.integer(2));
                                 const auto found = genderRows.constFind(number);
                                 // With rowids 9 and then 4 for one number, 4 replaces 9; in the
                                 // reverse order 9 is skipped. The result is the same for any row
                                 // order.
                                 if (found != genderRows.constEnd() && row.integer(1) > found->first)
                                     return;
                                 genderRows.insert(number, {row.integer(1), genderLetter(row.textBytes(3))});
                             });
    // Each (student, chosen course) once, however often it is stored.
    QSet<quint64> memberships;
    // With no course selected the filter is off; otherwise "at least one" could never be met and
    // every student would go.
    const bool byCourse = choice.byCourse && !choice.courses.isEmpty();
    if (byCourse)
        forEachUnsortedRowIn(db, QStringLiteral("SELECT SchNummer, KursNummer FROM KurseSch WHERE KursNummer IN "),
                             values(choice.courses), [&memberships](const platform::RecordSet &row) {
                                 memberships.insert(membershipKey(int(row.integer(1)), int(row.integer(2))));
                             });
    QList<bool> answer;
    answer.reserve(students.size());
    for (int student : students) {
        // A number without a row gets a default pair whose letter is 0, which matches neither
        // gender test.
        const char gender = genderRows.value(student).second;
        // With both boxes ticked, only students whose gender is neither "W" nor "M" remain.
        bool keep = !(choice.male && gender == 'W') && !(choice.female && gender == 'M');
        if (keep && byCourse) {
            int hits = 0;
            for (int course : choice.courses)
                hits += memberships.contains(membershipKey(student, course)) ? 1 : 0;
            // With three chosen courses and two hits, a student stays under "at least one" but
            // goes under "all", as 2 is not 3.
            keep = choice.all ? hits == choice.courses.size() : hits > 0;
        }
        answer << keep;
    }
    return answer;
}

QList<QStringList> complement(platform::Database &db, const QString &yearGroup, const QList<int> &listed)
{
    // A set makes the check per student independent of the length of the list.
    const QSet<int> shown(listed.cbegin(), listed.cend());
    QList<QStringList> rows;
    const std::optional<platform::RecordSet> students =
        db.select(QStringLiteral("SELECT rowid, SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY Name"),
                  {yearGroup});
    if (!students)
        return rows;
    for (platform::RecordSet set = *students; !set.eof(); set.moveNext()) {
        // Columns count from 1 and rowid comes first, so SchNummer is column 2.
        const int number = int(set.integer(2));
        if (!shown.contains(number))
            rows << QStringList{QString::number(number), globalsModule::shortSurname(set.text(3)), set.text(4)};
    }
    return rows;
}

// A membership stored twice is returned twice here, whereas kept counts it once through its set.
QList<int> courseMembers(platform::Database &db, int courseNumber)
{
    QList<int> members;
    const std::optional<platform::RecordSet> rows =
        db.select(QStringLiteral("SELECT rowid, SchNummer FROM KurseSch WHERE KursNummer = ?"), {courseNumber});
    if (rows)
        for (platform::RecordSet set = *rows; !set.eof(); set.moveNext())
            members << int(set.integer(2));
    return members;
}

} // namespace studentfilters
