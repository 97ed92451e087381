// The printed report of the student data check, recorded on A4 printer pages.

#include "checks/student_check_printout.h"
#include "core/globals.h"
#include "support/qt_printing.h"
#include "printing/page_devices.h"
#include "printing/page_layer.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Draws the report onto recorded pages instead of a printer and compares the texts with their page
// and position. texts() does the drawing and turns the recorded calls into lines; the tests supply
// findings and check the empty report, the order of lines and the page break. The expected
// coordinates depend on the global font settings and scale factor, which the constructor sets
// before any drawing.
class StudentCheckPrintoutTest : public ::testing::Test {
protected:
    StudentCheckPrintoutTest()
    {
        // Globals outlive a test, so they are reset before and after; otherwise one test's font
        // could shift the positions in the next.
        globalsModule::resetToDefaults();
        globalsModule::FontName = QStringLiteral("Arial");
        globalsModule::FontSize = 10;
        globalsModule::gPrintOkay = true;
        Drucken1::factor = 1.0;
    }
    ~StudentCheckPrintoutTest() override { globalsModule::resetToDefaults(); }

    // The texts drawn, as "page: x y text".
    QStringList texts(const studentcheck::Findings &findings)
    {
        auto pages = std::make_unique<Drucken1::RecordedPages>(595, 842, true);
        // The surface takes ownership of the pages, so this plain pointer is taken first. It can
        // be used as long as g lives, which is to the end of this function.
        Drucken1::RecordedPages *recorded = pages.get();
        Drucken1::PageSurface g(std::move(pages));
        studentcheck::drawReport(g, 595, 842, findings, "2016/2017", "12.09.2016");
        QStringList lines;
        // Calls that do not start with "text" are skipped, so lines and font changes do not reach
        // the result.
        static const QRegularExpression text(QStringLiteral("^text (\\S+) (\\S+) \"(.*)\" "));
        for (int page = 0; page < recorded->pageCount(); ++page) {
            for (const QString &call : recorded->page(page).calls()) {
                const QRegularExpressionMatch m = text.match(call);
                if (m.hasMatch())
                    lines << QStringLiteral("%1: %2 %3 %4").arg(page + 1).arg(m.captured(1), m.captured(2), m.captured(3));
            }
        }
        return lines;
    }
};

TEST_F(StudentCheckPrintoutTest, NoFindings)
{
    const QStringList lines = texts({});
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("1: ")) << lines[0].toStdString();
    // Only the height of the two top entries is compared; their x position is left open.
    EXPECT_TRUE(lines[0].endsWith(" 20 Schuljahr 2016/2017"));
    EXPECT_TRUE(lines[1].endsWith(" 20 Stand: 12.09.2016"));
    EXPECT_EQ(lines.mid(2), QStringList({"1: 30 35 Kontrolle  -  Schülerdaten", "1: 45 101 Keine Beanstandungen."}));
}

TEST_F(StudentCheckPrintoutTest, FindingLinesAndTheDeletionLine)
{
    // mid(3) skips school year, date and title. Findings start at 73 and go down by 14, so the
    // deletion line comes at 101 after two of them and at 73 after none. An empty name still gets
    // its line.
    EXPECT_EQ(texts({{"Meier", ""}, 2}).mid(3),
              QStringList({"1: 60 73 m/w fehlt bei Schüler Meier", "1: 60 87 m/w fehlt bei Schüler ",
                           "1: 60 101 Leere Schülerdatensätze: gelöscht wurden 2"}));
    EXPECT_EQ(texts({{}, 1}).mid(3), QStringList({"1: 60 73 Leere Schülerdatensätze: gelöscht wurden 1"}));
}

// Every finding line lies on its page; a continuation page carries only the title.
TEST_F(StudentCheckPrintoutTest, LongReportsBreakBeforeTheBottomOfThePage)
{
    studentcheck::Findings findings;
    for (int i = 1; i <= 60; ++i)
        findings.missingGender << QStringLiteral("S%1").arg(i);
    findings.deletedRecords = 3;
    const QStringList lines = texts(findings);
    // S53 is drawn at 73 + 52 * 14 = 801. One more line would be at 815, below the limit of 842 -
    // 30 = 812, so S54 opens page 2 at 45. S60 follows at 129 and the deletion line at 143.
    EXPECT_EQ(studentcheck::lastLineOnPage(842), 54);
    EXPECT_TRUE(lines.contains("1: 60 801 m/w fehlt bei Schüler S53"));
    EXPECT_TRUE(lines.contains("2: 30 25 Kontrolle  -  Schülerdaten"));
    EXPECT_TRUE(lines.contains("2: 60 45 m/w fehlt bei Schüler S54"));
    EXPECT_EQ(lines.last(), "2: 60 143 Leere Schülerdatensätze: gelöscht wurden 3");
    for (const QString &line : lines)
        EXPECT_LE(line.section(' ', 2, 2).toDouble(), 842 - 30) << line.toStdString();
}

} // namespace
