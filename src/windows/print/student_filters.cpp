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

// The rows whose key is one of the values, in no particular order, a batch of values at a time.
void forEachUnsortedRowIn(platform::Database &db, const QString &selectIn, const QVariantList &keys,
                          const std::function<void(const platform::RecordSet &row)> &visit)
{
    globalsModule::forEachBatch(keys, [&](const QVariantList &batch, const QString &placeholders) {
        auto rows = db.select(selectIn + QLatin1Char('(') + placeholders + QLatin1Char(')'), batch);
        for (; rows && !rows->eof(); rows->moveNext())
            visit(*rows);
    });
}

} // namespace

QList<bool> kept(platform::Database &db, const QList<int> &students, const Choice &choice)
{
    // A number's gender is that of its first row (the lowest rowid); the rows come unsorted.
    QHash<int, std::pair<qint64, QString>> genderRows;
    if (choice.male || choice.female)
        forEachUnsortedRowIn(db, QStringLiteral("SELECT rowid, SchNummer, Geschl FROM Schueler WHERE SchNummer IN "),
                             values(students), [&genderRows](const platform::RecordSet &row) {
                                 const int number = int(row.integer(2));
                                 const auto found = genderRows.constFind(number);
                                 if (found == genderRows.constEnd() || row.integer(1) < found->first)
                                     genderRows.insert(number, {row.integer(1), row.text(3).toUpper()});
                             });
    QHash<int, QSet<int>> coursesOf;
    const bool byCourse = choice.byCourse && !choice.courses.isEmpty();
    if (byCourse)
        forEachUnsortedRowIn(db, QStringLiteral("SELECT SchNummer, KursNummer FROM KurseSch WHERE KursNummer IN "),
                             values(choice.courses), [&coursesOf](const platform::RecordSet &row) {
                                 coursesOf[int(row.integer(1))].insert(int(row.integer(2)));
                             });
    QList<bool> answer;
    answer.reserve(students.size());
    for (int student : students) {
        const QString gender = genderRows.value(student).second;
        bool keep = !(choice.male && gender == QLatin1String("W")) && !(choice.female && gender == QLatin1String("M"));
        if (keep && byCourse) {
            const QSet<int> &in = coursesOf[student];
            int hits = 0;
            for (int course : choice.courses)
                hits += in.contains(course) ? 1 : 0;
            keep = choice.all ? hits == choice.courses.size() : hits > 0;
        }
        answer << keep;
    }
    return answer;
}

QList<QStringList> complement(platform::Database &db, const QString &yearGroup, const QList<int> &listed)
{
    const QSet<int> shown(listed.cbegin(), listed.cend());
    QList<QStringList> rows;
    const std::optional<platform::RecordSet> students =
        db.select(QStringLiteral("SELECT rowid, SchNummer, Name, Vorname FROM Schueler WHERE Jahrgang = ? ORDER BY Name"),
                  {yearGroup});
    if (!students)
        return rows;
    for (platform::RecordSet set = *students; !set.eof(); set.moveNext()) {
        const int number = int(set.integer(2));
        if (!shown.contains(number))
            rows << QStringList{QString::number(number), globalsModule::shortSurname(set.text(3)), set.text(4)};
    }
    return rows;
}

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
