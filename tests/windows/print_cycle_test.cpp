/*
 * Runs the preview and print cycle without windows: callbacks take the place of the printer dialog
 * and the preview window, count their calls and give the answers a test has chosen. print() hands
 * the cycle a drawing routine of two pages, which notes the scale in force whenever it is run. The
 * answers must be set before print(), because the callbacks read them during the run. The
 * callbacks capture the fixture, so TearDown() removes them before it is destroyed.
 */
#include "core/globals.h"
#include "widgets/preview_pages.h"
#include "windows/print/print_cycle.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PrintCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        globalsModule::resetToDefaults();
        globalsModule::FontName = QStringLiteral("Arial");
        globalsModule::FontSize = 10;
        globalsModule::gThePrintSettings = QStringLiteral("Width=595;Height=842;Orientation=Portrait");
        printcycle::setPrinterDialog([this](QPrinter &printer) {
            ++printerDialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return printerAnswer;
        });
        printcycle::setPreviewWindow([this] {
            ++previews;
            previewPages = preview::pageCount(globalsModule::p);
            // The cycle learns through this global whether the preview was left with the wish to
            // print.
            globalsModule::gPrintOkay = printFromPreview;
        });
    }
    void TearDown() override
    {
        printcycle::setPrinterDialog(nullptr);
        printcycle::setPreviewWindow(nullptr);
        // The scale is global too; resetting it keeps the preview's 2.0 out of the next test.
        Drucken1::factor = 1.0;
    }

    // Two pages; records the scale of each run.
    bool print(bool withPreview)
    {
        return printcycle::run(
            [this](Drucken1::PageSurface &g, double w, double h) {
                scales << Drucken1::factor;
                Drucken1::SeiteEinrichten(g, w, h);
                Drucken1::Texteigenschaft(g);
                Drucken1::drawstring1(g, QStringLiteral("Seite 1"), 50, 50);
                Drucken1::neueSeite(g, w, h);
                Drucken1::drawstring1(g, QStringLiteral("Seite 2"), 50, 50);
            },
            withPreview);
    }

    QTemporaryDir dir;
    // Initialised from dir, so dir has to stay declared before it.
    QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    bool printerAnswer = true;
    bool printFromPreview = true;
    int printerDialogs = 0;
    int previews = 0;
    int previewPages = 0;
    QList<double> scales;
};

TEST_F(PrintCycleTest, PreviewThenPrintDrawsTwiceAtBothScales)
{
    EXPECT_TRUE(print(true));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewPages, 2);
    EXPECT_EQ(scales, QList<double>({2.0, 1.0}));
    EXPECT_EQ(printerDialogs, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(PrintCycleTest, PreviewLeftWithoutPrintingOpensNoPrinterDialog)
{
    printFromPreview = false;
    EXPECT_FALSE(print(true));
    EXPECT_EQ(printerDialogs, 0);
    EXPECT_EQ(scales, QList<double>({2.0}));
}

TEST_F(PrintCycleTest, DirectPrintAndCancelledPrinterDialog)
{
    printerAnswer = false;
    EXPECT_FALSE(print(false));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(printerDialogs, 1);
    // No scale was noted, so a declined dialog ends the run before the drawing routine is called.
    EXPECT_TRUE(scales.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
