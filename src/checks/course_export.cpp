#include "course_export.h"

#include "checks/blowfish.h"
#include "core/name_forms.h"
#include "core/name_lookups.h"
#include "core/text_helpers.h"
#include "platform/byte_buffer.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/safe_file_names.h"
#include "platform/text_files.h"
#include "settings/confirmations.h"
#include "settings/preferences.h"

#include <QSet>

namespace courseexport {

namespace {

const QString SaveFailed = QStringLiteral(
    "Speichern nicht möglich: Fehlerhafter Dateiname, Speicherplatz reicht nicht bzw. ist schreibgeschützt?");

QString courseName(const globalsModule::SubjectNames &subjects, const Course &course)
{
    return subjects.name(course.subject) + QLatin1Char(' ') + course.label;
}

// Writes one course file into the folder under a name this run has not used yet; a failure is
// reported. Answers the path written, or an empty text.
QString writeCourseFile(const QString &folder, const QString &name, const QByteArray &bytes, QSet<QString> &used)
{
    const QString path = platform::childPath(folder, platform::unusedFileName(name, used));
    if (!platform::writeBinaryFile(path, bytes)) {
        platform::dialogs().message(SaveFailed);
        return QString();
    }
    return path;
}

} // namespace

Course courseOf(const platform::RecordSet &row)
{
    Course course;
    course.number = int(row.integer(QStringLiteral("KursNummer")));
    course.subject = row.text(QStringLiteral("FachKuerzel"));
    course.label = row.text(QStringLiteral("KursNr"));
    course.teacher = row.text(QStringLiteral("LehrerKuerzel"));
    course.day = row.text(QStringLiteral("KursTag"));
    course.time = row.text(QStringLiteral("KursZeit"));
    return course;
}

QString fileName(const QString &halfYearKey, const QString &kind, const Course &course, bool encrypted)
{
    const QString base = halfYearKey + QLatin1Char('-') + kind + QLatin1Char(' ') + course.subject + QLatin1Char(' ')
                         + course.label + QStringLiteral(" (") + course.teacher + QLatin1Char(')');
    return platform::safeFileName(base.trimmed() + (encrypted ? QStringLiteral(".bin") : QStringLiteral(".txt")));
}

QString headerLine(const WorkingContext &context, const Course &course)
{
    const globalsModule::SubjectNames subjects;
    return QLatin1Char(';') + QString::number(context.halfYear) + QLatin1Char(';') + context.halfYearKey
           + QLatin1Char(';') + context.kind + QStringLiteral(";;") + courseName(subjects, course) + QLatin1Char(';')
           + globalsModule::lehrername(course.teacher) + QStringLiteral(";;") + course.day + QStringLiteral(" - ")
           + course.time;
}

QString teacherHeaderLine(const WorkingContext &context, const Course &course)
{
    const globalsModule::SubjectNames subjects;
    return QLatin1Char(';') + QString::number(context.halfYear) + QLatin1Char(';') + context.halfYearKey
           + (context.area == 1 ? QStringLiteral(";NgK;;") : QStringLiteral(";Foe;;")) + courseName(subjects, course)
           + QLatin1Char(';') + globalsModule::lehrername(course.teacher) + QStringLiteral("; ;");
}

QStringList studentLines(platform::Database &db, int courseNumber, int *count)
{
    if (count)
        *count = 0;
    const auto course = db.select(QStringLiteral("SELECT rowid FROM Kurse WHERE KursNummer = ?"), {courseNumber});
    if (!course || course->rowCount() == 0)
        return {};
    // One row per assignment, with the student's first record (a lost student gives empty names).
    auto rows = db.select(QStringLiteral("SELECT k.SchNummer, s.Name, s.Vorname, s.Klasse FROM KurseSch AS k "
                                         "LEFT JOIN Schueler AS s ON s.rowid = (SELECT MIN(rowid) FROM Schueler "
                                         "WHERE SchNummer = k.SchNummer) WHERE k.KursNummer = ? ORDER BY k.rowid"),
                          {courseNumber});
    if (!rows)
        return {};
    if (count)
        *count = rows->rowCount();
    QStringList keys;
    QStringList lines;
    QList<int> order;
    for (; !rows->eof(); rows->moveNext()) {
        const QString surname = rows->text(QStringLiteral("Name"));
        const QString firstName = rows->text(QStringLiteral("Vorname"));
        order.append(int(lines.size()));
        keys.append(globalsModule::nameWithInitial(surname, firstName));
        lines.append(globalsModule::nameWithFirstName(surname, firstName) + QLatin1Char(';')
                     + rows->text(QStringLiteral("Klasse")) + QStringLiteral(";;;;;;;;;;"));
    }
    globalsModule::Sortiere(keys, order);
    QStringList sorted;
    for (int position : std::as_const(order)) {
        if (sorted.size() == MaxStudentLines)
            break;
        sorted.append(lines.at(position));
    }
    return sorted;
}

QByteArray fileBytes(const QString &header, const QStringList &lines, bool encrypted)
{
    QString text = header + QLatin1Char('\r');
    for (const QString &line : lines)
        text += line + QLatin1Char('\r');
    if (!encrypted)
        return text.toUtf8();
    platform::ByteBuffer buffer(text.toUtf8());
    Blowfish cipher;
    cipher.Key(DateiverwaltungUa::exportKey().toUtf8());
    cipher.Mode = 0;
    cipher.Encrypt(buffer);
    return buffer.bytes();
}

QString teacherFolderName(const QString &halfYearKey, const QString &teacherName)
{
    QString name = halfYearKey + QLatin1Char(' ') + teacherName;
    name.replace(QLatin1Char('*'), QLatin1Char('_'));
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        name[slash] = QLatin1Char('-');
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.remove(dot, 1);
    return platform::safeFileName(name);
}

QString chooseFolder()
{
    platform::FileRequest request;
    request.acceptCaption = QStringLiteral("Auswählen");
    return platform::dialogs().selectFolder(request);
}

QStringList exportCourses(platform::Database &db, const WorkingContext &context, const QList<int> &courseNumbers,
                          const QString &folder, bool encrypted)
{
    QStringList written;
    QSet<QString> used;
    for (int number : courseNumbers) {
        const auto row = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer = ? ORDER BY rowid"), {number});
        if (!row || row->eof())
            continue;
        const Course course = courseOf(*row);
        const QString header = headerLine(context, course);
        const QStringList lines = studentLines(db, number);
        const QString path = writeCourseFile(folder, fileName(context.halfYearKey, context.kind, course, encrypted),
                                             fileBytes(header, lines, encrypted), used);
        if (!path.isEmpty())
            written.append(path);
    }
    return written;
}

QStringList exportTeacherFolders(platform::Database &db, const WorkingContext &context, const QString &folder,
                                 bool encrypted)
{
    QStringList written;
    try {
        auto teachers = db.select(QStringLiteral("SELECT rowid, LehrerKuerzel FROM Lehrer ORDER BY LehrerName"));
        if (!teachers)
            return written;
        QSet<qint64> exportedCourses;   // a code listed twice in the catalogue writes its courses once
        QHash<QString, QSet<QString>> usedNames;   // per teacher folder
        for (; !teachers->eof(); teachers->moveNext()) {
            auto courses = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE LehrerKuerzel = ? AND "
                                                          "Jahrgang = ? AND Stufe = ? ORDER BY rowid"),
                                           {teachers->text(QStringLiteral("LehrerKuerzel")), context.yearGroup,
                                            context.halfYearKey});
            for (auto &row = courses; row && !row->eof(); row->moveNext()) {
                if (exportedCourses.contains(row->rowid()))
                    continue;
                const Course course = courseOf(*row);
                const QString header = teacherHeaderLine(context, course);
                int count = 0;
                const QStringList lines = studentLines(db, course.number, &count);
                if (count == 0)
                    continue;
                exportedCourses.insert(row->rowid());
                const QString teacherName = globalsModule::lehrername(course.teacher);
                const QString teacherFolder =
                    platform::childPath(folder, teacherFolderName(context.halfYearKey, teacherName));
                platform::createFolder(teacherFolder);
                if (!platform::folderExists(teacherFolder)) {
                    platform::dialogs().message(QStringLiteral("Konnte Lehrerordner für '") + teacherName
                                                + QStringLiteral("' nicht erzeugen."));
                    continue;
                }
                const QString path = writeCourseFile(teacherFolder,
                                                     fileName(context.halfYearKey, context.kind, course, encrypted),
                                                     fileBytes(header, lines, encrypted),
                                                     usedNames[teacherFolder.toLower()]);
                if (!path.isEmpty())
                    written.append(path);
            }
        }
    } catch (const std::exception &error) {
        DateiverwaltungUa::HandleException(error, QStringLiteral("Kursexport"));
    }
    return written;
}

} // namespace courseexport
