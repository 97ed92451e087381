#include "lomar_import.h"

#include "core/current_database.h"
#include "core/database_errors.h"
#include "core/sibling_files.h"
#include "platform/database.h"
#include "core/renamed_subject_codes.h"
#include "platform/transaction.h"
#include "platform/dialogs.h"
#include "settings/confirmations.h"
#include "settings/preferences.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QVariant>

#include <optional>

namespace studentrecords {

namespace {

const QString LomarFileName = QStringLiteral("Lomar.rbd");
const QString AbandonedImport = QStringLiteral("Der Import wurde abgebrochen; es wurde nichts geändert.");

// A failing query on the Lomar database: the import stops, nothing of it stays.
void abandonImport(platform::Transaction &block, const platform::Database &lomar)
{
    block.rollback();
    static const QLatin1String missingTable("no such table: ");
    const QString reason = lomar.errorMessage();
    const QString message = reason.startsWith(missingTable)
        ? QStringLiteral("In der Datenbank 'Lomar.rbd' fehlt die Tabelle '%1'.").arg(reason.mid(missingTable.size()))
        : QStringLiteral("Die Datenbank 'Lomar.rbd' kann nicht gelesen werden: ") + reason;
    platform::dialogs().message(message, AbandonedImport);
}

struct Student {
    int number = 0;
    QString name;
    QString firstName;
    QString yearLabel;
};

struct SupportNeed {
    QString subject;
    QVariant teacher;   // NULL: no teacher
};

// What the import reads from Lomar, each table once (at its first use, so a table the import
// never needs is never read): the year group's students by name and first name, the needs by
// student, and the first course of each year label and subject. False from a reader when a
// query failed.
class LomarReader {
public:
    LomarReader(platform::Database &lomar, const SupportImport &request) : lomar_(lomar), request_(request) {}

    // The Lomar number of the first student with the name and first name (0 with `found` false).
    bool student(const Student &student, bool &found, int &lomarNumber)
    {
        if (!students_) {
            auto rows = lomar_.select(
                siblingfiles::selectInStoredOrder(lomar_, QStringLiteral("Schueler"),
                                                  {QStringLiteral("SchNummer"), QStringLiteral("Name"), QStringLiteral("Vorname")},
                                                  QStringLiteral("WHERE Jahrgang = ?")),
                {request_.lomarYearGroup});
            if (!rows)
                return false;
            students_.emplace();
            for (; !rows->eof(); rows->moveNext()) {
                // Only texts equal a name given as text.
                if (!rows->isText(2) || !rows->isText(3))
                    continue;
                const QPair<QString, QString> key{rows->text(2), rows->text(3)};
                if (!students_->contains(key))
                    students_->insert(key, int(rows->integer(1)));
            }
        }
        const auto known = students_->constFind({student.name, student.firstName});
        found = known != students_->constEnd();
        lomarNumber = found ? known.value() : 0;
        return true;
    }

    // The student's needs in stored order, each with its teacher.
    bool needs(const Student &student, int lomarNumber, QList<SupportNeed> &answer)
    {
        answer.clear();
        if (!needs_ && !readNeeds())
            return false;
        for (const QString &code : needs_->value(lomarNumber)) {
            const QString subject = lomarSubjectCode(code);
            QVariant teacher;
            if (!courseTeacher(student, subject, lomarNumber, teacher))
                return false;
            answer.append({subject, teacher});
        }
        return true;
    }

private:
    struct Course {
        bool exists = false;
        qint64 number = 0;
        QString teacher;
    };

    bool readNeeds()
    {
        // Just the columns taken: a remark beside them may be of any length.
        auto rows = lomar_.select(siblingfiles::selectInStoredOrder(lomar_, QStringLiteral("Foerdern"),
                                                                    {QStringLiteral("SchNummer"), QStringLiteral("Fach")}));
        if (!rows)
            return false;
        needs_.emplace();
        for (; !rows->eof(); rows->moveNext()) {
            // Only a stored integer equals a student's number.
            if (rows->isInteger(1))
                (*needs_)[rows->integer(1)].append(rows->text(2));
        }
        return true;
    }

