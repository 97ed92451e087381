/*
 * Checks the printed lists of subjects, teachers, abbreviations and courses. Some drawing
 * functions expect a page that is already set up and go through started(); the others are recorded
 * directly and have to begin their own. The tests compare whole printouts with golden files and
 * count texts to check sorting, the split into two blocks and page breaks. The last test reaches
 * the lists by way of printoutOfKind(), which maps a number to a printout.
 */
#include "print_fixture.h"

#include "printing/master_data_lists.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class MasterDataListsTest : public PrintTest {
protected:
    // The lists that draw on the page their caller started get one started here.
    QStringList started(const std::function<void(Drucken1::PageSurface &g)> &list)
    {
        return record([&](Drucken1::PageSurface &g) {
            // The page must be set up before the list draws, since these lists leave that step to
            // their caller.
            Drucken1::SeiteEinrichten(g, PageWidth, PageHeight);
            list(g);
        });
    }

    // The teachers come on top of the fixture's three: ALB, BRN and CEL. Three padded digits, T000
    // to T159, make the order by text equal to the order by number, and "T1" can't be confused
    // with "T10".
    void addTeachers(int count)
    {
        school.db().begin();
        for (int index = 0; index < count; ++index)
            school.insert(QStringLiteral("Lehrer"), {{QStringLiteral("LehrerKuerzel"), QStringLiteral("T%1").arg(index, 3, 10, QLatin1Char('0'))},
                                                     {QStringLiteral("LehrerAnrede"), QStringLiteral("Frau")},
                                                     {QStringLiteral("LehrerName"), QStringLiteral("Name%1").arg(index, 3, 10, QLatin1Char('0'))},
                                                     {QStringLiteral("LehrerVorName"), QStringLiteral("Vera")}});
        school.db().commit();
    }
};

TEST_F(MasterDataListsTest, AllSubjectsByCodeMatchGolden)
{
    const QStringList calls = started([this](Drucken1::PageSurface &g) {
        LeFaKlaKu::drawF(g, run(), PageWidth, PageHeight, QStringLiteral("Fachkürzel"));
    });
    expectGolden(QStringLiteral("subjects_all"), calls);
    const QStringList texts = textsOf(calls);
    // indexOf() with an expression has to match the whole entry, and an entry also holds position
    // and font; hence the .* on both sides.
    EXPECT_LT(texts.indexOf(QRegularExpression(".*\"Deu\".*")), texts.indexOf(QRegularExpression(".*\"Thr\".*")));
}

TEST_F(MasterDataListsTest, YearGroupSubjectsFollowTheWorkingAreasList)
{
    // The area alone decides here: the same call draws the elective subjects with Theater for area
    // 1 and the support subjects with Deutsch for area 2. The area must be set before the
    // recording starts.
    for (const int area : {1, 2}) {
        context.area = area;
        const QStringList texts = textsOf(started([this](Drucken1::PageSurface &g) {
            LeFaKlaKu::drawF3(g, run(), PageWidth, PageHeight);
        }));
        EXPECT_EQ(texts.filter(QStringLiteral("\"Deutsch\"")).size(), area == 2 ? 1 : 0);
        EXPECT_EQ(texts.filter(QStringLiteral("\"Theater\"")).size(), area == 1 ? 1 : 0);
        EXPECT_EQ(texts.filter(area == 1 ? QStringLiteral("\"Neigungskursbezeichnungen\"")
                                         : QStringLiteral("\"Fächer mit Förderbedarf\"")).size(), 1);
    }
}

TEST_F(MasterDataListsTest, TeachersInTwoBlocksOverSeveralPages)
{
    addTeachers(160);
    // drawL isn't wrapped in started(), so it has to set up its first page itself.
    const QStringList calls = record([this](Drucken1::PageSurface &g) {
        LeFaKlaKu::drawL(g, run(), PageWidth, PageHeight, QStringLiteral("Lehrerkürzel"));
    });
    expectGolden(QStringLiteral("teachers_pages"), calls);
    // 163 teachers: 82 lines; page 1 holds 77 (counters 0 to 76), the rest go to page 2.
    const qsizetype pageTwo = calls.indexOf(QStringLiteral("page 2"));
    ASSERT_GT(pageTwo, 0);
    EXPECT_EQ(textsOf(calls.mid(pageTwo)).filter(QStringLiteral("\"(Seite 2)\"")).size(), 1);
    // Five lines, 82 - 77, remain for page 2, and the column heading is repeated there over both
    // blocks.
    EXPECT_EQ(textsOf(calls.mid(pageTwo)).filter(QStringLiteral("\"Kürzel\"")).size(), 2);
    for (int index = 0; index < 160; ++index)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"T%1\"").arg(index, 3, 10, QLatin1Char('0'))).size(), 1);
}

TEST_F(MasterDataListsTest, FiveTeachersLeaveTheLastRightBlockEmpty)
{
    // With the fixture's three this makes five teachers on three lines. The blocks fill downwards,
    // not across: the left one takes three names at 80, 90 and 100, the right one two at 80 and
    // 90.
    addTeachers(2);
    const QStringList texts = textsOf(record([this](Drucken1::PageSurface &g) {
        LeFaKlaKu::drawL(g, run(), PageWidth, PageHeight, QStringLiteral("Namen"));
    }));
    // By surname: Albers, Brandt, Celik | Name000, Name001.
    EXPECT_EQ(texts.filter(QStringLiteral("text 40 80 \"ALB\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("text 260 80 \"T000\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("text 40 100 \"CEL\"")).size(), 1);
    // The third place on the right would be a sixth teacher, so nothing may be drawn there.
    EXPECT_TRUE(texts.filter(QStringLiteral("text 260 100")).isEmpty());
    EXPECT_EQ(texts.filter(QStringLiteral("\"Herr Dr.Brandt\"")).size(), 1);
}

