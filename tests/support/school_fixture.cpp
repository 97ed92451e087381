/*
 * Fills a school database with generated rows that depend only on loop counters and the options,
 * so every run builds the same school. The constructor creates the schema, has fill() write the
 * rows in one transaction, and then points the program's globals at the result. Courses and
 * students are numbered on across the year groups, and assignments find a year group's courses by
 * their offset from its first number. writeLomar() builds a separate database with the same name
 * pattern and does not touch db_.
 */
#include "school_fixture.h"

#include "core/context_rules.h"
#include "core/globals.h"
#include "core/schema.h"

#include <cstdlib>

namespace fixture {

namespace {

const QString HalfYear = QStringLiteral("2016-1");

const QString Surnames[] = {QStringLiteral("Müller"), QStringLiteral("Öztürk"), QStringLiteral("von der Heide"),
                            QStringLiteral("Schmidt"), QStringLiteral("Weiß"),   QStringLiteral("O'Brien"),
                            QStringLiteral("von Berg"), QStringLiteral("Olsen")};

// Turns the zero-based group index into a name: 0 gives "Jg 5" and 4 gives "Jg 9".
QString yearGroupName(int g) { return QStringLiteral("Jg %1").arg(5 + g); }
QString subjectCode(int s) { return QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')); }
QString className(int g, int c) { return QStringLiteral("%1%2").arg(5 + g).arg(QChar('a' + c)); }

} // namespace

School::School(const SchoolOptions &options)
{
    // The schema is only attempted on a database that was created. A constructor has no result to
    // return, so a failure ends the process.
    if (!db_.create(dir_.filePath(QStringLiteral("Velorin.rbd"))) || !schema::createSchema(db_))
        std::abort();
    fill(options);
    globalsModule::resetToDefaults();
    // The global keeps the address of this object's member, so the School must live as long as
    // anything reads through it. The reset comes first so that the values set here are the ones
    // that stay.
    globalsModule::KurseDB = &db_;
    globalsModule::selectYearGroup(yearGroupName(YearGroups - 1), 2016, 1);
    if (options.courseListContext) {
        globalsModule::selectWorkingArea(1);
        // The global list of names counts from 1: index 1 holds "S00" and index 60 holds "S59".
        for (int s = 0; s < SubjectCount; ++s)
            globalsModule::faechernamNgk[s + 1] = subjectCode(s);
        globalsModule::FachanzahlNgk = SubjectCount;
    }
}

void School::writeLomar(const QString &path, int studentsPerYearGroup) const
{
    platform::Database lomar;
    if (!lomar.create(path) || !schema::createSchema(lomar))
        std::abort();
    lomar.begin();
    int course = 0;
    // A braced list is evaluated left to right, so the teacher code sees the number just
    // increased: course 1 is taught by "L1", course 2 by "L2".
    for (const char *subject : {"Deu", "Mat"})
        lomar.insertRecord("Kurse", {{"KursNummer", ++course}, {"Jahrgang", "9"}, {"Stufe", "091"},
                                     {"FachKuerzel", subject}, {"LehrerKuerzel", QStringLiteral("L%1").arg(course)}});
    // Numbers start at 1 here, while "Jg 9" in the school starts at 1601 with the default size.
    // The two sides agree in names, not in student numbers.
    for (int i = 0; i < studentsPerYearGroup; ++i) {
        lomar.insertRecord("Schueler", {{"SchNummer", i + 1}, {"Name", Surnames[i % 8] + QString::number(i)},
                                        {"Vorname", QStringLiteral("Vorname%1").arg(i)}, {"Jahrgang", "Jg 9"}});
        for (const char *subject : {"D", "Mat"})
            lomar.insertRecord("Foerdern", {{"SchNummer", i + 1}, {"Fach", subject}});
        // Students with an even index get one course each, in turn: i = 0 gives course 1, i = 2
        // gives 1 + 2 / 2 = 2, i = 4 gives course 1 again.
        if (i % 2 == 0)
            lomar.insertRecord("KurseSch", {{"SchNummer", i + 1}, {"KursNummer", 1 + i % 4 / 2}, {"Kursart", "F"}});
    }
    if (!lomar.commit())
        std::abort();
}

void School::insert(const char *table, const platform::Columns &columns)
{
    db_.insertRecord(QLatin1String(table), columns);
}

void School::fill(const SchoolOptions &options)
{
    const int coursesPerYearGroup = SubjectCount * CoursesPerSubject;
    const int supportSubjectsFrom = SubjectCount - 10;
    db_.begin();
    for (int s = 0; s < SubjectCount; ++s)
        insert("Faecher", {{"FachNummer", s + 1}, {"FachKuerzel", subjectCode(s)},
                           {"FachName", QStringLiteral("Fach %1").arg(s)}, {"Fachart", "N"}});
    int studentNumber = 0;
    int courseNumber = 0;
    for (int g = 0; g < YearGroups; ++g) {
        const QString yearGroup = yearGroupName(g);
        for (int c = 0; c < ClassesPerYearGroup; ++c)
            insert("Klassen", {{"KlasseKurz", className(g, c)}, {"KlasseID", QString(QChar('a' + c))},
                               {"Jahrgang", yearGroup}});
        // The first course number of this year group: 1, 301, 601 and so on. It must be taken
        // before the loop below advances the counter.
        const int firstCourse = courseNumber + 1;
        for (int s = 0; s < SubjectCount; ++s) {
            const bool support = options.studentRecords && s >= supportSubjectsFrom;
            for (int k = 0; k < CoursesPerSubject; ++k) {
                platform::Columns course{{"KursNummer", ++courseNumber}, {"Jahrgang", yearGroup}, {"Stufe", HalfYear},
                                         {"KursArt", support ? "F" : "N"}, {"FachKuerzel", subjectCode(s)},
                                         {"KursNr", QString::number(k + 1)}, {"LehrerKuerzel", QStringLiteral("L%1").arg(k)}};
                if (options.courseListContext)
                    course += platform::Columns{{"KursKlass", QString(26, QLatin1Char('0'))}};
                if (options.studentRecords)
                    course += platform::Columns{{"KursOrt", "Raum 1"}, {"KursZeit", "13:30"}, {"KursTag", "Mo"}};
                insert("Kurse", course);
            }
        }
        for (int i = 0; i < options.studentsPerYearGroup; ++i) {
            ++studentNumber;
            platform::Columns student{{"SchNummer", studentNumber}, {"Name", Surnames[i % 8] + QString::number(i)},
                                      {"Vorname", QStringLiteral("Vorname%1").arg(i)}, {"Jahrgang", yearGroup},
                                      {"SchJahrgang", QString::number(5 + g)},
                                      {"Klasse", className(g, i % ClassesPerYearGroup)}};
            if (options.studentRecords)
                student += platform::Columns{{"Gebtag", "14.03.2005"}, {"Notiz", "Notiz"}};
            insert("Schueler", student);
            for (int a = 0; a < CoursesPerStudent; ++a) {
                // For one student the offsets are 31 apart before the wrap at 300, and ten of them
                // span only 279, so no course repeats. For i = 3, a = 2 the offset is 21 + 62 =
                // 83, the fourth course of "S16".
                const int offset = (i * 7 + a * 31) % coursesPerYearGroup;
                // Offsets from 50 * 5 = 250 belong to the last ten subjects, so an assignment gets
                // the same kind as its course above.
                const bool support = options.studentRecords && offset >= supportSubjectsFrom * CoursesPerSubject;
                insert("KurseSch", {{"Jahrgang", yearGroup}, {"SchNummer", studentNumber},
                                    {"KursNummer", firstCourse + offset}, {"Kursart", support ? "F" : "N"},
                                    {"Stufe", HalfYear}});
            }
            if (options.studentRecords) {
                for (const char *subject : {"Deu", "Mat"})
                    insert("Foerdern", {{"SchNummer", studentNumber}, {"Jahrgang", yearGroup}, {"Stufe", HalfYear},
                                        {"Fach", subject}, {"Lehrer", "MEI"}});
            }
        }
    }
    if (!db_.commit())
        std::abort();
}

} // namespace fixture
