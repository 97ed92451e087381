/*
 * Replaces a year group's elective courses with those of a course-choice database.
 * runBlockedCourseImport checks the year group, asks for consent, calls for the backup and
 * connects; importBlockedCourses then queries subject codes, students, courses and choices before
 * it deletes or inserts anything. Two mappings join the sides: source course number to new number,
 * and source student to own student. All changes lie in one transaction, and each early return
 * leaves it uncommitted.
 */
#include "blocked_course_import.h"

#include "course_choice_source.h"
#include "student_map.h"

#include "core/questions.h"
#include "core/database_errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/transaction.h"
#include "settings/backup.h"

#include <QHash>
#include <QVector>

namespace coursechoice {

namespace {

// What differs between the areas, so that importBlockedCourses can run the same steps for each of
// them.
struct AreaRules {
    Program program;
    QString listSql;            // the subject list of the source year group
    NameColumns names;
    QString kind;               // the source's `Kursart`
    QString coursesSql;         // the source courses of one code
    QString kursNrBound;        // compared as text, as the course-choice programs store it
    QString choicesSql;         // every choice of the source year group (of the area's `Art`)
    // Empty when choicesSql has no `Art` placeholder; the number of values bound to that query
    // depends on it.
    QString art;                // Morsand: the `Art` of the area's choices
    QString noConnection;
};

const AreaRules &rulesOf(BlockedArea area)
{
    // Both list queries select rowid first, so the stored list is column 2 for either program, as
    // importBlockedCourses reads it.
    static const QString brenvikList = QStringLiteral("SELECT rowid, JahrgWP14 FROM Jahrgaenge WHERE Jahrgang = ?");
    static const QString morsandList = QStringLiteral("SELECT rowid, JahrgFaecher FROM Jahrgaenge WHERE Jahrgang = ?");
    static const QString atLeast =
        sourceCoursesSql(QStringLiteral("WHERE Jahrgang = ? AND Kursart = ? AND Fachkuerzel = ? AND KursNr >= ?"));
    // As text, "01" sorts after "0" but before "1". With their bounds, `above` therefore admits a
    // course numbered "01" and `atLeast` leaves it out.
    static const QString above =
        sourceCoursesSql(QStringLiteral("WHERE Jahrgang = ? AND Kursart = ? AND Fachkuerzel = ? AND KursNr > ?"));
    static const QString brenvikChoices =
        QStringLiteral("SELECT SchNummer, KursNummer FROM SchKurse WHERE Jahrgang = ? ORDER BY rowid");
    static const QString morsandChoices =
        QStringLiteral("SELECT SchNummer, KursNummer FROM SchKurse WHERE Jahrgang = ? AND Art = ? ORDER BY rowid");
    static const QString noBrenvik = QStringLiteral("Keine Verbindung zur Datenbank 'BrenvikNeu.rbd'");
    static const QString noMorsand = QStringLiteral("Keine Verbindung zur Datenbank 'Morsand.rbd'");
    // Indexed by the value of BlockedArea, so the rows must stay in the order of that enumeration.
    // The table is static, which keeps the returned reference valid.
    static const AreaRules rules[] = {
        {Program::Brenvik, brenvikList, NameColumns::SchName, QStringLiteral("WP14"), atLeast, QStringLiteral("1"),
         brenvikChoices, QString(), noBrenvik},
        {Program::Morsand, morsandList, NameColumns::Name, QStringLiteral("K"), atLeast, QStringLiteral("1"),
         morsandChoices, QStringLiteral("6"), noMorsand},
        {Program::Morsand, morsandList, NameColumns::Name, QStringLiteral("WP12"), above, QStringLiteral("0"),
         morsandChoices, QStringLiteral("1"), noMorsand},
        {Program::Morsand, morsandList, NameColumns::Name, QStringLiteral("WP34"), atLeast, QStringLiteral("1"),
         morsandChoices, QStringLiteral("2"), noMorsand},
    };
    return rules[int(area)];
}

// The codes of a stored list, each once (letter case ignored), in list order.
QStringList distinctCodes(const QString &stored)
{
    // "M, m,,E" gives M and E: blanks are trimmed, empty fields dropped, and the first spelling of
    // a code is kept.
    QStringList codes;
    for (const QString &field : stored.split(QLatin1Char(','))) {
        const QString code = field.trimmed();
        if (!code.isEmpty() && !codes.contains(code, Qt::CaseInsensitive))
            codes.append(code);
    }
    return codes;
}

// The code as the year group's list spells it (the last equal entry), else as given.
QString listSpelling(const QStringList &electiveCodes, const QString &code)
{
    for (auto it = electiveCodes.crbegin(); it != electiveCodes.crend(); ++it) {
        if (it->compare(code, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return code;
}

struct SourceCourse {
    qint64 number = 0;   // the source's `KursNummer`
    QString kursNr;
    QString teacher;
};

// Both keys are needed for deleting: `number` finds the course's memberships, `rowid` the course
// record itself.
struct OwnCourse {
    qint64 rowid = 0;
    qint64 number = 0;
    QString subject;
};

QVector<OwnCourse> ownElectiveCourses(platform::Database &school, const ImportTarget &target)
{
    QVector<OwnCourse> courses;
    auto rows = school.select(QStringLiteral("SELECT rowid, KursNummer, FachKuerzel FROM Kurse WHERE Jahrgang = ? "
                                             "AND Stufe = ? AND KursArt = 'N'"),
                              {target.yearGroup, target.halfYearKey});
    for (; rows && !rows->eof(); rows->moveNext())
        courses.append({rows->rowid(), rows->integer(2), rows->text(3)});
    return courses;
}

void deleteOwnCourses(platform::Database &school, const QVector<OwnCourse> &own, const QString &code)
{
    for (const OwnCourse &course : own) {
        if (course.subject.compare(code, Qt::CaseInsensitive) != 0)
            continue;
        school.execute(QStringLiteral("DELETE FROM KurseSch WHERE KursNummer = ?"), {course.number});
        school.deleteRecord(QStringLiteral("Kurse"), course.rowid);
    }
}

} // namespace

bool confirmBlockedImport(const QString &halfYearKey)
{
    return confirmAction(QStringLiteral("Soll die WP-Blockung wirklich importiert werden?"),
                         QStringLiteral("Bitte zuvor eine Sicherungskopie der Datenbank erzeugen.\n"
                                        "Der Import ersetzt die Kurse der Neigungskurs-Fächer des ")
                             + halfYearKey + QStringLiteral(".Halbjahres. "),
                         QStringLiteral("Import"));
}

bool importBlockedCourses(platform::Database &school, platform::Database &source, BlockedArea area,
                          const BlockedImport &request)
{
    const AreaRules &rules = rulesOf(area);
    const QString &sourceName = request.sourceYearGroup;

    const auto list = source.select(rules.listSql, {sourceName});
    if (!list) {
        reportUnreadableSource(source, rules.program);
        return false;
    }
    // A year group the source does not know and one with an empty list are treated alike: the
    // import ends before the transaction begins.
    const QStringList codes = list->eof() ? QStringList() : distinctCodes(list->text(2));
    if (codes.isEmpty())
        return false;

    platform::Transaction block(school);
    const auto students = mapStudents(school, request.target.yearGroup, source, sourceName, rules.names);
    // Null means the source could not be read, an empty result that there are no students; each
    // gets its own message.
    if (!students) {
        reportUnreadableSource(source, rules.program);
        return false;
    }
    if (students->isEmpty()) {
        platform::dialogs().message(QStringLiteral("Keine Schüler für Jahrgang ") + request.target.yearGroup
                                    + QStringLiteral(" vorhanden"));
        return false;
    }

    // Every source course is read before anything changes, so a source that lacks a column
    // stops the import with nothing deleted.
    QVector<QPair<QString, QVector<SourceCourse>>> coursesByCode;
    // Counts every course read, including those skipped later for lack of a usable number, so it
    // is an upper limit for the new numbers needed.
    qint64 creatable = 0;
    for (const QString &code : codes) {
        auto rows = source.select(rules.coursesSql, {sourceName, rules.kind, code, rules.kursNrBound});
        if (!rows) {
            reportUnreadableSource(source, rules.program);
            return false;
        }
        QVector<SourceCourse> courses;
        for (; !rows->eof(); rows->moveNext()) {
            courses.append({rows->integer(QStringLiteral("KursNummer")), rows->text(QStringLiteral("KursNr")),
                            rows->text(QStringLiteral("LehrerKuerzel"))});
            creatable += 1;
        }
        // A code without source courses is left out, and so the school's own courses of that
        // subject are not deleted.
        if (!courses.isEmpty())
            coursesByCode.append({code, courses});
    }
    // The number of bound values has to match the placeholders of the chosen query.
    auto choices = rules.art.isEmpty() ? source.select(rules.choicesSql, {sourceName})
                                       : source.select(rules.choicesSql, {sourceName, rules.art});
    if (!choices) {
        reportUnreadableSource(source, rules.program);
        return false;
    }
    // Obtained before the first deletion, so when there is no number to start from, the old
    // courses are still in place.
    const std::optional<qint64> first = firstNewCourseNumber(school, creatable);
    if (!first)
        return false;

    // Read once before the loop, so courses inserted for one code can never be among those deleted
    // for a later one.
    const QVector<OwnCourse> own = ownElectiveCourses(school, request.target);
    QHash<qint64, qint64> newNumberOf;   // source course number -> new `KursNummer`; the first wins
    qint64 counter = 0;
    for (const auto &[code, courses] : coursesByCode) {
        deleteOwnCourses(school, own, code);
        // The source's code only finds the courses; new ones are stored in the spelling of the
        // school's list. With "Inf" in that list, a source code "INF" is stored as "Inf".
        const QString subject = listSpelling(request.electiveCodes, code);
        for (const SourceCourse &course : courses) {
            const QString kursNr = courseNumberText(course.kursNr);
            // toLongLong gives 0 for text that is not a whole number, so such courses are skipped
            // like those numbered 0 or less. They use up no new number.
            if (kursNr.toLongLong() <= 0)
                continue;
            // Starting at 100, three courses get 100, 101 and 102, without gaps across the
            // subjects.
            const qint64 number = *first + counter++;
            // A second source course with the same number is still created, but the choices for
            // that number all go to the first.
            if (!newNumberOf.contains(course.number))
                newNumberOf.insert(course.number, number);
            insertCourse(school, request.target, {number, subject, kursNr, course.teacher});
        }
    }

    // Grouping the choices by student first lets the loop below find each student's courses
    // without going through all rows again.
    QHash<qint64, QVector<qint64>> chosenBy;   // source student -> source courses, in stored order
    for (; !choices->eof(); choices->moveNext())
        chosenBy[choices->integer(1)].append(choices->integer(2));
    for (const MappedStudent &student : *students) {
        // A source student without a positive number of their own in the school gets no
        // memberships.
        if (student.own <= 0)
            continue;
        for (qint64 sourceCourse : chosenBy.value(student.source)) {
            // Choices may point to courses that were not created, such as those skipped above;
            // they have no entry here and are passed over.
            const auto found = newNumberOf.constFind(sourceCourse);
            if (found != newNumberOf.constEnd())
                insertMember(school, request.target, student.own, *found);
        }
    }

    // The success message follows only a completed commit.
    if (!commitOrReport(block))
        return false;
    platform::dialogs().message(QStringLiteral("Die Kurse wurden übernommen."));
    return true;
}

bool runBlockedCourseImport(platform::Database &school, std::unique_ptr<platform::Database> &slot, BlockedArea area,
                            BlockedImport request)
{
    if (request.target.yearGroup.isEmpty()) {
        platform::dialogs().message(QStringLiteral("Bitte zuerst einen Jahrgang auswählen."));
        return false;
    }
    if (!confirmBlockedImport(request.target.halfYearKey))
        return false;
    // Comes after the consent, so declining costs nothing, and before the import changes any
    // course.
    DateiverwaltungUa::Sicherungskopie();
    const AreaRules &rules = rulesOf(area);
    if (!connectSource(slot, rules.program, rules.noConnection))
        return false;
    // The request is a copy, so filling in the target's name for a missing source name does not
    // reach the caller.
    if (request.sourceYearGroup.isEmpty())
        request.sourceYearGroup = request.target.yearGroup;
    // Reached only once connectSource has succeeded; the connection stays in the caller's slot and
    // is not released here.
    return importBlockedCourses(school, *slot, area, request);
}

} // namespace coursechoice