TEST_F(MasterDataListsTest, CodesWithoutTeacherAreListedAlone)
{
    const QStringList texts = textsOf(record([this](Drucken1::PageSurface &g) {
        LeFaKlaKu::drawL(g, run(), PageWidth, PageHeight, QStringLiteral("Kürzel ohne Namen"));
    }));
    // XYZ is used by a course but belongs to none of the stored teachers. ALB has a name and must
    // therefore be missing.
    EXPECT_EQ(texts.filter(QStringLiteral("text 40 80 \"XYZ\"")).size(), 1);
    EXPECT_TRUE(texts.filter(QStringLiteral("\"ALB\"")).isEmpty());
}

TEST_F(MasterDataListsTest, AbbreviationAndCourseListsBreakWithoutAPageOfHeadsOnly)
{
    QList<QPair<QString, QString>> rows;
    for (int index = 0; index < 77; ++index)   // exactly one page limit + 1
        rows.append({QStringLiteral("A%1").arg(index), QStringLiteral("Fach %1").arg(index)});
    const QStringList abbreviations = record([&](Drucken1::PageSurface &g) {
        LeFaKlaKu::DrawF2(g, run(), PageWidth, PageHeight, rows);
    });
    // Row counters 0 to 76 just fit on page 1. A break made after a full page, without waiting for
    // a further row, would add a second page with nothing but headings.
    EXPECT_FALSE(abbreviations.contains(QStringLiteral("page 2")));
    // The second value is a teacher code this time, which drawK2 prints as "Frau Albers". With
    // this row the list has 78 entries: 71 stay on page 1 and 7 move to page 2.
    rows.append({QStringLiteral("Z"), QStringLiteral("ALB")});
    const QStringList courses = started([&](Drucken1::PageSurface &g) {
        LeFaKlaKu::drawK2(g, run(), PageWidth, PageHeight, rows);
    });
    expectGolden(QStringLiteral("course_list_pages"), courses);
    // The course list's limit is six rows fewer: 71 rows on page 1; every page has the title.
    const qsizetype pageTwo = courses.indexOf(QStringLiteral("page 2"));
    ASSERT_GT(pageTwo, 0);
    // Two texts of the heading and two for each of the 71 rows make 144.
    EXPECT_EQ(textsOf(courses.mid(0, pageTwo)).size(), 2 + 71 * 2);
    EXPECT_EQ(textsOf(courses.mid(pageTwo)).filter(QStringLiteral("\"Neigungskurse - Jahrgang 9\"")).size(), 1);
    EXPECT_EQ(textsOf(courses).filter(QStringLiteral("\"Frau Albers\"")).size(), 1);
}

TEST_F(MasterDataListsTest, EachButtonKindDrawsItsList)
{
    // One set of inputs serves all kinds: the sort orders for subjects, teachers and courses, then
    // the abbreviation rows and the course rows.
    const LeFaKlaKu::ListInputs inputs{QStringLiteral("Fachname"), QStringLiteral("Namen"), QStringLiteral("Lehrerkürzel"),
                                       {{QStringLiteral("Thr"), QStringLiteral("Theater")}},
                                       {{QStringLiteral("Theater 1"), QStringLiteral("ALB")}}};
    // The titles carry their quotation marks, so a hit means the complete text and not a part of a
    // longer one. Kind 4 is left out because it has no printout.
    const QList<QPair<int, QString>> kinds = {{1, "\"Lehrerkürzel\""},         {2, "\"Neigungskursbezeichnungen\""},
                                              {3, "\"Neigungskursbezeichnungen\""}, {5, "\"Neigungskurse  - Schuljahr 2016/2017\""},
                                              {6, "\"Neigungskurse - Jahrgang 9\""}, {7, "\"Neigungskursbezeichnungen\""}};
    for (const auto &[kind, title] : kinds) {
        const std::optional<Drucken1::Printout> printout = LeFaKlaKu::printoutOfKind(kind, run(), inputs);
        ASSERT_TRUE(printout) << kind;
        // No page is set up beforehand, so a printout obtained this way has to do that itself,
        // whichever list it draws.
        const QStringList texts = textsOf(record([&](Drucken1::PageSurface &g) { (*printout)(g, PageWidth, PageHeight); }));
        EXPECT_EQ(texts.filter(title).size(), 1) << kind;
    }
    // The course overview is sorted by teacher code: ALB, BRN, CEL, XYZ.
    const QStringList overview = textsOf(record([&](Drucken1::PageSurface &g) {
        (*LeFaKlaKu::printoutOfKind(5, run(), inputs))(g, PageWidth, PageHeight);
    }));
    EXPECT_LT(overview.indexOf(QRegularExpression(".*\"BRN\".*")), overview.indexOf(QRegularExpression(".*\"XYZ\".*")));
    // A kind without a list gives an empty optional, so callers must test the result before they
    // call it.
    EXPECT_FALSE(LeFaKlaKu::printoutOfKind(4, run(), inputs));
}

} // namespace
