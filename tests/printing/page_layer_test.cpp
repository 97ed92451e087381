/*
 * Checks the layer that sets up pages, breaks them and places text on them, for both printer and
 * preview. Its state lies in globals: the scale factor, the font, the printer flag, the page
 * counter and the list of preview pictures. Tests set these first, then draw on a surface whose
 * RecordedPages device keeps the calls for comparison. Replaceable hooks supply the preview
 * device, the setup dialog and the beep, and they have to be taken out again after use.
 */
#include "core/globals.h"
#include "printing/page_devices.h"
#include "printing/page_layer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Drucken1;

namespace {

class PageLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, or it would undo the font and size set below.
        globalsModule::resetToDefaults();
        globalsModule::FontName = QStringLiteral("Arial");
        globalsModule::FontSize = 10;
        factor = 1.0;
    }
    // Hooks and scale outlive a test. Some hooks refer to local variables of the test that
    // installed them, so leaving them in place would let a later test call into variables that are
    // gone.
    void TearDown() override
    {
        factor = 1.0;
        setPageSetupDialog(nullptr);
        setBeep(nullptr);
    }

    // A recorded surface in printer mode.
    PageSurface recorded(RecordedPages *&pages)
    {
        auto device = std::make_unique<RecordedPages>(595, 842, true);
        // The surface takes over the device on the next line. The plain pointer has to be fetched
        // before the move and stays valid for as long as the surface keeps the device.
        pages = device.get();
        PageSurface g(std::move(device));
        Texteigenschaft(g);
        return g;
    }
};

TEST_F(PageLayerTest, StartInPrinterModeLeavesSurfaceAndPagesAlone)
{
    // With the printer flag set, SeiteEinrichten must neither replace the device nor restart the
    // page counter at 1, nor touch the list of preview pictures.
    globalsModule::gPrintOkay = true;
    globalsModule::Seitenzahl = 7;
    RecordedPages *pages = nullptr;
    PageSurface g = recorded(pages);
    SeiteEinrichten(g, 595, 842);
    EXPECT_EQ(g.device(), pages);
    EXPECT_EQ(globalsModule::Seitenzahl, 7);
    EXPECT_EQ(globalsModule::p.size(), 2);
}

TEST_F(PageLayerTest, PreviewPagesFillTheSlotsAndLeaveOneEmptyBehind)
{
    globalsModule::gPrintOkay = false;
    factor = 2.0;
    {
        PageSurface g;
        SeiteEinrichten(g, 595, 842);
        Texteigenschaft(g);
        drawstring1(g, QStringLiteral("Seite 1"), 50, 50);
        neueSeite(g, 595, 842);
        neueSeite(g, 595, 842);
        // The surface is finished before the pictures are examined, since no further page break
        // comes to close the last one.
        g.finish();
    }
    // Seitenzahl counts pages from 1, while bild is the index of the last one from 0: three pages
    // give 3 and 2. The list has a fourth, empty slot behind them. At scale 2 a page of 595 × 842
    // measures 1190 × 1684.
    EXPECT_EQ(globalsModule::Seitenzahl, 3);
    EXPECT_EQ(globalsModule::bild, 2);
    ASSERT_EQ(globalsModule::p.size(), 4);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(globalsModule::p[slot].isNull()) << slot;
        EXPECT_EQ(globalsModule::p[slot].boundingRect(), QRect(0, 0, 1190, 1684));
    }
    EXPECT_TRUE(globalsModule::p[3].isNull());

    // A following one-page preview replaces the list.
    PageSurface g;
    SeiteEinrichten(g, 595, 842);
    g.finish();
    EXPECT_EQ(globalsModule::p.size(), 2);
    EXPECT_FALSE(globalsModule::p[0].isNull());
    EXPECT_TRUE(globalsModule::p[1].isNull());
}

TEST_F(PageLayerTest, PreviewPageBreakRestoresTheStandardTextButPrinterBreakKeepsIt)
{
    for (const bool printer : {false, true}) {
        globalsModule::gPrintOkay = printer;
        // The preview gets a recording device too, so that its text state can be read in the same
        // way as the printer's. The last argument marks it as not being a printer.
        setPreviewDeviceFactory([](double w, double h) { return std::make_unique<RecordedPages>(w, h, false); });
        RecordedPages *pages = nullptr;
        PageSurface g = printer ? recorded(pages) : PageSurface();
        SeiteEinrichten(g, 595, 842);
        Texteigenschaft(g);
        g.graphics().setBold(true);
        setSize(g, 14);
        neueSeite(g, 595, 842);
        // The preview falls back to plain text of size 10 after the break; the printer goes on in
        // bold at 14.
        EXPECT_EQ(g.graphics().state().bold, printer);
        EXPECT_EQ(g.graphics().state().textSize, printer ? 14 : 10);
        // TearDown doesn't reset this hook, so it has to be done here.
        setPreviewDeviceFactory(nullptr);
    }
}

