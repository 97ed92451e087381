/*
 * Turns stored courses and their assigned students into one small text file per course, either for
 * a list of course numbers into a single folder or for a whole year group and half-year into one
 * folder per teacher. Both runs take the same path: the course row becomes a Course, a header line
 * and the sorted student lines are built from it, these become bytes, and the bytes are written
 * under a name not yet used in that folder. The names used and the list of what was left out live
 * for one run only. That list is shown once, after the last course, so a single failed course does
 * not stop the rest.
 */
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

// Case is ignored, so "f" counts as well; any other kind, an empty one included, is treated as a
// normal course. The teacher folder export asks this both for the header mark and for the letter
// in the file name, which keeps the two in step.
bool isSupportCourse(const Course &course)
{
    return course.kind.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
}

// What a run left out, told in one message after it: the courses cut to the most student lines
// a file holds and the courses that got no file, each with the reason, in the order met.
class LeftOut {
public:
    // Expects the full number of assignments, not the number of lines written. With 47 students
    // the line reads "3 von 47 Schülern nicht in der Datei (höchstens 44)"; with 44 or fewer
    // nothing is noted.
    void cut(const Course &course, int students)
    {
        if (students > MaxStudentLines)
            lines_ << QStringLiteral("%1: %2 von %3 Schülern nicht in der Datei (höchstens %4).")
                          .arg(label(course))
                          .arg(students - MaxStudentLines)
                          .arg(students)
                          .arg(MaxStudentLines);
    }
    // Takes plain text because a course whose row was not found has no subject, label or teacher
    // to build a label from; the overload below serves the courses that were read.
    void noFile(const QString &course, const QString &reason)
    {
        lines_ << course + QStringLiteral(": keine Datei – ") + reason + QLatin1Char('.');
    }
    void noFile(const Course &course, const QString &reason) { noFile(label(course), reason); }

    void tell() const
    {
        if (!lines_.isEmpty())
            platform::dialogs().message(QStringLiteral("Nicht alle Kursdaten wurden exportiert."),
                                        lines_.join(QLatin1Char('\n')));
    }

    // "Kun 1 (MEY)": subject code, label and teacher code, as in the file name.
    static QString label(const Course &course)
    {
        return course.subject + QLatin1Char(' ') + course.label + QStringLiteral(" (") + course.teacher
               + QLatin1Char(')');
    }

private:
    QStringList lines_;
};

// Writes one course file into the folder under a name this run has not used yet; a failure is
// reported at once and among what the run left out. Answers the path written, or an empty text.
QString writeCourseFile(const QString &folder, const QString &name, const QByteArray &bytes, QSet<QString> &used,
                        const Course &course, LeftOut &leftOut)
{
    // The caller decides how far the set of used names reaches. It has to cover one target folder,
    // because equal names only collide inside the same folder.
    const QString path = platform::childPath(folder, platform::unusedFileName(name, used));
    if (!platform::writeBinaryFile(path, bytes)) {
        platform::dialogs().message(SaveFailed);
        leftOut.noFile(course, QStringLiteral("Speichern nicht möglich"));
        // The empty path makes the caller skip both its list of written files and the note about
        // cut students, so a course that could not be saved is listed with one reason only.
        return QString();
    }
    return path;
}

} // namespace

// Reads the row the record set stands on, so the caller must have checked that there is one.
// Columns are fetched by name, which is why the callers select the whole row.
Course courseOf(const platform::RecordSet &row)
{
    Course course;
    course.number = int(row.integer(QStringLiteral("KursNummer")));
    course.subject = row.text(QStringLiteral("FachKuerzel"));
    course.label = row.text(QStringLiteral("KursNr"));
    course.teacher = row.text(QStringLiteral("LehrerKuerzel"));
    course.day = row.text(QStringLiteral("KursTag"));
    course.time = row.text(QStringLiteral("KursZeit"));
    course.kind = row.text(QStringLiteral("KursArt"));
    return course;
}

QString fileName(const QString &halfYearKey, const QString &kind, const Course &course, bool encrypted)
{
    // The text ends in a bracket, so trimming can only remove blanks at the front. The extension
    // is added before the name is made safe, so the complete name goes through that step.
    const QString base = halfYearKey + QLatin1Char('-') + kind + QLatin1Char(' ') + course.subject + QLatin1Char(' ')
                         + course.label + QStringLiteral(" (") + course.teacher + QLatin1Char(')');
    return platform::safeFileName(base.trimmed() + (encrypted ? QStringLiteral(".bin") : QStringLiteral(".txt")));
}

