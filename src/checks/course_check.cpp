/*
 * Checks the courses of one year group and half-year, repairs their records, and looks for
 * teachers without a name. KursKontr works in two phases: it first collects all changes in a Plan,
 * showing messages and asking questions on the way, and then writes the plan in one transaction.
 * An exception private to the file ends the first phase early, while the database is still
 * untouched. The changes are reported only after they are committed. The teacher check and the
 * rebuilding of the class masks run on their own, without a plan.
 */
#include "course_check.h"

#include "core/class_mask.h"
#include "core/database_errors.h"
#include "core/new_numbers.h"
#include "core/name_lookups.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"

#include <QSet>

#include <optional>

namespace coursecheck {

namespace {

// A select failed, or no new course number is left: the check reports it and ends without a
// change.
struct CheckStopped {};

// Gives the rows, or shows the database error and throws CheckStopped, so the planning steps need
// no error paths of their own. KursKontr catches the exception.
platform::RecordSet selectOrFail(platform::Database &db, const QString &sql, const QVariantList &params = {})
{
    auto rows = db.select(sql, params);
    if (!rows) {
        platform::dialogs().message(QStringLiteral("Datenbankfehler: ") + db.errorMessage());
        throw CheckStopped{};
    }
    return std::move(*rows);
}

void show(const QString &text)
{
    platform::dialogs().message(text);
}

// Ignores case but not blanks: "ph" matches "Ph", while "Ph " does not.
bool containsUntrimmed(const QStringList &codes, const QString &code)
{
    return std::any_of(codes.cbegin(), codes.cend(),
                       [&code](const QString &listed) { return listed.compare(code, Qt::CaseInsensitive) == 0; });
}

// One course that gets a new number. newNumber stays 0 until all renumberings are known;
// assignmentRowids are the assignments that move with the course, and may be empty.
struct Renumbering {
    qint64 courseRowid = 0;
    int oldNumber = 0;
    int newNumber = 0;
    QList<qint64> assignmentRowids;
};

// Everything the check found to change; nothing is changed while it is collected.
struct Plan {
    QList<qint64> assignmentsToDelete;   // KurseSch rowids
    QList<qint64> coursesToDelete;       // Kurse rowids
    QList<Renumbering> renumberings;
    // A set, because two courses sharing a number find the same assignments; each is then deleted
    // and counted once.
    QSet<qint64> emptyAssignments;       // KurseSch rowids without a student
};

QList<qint64> rowidsOf(platform::RecordSet rows)
{
    QList<qint64> rowids;
    for (; !rows.eof(); rows.moveNext())
        rowids.append(rows.rowid());
    return rowids;
}

// Marks records with unusable keys. This covers the whole tables, not only the year group and
// half-year being checked.
void planKeyCleanUp(platform::Database &db, Plan &plan)
{
    for (platform::RecordSet rows = selectOrFail(db, QStringLiteral("SELECT rowid, KursNummer, Stufe FROM KurseSch"));
         !rows.eof(); rows.moveNext()) {
        // Only an empty text counts as an empty half-year; an assignment whose Stufe is null stays
        // unless its course number is 0. The course select below behaves alike, since null never
        // equals '' in SQL.
        const bool emptyHalfYear = !rows.isNull(QStringLiteral("Stufe")) && rows.text(QStringLiteral("Stufe")).isEmpty();
        if (rows.integer(QStringLiteral("KursNummer")) == 0 || emptyHalfYear)
            plan.assignmentsToDelete.append(rows.rowid());
    }
    plan.coursesToDelete +=
        rowidsOf(selectOrFail(db, QStringLiteral("SELECT rowid FROM Kurse WHERE Stufe = '' OR Jahrgang = ''")));
}

// Every course sharing its number with another keeps it only when it is the oldest row of the
// number; the others are given new numbers and take the assignments of their year group and
// half-year, unless an older course of the same year group and half-year has the number too.
void planRenumbering(platform::Database &db, const platform::RecordSet &halfYearCourses, Plan &plan)
{
    // Courses already marked for deletion neither keep a number nor receive a new one, so the
    // oldest remaining row counts as the first.
    const QSet<qint64> deleted(plan.coursesToDelete.cbegin(), plan.coursesToDelete.cend());
    QSet<int> seen;
    platform::RecordSet courses = halfYearCourses;
    for (courses.moveFirst(); !courses.eof(); courses.moveNext()) {
        const int number = int(courses.integer(QStringLiteral("KursNummer")));
        // Courses sharing a number are all handled when the number is first met; a second pass
        // would plan them twice.
        if (seen.contains(number))
            continue;
        seen.insert(number);
        // The number is searched in the whole table, so courses of other year groups and
        // half-years can be renumbered too. Ordering by rowid puts the oldest row first.
        platform::RecordSet same = selectOrFail(
            db, QStringLiteral("SELECT rowid, Jahrgang, Stufe FROM Kurse WHERE KursNummer = ? ORDER BY rowid"), {number});
        // The year group and half-year pairs already met under this number. Say rows 3, 9 and 12
        // share number 7, with 3 and 9 in the same pair and 12 in another. Row 3 keeps 7, and row
        // 9 gets a new number without assignments, because those stay with row 3. Row 12 gets a
        // new number and takes the assignments of its own pair.
        QSet<QString> placesWithNumber;
        bool first = true;
        for (; !same.eof(); same.moveNext()) {
            if (deleted.contains(same.rowid()))
                continue;
            const QString yearGroup = same.text(QStringLiteral("Jahrgang"));
            const QString halfYearKey = same.text(QStringLiteral("Stufe"));
            const QString place = yearGroup + QLatin1Char('\n') + halfYearKey;
            if (!first) {
                Renumbering renumbering{same.rowid(), number, 0, {}};
                if (!placesWithNumber.contains(place))
                    renumbering.assignmentRowids = rowidsOf(selectOrFail(
                        db, QStringLiteral("SELECT rowid FROM KurseSch WHERE KursNummer = ? AND Jahrgang = ? AND Stufe = ?"),
                        {number, yearGroup, halfYearKey}));
                plan.renumberings.append(renumbering);
            }
            placesWithNumber.insert(place);
            first = false;
        }
    }
    if (plan.renumberings.isEmpty())
        return;
    // Requested once for all renumberings, as a run of consecutive numbers: with 41 as the first,
    // three courses get 41, 42 and 43 in the order they were planned. Without a free run the check
    // stops.
    const auto firstNew =
        firstOfNumbers(db, QStringLiteral("Kurse"), QStringLiteral("KursNummer"), plan.renumberings.size());
    if (!firstNew)
        throw CheckStopped{};
    for (qsizetype i = 0; i < plan.renumberings.size(); ++i)
        plan.renumberings[i].newNumber = int(*firstNew + i);
}

// Tells whether the number was found to be shared. It looks at old numbers, so it also holds for
// the oldest course, which keeps its number.
bool isRenumbered(const Plan &plan, int number)
{
    return std::any_of(plan.renumberings.cbegin(), plan.renumberings.cend(),
                       [number](const Renumbering &r) { return r.oldNumber == number; });
}

// The tests of one course of the half-year whose subject is in its list.
void testCourse(platform::Database &db, const WorkingContext &context, const platform::RecordSet &course, Plan &plan)
{
    const QString code = course.text(QStringLiteral("FachKuerzel"));
    const QString label = course.text(QStringLiteral("KursNr"));
    // A blank code gets this far only when the subject list holds the same blank entry, since
    // other courses have gone to askToDelete.
    if (code.trimmed().isEmpty())
        show(QStringLiteral("Im Kurs ") + globalsModule::Fachname(code) + QLatin1Char(' ') + label
             + QStringLiteral(" fehlt das Fachkürzel."));
    if (course.text(QStringLiteral("KursKlass")).isEmpty())
        show(QStringLiteral("Beim Kurs ") + code + QLatin1Char(' ') + label
             + QStringLiteral(" fehlen die zugeordneten Klassen."));
    if (course.text(QStringLiteral("KursArt")).trimmed().isEmpty())
        show(QStringLiteral("Beim Kurs ") + code + QLatin1Char(' ') + label + QStringLiteral(" fehlt die Kursart."));
    // Planned renumberings are not written yet, so the old number still finds the assignments.
    platform::RecordSet students =
        selectOrFail(db, QStringLiteral("SELECT rowid, SchNummer FROM KurseSch WHERE Stufe = ? AND KursNummer = ?"),
                     {context.halfYearKey, course.integer(QStringLiteral("KursNummer"))});
    // Having no assignments is only reported; the course itself stays.
    if (students.rowCount() == 0) {
        show(QStringLiteral("Im Kurs ") + code + QLatin1Char(' ') + label + QStringLiteral(" sind keine Schüler."));
        return;
    }
    for (; !students.eof(); students.moveNext()) {
        if (students.integer(QStringLiteral("SchNummer")) == 0)
            plan.emptyAssignments.insert(students.rowid());
    }
}

// A course whose subject is missing from its list: deleted, with its assignments, on "Löschen".
void askToDelete(platform::Database &db, const platform::RecordSet &course, Plan &plan)
{
    const QString code = course.text(QStringLiteral("FachKuerzel"));
    platform::Question question;
    question.message = QStringLiteral("Soll ") + code + QStringLiteral(" gelöscht werden?");
    question.explanation = code + QStringLiteral(" fehlt in der Fachürzelliste des Jahrgangs.");
    question.actionCaption = QStringLiteral("Löschen");
    question.cancelCaption = QStringLiteral("Nicht löschen");
    if (!platform::dialogs().confirm(question))
        return;
    // This is the number as stored, before any renumbering, which is what both the plan and the
    // assignments still use.
    const int number = int(course.integer(QStringLiteral("KursNummer")));
    plan.coursesToDelete.append(course.rowid());
    // Under a number that another course shares, only the assignments of this course's own year
    // group and half-year are its own.
    if (isRenumbered(plan, number))
        plan.assignmentsToDelete += rowidsOf(selectOrFail(
            db, QStringLiteral("SELECT rowid FROM KurseSch WHERE KursNummer = ? AND Jahrgang = ? AND Stufe = ?"),
            {number, course.text(QStringLiteral("Jahrgang")), course.text(QStringLiteral("Stufe"))}));
    else
        plan.assignmentsToDelete +=
            rowidsOf(selectOrFail(db, QStringLiteral("SELECT rowid FROM KurseSch WHERE KursNummer = ?"), {number}));
}

void testHalfYearCourses(platform::Database &db, const WorkingContext &context, platform::RecordSet courses, Plan &plan)
{
    // Without any course the check says nothing, not even that every subject lacks one.
    if (courses.rowCount() == 0)
        return;
    // Starts with all elective subjects and loses those that have a course; what is left is
    // reported at the end.
    QStringList withoutCourse = context.electiveCodes;
    for (courses.moveFirst(); !courses.eof(); courses.moveNext()) {
        const QString code = courses.text(QStringLiteral("FachKuerzel"));
        // Kind "F" is looked up in the support list, every other kind in the elective list.
        const bool support = courses.text(QStringLiteral("KursArt")).compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
        if (!containsUntrimmed(support ? context.supportCodes : context.electiveCodes, code)) {
            // Whatever the answer, the course skips the remaining tests. A course that is kept is
            // asked about again at the next check.
            askToDelete(db, courses, plan);
            continue;
        }
        // Only kind "N" strikes its subject off. With the electives Ch, Ph and Bi and one such
        // course in Ph, the message names "Ch,Bi".
        if (courses.text(QStringLiteral("KursArt")).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0) {
            for (QString &entry : withoutCourse) {
                // Emptied rather than removed, because removing would disturb the running loop;
                // the empty entries go after it.
                if (entry.compare(code, Qt::CaseInsensitive) == 0)
                    entry.clear();
            }
        }
        testCourse(db, context, courses, plan);
    }
    withoutCourse.removeAll(QString());
    if (!withoutCourse.isEmpty())
        show(QStringLiteral("Keine Kurse in: ") + withoutCourse.join(QLatin1Char(',')));
}

// Writes the collected plan and returns whether the commit succeeded.
bool apply(platform::Database &db, const Plan &plan)
{
    platform::Transaction block(db);
    for (qint64 rowid : plan.assignmentsToDelete)
        db.deleteRecord(QStringLiteral("KurseSch"), rowid);
    for (qint64 rowid : plan.emptyAssignments)
        db.deleteRecord(QStringLiteral("KurseSch"), rowid);
    for (qint64 rowid : plan.coursesToDelete)
        db.deleteRecord(QStringLiteral("Kurse"), rowid);
    // The assignments are changed by rowid, not by their old number, because others with that
    // number stay with the course that keeps it.
    for (const Renumbering &renumbering : plan.renumberings) {
        db.updateRecord(QStringLiteral("Kurse"), renumbering.courseRowid, {{QStringLiteral("KursNummer"), renumbering.newNumber}});
        for (qint64 rowid : renumbering.assignmentRowids)
            db.updateRecord(QStringLiteral("KurseSch"), rowid, {{QStringLiteral("KursNummer"), renumbering.newNumber}});
    }
    return commitOrReport(block);
}

// Runs only after a successful commit, so it names changes that are really stored, such as "7 ->
// 41". Courses and assignments deleted for other reasons are not listed.
void reportChanges(const Plan &plan)
{
    if (!plan.renumberings.isEmpty()) {
        QStringList changes;
        for (const Renumbering &renumbering : plan.renumberings)
            changes << QString::number(renumbering.oldNumber) + QStringLiteral(" -> ") + QString::number(renumbering.newNumber);
        show(QStringLiteral("Kurse mit doppelten Kursnummern haben neue Kursnummern erhalten: ") + changes.join(QStringLiteral(", ")));
    }
    if (!plan.emptyAssignments.isEmpty())
        show(QString::number(plan.emptyAssignments.size()) + QStringLiteral(" leere Schüler-Kurs-Datensätze wurden gelöscht."));
}

} // namespace

// False when a select failed, no new numbers were available or the commit failed; true when the
// plan was written, even an empty one.
bool KursKontr(platform::Database &db, const WorkingContext &context)
{
    Plan plan;
    try {
        // The order matters: planRenumbering leaves out the courses marked here, and askToDelete
        // later needs the finished renumberings to tell which assignments belong to a course.
        planKeyCleanUp(db, plan);
        const platform::RecordSet courses = selectOrFail(
            db, QStringLiteral("SELECT rowid, * FROM Kurse WHERE Jahrgang = ? AND Stufe = ? ORDER BY rowid"),
            {context.yearGroup, context.halfYearKey});
        planRenumbering(db, courses, plan);
        testHalfYearCourses(db, context, courses, plan);
    } catch (const CheckStopped &) {
        return false;
    }
    if (!apply(db, plan))
        return false;
    reportChanges(plan);
    return true;
}

// Names the teacher codes of the year group's courses, in all its half-years, that have no name.
// It changes nothing, and a failed select ends it without a message.
void LehrerKontrolle(platform::Database &db, const WorkingContext &context)
{
    auto codes = db.select(
        QStringLiteral("SELECT DISTINCT LehrerKuerzel FROM Kurse WHERE Jahrgang = ? ORDER BY LehrerKuerzel"),
        {context.yearGroup});
    if (!codes)
        return;
    QStringList missing;
    for (; !codes->eof(); codes->moveNext()) {
        const QString code = codes->text(1);
        // A code that the lookup gives back unchanged counts as having no name.
        if (globalsModule::lehrername(code) == code)
            missing << code;
    }
    if (!missing.isEmpty())
        show(QStringLiteral("Fehlender Name bei: ") + missing.join(QStringLiteral(", ")));
}

// Collects the course numbers of the year group in this half-year and has their class masks
// rebuilt; the result is that of the rebuild.
bool KlassSuch(platform::Database &db, const WorkingContext &context)
{
    auto courses = db.select(QStringLiteral("SELECT rowid, KursNummer FROM Kurse WHERE Jahrgang = ? AND Stufe = ?"),
                             {context.yearGroup, context.halfYearKey});
    QList<int> numbers;
    // Columns count from 1, so 2 is KursNummer, after the rowid.
    for (; courses && !courses->eof(); courses->moveNext())
        numbers.append(int(courses->integer(2)));
    return globalsModule::rebuildClassMasks(db, numbers, context.yearGroup);
}

} // namespace coursecheck
