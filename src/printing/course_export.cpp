/*
 * Writes one text file per course and reports which ones succeeded. exportToChosenFolder asks for
 * the folder and hands over to exportCourses, which loads courses and members for all numbers up
 * front, then names, composes and writes each file in turn. The set of names used lives for one
 * run only, so a later run into the same folder produces the same names and replaces the earlier
 * files.
 */
#include "printing/course_export.h"

#include "core/name_lookups.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text_files.h"

#include <QDir>
#include <QSet>

namespace Drucken {

namespace {

// The name, or the name with " (n)" before its extension when the run has used it already.
QString unusedName(const QString &name, QSet<QString> &used)
{
    // Names are compared in lower case, because some file systems take "A.txt" and "a.txt" for the
    // same file. If "a.txt" is used, the next is "a (2).txt", then "a (3).txt".
    QString candidate = name;
    // Relies on the name ending in the four characters that courseExportFileName appends.
    const QString stem = name.chopped(4);   // without ".txt"
    for (int n = 2; used.contains(candidate.toLower()); ++n)
        candidate = stem + QStringLiteral(" (%1).txt").arg(n);
    used.insert(candidate.toLower());
    return candidate;
}

QString fileText(const QString &halfYearKey, const QString &courseName, const QString &teacherName,
                 const QList<printdata::Member> &members)
{
    QStringList lines;
    lines << halfYearKey + QStringLiteral(";;") + courseName + QLatin1Char(';') + teacherName;
    // Members past the limit are left out of the file, and nothing in the result tells of it.
    for (int index = 0; index < members.size() && index < ExportStudentLines; ++index)
        lines << members.at(index).fullName() + QString(17, QLatin1Char(';'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

QString courseExportFileName(const QString &halfYearKey, const printdata::Course &course)
{
    // Trimming matters when the half-year key is empty: the name would otherwise begin with the
    // two separating spaces.
    const QString name = (halfYearKey + QStringLiteral("  ") + course.subject + course.label + QLatin1Char('(')
                          + course.teacher + QLatin1Char(')'))
                             .trimmed();
    return platform::safeFileName(name) + QStringLiteral(".txt");
}

CourseExportResult exportCourses(platform::Database &db, const WorkingContext &context, const QList<int> &courseNumbers,
                                 const QString &folder)
{
    CourseExportResult result;
    const QHash<int, printdata::Course> courses = printdata::coursesByNumber(db, courseNumbers);
    const QHash<int, QList<printdata::Member>> members = printdata::membersOfCourses(db, courseNumbers);
    const globalsModule::SubjectNames subjects(db);
    const globalsModule::TeacherNames teachers(db);
    QSet<QString> used;
    const QDir dir(folder);
    // The order of the numbers decides which of two courses with equal names keeps the plain one.
    // A number listed twice is written twice, the second time under a numbered name.
    for (int number : courseNumbers) {
        if (!courses.contains(number))
            continue;
        const printdata::Course &course = courses.value(number);
        const QString name = unusedName(courseExportFileName(context.halfYearKey, course), used);
        const QString path = dir.filePath(name);
        // A course without members yields an empty list here, and so a file with the header line
        // alone.
        const QString text = fileText(context.halfYearKey, subjects.name(course.subject) + QLatin1Char(' ') + course.label,
                                      teachers.name(course.teacher), members.value(number));
        // The name stays reserved in `used` even when writing fails, so a later course does not
        // take it over.
        if (platform::writeTextFile(path, text))
            result.written << path;
        else
            result.failed << name;
    }
    return result;
}

void exportToChosenFolder(platform::Database &db, const WorkingContext &context, const QList<int> &courseNumbers)
{
    platform::FileRequest request;
    request.acceptCaption = QStringLiteral("Auswählen");
    const QString folder = platform::dialogs().selectFolder(request);
    if (folder.isEmpty())
        return;
    const CourseExportResult result = exportCourses(db, context, courseNumbers, folder);
    if (!result.failed.isEmpty())
        platform::dialogs().message(QStringLiteral("Diese Dateien konnten nicht geschrieben werden:\n") + result.failed.join(QLatin1Char('\n')),
                                    QStringLiteral("Die übrigen Kurse wurden exportiert."));
}

QString HoleFach(platform::Database &db, int courseNumber)
{
    const std::optional<printdata::Course> course = printdata::course(db, courseNumber);
    return course ? course->subject : QString();
}

} // namespace Drucken