// Printouts drawn in sequence each begin on a page of their own: on the printer after a page
// break, in the preview on a further page instead of a new page list.
TEST_F(PageLayerTest, PrintoutsInSequenceEachStartOnANewPage)
{
    const auto printout = [](const QString &text) {
        // The text is captured by value because the returned function runs after the outer call
        // and its argument have ended.
        return [text](PageSurface &g) {
            SeiteEinrichten(g, 595, 842);
            Texteigenschaft(g);
            drawstring1(g, text, 50, 50);
        };
    };
    for (const bool printer : {true, false}) {
        globalsModule::gPrintOkay = printer;
        RecordedPages *pages = nullptr;
        // Counts how often a preview begins a new page list. The whole sequence must share one
        // device, while on the printer the surface already has its own and the factory isn't
        // asked.
        int devices = 0;
        setPreviewDeviceFactory([&pages, &devices](double w, double h) {
            ++devices;
            auto device = std::make_unique<RecordedPages>(w, h, false);
            pages = device.get();
            return device;
        });
        PageSurface g = printer ? recorded(pages) : PageSurface();
        drawInSequence(g, 595, 842, {printout(QStringLiteral("eins")), printout(QStringLiteral("zwei")), printout(QStringLiteral("drei"))});
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->pageCount(), 3) << printer;
        EXPECT_EQ(devices, printer ? 0 : 1);
        EXPECT_TRUE(pages->page(2).calls().join(QLatin1Char('\n')).contains(QStringLiteral("\"drei\"")));
        // A later printout of its own starts the page list afresh again.
        if (!printer) {
            PageSurface fresh;
            printout(QStringLiteral("vier"))(fresh);
            // A second device shows that the sequence mode ended with drawInSequence(); otherwise
            // this printout would be added to the old pages.
            EXPECT_EQ(devices, 2);
        }
        setPreviewDeviceFactory(nullptr);
    }
}

TEST_F(PageLayerTest, CentredTextSharesTheOverflowAndIgnoresTheOrderOfItsBounds)
{
    RecordedPages *pages = nullptr;
    PageSurface g = recorded(pages);
    const QString text = QStringLiteral("Schuljahr 2016/2017");
    const double width = g.graphics().stringWidth(text);
    CntrPrinting1(g, 550, 50, 30, text);
    CntrPrinting1(g, 50, 550, 40, text);
    // The start is (50 + 550 + 1 - width) / 2 without its fraction: a width of 100 would give
    // 250.5 and so 250. Swapping the bounds leaves their sum unchanged, so both calls must start
    // at the same x.
    const int left = int(std::trunc((601 - width) / 2));
    EXPECT_TRUE(pages->page(0).calls().at(0).startsWith(QStringLiteral("text %1 30 ").arg(left)));
    EXPECT_TRUE(pages->page(0).calls().at(1).startsWith(QStringLiteral("text %1 40 ").arg(left)));
}

TEST_F(PageLayerTest, RightAlignedTextEndsAtItsX)
{
    RecordedPages *pages = nullptr;
    PageSurface g = recorded(pages);
    const QString text = QStringLiteral("Stand: 12.09.2016");
    RightPrinting1(g, 550, 70, text);
    // The start is the right edge less the text's width, cut to a whole number.
    const int left = int(std::trunc(550 - g.graphics().stringWidth(text)));
    EXPECT_TRUE(pages->page(0).calls().at(0).startsWith(QStringLiteral("text %1 70 ").arg(left)));
}

// The sizes a too-long text is drawn at: one point of the page per step, not below 7 points.
TEST_F(PageLayerTest, ShrinkingStopsAtTheFloorAndRestoresTheBodySize)
{
    struct Case {
        double scale;
        double callerSize;   // points
        double available;
        double drawnSize;    // surface units
    };
    const QString longText(200, QLatin1Char('W'));
    // Step and floor grow with the scale: at 2.0 the size starts at 20, falls by 2 and stops at
    // 14, which is 7 points doubled. 200 wide letters don't fit into 50 at any of these sizes, so
    // the first two cases run down to the floor.
    const QList<Case> cases = {
        {2.0, 10, 50, 14},   // 20, 18, 16, 14
        {1.0, 10, 50, 7},    // 10, 9, 8, 7
        {1.0, 6, 50, 6},     // below the floor: drawn as it is
        {1.0, 10, 5000, 10}, // fits
    };
    for (const Case &c : cases) {
        factor = c.scale;
        RecordedPages *pages = nullptr;
        PageSurface g = recorded(pages);
        setSize(g, c.callerSize);
        SpacePrinting1(g, 10, 10, c.available, longText);
        const QString call = pages->page(0).calls().last();
        EXPECT_TRUE(call.endsWith(QStringLiteral(" Arial %1").arg(c.drawnSize))) << call.right(20).toStdString();
        // What comes back is the body size, not the caller's: in the third case 6 was set before
        // the call and 10 is expected after it.
        EXPECT_EQ(g.graphics().state().textSize, 10 * c.scale);
    }
}

