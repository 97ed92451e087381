/*
 * Reads and writes which students belong to which courses, as kept in the table KurseSch. The
 * writing functions share one pattern: begin a transaction, delete the memberships to be replaced,
 * insert any new ones, and let commitOrReport settle the result, also when the transaction could
 * not begin. Key lists go through executeForKeys, which splits them into batches. Some reads tell
 * a failure from an empty result by returning no value, while memberCounts and
 * studentsWithSupportNeed return an empty result for both.
 */
#include "course_membership.h"

#include "core/course_lists.h"
#include "core/current_database.h"
#include "core/database_errors.h"
#include "core/name_lookups.h"
#include "platform/database.h"
#include "platform/transaction.h"

namespace courseassignment {

namespace {

const QString Memberships = QStringLiteral("KurseSch");

// Runs `sqlIn` + "(?,…)" once per batch of keys; `sqlIn` ends in "… IN " and its own values
// come first.
void executeForKeys(platform::Database &db, const QString &sqlIn, const QVariantList &params, const QList<qint64> &keys)
{
    // Were the batch size 500, 1200 keys would run as 500, 500 and 200. Without keys no statement
    // runs at all, so an empty list deletes nothing. The values in `params` come on top of each
    // batch.
    for (qsizetype start = 0; start < keys.size(); start += globalsModule::ValuesPerQuery) {
        const QList<qint64> batch = keys.mid(start, globalsModule::ValuesPerQuery);
        // The placeholders are filled by position, so the statement's own values must stand before
        // the keys.
        QVariantList values = params;
        for (qint64 key : batch)
            values.append(key);
        db.execute(sqlIn + QLatin1Char('(') + globalsModule::placeholderList(batch.size()) + QLatin1Char(')'), values);
    }
}

// The kind is stored with the membership, which lets the queries by student filter on it without
// reading Kurse.
void insertMembership(platform::Database &db, const WorkingContext &context, qint64 course, qint64 student,
                      const QString &kind)
{
    db.insertRecord(Memberships, {{QStringLiteral("Stufe"), context.halfYearKey},
                                  {QStringLiteral("Jahrgang"), context.yearGroup},
                                  {QStringLiteral("KursNummer"), course},
                                  {QStringLiteral("SchNummer"), student},
                                  {QStringLiteral("Kursart"), kind}});
}

// No value means that the read failed; an empty list means that it found nothing. Columns are
// counted from 1.
std::optional<QList<qint64>> firstColumn(std::optional<platform::RecordSet> rows)
{
    if (!rows)
        return std::nullopt;
    QList<qint64> values;
    values.reserve(rows->rowCount());
    for (; !rows->eof(); rows->moveNext())
        values.append(rows->integer(1));
    return values;
}

} // namespace

// The names as the list shows them, made from the text "code KursNr": its first three characters
// name the subject, the rest follows the subject's name after a blank.
QList<ListedCourse> listedCourses(platform::Database &db, const WorkingContext &context, const QString &kind)
{
    const QList<globalsModule::CourseOfList> listed = globalsModule::coursesOfList(
        db, context.yearGroup, context.halfYearKey, kind, context.subjectCodesOfKind(kind));
    // Codes of other lengths than three split elsewhere: their subjects are looked up by the split.
    const globalsModule::SubjectNames names(db);
    QList<ListedCourse> courses;
    courses.reserve(listed.size());
    for (const globalsModule::CourseOfList &course : listed) {
        // Both ways give the same result for three characters. Code "MAT", label "12" and the
        // subject name "Mathe" become "Mathe  12", with two blanks: one added after the name and
        // one that parts code and label in the text.
        if (course.code.size() == 3) {
            // With a code of three characters (every code in use) the text splits where its parts meet.
            const QString subject = course.subjectName ? *course.subjectName : globalsModule::missingSubject(course.code);
            QString displayName;
            displayName.reserve(subject.size() + 2 + course.label.size());
            displayName.append(subject).append(QLatin1String("  ")).append(course.label);
            courses.append({course.number, course.kind, course.code, course.label, course.teacher, displayName});
            continue;
        }
        // Here the returned code and label come from the split, not from the stored fields: code
        // "MATH" with label "3" gives "MATH 3", hence the code "MAT", the label " 3" and a name
        // ending in " H 3".
        const QString text = course.code + QLatin1Char(' ') + course.label;
        const QString code = text.left(3);
        courses.append({course.number, course.kind, code, text.mid(4), course.teacher,
                        names.name(code) + QLatin1Char(' ') + text.mid(3)});
    }
    return courses;
}

// A course without members has no entry, as the grouping only yields courses with rows in
// KurseSch; callers must read a missing number as 0.
QHash<qint64, int> memberCounts(platform::Database &db, const WorkingContext &context, const QString &kind)
{
    QHash<qint64, int> counts;
    auto rows = db.select(QStringLiteral("SELECT KursNummer, COUNT(*) FROM KurseSch WHERE Stufe = ? AND KursNummer IN "
                                         "(SELECT KursNummer FROM Kurse WHERE Jahrgang = ? AND Stufe = ? AND KursArt = ?) "
                                         "GROUP BY KursNummer"),
                          {context.halfYearKey, context.yearGroup, context.halfYearKey, kind});
    for (; rows && !rows->eof(); rows->moveNext())
        counts.insert(rows->integer(1), int(rows->integer(2)));
    return counts;
}

// The course number alone picks the rows, without year group or half-year.
std::optional<QList<qint64>> membersOfCourse(platform::Database &db, qint64 course)
{
    return firstColumn(db.select(QStringLiteral("SELECT SchNummer FROM KurseSch WHERE KursNummer = ? ORDER BY rowid"),
                                 {course}));
}

std::optional<QList<qint64>> coursesOfStudent(platform::Database &db, qint64 student, const QString &halfYearKey,
                                              const QString &kind)
{
    return firstColumn(db.select(QStringLiteral("SELECT KursNummer FROM KurseSch WHERE SchNummer = ? AND Stufe = ? "
                                                "AND Kursart = ? ORDER BY rowid"),
                                 {student, halfYearKey, kind}));
}

// A failed read looks the same to the caller as a year group in which nobody needs support in the
// subject.
QList<qint64> studentsWithSupportNeed(platform::Database &db, const QString &yearGroup, const QString &subject)
{
    return firstColumn(db.select(QStringLiteral("SELECT SchNummer FROM Schueler WHERE Jahrgang = ? AND SchNummer IN "
                                                "(SELECT SchNummer FROM Foerdern WHERE Fach = ?) ORDER BY rowid"),
                                 {yearGroup, subject}))
        .value_or(QList<qint64>());
}

// For each course, the students in `listed` leave it, those in `selected` leave the courses of the
// same subject and kind in the context, and then `selected` is entered. With 1, 2 and 3 listed and
// 2 and 3 selected, student 1 is out and the others have one row each. Members in neither list
// stay. If `courses` holds two courses of the same subject and kind from this context, the later
// one takes the students from the earlier.
bool assignStudents(platform::Database &db, const WorkingContext &context, const QList<qint64> &courses,
                    const QList<qint64> &selected, const QList<qint64> &listed)
{
    platform::Transaction block(db);
    if (!block.begun())
        return commitOrReport(block);
    for (qint64 course : courses) {
        // Subject and kind are read from the course itself, so the caller passes numbers only. The
        // rowid is column 1, which makes these two columns 2 and 3.
        const auto found = db.select(QStringLiteral("SELECT rowid, FachKuerzel, KursArt FROM Kurse WHERE KursNummer = ? "
                                                    "ORDER BY rowid LIMIT 1"),
                                     {course});
        if (!found || found->eof())
            continue;   // a course deleted meanwhile; a failed read is reported below
        const QString code = found->text(2);
        const QString kind = found->text(3);
        executeForKeys(db, QStringLiteral("DELETE FROM KurseSch WHERE KursNummer = ? AND SchNummer IN "), {course}, listed);
        // This moves a student over from a parallel course. It also removes a selected student who
        // is already in this course but was not listed, who would otherwise be entered twice; for
        // that, the course must belong to the context's year group and half-year.
        executeForKeys(db,
                       QStringLiteral("DELETE FROM KurseSch WHERE KursNummer IN (SELECT KursNummer FROM Kurse WHERE "
                                      "FachKuerzel = ? AND KursArt = ? AND Jahrgang = ? AND Stufe = ?) AND SchNummer IN "),
                       {code, kind, context.yearGroup, context.halfYearKey}, selected);
        for (qint64 student : selected)
            insertMembership(db, context, course, student, kind);
    }
    return commitOrReport(block);
}

// Takes out the students in `listed` alone, so members who are not in that list keep their place.
bool removeMembers(platform::Database &db, qint64 course, const QList<qint64> &listed)
{
    platform::Transaction block(db);
    if (!block.begun())
        return commitOrReport(block);
    executeForKeys(db, QStringLiteral("DELETE FROM KurseSch WHERE KursNummer = ? AND SchNummer IN "), {course}, listed);
    return commitOrReport(block);
}

// Replaces the student's whole set of courses of this kind in the half-year, so `courses` must be
// complete: a course left out is lost, and an empty list removes them all. Courses of other kinds
// and other half-years are not touched.
bool saveStudentCourses(platform::Database &db, const WorkingContext &context, const QString &kind, qint64 student,
                        const QList<qint64> &courses)
{
    platform::Transaction block(db);
    if (!block.begun())
        return commitOrReport(block);
    db.execute(QStringLiteral("DELETE FROM KurseSch WHERE SchNummer = ? AND Stufe = ? AND Kursart = ?"),
               {student, context.halfYearKey, kind});
    for (qint64 course : courses)
        insertMembership(db, context, course, student, kind);
    return commitOrReport(block);
}

// Deletes the same rows as saveStudentCourses does before it inserts. The single statement still
// runs in a transaction, so that a failure is reported in the same way as for the other writing
// functions.
bool deleteStudentCourses(platform::Database &db, const QString &halfYearKey, const QString &kind, qint64 student)
{
    platform::Transaction block(db);
    if (!block.begun())
        return commitOrReport(block);
    db.execute(QStringLiteral("DELETE FROM KurseSch WHERE SchNummer = ? AND Stufe = ? AND Kursart = ?"),
               {student, halfYearKey, kind});
    return commitOrReport(block);
}

} // namespace courseassignment
