#include "student_sorting.h"

#include "core/current_database.h"
#include "core/globals.h"
#include "core/name_forms.h"
#include "core/student_rows.h"
#include "core/text_helpers.h"

namespace globalsModule {

namespace {

// The select of every caller: its rows themselves can be read with their names.
constexpr QLatin1StringView studentSortingSelectHead("SELECT SchNummer FROM Schueler WHERE ");

// The first row (least rowid) of each number stored in more than one row, kept while the file's
// rows stay as they were.
struct StudentSortingRepeats {
    const platform::Database *db = nullptr;
    platform::Database::ContentVersion version;
    QHash<qint64, qint64> firstRow;
};

const QHash<qint64, qint64> &studentSortingRepeats(platform::Database &db)
{
    static StudentSortingRepeats repeats;
    const platform::Database::ContentVersion version = db.contentVersion();
    if (repeats.db == &db && repeats.version == version)
        return repeats.firstRow;
    repeats = {&db, version, {}};
    auto rows = db.select(QStringLiteral("SELECT SchNummer, MIN(rowid) FROM Schueler WHERE typeof(SchNummer) = "
                                         "'integer' GROUP BY SchNummer HAVING COUNT(*) > 1"));
    for (; rows && !rows->eof(); rows->moveNext())
        repeats.firstRow.insert(rows->integer(1), rows->integer(2));
    if (!rows)
        repeats.db = nullptr;
    return repeats.firstRow;
}

// The caller's select, each of its numbers joined with the first row of that number (the row every
// lookup by number finds), read as an integer as a lookup reads it.
std::optional<platform::RecordSet> joinedWithFirstRows(const QString &sql, const QVariantList &params)
{
    return selectCurrent(
        QStringLiteral("SELECT s.SchNummer, f.rowid, f.Name, f.Vorname, f.Klasse FROM (") + sql
            + QStringLiteral(") AS s LEFT JOIN Schueler AS f ON f.rowid = (SELECT MIN(rowid) FROM Schueler WHERE "
                             "SchNummer = COALESCE(CAST(s.SchNummer AS INTEGER), 0))"),
        params);
}

// The select's own rows with their names, when each is the first row of its number, so that no
// lookup by number is needed; nothing when any row is not (or the select has another shape).
std::optional<platform::RecordSet> selectedFirstRows(const QString &sql, const QVariantList &params)
{
    if (!KurseDB || !sql.startsWith(studentSortingSelectHead))
        return std::nullopt;
    const QStringView condition = QStringView(sql).mid(studentSortingSelectHead.size());
    for (QLatin1StringView compound : {QLatin1StringView("UNION"), QLatin1StringView("INTERSECT"),
                                       QLatin1StringView("EXCEPT")}) {
        if (condition.contains(compound, Qt::CaseInsensitive))
            return std::nullopt;
    }
    const QHash<qint64, qint64> &repeats = studentSortingRepeats(*KurseDB);
    auto rows = selectCurrent(QStringLiteral("SELECT SchNummer, rowid, Name, Vorname, Klasse FROM Schueler WHERE ")
                                  + condition.toString(),
                              params);
    if (!rows)
        return std::nullopt;
    for (; !rows->eof(); rows->moveNext()) {
        if (!rows->isInteger(1))   // a number a lookup reads otherwise than it stands
            return std::nullopt;
        const auto first = repeats.constFind(rows->integer(1));
        if (first != repeats.constEnd() && first.value() != rows->integer(2))
            return std::nullopt;
    }
    rows->moveFirst();
    return rows;
}

} // namespace

void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers)
{
    QList<StudentRow> students;
    SortiereSchueler(sql, params, names, numbers, students);
}

void SortiereSchueler(const QString &sql, const QVariantList &params, QStringList &names, QList<int> &numbers,
                      QList<StudentRow> &students)
{
    auto rows = selectedFirstRows(sql, params);
    if (!rows)
        rows = joinedWithFirstRows(sql, params);
    if (!rows || rows->eof())
        return;
    // The names there were sort with the new ones; each key is made once, the new ones from the
    // names' parts.
    NameSortKeys keys(names.size() + rows->rowCount());
    for (QString &name : names) {
        keys.append({name});
        name = umlautsSpelledOut(name);
    }
    students.resize(numbers.size());
    numbers.reserve(numbers.size() + rows->rowCount());
    names.reserve(names.size() + rows->rowCount());
    students.reserve(students.size() + rows->rowCount());
    platform::SharedTexts classes(5);   // a year group has a few classes
    for (; !rows->eof(); rows->moveNext()) {
        // None for a number without a row.
        const StudentRow &student = students.emplace_back(
            rows->isNull(2) ? StudentRow() : StudentRow{rows->text(3), rows->text(4), classes.of(*rows)});
        appendSortNameKey(keys, student.surname, student.firstName);
        names.append(sortNameSpelledOut(student.surname, student.firstName));
        numbers.append(int(rows->integer(1)));
    }
    const QList<int> order = keys.order();
    students = inOrder(std::move(students), order);
    numbers = inOrder(std::move(numbers), order);
    names = inOrder(std::move(names), order);
}

} // namespace globalsModule
