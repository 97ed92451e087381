/*
 * Reads and writes the teacher catalogue. TeacherForm carries a teacher in both directions:
 * loadTeacher fills it from the record, and saveTeacher turns it into columns, with an empty
 * number choosing insert over update. Saving and deleting each run in one transaction closed by
 * commitOrReport. saveTeacher also tells a save that did not run from one that was rolled back,
 * since its caller refreshes the list in the second case but not in the first.
 */
#include "teacher_records.h"

#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"
#include "platform/transaction.h"
#include "record_numbers.h"

namespace masterdata {

namespace {

const QString Teachers = QStringLiteral("Lehrer");

// The salutation is passed apart from the form because an insert stores the normalised text and an
// update the typed one. The number is left out, so an update cannot change it.
platform::Columns teacherColumns(const TeacherForm &form, const QString &salutation)
{
    return {{QStringLiteral("LehrerKuerzel"), form.code},
            {QStringLiteral("LehrerAnrede"), salutation},
            {QStringLiteral("LehrerTitel"), form.title},
            {QStringLiteral("LehrerName"), form.surname},
            {QStringLiteral("LehrerVorName"), form.firstName}};
}

} // namespace

void fillTeacherList(platform::Database &db, platform::ListBox &list, bool archived)
{
    // The mark "(A)" may stand anywhere in the code. A teacher whose code is NULL meets neither
    // condition, since NOT LIKE on NULL is not true in SQL.
    const QString sql = archived
                            ? QStringLiteral("SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel LIKE '%(A)%' ORDER BY LehrerName")
                            : QStringLiteral("SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel NOT LIKE '%(A)%' "
                                             "ORDER BY LehrerName");
    auto rows = db.select(sql);
    // Emptied before the result is checked, so a failed query leaves no rows of the other view
    // behind.
    list.deleteAllRows();
    if (!rows)
        return;
    const int number = rows->columnIndex(QStringLiteral("LehrerNummer"));
    const int code = rows->columnIndex(QStringLiteral("LehrerKuerzel"));
    const int surname = rows->columnIndex(QStringLiteral("LehrerName"));
    const int firstName = rows->columnIndex(QStringLiteral("LehrerVorName"));
    QList<QStringList> cells;
    cells.reserve(rows->rowCount());
    for (platform::RecordSet &set = *rows; !set.eof(); set.moveNext())
        cells.append({QString::number(set.integer(number)), set.text(code), set.text(surname), set.text(firstName)});
    list.addRows(std::move(cells));
}

std::optional<TeacherForm> loadTeacher(platform::Database &db, int number)
{
    const auto rows = db.select(QStringLiteral("SELECT rowid, * FROM Lehrer WHERE LehrerNummer = ?"), {number});
    if (!rows || rows->eof())
        return std::nullopt;
    return TeacherForm{QString::number(rows->integer(QStringLiteral("LehrerNummer"))),
                       rows->text(QStringLiteral("LehrerKuerzel")),  rows->text(QStringLiteral("LehrerAnrede")),
                       rows->text(QStringLiteral("LehrerTitel")),    rows->text(QStringLiteral("LehrerName")),
                       rows->text(QStringLiteral("LehrerVorName"))};
}

// The first letter alone decides: "hr." becomes "Herr", "frau" becomes "Frau", and "Dr." or an
// empty text becomes empty.
QString storedSalutation(const QString &typed)
{
    if (typed.startsWith(QLatin1Char('H'), Qt::CaseInsensitive))
        return QStringLiteral("Herr");
    if (typed.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
        return QStringLiteral("Frau");
    return QString();
}

Outcome saveTeacher(platform::Database &db, const TeacherForm &form)
{
    platform::Transaction block(db);
    if (form.number.isEmpty()) {
        const auto number = nextNumber(db, Teachers, QStringLiteral("LehrerNummer"), noNumberLeftFor(Teachers));
        // Without a number there is nothing to insert; the return leaves the transaction
        // uncommitted.
        if (!number)
            return Outcome::NotRun;
        platform::Columns columns = teacherColumns(form, storedSalutation(form.salutation));
        columns.prepend({QStringLiteral("LehrerNummer"), *number});
        db.insertRecord(Teachers, columns);
    } else {
        const auto rows = db.select(QStringLiteral("SELECT rowid FROM Lehrer WHERE LehrerNummer = ? ORDER BY rowid LIMIT 1"),
                                    {int(platform::leadingInteger(form.number))});
        // A record that is gone ends here, whereas a failed query gives no rows, skips the update
        // and is judged by commitOrReport.
        if (rows && rows->eof()) {
            platform::dialogs().message(
                QStringLiteral("Database Error\n\nCould not find the selected record in the database."));
            return Outcome::NotRun;
        }
        if (rows)
            db.updateRecord(Teachers, rows->rowid(), teacherColumns(form, form.salutation));
    }
    return commitOrReport(block) ? Outcome::Committed : Outcome::RolledBack;
}

bool deleteTeachers(platform::Database &db, const QList<int> &numbers)
{
    platform::Transaction block(db);
    // An empty choice runs no statement and commits an empty transaction.
    if (!numbers.isEmpty())
        db.execute(QStringLiteral("DELETE FROM Lehrer WHERE LehrerNummer IN ") + placeholders(numbers.size()),
                   boundValues(numbers));
    return commitOrReport(block);
}

} // namespace masterdata