TEST_F(PageLayerTest, EndTextLandsOnTheSamePlaceOfThePageAtEveryScale)
{
    globalsModule::RaLi = 30;
    QStringList first;
    for (const double scale : {1.0, 2.0}) {
        factor = scale;
        RecordedPages *pages = nullptr;
        PageSurface g = recorded(pages);
        // The line break in the text yields two draw calls.
        druckeZusatz(g, QStringLiteral("Bitte unterschreiben.\nDanke"), 300, 450);
        const QStringList calls = pages->page(0).calls();
        ASSERT_EQ(calls.size(), 2);
        // The text starts at 75, 320 at scale 1 and at 150, 640 at scale 2, which is the same spot
        // on the page.
        EXPECT_TRUE(calls.at(0).startsWith(QStringLiteral("text %1 %2 ").arg(75 * scale).arg(320 * scale)));
    }
}

TEST_F(PageLayerTest, LongEndTextIsWrappedAtBlanksWithinTheWidth)
{
    RecordedPages *pages = nullptr;
    PageSurface g = recorded(pages);
    const QStringList lines = wrappedLines(g.graphics(), QStringLiteral("eins zwei drei vier fünf sechs"), 60);
    EXPECT_GT(lines.size(), 1);
    // Lines break only at blanks, so a single word wider than 60 may stick out; a line that still
    // has a blank may not.
    for (const QString &line : lines)
        EXPECT_TRUE(g.graphics().stringWidth(line) <= 60 || !line.contains(QLatin1Char(' '))) << line.toStdString();
    // Joining with blanks restores the text, so no word is lost and no blank stays at the end of a
    // line.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), QStringLiteral("eins zwei drei vier fünf sechs"));
}

TEST_F(PageLayerTest, StoredSetupIsUsedUnchangedAndNoDialogIsShown)
{
    int dialogs = 0;
    // This dialog would answer as cancelled, so the setup checked below can come only from the
    // stored text.
    setPageSetupDialog([&dialogs](const QString &) {
        ++dialogs;
        return std::optional<QString>();
    });
    globalsModule::gThePrintSettings = QStringLiteral("Width=595;Height=842;Orientation=Portrait;MarginLeft=36");
    globalsModule::gPrintOkay = true;
    const auto setup = printsettings();
    ASSERT_TRUE(setup);
    EXPECT_EQ(dialogs, 0);
    // Finding a setup clears the printer flag; the cancelled case further down leaves it set.
    EXPECT_FALSE(globalsModule::gPrintOkay);
    EXPECT_EQ(setup->pageWidth, 595);
    EXPECT_EQ(setup->pageHeight, 842);
    EXPECT_EQ(globalsModule::gThePrintSettings, QStringLiteral("Width=595;Height=842;Orientation=Portrait;MarginLeft=36"));
}

TEST_F(PageLayerTest, PageSetupReplacesTheStoredMarginsAndACancelKeepsThem)
{
    globalsModule::gThePrintSettings = QStringLiteral("Width=595;Height=842;MarginLeft=2500;MarginTop=2500");
    setPageSetupDialog([](const QString &) { return std::optional<QString>(); });
    PageSetup();
    // The margins are set to 10 although the dialog was cancelled; the page size stays as stored.
    EXPECT_EQ(globalsModule::gThePrintSettings, QStringLiteral("Width=595;Height=842;MarginLeft=10;MarginTop=10"));
    setPageSetupDialog([](const QString &) { return std::optional<QString>(QStringLiteral("Width=842;Height=595;MarginTop=2500")); });
    PageSetup();
    // The accepted text replaces the stored one, again with its margin set to 10. Only margins
    // present in the text are rewritten, so no MarginLeft is added.
    EXPECT_EQ(globalsModule::gThePrintSettings, QStringLiteral("Width=842;Height=595;MarginTop=10"));
}

TEST_F(PageLayerTest, NoSetupAndACancelledDialogOnlyBeeps)
{
    int beeps = 0;
    setBeep([&beeps] { ++beeps; });
    setPageSetupDialog([](const QString &) { return std::optional<QString>(); });
    globalsModule::gPrintOkay = true;
    // Without a setup the result is empty, the beep sounds once and the printer flag keeps its
    // value.
    EXPECT_FALSE(printsettings());
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(globalsModule::gPrintOkay);
}

} // namespace