// The fields count by position, so the empty ones must stay: nothing, 1, 2016-1, N, nothing,
// "Informatik 2", "Herr Meyer", nothing, "Montag - 8.00" make nine. The kind comes from the
// context, not from the course. A course without day and time still ends in " - ".
QString headerLine(const WorkingContext &context, const Course &course)
{
    const globalsModule::SubjectNames subjects;
    return QLatin1Char(';') + QString::number(context.halfYear) + QLatin1Char(';') + context.halfYearKey
           + QLatin1Char(';') + context.kind + QStringLiteral(";;") + courseName(subjects, course) + QLatin1Char(';')
           + globalsModule::lehrername(course.teacher) + QStringLiteral(";;") + course.day + QStringLiteral(" - ")
           + course.time;
}

// Gives nine fields like headerLine, but the eighth holds one blank and the ninth is empty instead
// of day and time. The kind mark follows the course itself, so one run can mix support and normal
// courses.
QString teacherHeaderLine(const WorkingContext &context, const Course &course)
{
    const globalsModule::SubjectNames subjects;
    return QLatin1Char(';') + QString::number(context.halfYear) + QLatin1Char(';') + context.halfYearKey
           + (isSupportCourse(course) ? QStringLiteral(";Foe;;") : QStringLiteral(";NgK;;")) + courseName(subjects, course)
           + QLatin1Char(';') + globalsModule::lehrername(course.teacher) + QStringLiteral("; ;");
}

QStringList studentLines(platform::Database &db, int courseNumber, int *count)
{
    // Set first, so that the early returns below leave the caller with 0 and not with an old
    // value.
    if (count)
        *count = 0;
    // Assignment rows can carry a number that no course has; such a number gives no lines.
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
    // Taken before the list is cut: 50 assignments give a count of 50 and 44 lines, and the caller
    // sees from the difference that students were left out.
    if (count)
        *count = rows->rowCount();
    QStringList keys;
    QStringList lines;
    QList<int> order;
    for (; !rows->eof(); rows->moveNext()) {
        const QString surname = rows->text(QStringLiteral("Name"));
        const QString firstName = rows->text(QStringLiteral("Vorname"));
        // Stored before the line is appended, so it is the index that line will get: 0 for the
        // first row. Keys, lines and order must grow together, one entry each per row.
        order.append(int(lines.size()));
        keys.append(globalsModule::nameWithInitial(surname, firstName));
        // Ten semicolons follow the class, which makes twelve fields per student, the last ten
        // empty.
        lines.append(globalsModule::nameWithFirstName(surname, firstName) + QLatin1Char(';')
                     + rows->text(QStringLiteral("Klasse")) + QStringLiteral(";;;;;;;;;;"));
    }
    // The sort key differs from the printed name, so the index list is sorted along with the keys
    // and then picks the lines. Sorting comes before the cut: the 44 students kept are the first
    // by name, not the first assigned.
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
    // A course without students still gives a header line with its CR.
    QString text = header + QLatin1Char('\r');
    for (const QString &line : lines)
        text += line + QLatin1Char('\r');
    if (!encrypted)
        return text.toUtf8();
    platform::ByteBuffer buffer(text.toUtf8());
    Blowfish cipher;
    // Key and mode are set before Encrypt, which works on the buffer in place; the result is
    // therefore read back from the buffer.
    cipher.Key(DateiverwaltungUa::exportKey().toUtf8());
    cipher.Mode = 0;
    cipher.Encrypt(buffer);
    return buffer.bytes();
}

// The replacements run over the whole text, half-year key included. "2016-1" with "Dr.
// Meyer/Berg*" becomes "2016-1 Dr. Meyer/Berg_", then "2016-1 Dr. Meyer-Berg_", then "2016-1 Dr
// Meyer-Berg_". A second slash or dot is left to safeFileName.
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
    // One set is enough here because the whole run writes into one folder.
    QSet<QString> used;
    LeftOut leftOut;
    for (int number : courseNumbers) {
        const auto row = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE KursNummer = ? ORDER BY rowid"), {number});
        if (!row || row->eof()) {
            leftOut.noFile(QStringLiteral("Kurs %1").arg(number), QStringLiteral("der Kurs ist nicht mehr gespeichert"));
            continue;
        }
        const Course course = courseOf(*row);
        const QString header = headerLine(context, course);
        int students = 0;
        // The count is not tested for 0: unlike the teacher folder export, this run also writes a
        // course without students, as a file with only the header line.
        const QStringList lines = studentLines(db, number, &students);
        const QString path = writeCourseFile(folder, fileName(context.halfYearKey, context.kind, course, encrypted),
                                             fileBytes(header, lines, encrypted), used, course, leftOut);
        if (!path.isEmpty()) {
            written.append(path);
            leftOut.cut(course, students);
        }
    }
    leftOut.tell();
    return written;
}

