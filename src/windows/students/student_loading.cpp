/*
 * Reads one student from the database into a StudentView whose texts are ready for display. The
 * personal data come first; the student number found there then drives the queries for electives,
 * support subjects and support courses. Those results go into fixed arrays, with the LIMIT of each
 * query keeping the slot index in range. A failed course or support query leaves its slots empty
 * and does not stop the loading. Subject names come from a cache shared by successive calls.
 */
#include "student_loading.h"

#include "core/date_helpers.h"
#include "core/name_lookups.h"
#include "platform/database.h"
#include "platform/dates.h"

#include <QDate>

namespace studentrecords {

namespace {

// The student's course assignments of one kind and half-year in stored order, each with
// the first course row of its number (all its columns NULL when the course is gone).
// At most `slotCount` assignments: a slot is used up by an assignment whose course is gone.
std::optional<platform::RecordSet> selectCourses(platform::Database &db, int number, const QString &kind,
                                                 const QString &halfYearKey, int slotCount)
{
    // The inner select picks the lowest rowid among courses with the same number, so a duplicated
    // KursNummer cannot return an assignment twice and push later ones out of their slots. The
    // LEFT JOIN keeps an assignment without a course, recognisable by a NULL in "course".
    return db.select(QStringLiteral(
                         "SELECT a.rowid AS rowid, k.rowid AS course, k.FachKuerzel, k.LehrerKuerzel, k.KursOrt, "
                         "k.KursZeit, k.KursTag FROM KurseSch a LEFT JOIN Kurse k ON k.rowid = "
                         "(SELECT c.rowid FROM Kurse c WHERE c.KursNummer = a.KursNummer ORDER BY c.rowid LIMIT 1) "
                         "WHERE a.SchNummer = ? AND a.Kursart = ? AND a.Stufe = ? ORDER BY a.rowid LIMIT ?"),
                     {number, kind, halfYearKey, slotCount});
}

void readElectives(platform::Database &db, const QString &halfYearKey, const globalsModule::SubjectNames &subjects,
                   StudentView &view)
{
    auto rows = selectCourses(db, view.number, QStringLiteral("N"), halfYearKey, ElectiveSlots);
    if (!rows)
        return;
    for (int slot = 0; !rows->eof(); rows->moveNext(), ++slot) {
        // The loop header still advances the slot here, so positions stay tied to the assignments:
        // if the second of three has no course, electives[1] stays empty and the third goes to
        // electives[2].
        if (rows->isNull(QStringLiteral("course")))
            continue;
        ElectiveSlot &elective = view.electives[size_t(slot)];
        elective.subjectName = subjects.name(rows->text(QStringLiteral("FachKuerzel")));
        elective.place = rows->text(QStringLiteral("KursOrt"));
        elective.time = rows->text(QStringLiteral("KursZeit"));
        elective.weekday = rows->text(QStringLiteral("KursTag"));
    }
}

// The support subjects also stand in the subject fields of the support-course slots;
// a support course of the same slot replaces them afterwards.
void readSupportSubjects(platform::Database &db, const QString &halfYearKey, StudentView &view)
{
    auto rows = db.select(QStringLiteral("SELECT rowid, Fach, Lehrer FROM Foerdern WHERE SchNummer = ? AND Stufe = ? "
                                         "ORDER BY rowid LIMIT ?"),
                          {view.number, halfYearKey, SupportSubjectRows});
    if (!rows)
        return;
    for (size_t row = 0; !rows->eof(); rows->moveNext(), ++row) {
        view.supportSubjects[row] = {rows->text(QStringLiteral("Fach")), rows->text(QStringLiteral("Lehrer"))};
        // Copies just the code; the teacher and the subject name of the course slot stay empty
        // unless a course fills them. The same index serves both arrays, so SupportSubjectRows
        // must not exceed SupportCourseSlots.
        view.supportCourses[row].subjectCode = view.supportSubjects[row].subject;
    }
}

void readSupportCourses(platform::Database &db, const QString &halfYearKey, const globalsModule::SubjectNames &subjects,
                        StudentView &view)
{
    auto rows = selectCourses(db, view.number, QStringLiteral("F"), halfYearKey, SupportCourseSlots);
    if (!rows)
        return;
    for (int slot = 0; !rows->eof(); rows->moveNext(), ++slot) {
        if (rows->isNull(QStringLiteral("course")))
            continue;
        SupportCourseSlot &course = view.supportCourses[size_t(slot)];
        // Overwrites the code that readSupportSubjects may have put here. A skipped slot keeps
        // that code, so this function has to run second.
        course.subjectCode = rows->text(QStringLiteral("FachKuerzel"));
        course.subjectName = subjects.name(course.subjectCode);
        course.teacher = rows->text(QStringLiteral("LehrerKuerzel"));
        course.place = rows->text(QStringLiteral("KursOrt"));
        course.time = rows->text(QStringLiteral("KursZeit"));
        course.weekday = rows->text(QStringLiteral("KursTag"));
    }
}

// The subject names, read again only after the file's rows changed: showing one student
// after another reads them once.
const globalsModule::SubjectNames &studentLoadingSubjectNames(platform::Database &db)
{
    // Holds the names of one database at a time, for as long as the program runs. The returned
    // reference points into this cache, so it should be used at once and not kept across a later
    // call, which may rebuild the names.
    static struct {
        const platform::Database *db = nullptr;
        platform::Database::ContentVersion version;
        std::optional<globalsModule::SubjectNames> names;
    } cache;
    const platform::Database::ContentVersion version = db.contentVersion();
    // Rebuilds on another database, on a changed content version, or on the first call, when no
    // names exist yet. The version is taken before the names are read, so a change arriving in
    // between leads to another read next time.
    if (cache.db != &db || !(cache.version == version) || !cache.names) {
        cache.db = &db;
        cache.version = version;
        cache.names.emplace(db);
    }
    return *cache.names;
}

QDate storedDate(const QString &text)
{
    // The platform's own date format is tried first. The second attempt looks at the first ten
    // characters, which cuts off a time: "2005-03-14 00:00:00" is read as "2005-03-14".
    const QDate date = platform::parseDate(text);
    if (date.isValid())
        return date;
    return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
}

} // namespace

QString shownFirstName(const QString &stored)
{
    // Replaces one blank, not a whole run: "Anna " becomes "Anna#", while "Anna" followed by two
    // blanks keeps the first of them and becomes "Anna #".
    if (stored.endsWith(QLatin1Char(' ')))
        return stored.chopped(1) + QLatin1Char('#');
    return stored;
}

QString shownBirthDate(const QVariant &stored)
{
    const QString text = stored.toString();
    if (text.trimmed().isEmpty())
        return QString();
    const QDate date = storedDate(text);
    // Returns the untrimmed original text, so unreadable input reaches the form unchanged.
    if (!date.isValid())
        return text;
    return globalsModule::DatumLeer(platform::shortDate(date));
}

std::optional<StudentView> loadStudent(platform::Database &db, int number, const QString &halfYearKey)
{
    auto student = db.select(QStringLiteral("SELECT rowid, * FROM Schueler WHERE SchNummer = ? ORDER BY rowid LIMIT 1"),
                             {number});
    // A failed select and an unknown number look the same to the caller.
    if (!student || student->eof())
        return std::nullopt;

    StudentView view;
    // Must be set before the read functions below, which take the number for their queries from
    // the view.
    view.number = int(student->integer(QStringLiteral("SchNummer")));
    PersonalData &p = view.personal;
    p.name = student->text(QStringLiteral("Name"));
    p.firstName = shownFirstName(student->text(QStringLiteral("Vorname")));
    p.sex = student->text(QStringLiteral("Geschl"));
    p.schoolClass = student->text(QStringLiteral("Klasse"));
    p.email = student->text(QStringLiteral("Email"));
    p.yearLabel = student->text(QStringLiteral("SchJahrgang"));
    p.birthDate = shownBirthDate(student->value(QStringLiteral("Gebtag")));
    p.telephone = student->text(QStringLiteral("Telefon"));
    p.notes = student->text(QStringLiteral("Notiz"));

    const globalsModule::SubjectNames &subjects = studentLoadingSubjectNames(db);
    readElectives(db, halfYearKey, subjects, view);
    readSupportSubjects(db, halfYearKey, view);
    readSupportCourses(db, halfYearKey, subjects, view);
    return view;
}

} // namespace studentrecords
