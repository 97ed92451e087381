/*
 * Reads courses and their members from the database for the printouts and brings them into print
 * order. Lookups for many numbers go through one batching helper, which hands the rows to a
 * callback that collects them in a hash; member rows pass through one converter and then one sort.
 * A query that fails looks the same as one without rows: the result is empty or lacks entries.
 */
#include "printing/print_data.h"

#include "core/name_forms.h"
#include "core/text_helpers.h"
#include "platform/database.h"

#include <QSet>

// The pattern is fixed, so day and month have two digits whatever the system's locale.
QString PrintRun::todayText() const
{
    return today.toString(QStringLiteral("dd.MM.yyyy"));
}

namespace printdata {

namespace {

// The member columns: the student's first row by number (as every lookup by number).
const QString MemberSelect = QStringLiteral(
    "SELECT k.KursNummer, k.SchNummer, s.Name, s.Vorname, s.Klasse, s.Telefon FROM KurseSch k "
    "LEFT JOIN Schueler s ON s.rowid = (SELECT MIN(rowid) FROM Schueler WHERE SchNummer = k.SchNummer) ");

constexpr int NumbersPerQuery = 500;  // well below the limit of 999 bound values

// The number comes from the course table, so a member without a student row still keeps it.
Member memberOf(const platform::RecordSet &row)
{
    Member m;
    m.number = int(row.integer(QStringLiteral("SchNummer")));
    m.surname = row.text(QStringLiteral("Name"));
    m.firstName = row.text(QStringLiteral("Vorname"));
    m.schoolClass = row.text(QStringLiteral("Klasse"));
    m.telephone = row.text(QStringLiteral("Telefon"));
    return m;
}

} // namespace

QString Member::shortName() const
{
    return globalsModule::nameWithInitial(surname, firstName);
}

QString Member::nameWithClass() const
{
    return globalsModule::nameWithClass(surname, firstName, schoolClass);
}

QString Member::fullName() const
{
    return globalsModule::nameWithFirstName(surname, firstName);
}

std::optional<Course> course(platform::Database &db, int number)
{
    const auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer = ?"), {number});
    if (!rows || rows->eof())
        return std::nullopt;
    return storedCourseOf(*rows);
}

// Rows come in rowid order and the first one for a number stays, so among duplicates the lowest
// rowid wins. A number without a course gets no entry.
QHash<int, Course> coursesByNumber(platform::Database &db, const QList<int> &numbers)
{
    QHash<int, Course> byNumber;
    selectIn(db, QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer IN "), {}, numbers,
             QStringLiteral(" ORDER BY rowid"), [&byNumber](const platform::RecordSet &row) {
                 const Course found = storedCourseOf(row);
                 if (!byNumber.contains(found.number))
                     byNumber.insert(found.number, found);
             });
    return byNumber;
}

QList<Course> courses(platform::Database &db, const WorkingContext &context, const QString &sortColumn)
{
    QString sql = QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND Kursart = ?");
    // The sort column comes from a fixed list, never from the caller's text.
    if (sortColumn.compare(QLatin1String("FachKuerzel"), Qt::CaseInsensitive) == 0)
        sql += QStringLiteral(" ORDER BY FachKuerzel");
    else if (sortColumn.compare(QLatin1String("LehrerKuerzel"), Qt::CaseInsensitive) == 0)
        sql += QStringLiteral(" ORDER BY LehrerKuerzel");
    QList<Course> list;
    auto rows = db.select(sql, {context.yearGroup, context.halfYearKey, context.kind});
    for (; rows && !rows->eof(); rows->moveNext())
        list.append(storedCourseOf(*rows));
    return list;
}

// Sorts an index list along with the names, then rebuilds the members from it: the forms "Zorn,
// A." and "Adam, B." turn the order 0, 1 into 1, 0. This relies on `Sortiere` moving both lists in
// step.
void sortMembers(QList<Member> &members, QString (Member::*form)() const)
{
    QStringList names;
    QList<int> order;
    for (int index = 0; index < members.size(); ++index) {
        names.append((members.at(index).*form)());
        order.append(index);
    }
    globalsModule::Sortiere(names, order);
    QList<Member> sorted;
    sorted.reserve(members.size());
    for (int index : order)
        sorted.append(members.at(index));
    members = sorted;
}

QList<Member> members(platform::Database &db, int courseNumber)
{
    QList<Member> list;
    auto rows = db.select(MemberSelect + QStringLiteral("WHERE k.KursNummer = ? ORDER BY k.rowid"), {courseNumber});
    for (; rows && !rows->eof(); rows->moveNext())
        list.append(memberOf(*rows));
    sortMembers(list);
    return list;
}

// For 1200 numbers this runs three statements with 500, 500 and 200 marks. An ORDER BY in `tail`
// therefore holds only inside a batch. The marks for `before` must stand in `select`, ahead of the
// list, because the values are bound in order, and they count towards the statement's limit as
// well.
void selectIn(platform::Database &db, const QString &select, const QVariantList &before, const QList<int> &numbers,
              const QString &tail, const std::function<void(const platform::RecordSet &row)> &visit)
{
    for (qsizetype start = 0; start < numbers.size(); start += NumbersPerQuery) {
        QVariantList params = before;
        QStringList marks;
        for (int number : numbers.mid(start, NumbersPerQuery)) {
            params.append(number);
            marks.append(QStringLiteral("?"));
        }
        auto rows = db.select(select + QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')') + tail, params);
        for (; rows && !rows->eof(); rows->moveNext())
            visit(*rows);
    }
}

// A course without members gets no entry. The numbers should be distinct, since one repeated in a
// later batch would have its members appended twice.
QHash<int, QList<Member>> membersOfCourses(platform::Database &db, const QList<int> &courseNumbers,
                                           const QString &halfYearKey)
{
    QHash<int, QList<Member>> byCourse;
    const auto add = [&byCourse](const platform::RecordSet &row) {
        byCourse[int(row.integer(QStringLiteral("KursNummer")))].append(memberOf(row));
    };
    if (halfYearKey.isEmpty())
        selectIn(db, MemberSelect + QStringLiteral("WHERE k.KursNummer IN "), {}, courseNumbers,
                 QStringLiteral(" ORDER BY k.rowid"), add);
    else
        selectIn(db, MemberSelect + QStringLiteral("WHERE k.Stufe = ? AND k.KursNummer IN "), {halfYearKey},
                 courseNumbers, QStringLiteral(" ORDER BY k.rowid"), add);
    for (QList<Member> &list : byCourse)
        sortMembers(list);
    return byCourse;
}

bool isResearchCourse(const QString &subjectName)
{
    return subjectName.left(3).compare(QLatin1String("Fk:"), Qt::CaseInsensitive) == 0;
}

// Cuts three characters unchecked, so ask `isResearchCourse` first; "Fk: Robotik" gives "Robotik".
QString researchName(const QString &subjectName)
{
    return subjectName.mid(3).trimmed();
}

// "Heide, Anna (9b)" gives the name "Heide, Anna " with its trailing space and the class "9b";
// without a closing bracket the class runs to the end of the text.
NameAndClass splitNameAndClass(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open < 0)
        return {text, QString()};
    QString rest = text.mid(open + 1);
    const qsizetype close = rest.indexOf(QLatin1Char(')'));
    if (close >= 0)
        rest.truncate(close);
    return {text.left(open), rest};
}

} // namespace printdata