QStringList exportTeacherFolders(platform::Database &db, const WorkingContext &context, const QString &folder,
                                 bool encrypted)
{
    QStringList written;
    LeftOut leftOut;
    // An exception ends both passes, but the summary and the return lie after the catch, so files
    // already written are still returned and the reasons noted so far are still shown.
    try {
        auto teachers = db.select(QStringLiteral("SELECT rowid, LehrerKuerzel FROM Lehrer ORDER BY LehrerName"));
        if (!teachers)
            return written;
        QSet<qint64> handledCourses;   // a code listed twice in the catalogue writes its courses once
        QHash<QString, QSet<QString>> usedNames;   // per teacher folder
        for (; !teachers->eof(); teachers->moveNext()) {
            auto courses = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE LehrerKuerzel = ? AND "
                                                          "Jahrgang = ? AND Stufe = ? ORDER BY rowid"),
                                           {teachers->text(QStringLiteral("LehrerKuerzel")), context.yearGroup,
                                            context.halfYearKey});
            for (auto &row = courses; row && !row->eof(); row->moveNext()) {
                if (handledCourses.contains(row->rowid()))
                    continue;
                // Marked before anything can go wrong. A course skipped below for lack of students
                // or of a folder already has its reason and must not turn up again in the closing
                // pass as one without a teacher.
                handledCourses.insert(row->rowid());
                const Course course = courseOf(*row);
                const QString header = teacherHeaderLine(context, course);
                int count = 0;
                const QStringList lines = studentLines(db, course.number, &count);
                // Tested before the folder is made, so a teacher whose courses are all without
                // students gets no empty folder.
                if (count == 0) {
                    leftOut.noFile(course, QStringLiteral("keine Schüler zugeordnet"));
                    continue;
                }
                const QString teacherName = globalsModule::lehrername(course.teacher);
                const QString teacherFolder =
                    platform::childPath(folder, teacherFolderName(context.halfYearKey, teacherName));
                // Runs again for each course of the teacher. Success is judged by whether the
                // folder exists afterwards, so one left from an earlier course or run is simply
                // used.
                platform::createFolder(teacherFolder);
                if (!platform::folderExists(teacherFolder)) {
                    platform::dialogs().message(QStringLiteral("Konnte Lehrerordner für '") + teacherName
                                                + QStringLiteral("' nicht erzeugen."));
                    leftOut.noFile(course, QStringLiteral("kein Lehrerordner"));
                    continue;
                }
                // Each course is written as its own kind, whichever working area the window is in.
                const QString kind = isSupportCourse(course) ? QStringLiteral("F") : QStringLiteral("N");
                // The set of used names is created on first access to its folder. The key is the
                // folder path in lower case, so two teachers whose names lead to the same folder,
                // even in different case, share one set and their files do not collide.
                const QString path = writeCourseFile(teacherFolder, fileName(context.halfYearKey, kind, course, encrypted),
                                                     fileBytes(header, lines, encrypted),
                                                     usedNames[teacherFolder.toLower()], course, leftOut);
                if (!path.isEmpty()) {
                    written.append(path);
                    leftOut.cut(course, count);
                }
            }
        }
        // The courses no teacher of the catalogue holds.
        auto courses = db.select(QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? ORDER BY rowid"),
                                 {context.yearGroup, context.halfYearKey});
        for (; courses && !courses->eof(); courses->moveNext()) {
            if (handledCourses.contains(courses->rowid()))
                continue;
            const Course course = courseOf(*courses);
            leftOut.noFile(course, QStringLiteral("kein Lehrer mit dem Kürzel „%1“").arg(course.teacher));
        }
    } catch (const std::exception &error) {
        DateiverwaltungUa::HandleException(error, QStringLiteral("Kursexport"));
    }
    leftOut.tell();
    return written;
}

} // namespace courseexport
