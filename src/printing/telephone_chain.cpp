/*
 * Draws the telephone chain of a course as a binary tree growing from left to right. Telefk()
 * loads and sorts the members, cuts them into runs of ChainBoxes and gives each run a page with
 * its own heading and tree. The Levels table places the boxes and their texts, while drawLinks()
 * holds the matching line positions as plain numbers. Both work from the same reference y, so a
 * change to one needs the same change in the other.
 */
#include "printing/telephone_chain.h"

#include "core/globals.h"
#include "core/name_lookups.h"

#include <cmath>

namespace Drucken {

namespace {

using Drucken1::PageSurface;

// One level of the tree: its boxes' x span and, for the box at position j of the level, the
// reference y f and the box's top, bottom and baselines relative to it.
struct Level {
    int first;              // number of the level's first box
    int count;
    double left, right;
    double step, offset;    // f = step × j + offset
    double top, bottom, name, telephone;
};

// Box k leads to boxes 2k and 2k + 1, so the number of a level's first box equals its count. On
// the second level f is 420 and 760, which puts box 2 between y 247.5 and 280.
const Level Levels[] = {
    {1, 1, 20, 138, 0, 0, 415, 447, 427, 441},
    {2, 2, 80, 198, 340, 80, -172.5, -140, -160.5, -146.5},
    {4, 4, 156, 274, 170, 80, -82.5, -50, -72.5, -58.5},
    {8, 8, 294, 412, 85, 80, -40, -7.5, -30, -16},
    {16, 16, 432, 550, 42.5, 80, -17.5, 15, -7.5, 6.5},
};

double referenceY(const Level &level, int j)
{
    // The single root box has absolute positions in the table, so nothing is added to them.
    if (level.first == 1)
        return 0;
    const double f = level.step * j + level.offset;
    // The last level drops the half points: its first box has f = 122.5 and is drawn from 122.
    return level.first == 16 ? std::trunc(f) : f;
}

void drawBox(PageSurface &g, double left, double right, double top, double bottom)
{
    using Drucken1::drawline1;
    drawline1(g, left, top, right, top);
    drawline1(g, left, bottom, right, bottom);
    drawline1(g, left, top, left, bottom);
    drawline1(g, right, top, right, bottom);
}

void drawLinks(PageSurface &g, int levelIndex, double f)
{
    using Drucken1::drawline1;
    switch (levelIndex) {
    case 0:
        drawline1(g, 70, 265, 70, 415);
        drawline1(g, 70, 447, 70, 605);
        break;
    case 1:
        // Meets the end of the root's line: f = 420 gives 265 and f = 760 gives 605, the two ends
        // drawn in case 0.
        drawline1(g, 70, f - 155, 80, f - 155);
        // The upper line ends at f - 235, which is 185 for box 2; box 4 has f = 250 and starts its
        // link at 250 - 65, the same height.
        drawline1(g, 146, f - 235, 146, f - 173);
        drawline1(g, 146, f - 139.5, 146, f - 65);
        break;
    case 2:
        drawline1(g, 146, f - 65, 156, f - 65);
        drawline1(g, 274, f - 65, 284, f - 65);
        drawline1(g, 284, f - 107.5, 284, f - 22.5);
        break;
    case 3:
        drawline1(g, 284, f - 22.5, 294, f - 22.5);
        drawline1(g, 412, f - 22.5, 422, f - 22.5);
        drawline1(g, 422, f - 42.5, 422, f);
        break;
    default:
        drawline1(g, 422, f, 432, f);
        break;
    }
}

void drawHeading(PageSurface &g, const PrintRun &run, const printdata::Course &course, const QString &subjectName,
                 double pageWidth)
{
    using namespace Drucken1;
    Texteigenschaft(g);
    g.graphics().setBold(true);
    setSize(g, globalsModule::FontSize + 4);
    QString title;
    // The kind is tested before the subject, so a research subject in a course of another kind is
    // still headed "Förderkurs".
    if (run.context.kind != QLatin1String("N"))
        title = QStringLiteral("Förderkurs ") + subjectName;
    else if (printdata::isResearchCourse(subjectName))
        title = QStringLiteral("Forscherkurs ") + printdata::researchName(subjectName);
    else
        title = QStringLiteral("Kurs ") + subjectName;
    drawstring1(g, title, 50, 44);
    RightPrinting1(g, pageWidth - 50, 44, QStringLiteral("Telefonkette"));
    RightPrinting1(g, pageWidth - 50, 60, QStringLiteral("Stand ") + run.todayText());
    drawstring1(g, course.teacher, 50, 60);
    setSize(g, globalsModule::FontSize);
    g.graphics().setBold(false);
    drawline1(g, 45, 75, 550, 75);
}

// One tree with up to 31 members, box k holding members[k - 1].
void drawTree(PageSurface &g, const QList<printdata::Member> &members, bool withTelephone)
{
    using namespace Drucken1;
    setSize(g, 9);
    // Boxes and links are drawn for all 31 places, even where no member follows, and before bold
    // is switched on for the texts.
    for (int levelIndex = 0; levelIndex < 5; ++levelIndex) {
        const Level &level = Levels[levelIndex];
        for (int j = 1; j <= level.count; ++j) {
            const double f = referenceY(level, j);
            drawBox(g, level.left, level.right, f + level.top, f + level.bottom);
            drawLinks(g, levelIndex, f);
        }
    }
    g.graphics().setBold(true);
    for (const Level &level : Levels) {
        for (int j = 1; j <= level.count; ++j) {
            // Boxes count from 1 and the list from 0: the third box of the level starting at 4 is
            // box 6 and shows members.at(5).
            const int box = level.first + j - 1;
            const double f = referenceY(level, j);
            if (box > members.size()) {
                CntrPrinting1(g, level.left, level.right, f + level.name, QStringLiteral(" "));
                continue;
            }
            const printdata::Member &member = members.at(box - 1);
            const QString name = member.fullName();
            // The name is split at its first comma and turned round, so "Muster, Anna" prints with
            // Anna in front. A name without a comma is printed as the surname alone.
            const qsizetype comma = name.indexOf(QLatin1Char(','));
            const QString surname = comma < 0 ? name : name.left(comma);
            const QString firstName = comma < 0 ? QString() : name.mid(comma + 1);
            CntrPrinting1(g, level.left, level.right, f + level.name, firstName + QLatin1Char(' ') + surname);
            if (withTelephone) {
                setSize(g, 12);
                CntrPrinting1(g, level.left, level.right, f + level.telephone, member.telephone);
                // Back to 9, or the names in the following boxes would print at the telephone
                // number's size.
                setSize(g, 9);
            }
        }
    }
    g.graphics().setBold(false);
}

} // namespace

void Telefk(PageSurface &g, const PrintRun &run, double pageWidth, double pageHeight, int courseNumber,
            bool withTelephone)
{
    Drucken1::SeiteEinrichten(g, pageWidth, pageHeight);
    // A course number without a record falls back to a default Course, and the page is still
    // printed.
    const printdata::Course course = printdata::course(run.db, courseNumber).value_or(printdata::Course{});
    const QString subjectName = globalsModule::Fachname(run.db, course.subject);
    QList<printdata::Member> members = printdata::members(run.db, courseNumber);
    printdata::sortMembers(members, &printdata::Member::fullName);
    int start = 0;
    // A course without members gets one tree of empty boxes. With 40 members the second page holds
    // the last 9; exactly 31 stay on one page.
    do {
        if (start > 0)
            Drucken1::neueSeite(g, pageWidth, pageHeight);
        drawHeading(g, run, course, subjectName, pageWidth);
        drawTree(g, members.mid(start, ChainBoxes), withTelephone);
        start += ChainBoxes;
    } while (start < members.size());
}

} // namespace Drucken
