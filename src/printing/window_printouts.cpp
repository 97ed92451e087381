/*
 * Turns the choices of the print window into printouts, function objects that draw when they are
 * called and not when they are built. Each function here captures its arguments by value, so a
 * printout stays usable after the caller's lists are gone and can be run again with the same
 * settings. Printouts made per course or class go through forEach(); the others call a single
 * drawing function.
 */
#include "printing/window_printouts.h"

#include "printing/class_teacher_table.h"
#include "printing/course_overview.h"
#include "printing/course_student_overview.h"
#include "printing/letters.h"
#include "printing/name_list.h"
#include "printing/participant_list.h"
#include "printing/telephone_chain.h"

namespace windowprintouts {

namespace {

using OnePrintout = std::function<void(Drucken1::PageSurface &g, double width, double height, int item)>;

// One printout per item, each starting on a page of its own.
Drucken1::Printout forEach(const QList<int> &items, const OnePrintout &draw)
{
    return [items, draw](Drucken1::PageSurface &g, double width, double height) {
        QList<std::function<void(Drucken1::PageSurface &)>> printouts;
        // The item is copied because the loop variable changes, while `draw` is captured by
        // reference and lives in the enclosing printout. These inner functions must therefore not
        // be kept beyond it.
        for (int item : items)
            printouts << [&draw, width, height, item](Drucken1::PageSurface &surface) { draw(surface, width, height, item); };
        Drucken1::drawInSequence(g, width, height, printouts);
    };
}

} // namespace

Drucken1::Printout participantLists(const PrintRun &run, const QList<int> &courses, int lineSpacing,
                                    const QString &endText)
{
    return forEach(courses, [run, lineSpacing, endText](Drucken1::PageSurface &g, double w, double h, int course) {
        Ausdrucke::Teilnehmer(g, run, w, h, course, lineSpacing, endText);
    });
}

Drucken1::Printout nameLists(const PrintRun &run, const QList<int> &courses, int lineSpacing, const QString &endText)
{
    return forEach(courses, [run, lineSpacing, endText](Drucken1::PageSurface &g, double w, double h, int course) {
        Drucken::NamenslisteEinfach(g, run, w, h, course, lineSpacing, endText);
    });
}

Drucken1::Printout telephoneChains(const PrintRun &run, const QList<int> &courses, bool withTelephone)
{
    return forEach(courses, [run, withTelephone](Drucken1::PageSurface &g, double w, double h, int course) {
        Drucken::Telefk(g, run, w, h, course, withTelephone);
    });
}

Drucken1::Printout courseStudentOverview(const PrintRun &run, const QString &order, const QList<int> &selectedCourses,
                                         const QList<int> &classIndexes)
{
    Drucken::CourseOverviewOrder base;
    base.order = order;
    base.selectedCourses = selectedCourses;
    // The order is compared without regard to case. For an order other than "Klassen" the class
    // indexes are ignored and one overview is drawn.
    if (order.compare(QLatin1String("Klassen"), Qt::CaseInsensitive) != 0)
        return [run, base](Drucken1::PageSurface &g, double w, double h) { Drucken::KursUeb(g, run, w, h, base); };
    return forEach(classIndexes, [run, base](Drucken1::PageSurface &g, double w, double h, int classIndex) {
        // The captured `base` is const inside the lambda, so each class sets its index in a copy
        // of its own.
        Drucken::CourseOverviewOrder order = base;
        order.classIndex = classIndex;
        Drucken::KursUeb(g, run, w, h, order);
    });
}

Drucken1::Printout classTeacherTable(const PrintRun &run)
{
    return [run](Drucken1::PageSurface &g, double w, double h) { Drucken::UntVert(g, run, w, h); };
}

Drucken1::Printout courseCounts(const PrintRun &run)
{
    return [run](Drucken1::PageSurface &g, double w, double h) {
        // The page is set up here before drawKurse(), unlike in the other printouts, which call
        // their drawing function directly.
        Drucken1::SeiteEinrichten(g, w, h);
        Ausdrucke::drawKurse(g, run, w, h, QStringLiteral("FachKuerzel"));
    };
}

Drucken1::Printout letters(const PrintRun &run, const QList<int> &students, bool support, const QString &startDate,
                           const QString &endText)
{
    // The whole student list goes to Mitteilung() in one call instead of through forEach(). The
    // option values are matched by position, so their order must follow LetterOptions.
    return [run, students, options = Drucken::LetterOptions{support, startDate, endText}](Drucken1::PageSurface &g, double w,
                                                                                           double h) {
        Drucken::Mitteilung(g, run, w, h, students, options);
    };
}

} // namespace windowprintouts
