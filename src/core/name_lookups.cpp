#include "name_lookups.h"

#include "core/current_database.h"
#include "core/name_forms.h"
#include "core/student_rows.h"
#include "platform/dialogs.h"

namespace globalsModule {

namespace {

StudentRow studentRow(int number)
{
    return studentRowsByNumber({number}).value(number);
}

void reportMissingSubject(const QString &code)
{
    platform::dialogs().message(QStringLiteral("Datenfehler\n\nKonnte den Fachnamen zu '") + code
                                + QStringLiteral("' nicht finden."));
}

} // namespace

QString Fachname(const QString &code)
{
    const auto rows = selectCurrent(QStringLiteral("SELECT rowid, FachName FROM Faecher WHERE FachKuerzel = ?"), {code});
    if (!rows || rows->eof()) {
        reportMissingSubject(code);
        return code;
    }
    return rows->text(QStringLiteral("FachName"));
}

QString SubjectNames::name(const QString &code) const
{
    if (!names_) {
        names_.emplace();
        auto rows = selectCurrent(QStringLiteral("SELECT rowid, FachKuerzel, FachName FROM Faecher ORDER BY rowid"));
        for (; rows && !rows->eof(); rows->moveNext()) {
            const QString subject = rows->text(QStringLiteral("FachKuerzel"));
            if (!names_->contains(subject))
                names_->insert(subject, rows->text(QStringLiteral("FachName")));
        }
    }
    const auto found = names_->constFind(code);
    if (found != names_->constEnd())
        return found.value();
    reportMissingSubject(code);
    return code;
}

QString FachnameN(const QString &code)
{
    return Fachname(code);
}

QString lehrername(const QString &code)
{
    const auto rows = selectCurrent(QStringLiteral("SELECT rowid, * FROM Lehrer WHERE LehrerKuerzel = ?"), {code});
    if (!rows || rows->eof())
        return code;
    const QString salutation = rows->text(QStringLiteral("LehrerAnrede"));
    if (!salutation.isEmpty())
        return salutation + QLatin1Char(' ') + rows->text(QStringLiteral("LehrerTitel"))
               + rows->text(QStringLiteral("LehrerName"));
    return rows->text(QStringLiteral("LehrerVorName")) + QLatin1Char(' ') + rows->text(QStringLiteral("LehrerName"));
}

QString FachKurz(const QString &text)
{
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
    return Fachname(rows->text(QStringLiteral("FachKuerzel"))) + QLatin1Char(' ')
           + rows->text(QStringLiteral("KursNr")).trimmed();
}

} // namespace globalsModule
