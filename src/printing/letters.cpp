/*
 * Prints one notification letter per selected student, at most two to a page. Mitteilung() first
 * reads the school, the students and their courses for the whole selection, then walks the student
 * numbers in the given order. For each one letterHeight() predicts the space needed, the loop
 * chooses the upper place, the lower place or a new page, and drawLetter() draws downwards from
 * there. Prediction and drawing must agree, because drawLetter() reports no end position back.
 */
#include "printing/letters.h"

#include "core/globals.h"
#include "core/name_lookups.h"
#include "core/text_helpers.h"
#include "platform/database.h"

namespace Drucken {

namespace {

using Drucken1::PageSurface;

// This is both the start of the lower letter and the limit for the upper one: a letter starting at
// 20 may be at most 420 high if another is to follow on the page.
constexpr double SecondLetterTop = 440;

struct Student {
    QString firstName;
    QString surname;
    QString schoolClass;
};

// Rows are asked for in rowid order and the first one met for a number is kept, so a later
// duplicate does not replace it. A number without a row is absent from the result.
QHash<int, Student> readStudents(platform::Database &db, const QList<int> &numbers)
{
    QHash<int, Student> students;
    printdata::selectIn(db, QStringLiteral("SELECT rowid, SchNummer, Vorname, Name, Klasse FROM Schueler WHERE SchNummer IN "),
                        {}, numbers, QStringLiteral(" ORDER BY rowid"), [&students](const platform::RecordSet &row) {
                            const int number = int(row.integer(QStringLiteral("SchNummer")));
                            if (!students.contains(number))
                                students.insert(number, {row.text(QStringLiteral("Vorname")), row.text(QStringLiteral("Name")),
                                                         row.text(QStringLiteral("Klasse"))});
                        });
    return students;
}

// Each student's courses of the kind in the half-year, in the order of their assignments.
QHash<int, QList<printdata::Course>> readCourses(platform::Database &db, const QList<int> &numbers, const QString &kind,
                                                 const QString &halfYearKey)
{
    QHash<int, QList<printdata::Course>> courses;
    // The subquery picks a single Kurse row per assignment; without it a course number stored
    // twice would list the course twice and make the letter higher. An assignment whose course
    // does not exist yields no row. The bound values must stay in the order of the placeholders,
    // first Kursart, then Stufe.
    printdata::selectIn(db,
                        QStringLiteral("SELECT s.SchNummer AS Schueler, c.* FROM KurseSch s JOIN Kurse c ON c.rowid = "
                                       "(SELECT MIN(rowid) FROM Kurse WHERE KursNummer = s.KursNummer) "
                                       "WHERE s.Kursart = ? AND s.Stufe = ? AND s.SchNummer IN "),
                        {kind, halfYearKey}, numbers, QStringLiteral(" ORDER BY s.rowid"),
                        [&courses](const platform::RecordSet &row) {
                            courses[int(row.integer(QStringLiteral("Schueler")))].append(storedCourseOf(row));
                        });
    return courses;
}

// The height of a letter from its first line to below its last.
double letterHeight(int courseRows, const LetterOptions &options)
{
    // 174 is the sum of the fixed steps in drawLetter(): 40 + 18 + 18 + 40 + 20 + 20 before the
    // course rows and 18 after them. The 72 stand for the 20 + 40 + 12 of the signatures. Three
    // courses with support and an end text make 174 + 54 + 72 + 40 + 10 = 350.
    double height = 174 + 18.0 * courseRows;
    if (options.support)
        height += 72;
    if (!options.endText.isEmpty())
        height += 40;
    return height + 10;
}

// Works on its own copy of y. A changed step here needs the same change in letterHeight(), or the
// next letter is placed wrongly. `support` is tested before `project` in each choice, so a support
// letter keeps its wording during a project week.
void drawLetter(PageSurface &g, const PrintRun &run, const QString &school, const Student &student,
                const QList<printdata::Course> &courses, const LetterOptions &options, double y)
{
    using namespace Drucken1;
    const int size = globalsModule::FontSize;
    const bool project = run.context.projectWeek;
    globalsModule::SubjectNames names(run.db);

    setSize(g, size);
    drawstring1(g, school, 40, y);
    RightPrinting1(g, 540, y, run.todayText());
    y += 40;
    g.graphics().setBold(true);
    setSize(g, 14);
    CntrPrinting1(g, 40, 540, y,
                  options.support ? QStringLiteral("Mitteilung über Förderunterricht")
                  : project       ? QStringLiteral("Mitteilung über Projektkurse")
                                  : QStringLiteral("Mitteilung über Neigungskurse"));
    g.graphics().setBold(false);
    y += 18;
    CntrPrinting1(g, 40, 540, y, QStringLiteral("für ") + student.firstName + QLatin1Char(' ') + student.surname);
    y += 18;
    setSize(g, size);
    CntrPrinting1(g, 40, 540, y, QStringLiteral("Klasse ") + student.schoolClass);
    y += 40;
    setSize(g, 12);
    CntrPrinting1(g, 40, 540, y,
                  student.firstName
                      + (options.support ? QStringLiteral(" ist für folgenden Förderunterricht vorgesehen: ")
                         : project       ? QStringLiteral(" ist für folgendes Projekt vorgesehen: ")
                                         : QStringLiteral(" ist für folgende Neigungskurse vorgesehen: ")));
    y += 20;
    drawstring1(g, options.support ? QStringLiteral("Fach") : QStringLiteral("Kurs"), 40, y);
    drawstring1(g, QStringLiteral("Ort"), 330, y);
    drawstring1(g, QStringLiteral("Tag"), 430, y);
    drawstring1(g, QStringLiteral("Zeit"), 510, y);
    drawline1(g, 40, y + 2, 540, y + 2);
    y += 20;
    for (const printdata::Course &course : courses) {
        // Subject code and label have just the 50 units up to the name at 90 and are set in size
        // 9; the usual size returns for the rest of the row.
        setSize(g, 9);
        drawstring1(g, course.subject + QLatin1Char(' ') + course.label, 40, y);
        setSize(g, size);
        const QString name = names.name(course.subject);
        SpacePrinting1(g, 90, y, 110,
                       printdata::isResearchCourse(name) ? QStringLiteral("Forscherkurs ") + printdata::researchName(name)
                                                         : name);
        SpacePrinting1(g, 200, y, 130, course.extra);
        SpacePrinting1(g, 330, y, 120, course.place);
        SpacePrinting1(g, 430, y, 80, globalsModule::Tag(course.day));
        drawstring1(g, course.time, 510, y);
        y += 18;
    }
    y += 18;
    // Needed even though each row restores the size: without courses the 12 of the introductory
    // sentence would carry over to the lines below.
    setSize(g, size);
    // A project letter has no start line, but its space stays reserved, since letterHeight() does
    // not tell projects apart.
    if (options.support)
        drawstring1(g, QStringLiteral("Beginn der Förderung: ") + options.startDate, 40, y);
    else if (!project)
        drawstring1(g, QStringLiteral("Beginn der Kurse: ") + options.startDate, 40, y);
    if (options.support) {
        y += 20;
        drawstring1(g, QStringLiteral("Wir sind mit der Fördermaßnahme einverstanden."), 40, y);
        y += 40;
        drawline1(g, 40, y, 180, y);
        drawline1(g, 370, y, 540, y);
        y += 12;
        CntrPrinting1(g, 40, 180, y, QStringLiteral("Schüler/in"));
        CntrPrinting1(g, 370, 510, y, QStringLiteral("Eltern"));
    }
    // y is not moved on here; letterHeight() accounts for these 40 units itself.
    if (!options.endText.isEmpty())
        drawstring1(g, options.endText, 40, y + 40);
}

} // namespace

void Mitteilung(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, const QList<int> &students,
                const LetterOptions &options)
{
    using namespace Drucken1;
    // Project letters also read kind "N"; projectWeek changes their wording, not the selection of
    // courses.
    const QString kind = options.support ? QStringLiteral("F") : QStringLiteral("N");
    SeiteEinrichten(g, pageWidth, pageHeight);
    Texteigenschaft(g);
    const auto schoolRows = run.db.select(QStringLiteral("SELECT rowid, Schule FROM Schule"));
    // Without a result or a row the school name stays empty and the letters are printed all the
    // same.
    const QString school = schoolRows && !schoolRows->eof() ? schoolRows->text(2) : QString();
    const QHash<int, Student> rows = readStudents(run.db, students);
    const QHash<int, QList<printdata::Course>> courses = readCourses(run.db, students, kind, run.context.halfYearKey);

    // y holds the end of the previous letter. pageUsed keeps the first letter from asking for a
    // new page.
    double y = 20;
    bool pageUsed = false;
    for (int number : students) {
        const QList<printdata::Course> own = courses.value(number);
        const double height = letterHeight(int(own.size()), options);
        // Take letters 350 high: the first runs from 20 to 370, the second goes to 440 if 790 is
        // still above the foot margin, and the third finds y at 441 and starts a new page.
        if (pageUsed) {
            // The second letter of a page starts at 440, unless the first reaches there or it
            // would run past the foot.
            if (y <= SecondLetterTop && SecondLetterTop + height <= pageHeight - Drucken1::FootMargin) {
                y = SecondLetterTop;
            } else {
                neueSeite(g, pageWidth, pageHeight);
                y = 20;
            }
        }
        // A number without a student row gets an empty Student, so its letter appears with blank
        // name and class. A student without courses gets the table head with no rows.
        drawLetter(g, run, school, rows.value(number), own, options, y);
        y += height;
        pageUsed = true;
        // The value set here is a marker and not a drawing position: 441 fails the test against
        // SecondLetterTop in the next round, which leaves only the new page.
        if (y > SecondLetterTop) {
            // This letter filled the page (a first letter reaching the second's place, or a
            // second letter): the next one starts a new page.
            y = SecondLetterTop + 1;
        }
    }
}

} // namespace Drucken
