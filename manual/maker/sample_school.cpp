/*
 * Fills a new database with a small invented school. The constant tables hold the subjects,
 * teachers, courses and names, and writeSampleSchool turns them into records within one
 * transaction. Records refer to each other by the year group's text, by subject and teacher codes
 * and by course numbers, so a change in one table has to be followed in the others. Students'
 * classes, birthdays and courses are computed from their position in the name list, so every run
 * gives the same school.
 */
#include "sample_school.h"

#include "core/context_rules.h"
#include "platform/database.h"

#include <QStringList>

namespace manual {

namespace {

// This text joins year group, classes, courses, students and course choices. ProgramSession
// searches the start window's list for the same words, so both places must change together.
const QString YearGroup = QStringLiteral("Jg 9");

// Codes and kinds are read as Latin-1 and names as UTF-8, so an umlaut may stand in a name but not
// in a code.
struct Subject {
    const char *code, *name, *kind;
};
const Subject Subjects[] = {
    {"Deu", "Deutsch", "N"},     {"Mat", "Mathematik", "N"}, {"Eng", "Englisch", "N"}, {"Inf", "Informatik", "N"},
    {"Kun", "Kunst", "N"},       {"Mus", "Musik", "N"},      {"The", "Theater", "N"},  {"Spo", "Sport", "N"},
    {"Les", "Lesetraining", "F"}, {"Rec", "Rechentraining", "F"},
};

struct Teacher {
    const char *code, *salutation, *surname, *firstName;
};
// The order matters: the position gives the teacher's number and also picks the class tutors.
const Teacher Teachers[] = {
    {"BER", "Frau", "Berger", "Anna"}, {"KLE", "Herr", "Klein", "Jonas"},  {"SOM", "Frau", "Sommer", "Lea"},
    {"WIN", "Herr", "Winter", "Paul"}, {"LAN", "Frau", "Lang", "Marie"},
};

// The subject code and teacher code must occur in the tables above, and the kind must be the one
// its subject has. Only the place is read as UTF-8; the other texts have to stay plain ASCII.
struct Course {
    int number;
    const char *kind, *code, *teacher, *place, *day, *time;
};
// The numbers are written out because the students' choices compute them: kind N must keep 1 to 4
// and kind F 5 and 6, without gaps.
const Course Courses[] = {
    {1, "N", "Inf", "WIN", "Raum 12", "Mo", "13:30"}, {2, "N", "Kun", "SOM", "Atelier", "Mo", "13:30"},
    {3, "N", "Mus", "LAN", "Musiksaal", "Di", "13:30"}, {4, "N", "The", "BER", "Aula", "Di", "13:30"},
    {5, "F", "Les", "BER", "Raum 3", "Do", "7:45"},    {6, "F", "Rec", "KLE", "Raum 4", "Do", "7:45"},
};

const char *const Surnames[] = {"Albers", "Brandt",  "Celik",   "Dahl",   "Engel",  "Fischer", "Graf",   "Hoffmann",
                                "Ivanov", "Jansen",  "Krüger",  "Lorenz", "Meyer",  "Nowak",   "Otto",   "Peters",
                                "Quast",  "Roth",    "Schulz",  "Thiel",  "Ulrich", "Vogel",   "Weber",  "Yilmaz"};
// Paired with the surnames by position, so it needs at least as many entries. Girls' and boys'
// names take turns, since the student's sex is derived from an even or odd position.
const char *const FirstNames[] = {"Mia",  "Ben",   "Emilia", "Finn",  "Hanna", "Jonas", "Lena",  "Luca",
                                  "Marie", "Noah", "Sophie", "Elias", "Clara", "Paul",  "Ida",   "Leon",
                                  "Greta", "Emil", "Lina",   "Anton", "Frieda", "Karl", "Maja",  "Levi"};

} // namespace

// Expects the tables to exist and to be empty, as the record numbers start again from 1 at each
// call.
bool writeSampleSchool(platform::Database &db)
{
    // Courses and course choices carry this same key, which ties a choice to the half-year of its
    // course.
    const QString halfYear = globalsModule::halfYearKey(SampleStartYear, 1);
    db.begin();
    db.insertRecord(QStringLiteral("Schule"), {{QStringLiteral("SchuleNummer"), 1},
                                               {QStringLiteral("Schule"), QStringLiteral("Gesamtschule am Lindenhof")},
                                               {QStringLiteral("SchuleKurz"), QStringLiteral("GSL")},
                                               {QStringLiteral("SchuleOrt"), QStringLiteral("Musterstadt")}});
    // The two lists name the subject codes that have a course of kind F or N in the course table;
    // a new course subject belongs here as well.
    db.insertRecord(QStringLiteral("Jahrgaenge"), {{QStringLiteral("JahrgNummer"), 1},
                                                   {QStringLiteral("Jahrgang"), YearGroup},
                                                   {QStringLiteral("Jahr"), QString::number(SampleStartYear)},
                                                   {QStringLiteral("JahrgFaecherF"), QStringLiteral("Les,Rec")},
                                                   {QStringLiteral("JahrgFaecherN"), QStringLiteral("Inf,Kun,Mus,The")}});
    int number = 0;
    for (const char *letter : {"a", "b", "c"}) {
        // Counted up before its use as an index, so the tutors are the second to fourth teachers:
        // 9a gets KLE, 9b SOM and 9c WIN.
        ++number;
        db.insertRecord(QStringLiteral("Klassen"), {{QStringLiteral("KlassNummer"), number},
                                                    {QStringLiteral("KlasseKurz"), QStringLiteral("9") + QLatin1String(letter)},
                                                    {QStringLiteral("KlasseID"), QString::fromLatin1(letter)},
                                                    {QStringLiteral("Jahrgang"), YearGroup},
                                                    {QStringLiteral("Tutor"), QString::fromLatin1(Teachers[number].code)}});
    }
    number = 0;
    for (const Subject &s : Subjects)
        db.insertRecord(QStringLiteral("Faecher"), {{QStringLiteral("FachNummer"), ++number},
                                                    {QStringLiteral("FachName"), QString::fromUtf8(s.name)},
                                                    {QStringLiteral("FachKuerzel"), QString::fromLatin1(s.code)},
                                                    {QStringLiteral("Fachart"), QString::fromLatin1(s.kind)}});
    number = 0;
    for (const Teacher &t : Teachers)
        db.insertRecord(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerNummer"), ++number},
                                                   {QStringLiteral("LehrerKuerzel"), QString::fromLatin1(t.code)},
                                                   {QStringLiteral("LehrerAnrede"), QString::fromLatin1(t.salutation)},
                                                   {QStringLiteral("LehrerName"), QString::fromUtf8(t.surname)},
                                                   {QStringLiteral("LehrerVorName"), QString::fromUtf8(t.firstName)}});
    for (const Course &c : Courses)
        db.insertRecord(QStringLiteral("Kurse"), {{QStringLiteral("KursNummer"), c.number},
                                                  {QStringLiteral("Jahrgang"), YearGroup},
                                                  {QStringLiteral("Stufe"), halfYear},
                                                  {QStringLiteral("KursKlass"), QString(26, QLatin1Char('0'))},
                                                  {QStringLiteral("KursArt"), QString::fromLatin1(c.kind)},
                                                  {QStringLiteral("FachKuerzel"), QString::fromLatin1(c.code)},
                                                  {QStringLiteral("KursNr"), QStringLiteral("1")},
                                                  {QStringLiteral("LehrerKuerzel"), QString::fromLatin1(c.teacher)},
                                                  {QStringLiteral("KursOrt"), QString::fromUtf8(c.place)},
                                                  {QStringLiteral("KursTag"), QString::fromLatin1(c.day)},
                                                  {QStringLiteral("KursZeit"), QString::fromLatin1(c.time)}});
    // The surnames alone set the number of students, here 24.
    const int students = int(std::size(Surnames));
    for (int i = 0; i < students; ++i) {
        const int student = i + 1;
        // Everything but the names follows from the position. For i = 13 the student has number
        // 14, is "m", was born on 14.02.2011 and is in class 9b, since 13 % 3 is 1. Days never
        // pass 28, so each date exists in any month.
        db.insertRecord(QStringLiteral("Schueler"),
                        {{QStringLiteral("SchNummer"), student},
                         {QStringLiteral("Vorname"), QString::fromUtf8(FirstNames[i])},
                         {QStringLiteral("Name"), QString::fromUtf8(Surnames[i])},
                         {QStringLiteral("Geschl"), i % 2 ? QStringLiteral("m") : QStringLiteral("w")},
                         {QStringLiteral("Gebtag"), QStringLiteral("%1.%2.2011").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0'))},
                         {QStringLiteral("SchJahrgang"), QStringLiteral("9")},
                         {QStringLiteral("Jahrgang"), YearGroup},
                         {QStringLiteral("Klasse"), QStringLiteral("9") + QChar(u'a' + i % 3)}});
        // The kind is stored with the choice as well, so the caller must pass the one that belongs
        // to the course number.
        const auto assign = [&](int course, const char *kind) {
            db.insertRecord(QStringLiteral("KurseSch"), {{QStringLiteral("Jahrgang"), YearGroup},
                                                         {QStringLiteral("SchNummer"), student},
                                                         {QStringLiteral("KursNummer"), course},
                                                         {QStringLiteral("Kursart"), QString::fromLatin1(kind)},
                                                         {QStringLiteral("Stufe"), halfYear}});
        };
        // Deals the students out over courses 1 to 4 in turn, six to each. As classes change in
        // steps of three and courses in steps of four, each course gets two students from each
        // class.
        assign(1 + i % 4, "N");
        // Every fifth student also takes a course of kind F: positions 0, 10 and 20 go to course
        // 5, positions 5 and 15 to course 6. These meet on Thursday, so they do not collide with
        // the courses on Monday and Tuesday.
        if (i % 5 == 0)
            assign(5 + i % 2, "F");
    }
    return db.commit();
}

} // namespace manual
