/*
 * Checks the participant list of a course through the drawing calls it makes. A test hands
 * Teilnehmer a recorded page surface by way of record(), then compares the calls with a golden
 * file or looks for single lines and texts in them. Courses and students come from the fixture's
 * database, filled anew for each test, so a test may change the context or add a course without
 * disturbing the next. The title rule is tested directly, without drawing.
 */
#include "print_fixture.h"

#include "core/globals.h"
#include "printing/participant_list.h"

#include <gtest/gtest.h>

namespace {

using Ausdrucke::Teilnehmer;

class ParticipantListTest : public PrintTest {};

TEST_F(ParticipantListTest, CourseWithEndTextMatchesGolden)
{
    const QStringList calls = record([this](Drucken1::PageSurface &g) {
        Teilnehmer(g, run(), PageWidth, PageHeight, 10, 0, QStringLiteral("Bitte bis Freitag zurückgeben."));
    });
    expectGolden(QStringLiteral("participant_list"), calls);
    // Äbel sorts as Aebel, after Adam; names are printed as stored.
    const QStringList texts = textsOf(calls);
    const auto index = [&texts](const char *name) {
        for (int i = 0; i < texts.size(); ++i)
            if (texts.at(i).contains(QString::fromUtf8(name)))
                return i;
        return -1;
    };
    EXPECT_LT(index("\"Adam, Anna \""), index("\"Äbel, Ömer \""));
    EXPECT_LT(index("\"Äbel, Ömer \""), index("\"v.d.Heide, Hanna \""));
}

TEST_F(ParticipantListTest, LongListContinuesOnNewPagesUnderTheSameHead)
{
    const QStringList calls = record([this](Drucken1::PageSurface &g) {
        Teilnehmer(g, run(), PageWidth, PageHeight, 30, 0, QString());
    });
    expectGolden(QStringLiteral("participant_list_pages"), calls);
    // count() and contains() compare whole entries here, while filter() below finds a part of an
    // entry; the opening quote in its pattern keeps "1." from also matching "11.".
    EXPECT_EQ(calls.count(QStringLiteral("page 2")), 1);
    EXPECT_FALSE(calls.contains(QStringLiteral("page 3")));
    // Every member is numbered once: no row is dropped.
    for (int row = 1; row <= 60; ++row)
        EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"%1.\" Arial 8").arg(row)).size(), 1) << row;
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Kursteilnehmerliste\"")).size(), 2);
}

TEST_F(ParticipantListTest, SecondHalfYearMovesTheNumberedColumnsLeft)
{
    // Number and key of the half-year must change together, and before record() runs, because
    // run() hands over the context inside the lambda. Course 12 has one enrolment, student 2 under
    // 2016-2.
    context.halfYear = 2;
    context.halfYearKey = QStringLiteral("2016-2");
    const QStringList calls = record([this](Drucken1::PageSurface &g) {
        Teilnehmer(g, run(), PageWidth, PageHeight, 12, 24, QString());
    });
    // One member, rows 24 points apart: the table ends at 180 + 24, shifted by the top margin 20.
    for (const char *rule : {"line 319 160 319 224", "line 338 160 338 224", "line 357 160 357 224",
                             "line 388 142 388 224", "line 421 142 421 224", "line 439 165 439 224",
                             "line 457 142 457 224", "line 479 115 479 224"})
        EXPECT_TRUE(calls.contains(QString::fromLatin1(rule) + QStringLiteral(" w0"))) << rule;
    EXPECT_FALSE(calls.contains(QStringLiteral("line 472 115 472 224 w0")));
    EXPECT_EQ(textsOf(calls).filter(QStringLiteral("\"Jahrgang 9/2\"")).size(), 1);
}

TEST_F(ParticipantListTest, TitleFollowsAreaProjectWeekAndResearchCourses)
{
    struct Case {
        int area;
        bool projectWeek;
        QString subjectName;
        QString title;
    };
    // The rows show which rule wins: area 2 ignores the project week, and in area 1 the project
    // week beats the research prefix, which then stays in the name. Otherwise the prefix is cut in
    // either letter case, along with the spaces around the name.
    const QList<Case> cases = {
        {1, false, QStringLiteral("Theater"), QStringLiteral("Neigungskurs: Theater 1")},
        {1, false, QStringLiteral("fk:  Sternkunde "), QStringLiteral("Forscherkurs: Sternkunde 1")},
        {1, true, QStringLiteral("Fk: Sternkunde"), QStringLiteral("Projektkurs: Fk: Sternkunde 1")},
        {2, true, QStringLiteral("Fk: Sternkunde"), QStringLiteral("Förderkurs: Fk: Sternkunde 1")},
    };
    for (const Case &c : cases) {
        WorkingContext ctx = context;
        ctx.area = c.area;
        ctx.projectWeek = c.projectWeek;
        EXPECT_EQ(Ausdrucke::participantListTitle(ctx, c.subjectName, QStringLiteral("1")), c.title);
    }
}

TEST_F(ParticipantListTest, CourseWithoutMembersPrintsAnEmptyTable)
{
    addCourse(40, QStringLiteral("Thr"), QStringLiteral("9"), QStringLiteral("ALB"));
    const QStringList calls = record([this](Drucken1::PageSurface &g) {
        Teilnehmer(g, run(), PageWidth, PageHeight, 40, 0, QString());
    });
    // Without rows the rule ends at 180 plus the top margin 20, so at 200; one row of 24 would
    // take it to 224.
    EXPECT_TRUE(calls.contains(QStringLiteral("line 195 115 195 200 w0")));
    EXPECT_TRUE(textsOf(calls).filter(QStringLiteral("\"1.\" Arial 8")).isEmpty());
}

TEST_F(ParticipantListTest, PreviewDrawsTheSamePageAtTwiceTheScale)
{
    globalsModule::gPrintOkay = false;
    Drucken1::factor = 2.0;
    Drucken1::RecordedPages *preview = nullptr;
    // The factory gives the pages away and keeps a plain pointer for reading them while g lives.
    // It refers to a local variable, so it must not outlast the test; the fixture's destructor
    // removes it.
    Drucken1::setPreviewDeviceFactory([&preview](double w, double h) {
        auto pages = std::make_unique<Drucken1::RecordedPages>(w, h, false);
        preview = pages.get();
        return pages;
    });
    Drucken1::PageSurface g;
    Teilnehmer(g, run(), PageWidth, PageHeight, 10, 0, QString());
    ASSERT_NE(preview, nullptr);
    const QStringList calls = preview->page(0).calls();
    // At scale 1.0 this is the rule from 45 to 550 at height 115, with every coordinate doubled.
    EXPECT_TRUE(calls.contains(QStringLiteral("line 90 230 1100 230 w0")));
    EXPECT_EQ(globalsModule::Seitenzahl, 1);
}

} // namespace