    // The teacher of the first Lomar course of the subject for the student's year label and the
    // grade code, when the Lomar student attends that course; NULL otherwise.
    bool courseTeacher(const Student &student, const QString &subject, int lomarNumber, QVariant &teacher)
    {
        teacher = QVariant();
        const QPair<QString, QString> key{student.yearLabel, subject};
        if (!courses_.contains(key)) {
            const auto course = lomar_.select(
                siblingfiles::selectInStoredOrder(lomar_, QStringLiteral("Kurse"),
                                                  {QStringLiteral("KursNummer"), QStringLiteral("LehrerKuerzel")},
                                                  QStringLiteral("WHERE Jahrgang = ? AND Stufe = ? AND FachKuerzel = ?"))
                    + QStringLiteral(" LIMIT 1"),
                {student.yearLabel, request_.gradeCode, subject});
            if (!course)
                return false;
            courses_.insert(key, course->eof() ? Course{}
                                               : Course{true, course->integer(QStringLiteral("KursNummer")),
                                                        course->text(QStringLiteral("LehrerKuerzel"))});
        }
        const Course course = courses_.value(key);
        if (!course.exists)
            return true;
        if (!members_ && !readMembers())
            return false;
        if (members_->contains({course.number, lomarNumber}))
            teacher = course.teacher;
        return true;
    }

    // Every course membership as (course, student) pair, read once. Both columns hold integers
    // (their declared type); only a stored integer equals the number a course or student is
    // looked up by.
    bool readMembers()
    {
        auto rows = lomar_.select(QStringLiteral("SELECT KursNummer, SchNummer FROM KurseSch"));
        if (!rows)
            return false;
        members_.emplace();
        members_->reserve(rows->rowCount());
        for (; !rows->eof(); rows->moveNext()) {
            if (rows->isInteger(1) && rows->isInteger(2))
                members_->insert({rows->integer(1), rows->integer(2)});
        }
        return true;
    }

    platform::Database &lomar_;
    const SupportImport &request_;
    std::optional<QHash<QPair<QString, QString>, int>> students_;
    std::optional<QHash<qint64, QStringList>> needs_;
    std::optional<QSet<QPair<qint64, qint64>>> members_;
    QHash<QPair<QString, QString>, Course> courses_;
};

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
    return siblingfiles::usualPath(QStringLiteral("Lomar"), LomarFileName);
}

bool connectLomar(platform::Database &lomar, const QString &path)
{
    return siblingfiles::openSibling(lomar, path, DateiverwaltungUa::lomarKey());
}

bool importSupportNeeds(platform::Database &school, platform::Database &lomar, const SupportImport &request)
{
    const QString refused = siblingfiles::notATable(
        lomar, {QStringLiteral("Schueler"), QStringLiteral("Foerdern"), QStringLiteral("Kurse"), QStringLiteral("KurseSch")});
    if (!refused.isEmpty()) {
        platform::dialogs().message(refused, AbandonedImport);
        return false;
    }
    platform::Transaction block(school);
    auto students = school.select(
        QStringLiteral("SELECT rowid, Name, Vorname, SchJahrgang, SchNummer FROM Schueler WHERE Jahrgang = ?"),
        {request.yearGroup});
    // The needs of each student number; a number met again replaces what the earlier student of
    // that number was given, as deleting the number's rows before each student's import would.
    LomarReader reader(lomar, request);
    QList<int> numbers;
    QHash<int, QList<SupportNeed>> needsOfNumber;
    for (; students && !students->eof(); students->moveNext()) {
        const Student student{int(students->integer(5)), students->text(2), students->text(3), students->text(4)};
        bool found = false;
        int lomarNumber = 0;
        QList<SupportNeed> needs;
        if (!reader.student(student, found, lomarNumber) || (found && !reader.needs(student, lomarNumber, needs))) {
            abandonImport(block, lomar);
            return false;
        }
        if (!needsOfNumber.contains(student.number))
            numbers.append(student.number);
        else
            numbers.move(numbers.indexOf(student.number), numbers.size() - 1);
        needsOfNumber.insert(student.number, needs);
    }
    globalsModule::forEachBatch(QVariantList(numbers.cbegin(), numbers.cend()), [&](const QVariantList &batch, const QString &list) {
        school.execute(QStringLiteral("DELETE FROM Foerdern WHERE Stufe = ? AND SchNummer IN (") + list
                           + QLatin1Char(')'),
                       QVariantList{request.halfYearKey} + batch);
    });
    const QString insertNeed = QStringLiteral(
        "INSERT INTO Foerdern (Lehrer, Jahrgang, Stufe, Fach, SchNummer) VALUES (?, ?, ?, ?, ?)");
    for (int number : std::as_const(numbers)) {
        for (const SupportNeed &need : needsOfNumber.value(number))
            school.execute(insertNeed, {need.teacher, request.yearGroup, request.halfYearKey, need.subject, number});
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
    const QString path = siblingfiles::locate(QStringLiteral("Lomar"), LomarFileName);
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
