/*
 * Prints a list of twenty students in one course through the preview and inspects the picture of
 * the first page. Database rows and print settings come first, then a callback that receives the
 * preview, and only then the run, which draws the list through a second callback. The settings,
 * the recorded pages and the scale factor are globals shared with other code in the process.
 */
#include "core/globals.h"
#include "printing/participant_list.h"
#include "support/school_rows.h"
#include "widgets/preview_pages.h"
#include "windows/print/print_cycle.h"

#include <QImage>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// A participant list through the whole print cycle's preview run: recorded page pictures of
// twice the page's size in points, black text on white. With VELORIN_SCREENSHOT_DIR set the
// first page is saved as a picture to be looked at.
TEST(PreviewRunTest, ParticipantListPreviewPageShowsTheList)
{
    SchoolDatabase school;
    SchoolRows add{school};
    globalsModule::FontName = QStringLiteral("Arial");
    globalsModule::FontSize = 10;
    globalsModule::gThePrintSettings = QStringLiteral("Width=595;Height=842;Orientation=Portrait");
    add.subject({.name = QStringLiteral("Theater"), .code = QStringLiteral("Thr")});
    add.course(
        {.number = 1, .code = QStringLiteral("Thr"), .label = QStringLiteral("1"), .teacher = QStringLiteral("ALB")});
    for (int student = 1; student <= 20; ++student) {
        add.student({.number = student,
                     .firstName = QStringLiteral("Vera"),
                     .surname = QStringLiteral("Name%1").arg(student),
                     .schoolClass = QStringLiteral("9a")});
        add.assignment({.student = student, .course = 1});
    }
    WorkingContext context;
    context.area = 1;
    context.halfYear = 1;
    const PrintRun run{school.db(), context};

    QImage shown;
    // Called during the run, after the pages are recorded. Scaling by 0.5 turns 1190 by 1684 back
    // into the 595 by 842 of the settings.
    printcycle::setPreviewWindow([&shown] { shown = preview::renderPage(globalsModule::p[0], 0.5); });
    printcycle::run([&run](Drucken1::PageSurface &g, double w, double h) { Ausdrucke::Teilnehmer(g, run, w, h, 1, 0, QString()); },
                    true);
    // The callback refers to the local picture and must not outlive this test.
    printcycle::setPreviewWindow(nullptr);
    Drucken1::factor = 1.0;

    EXPECT_EQ(preview::pageCount(globalsModule::p), 1);
    EXPECT_EQ(preview::pageSize(globalsModule::p[0]), QSize(1190, 1684));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(595, 842));
    // Counts pixels darker than medium grey. A blank page gives 0, and the low bound leaves room
    // for differences between fonts.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, 2000);
    if (qEnvironmentVariableIsSet("VELORIN_SCREENSHOT_DIR"))
        shown.save(qEnvironmentVariable("VELORIN_SCREENSHOT_DIR") + QStringLiteral("/preview_page.png"));
}

} // namespace
