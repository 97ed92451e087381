/*
 * Turns stored codes and numbers into the names shown to the user. The free functions run a select
 * for each call, while SubjectNames and TeacherNames read their table once and answer from memory
 * afterwards. A missing key is treated differently by kind: a subject code is reported and
 * answered as it is, a teacher code is answered silently, a student gives empty name parts and a
 * course an empty text.
 */
#include "name_lookups.h"

#include "core/current_database.h"
#include "core/name_forms.h"
#include "core/student_rows.h"
#include "platform/dialogs.h"

namespace globalsModule {

namespace {

StudentRow studentRow(int number)
{
    // A number without a student yields a default StudentRow, so the callers need no test of their
    // own; SchuelerName then answers ", .".
    return studentRowsByNumber({number}).value(number);
}

void reportMissingSubject(const QString &code)
{
    platform::dialogs().message(QStringLiteral("Datenfehler\n\nKonnte den Fachnamen zu '") + code
                                + QStringLiteral("' nicht finden."));
}

// A select on the given database, or on the current one when there is none.
std::optional<platform::RecordSet> selectOn(platform::Database *db, const QString &sql, const QVariantList &params = {})
{
    return db ? db->select(sql, params) : selectCurrent(sql, params);
}

QString subjectNameOn(platform::Database *db, const QString &code)
{
    // Tested before the select, so a course without a subject costs no query and brings no
    // message.
    if (code.isEmpty())
        return code;
    const auto rows = selectOn(db, QStringLiteral("SELECT rowid, FachName FROM Faecher WHERE FachKuerzel = ?"), {code});
    // A failing select is treated like an unknown code: the user sees the message and the code
    // stands in for the name.
    if (!rows || rows->eof())
        return missingSubject(code);
    return rows->text(QStringLiteral("FachName"));
}

QString teacherDisplayName(const platform::RecordSet &row)
{
    const QString salutation = row.text(QStringLiteral("LehrerAnrede"));
    // Title and surname are joined without a blank, so the title has to bring its own: "Herr",
    // "Dr. " and "Meyer" give "Herr Dr. Meyer", and an empty title gives "Herr Meyer".
    if (!salutation.isEmpty())
        return salutation + QLatin1Char(' ') + row.text(QStringLiteral("LehrerTitel")) + row.text(QStringLiteral("LehrerName"));
    return row.text(QStringLiteral("LehrerVorName")) + QLatin1Char(' ') + row.text(QStringLiteral("LehrerName"));
}

QString teacherNameOn(platform::Database *db, const QString &code)
{
    const auto rows = selectOn(db, QStringLiteral("SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel = ?"), {code});
    // Unlike a subject, an unknown teacher code brings no message.
    if (!rows || rows->eof())
        return code;
    return teacherDisplayName(*rows);
}

} // namespace

QString missingSubject(const QString &code)
{
    if (!code.isEmpty())
        reportMissingSubject(code);
    return code;
}

QString Fachname(const QString &code)
{
    return subjectNameOn(nullptr, code);
}

QString Fachname(platform::Database &db, const QString &code)
{
    return subjectNameOn(&db, code);
}

namespace {

// A table's names by code, read once (the first row of a code) into `names`.
void readNamesOnce(std::optional<QHash<QString, QString>> &names, platform::Database *db, const QString &sql,
                   const QString &codeColumn, QString (*nameOf)(const platform::RecordSet &row))
{
    // A filled optional means the table was read, even if it held no rows.
    if (names)
        return;
    // Set before the select, so a failing select is not repeated for every name; the map then
    // stays empty and each code counts as missing.
    names.emplace();
    auto rows = selectOn(db, sql);
    if (!rows)
        return;
    names->reserve(rows->rowCount());
    const int codePosition = rows->columnIndex(codeColumn);
    for (; !rows->eof(); rows->moveNext()) {
        const QString code = rows->text(codePosition);
        // insert would replace an earlier entry, so this test is what keeps the first row of a
        // code.
        if (!names->contains(code))
            names->insert(code, nameOf(*rows));
    }
}

} // namespace

QString SubjectNames::name(const QString &code) const
{
    if (code.isEmpty())
        return code;
    // The 2 is the place of FachName in this select, counted from 1, and must follow any change to
    // the column list. Names changed in the table later are not seen by this object.
    readNamesOnce(names_, db_, QStringLiteral("SELECT FachKuerzel, FachName FROM Faecher ORDER BY rowid"),
                  QStringLiteral("FachKuerzel"), [](const platform::RecordSet &row) { return row.text(2); });   // FachName as selected
    const auto found = names_->constFind(code);
    if (found != names_->constEnd())
        return found.value();
    // Asked on each call, so a missing code that occurs in five courses is reported five times.
    return missingSubject(code);
}

QString FachnameN(const QString &code)
{
    return Fachname(code);
}

QString lehrername(const QString &code)
{
    return teacherNameOn(nullptr, code);
}

QString lehrername(platform::Database &db, const QString &code)
{
    return teacherNameOn(&db, code);
}

QString TeacherNames::name(const QString &code) const
{
    readNamesOnce(names_, db_, QStringLiteral("SELECT rowid, * FROM Lehrer ORDER BY rowid"), QStringLiteral("LehrerKuerzel"),
                  teacherDisplayName);
    // The second argument is the answer for a code not in the map.
    return names_->value(code, code);
}

QString FachKurz(const QString &text)
{
    // The beginning alone decides, so any text starting with "Dar" gets this short form.
    if (text.startsWith(QLatin1String("Dar"), Qt::CaseInsensitive))
        return QStringLiteral("Darst.Spiel");
    if (text.startsWith(QLatin1String("Bilden"), Qt::CaseInsensitive))
        return QStringLiteral("Kunst");
    return text;
}

QString SchuelerName(int number)
{
    const StudentRow name = studentRow(number);
    return nameWithInitial(name.surname, name.firstName);
}

QString SchuelerName2(int number)
{
    const StudentRow name = studentRow(number);
    return nameWithClass(name.surname, name.firstName, name.schoolClass);
}

QString SchuelerName3(int number)
{
    const StudentRow name = studentRow(number);
    return nameWithFirstName(name.surname, name.firstName);
}

QString SchuelerName4(int number)
{
    const StudentRow name = studentRow(number);
    return sortName(name.surname, name.firstName);
}

QString Kursname2(int courseNumber)
{
    const auto rows = selectCurrent(QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer = ?"), {courseNumber});
    if (!rows || rows->eof())
        return QString();
    // Fachname reports an unknown subject code here too, and the code then leads the name. A
    // course without a subject gives only the blank and the label, such as " 2".
    return Fachname(rows->text(QStringLiteral("FachKuerzel"))) + QLatin1Char(' ')
           + rows->text(QStringLiteral("KursNr")).trimmed();
}

} // namespace globalsModule
