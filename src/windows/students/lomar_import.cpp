#include "lomar_import.h"

#include "core/database_errors.h"
#include "platform/database.h"
#include "core/renamed_subject_codes.h"
#include "platform/transaction.h"
#include "platform/dialogs.h"
#include "platform/file_types.h"
#include "platform/files.h"
#include "settings/confirmations.h"
#include "settings/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>

namespace studentrecords {

namespace {

const QString LomarFileName = QStringLiteral("Lomar.rbd");

// A failing query on the Lomar database: the import stops, nothing of it stays.
void abandonImport(platform::Transaction &block, const platform::Database &lomar)
{
    block.rollback();
    static const QLatin1String missingTable("no such table: ");
    const QString reason = lomar.errorMessage();
    const QString message = reason.startsWith(missingTable)
        ? QStringLiteral("In der Datenbank 'Lomar.rbd' fehlt die Tabelle '%1'.").arg(reason.mid(missingTable.size()))
        : QStringLiteral("Die Datenbank 'Lomar.rbd' kann nicht gelesen werden: ") + reason;
    platform::dialogs().message(message, QStringLiteral("Der Import wurde abgebrochen; es wurde nichts geändert."));
}

struct Student {
    int number = 0;
    QString name;
    QString firstName;
    QString yearLabel;
};

// The teacher of the first Lomar course of the subject for the student's year label and the
// grade code, when the Lomar student attends that course; NULL otherwise. False when a
// query failed.
bool courseTeacher(platform::Database &lomar, const Student &student, const QString &gradeCode,
                   const QString &subject, int lomarNumber, QVariant &teacher)
{
    teacher = QVariant();
    const auto course = lomar.select(QStringLiteral("SELECT rowid, KursNummer, LehrerKuerzel FROM Kurse WHERE Jahrgang = ? "
                                                    "AND Stufe = ? AND FachKuerzel = ? ORDER BY rowid LIMIT 1"),
                                     {student.yearLabel, gradeCode, subject});
    if (!course)
        return false;
    if (course->eof())
        return true;
    const auto member = lomar.select(
        QStringLiteral("SELECT rowid FROM KurseSch WHERE KursNummer = ? AND SchNummer = ? LIMIT 1"),
        {course->integer(QStringLiteral("KursNummer")), lomarNumber});
    if (!member)
        return false;
    if (!member->eof())
        teacher = course->text(QStringLiteral("LehrerKuerzel"));
    return true;
}

// Inserts the student's Lomar needs as support subjects. False when a Lomar query failed.
bool importStudent(platform::Database &school, platform::Database &lomar, const SupportImport &request,
                   const Student &student)
{
    const auto found = lomar.select(QStringLiteral("SELECT rowid, SchNummer FROM Schueler WHERE Jahrgang = ? AND Name = ? "
                                                   "AND Vorname = ? ORDER BY rowid LIMIT 1"),
                                    {request.lomarYearGroup, student.name, student.firstName});
    if (!found)
        return false;
    if (found->eof())
        return true;
    const int lomarNumber = int(found->integer(QStringLiteral("SchNummer")));
    auto needs = lomar.select(QStringLiteral("SELECT rowid, * FROM Foerdern WHERE SchNummer = ? ORDER BY rowid"),
                              {lomarNumber});
    if (!needs)
        return false;
    for (; !needs->eof(); needs->moveNext()) {
        const QString subject = lomarSubjectCode(needs->text(QStringLiteral("Fach")));
        QVariant teacher;
        if (!courseTeacher(lomar, student, request.gradeCode, subject, lomarNumber, teacher))
            return false;
        school.insertRecord(QStringLiteral("Foerdern"), {{QStringLiteral("Lehrer"), teacher},
                                                         {QStringLiteral("Jahrgang"), request.yearGroup},
                                                         {QStringLiteral("Stufe"), request.halfYearKey},
                                                         {QStringLiteral("Fach"), subject},
                                                         {QStringLiteral("SchNummer"), student.number}});
    }
    return true;
}

// The Lomar file to read: the default place, else the user's choice. Empty when none.
QString lomarFile()
{
    const QString standard = defaultLomarPath();
    if (!standard.isEmpty() && platform::fileExists(standard))
        return standard;
    platform::FileRequest request;
    request.title = QStringLiteral("Wählen Sie die Datenbank: Lomar.rbd");
    request.filter = FileTypes::filter(QStringLiteral("rbd"));
    const QString chosen = platform::dialogs().openFile(request);
    if (chosen.isEmpty())
        return QString();
    return QFileInfo(chosen).canonicalFilePath();   // an alias leads to the file it stands for
}

} // namespace

const QStringList &lomarGradeCodes()
{
    static const QStringList codes{QString(),           QStringLiteral("051"), QStringLiteral("052"),
                                   QStringLiteral("061"), QStringLiteral("062"), QStringLiteral("071"),
                                   QStringLiteral("072"), QStringLiteral("081"), QStringLiteral("082"),
                                   QStringLiteral("091"), QStringLiteral("092"), QStringLiteral("101"),
                                   QStringLiteral("102")};
    return codes;
}

QString lomarSubjectCode(const QString &code)
{
    return globalsModule::storedSubjectCode(code);
}

QString defaultLomarPath()
{
    QDir folder(platform::programFolder());
    if (!folder.cdUp())
        return QString();
    return folder.filePath(QStringLiteral("Lomar/") + LomarFileName);
}

bool connectLomar(platform::Database &lomar, const QString &path)
{
    return lomar.open(path, platform::Database::Mode::ReadOnly)
        || lomar.open(path, platform::Database::Mode::ReadOnly, DateiverwaltungUa::lomarKey());
}

bool importSupportNeeds(platform::Database &school, platform::Database &lomar, const SupportImport &request)
{
    platform::Transaction block(school);
    auto students = school.select(
        QStringLiteral("SELECT rowid, Name, Vorname, SchJahrgang, SchNummer FROM Schueler WHERE Jahrgang = ?"),
        {request.yearGroup});
    for (; students && !students->eof(); students->moveNext()) {
        const Student student{int(students->integer(QStringLiteral("SchNummer"))), students->text(QStringLiteral("Name")),
                              students->text(QStringLiteral("Vorname")), students->text(QStringLiteral("SchJahrgang"))};
        school.execute(QStringLiteral("DELETE FROM Foerdern WHERE SchNummer = ? AND Stufe = ?"),
                       {student.number, request.halfYearKey});
        if (!importStudent(school, lomar, request, student)) {
            abandonImport(block, lomar);
            return false;
        }
    }
    return commitOrReport(block);
}

bool runSupportImport(platform::Database &school, std::unique_ptr<platform::Database> &lomar,
                      const SupportImport &request)
{
    if (request.gradeCode.isEmpty())
        return false;
    if (!DateiverwaltungUa::ConfirmImportBlocken(request.gradeCode))
        return false;
    lomar = std::make_unique<platform::Database>();
    const QString path = lomarFile();
    if (path.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Konnte Datenbank Lomar.rbd nicht öffnen."));
        lomar->close();
        return false;
    }
    if (!connectLomar(*lomar, path)) {
        platform::dialogs().message(QStringLiteral("Keine Verbindung zur Datenbank 'Lomar.rbd'"));
        return false;
    }
    return importSupportNeeds(school, *lomar, request);
}

} // namespace studentrecords
